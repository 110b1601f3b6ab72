// Editing an evaluation: the day phase with its re-split, the SpO2 parameters with their rebuild, what a
// save writes into the files, and what leaving the window or the program asks while changes are pending.
#include "store/core/Aufnahmeliste.h"
#include "evaluation/ui/Tabellen_Modell.h"
#include "platform/core/DateiSperre.h"
#include "platform/ui/UpDown.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Befund.h"
#include "store/core/Formate.h"
#include "tests/evaluation/ui/Auswertungsfenster.h"
#include "tests/support/Umgebung.h"
#include "tests/support/Eingabetaste.h"
#include "tests/support/Support.h"
#include "basis/core/Einstellungen_Modell.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <memory>

using namespace Auswertung;
using KwTest::Aufnahme_Bauer;
using KwTest::Z;

// the chart series by their names in the window
using R = Diagramme::TReihe;

namespace {

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void Schreiben(const QString& pfad, const QByteArray& daten) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

// A combined recording stored as its two files and opened for writing as the recordings list opens it.
class Bearbeitung : public KwTest::Auswertungsfenster {
protected:
    void SetUp() override {
        KwTest::Auswertungsfenster::SetUp();
        Aufnahme_Bauer a;
        // measurements around both phase boundaries and through the night
        const int stunden[][2] = {{9, 0}, {12, 0}, {18, 0}, {21, 30}, {22, 30}, {23, 30}};
        for (int i = 0; i < 6; ++i)
            a.Messung(Z(stunden[i][0], stunden[i][1]), 120 + 5 * i, 70 + 2 * i, 60 + i);
        a.Messung(Z(2, 0, 0, 1), 105, 62, 52);
        a.Messung(Z(6, 30, 0, 1), 118, 76, 64);
        a.Messung(Z(7, 30, 0, 1), 131, 85, 70);
        for (int s = 0; s < 600; s += 2)
            a.Probe(Z(9, 0) + s / 86400.0, s % 200 < 30 ? 88 : 96, 70);
        a.bd.Konfig_Zeile.Setzen(QStringLiteral("0621ABCDEFGHIJKL"));
        a.oxi.Version.Setzen(QStringLiteral("20000000000000000000"));
        vex = daten.Datei(QStringLiteral("Patient_7_1.VEX"));
        spo = daten.Datei(QStringLiteral("Patient_7_1.SPO"));
        Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = daten.Pfad();
        Schreiben(vex, Datenbank::Aufnahme_Kodieren(a.bd, Patient("7"), {}, a.bd.Messwerte.front().Zeit, {}));
        Schreiben(spo, Datenbank::SpO2_Kodieren(a.oxi));
        Oeffnen();
    }

    static Definition::Patient_Satz Patient(const char* id) {
        Definition::Patient_Satz p;
        p.ID.Setzen(QLatin1String(id));
        p.Name.Setzen(QStringLiteral("Muster"));
        return p;
    }

    // As the recordings list opens a recording: files into the slots, Save offered, the opening build.
    // `liste`: chosen from that list in the patient search.
    void Oeffnen(const QString& befund = {},
                 const std::optional<TForm_Auswertung::Liste>& liste = std::nullopt) {
        const Datenbank::Geoeffnet offen = Datenbank::Aufnahme_Oeffnen(vex);
        ASSERT_TRUE(offen.Schreibbar);
        Datenbank::Offene_Aufnahme a =
            Datenbank::Offene_Aufnahme::Gelesen(vex, offen, Datenbank::Aufnahme_Lesen(false));
        Datenbank::SpO2_Geladen spo = Datenbank::SpO2_Laden(vex);
        ASSERT_EQ(spo.Datei, Datenbank::SpO2_Datei::Geladen);
        a.Proben = std::move(spo.Oxi);
        if (!befund.isEmpty())
            a.Befund = befund;
        fenster->Taste_Speichern->show();
        fenster->Aufnahme_Setzen(std::move(a), liste);
        fenster->FormShow();
    }
    const Definition::TAufnahme& Gezeigt() const { return fenster->Aufnahme().Aufnahme; }
    const Definition::TOxi_Aufnahme& Proben() const { return fenster->Aufnahme().Proben; }

    // What a fresh evaluation with this day phase shows.
    Ergebnis Neu(const Tagphase& p) const {
        Auswertung::Parameter par;
        par.SpO2 = SpO2_Parameter::Aus_Aufnahme(Proben());
        par.Sprache = Texte::Aus_Sprachdatei();
        return Auswerten(Gezeigt(), Proben(), par, p);
    }

    static void Klicks(Steuerelemente::TUpDown* ud, int n) {
        for (int i = 0; i < std::abs(n); ++i)
            n > 0 ? ud->Hoch() : ud->Runter();
    }
    void Befund_Tippen(const QString& text) {
        QTextCursor c = fenster->Befund->textCursor();
        c.insertText(text);
    }
    static void Taste(QWidget* w, int taste) {
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
        QApplication::sendEvent(w, &druck);
    }
    bool Ausstehend() const {
        return fenster->Messwerte_Geaendert || fenster->Tagphase_Geaendert ||
               fenster->SpO2_Parameter_Geaendert || fenster->Befund->document()->isModified();
    }

    QString vex, spo;
};

// The day start moved to 07:00: the 06:30 measurement joins the night, and every figure that depends on
// the phase (statistics, analysis, comparison column, histograms, limit lines) shows the new split.
TEST_F(Bearbeitung, DayStartEditResplitsEveryFigure) {
    EXPECT_FALSE(fenster->Taste_Speichern->isEnabled());
    Klicks(fenster->UpDown_TagPhase_Von, 6);

    EXPECT_EQ(L("TagPhase_Von"), "07:00");
    EXPECT_EQ(L("NachtPhase_Bis"), "06:59");
    EXPECT_EQ(fenster->UpDown_NachtPhase_Bis->Position(), 419);
    EXPECT_TRUE(fenster->Tagphase_Geaendert);
    EXPECT_TRUE(fenster->Taste_Speichern->isEnabled());

    const Ergebnis neu = Neu({420, 21 * 60 + 59});
    const Ergebnis& e = fenster->Ergebnis();
    EXPECT_EQ(e.Tagphase_Fenster, (Tagphase{420, 21 * 60 + 59}));
    EXPECT_EQ(e.Statistik_Tag, neu.Statistik_Tag);
    EXPECT_EQ(e.Statistik_Nacht, neu.Statistik_Nacht);
    EXPECT_EQ(L("TxtAnzahlNachtPhase"), neu.Analyse.Nacht.Anzahl);
    EXPECT_EQ(L("TxtSysDiaTagPhase"), neu.Analyse.Tag.SysDia);
    EXPECT_EQ(L("Vergleich_Tabelle_BD_Nachtphase"), neu.Analyse.Nacht.SysDia);
    EXPECT_EQ(L("TxtMITTELSys"), neu.Texte_Gesamt.Sys.Mittelwert);
    EXPECT_EQ(e.Histogramm_Nacht.Systole, neu.Histogramm_Nacht.Systole);
    EXPECT_EQ(e.Histogramm_Tag.HF, neu.Histogramm_Tag.HF);
    double summe = 0;
    for (int i = 0; i < fenster->Reihe(R::BarSeries7)->Count(); ++i)
        summe += fenster->Reihe(R::BarSeries7)->YValue(i);
    EXPECT_NEAR(summe, 100.0, 1e-9); // the night's systolic histogram, 4 measurements now
    EXPECT_EQ(neu.Histogramm_Nacht.Systole.N, 4);

    // the systolic limit line is the night's until 07:00 of the second day
    auto limit_um = [&](double t) {
        for (int i = 0; i < fenster->Reihe(R::Series7)->Count(); ++i)
            if (fenster->Reihe(R::Series7)->XValue(i) >= t - 1e-9)
                return fenster->Reihe(R::Series7)->YValue(i);
        return -1.0;
    };
    EXPECT_EQ(limit_um(Z(6, 45, 0, 1)), 130);
    EXPECT_EQ(limit_um(Z(7, 0, 0, 1)), 140);
}

// The phase editors' couplings and limits, each from the opening's 06:00-21:59.
TEST_F(Bearbeitung, PhaseEditorsCoupleAndStopAtTheirLimits) {
    struct Fall {
        const char* was;
        Steuerelemente::TUpDown* TForm_Auswertung::*editor;
        int klicks;
        int tag_von, tag_bis, nacht_von, nacht_bis;
    } faelle[] = {
        {"day start down stops at 00:10", &TForm_Auswertung::UpDown_TagPhase_Von, -100, 10, 1319, 1320, 9},
        {"day start up stops below the day end", &TForm_Auswertung::UpDown_TagPhase_Von, 200, 1310, 1319,
         1320, 1309},
        {"night start up stops at 23:50", &TForm_Auswertung::UpDown_NachtPhase_Von, 20, 360, 1429, 1430, 359},
        {"night start 23:00", &TForm_Auswertung::UpDown_NachtPhase_Von, 6, 360, 1379, 1380, 359},
        {"night start down stops two minutes after the day start", &TForm_Auswertung::UpDown_NachtPhase_Von,
         -200, 360, 369, 370, 359},
    };
    for (const Fall& f : faelle) {
        Oeffnen();
        Klicks(fenster->*f.editor, f.klicks);
        EXPECT_EQ(fenster->UpDown_TagPhase_Von->Position(), f.tag_von) << f.was;
        EXPECT_EQ(fenster->UpDown_TagPhase_Bis->Position(), f.tag_bis) << f.was;
        EXPECT_EQ(fenster->UpDown_NachtPhase_Von->Position(), f.nacht_von) << f.was;
        EXPECT_EQ(fenster->UpDown_NachtPhase_Bis->Position(), f.nacht_bis) << f.was;
        EXPECT_EQ(L("TagPhase_Von"), Minuten_Text(f.tag_von)) << f.was;
        EXPECT_EQ(L("TagPhase_Bis"), Minuten_Text(f.tag_bis)) << f.was;
        EXPECT_EQ(L("NachtPhase_Von"), Minuten_Text(f.nacht_von)) << f.was;
        EXPECT_EQ(L("NachtPhase_Bis"), Minuten_Text(f.nacht_bis)) << f.was;
        EXPECT_EQ(fenster->Ergebnis().Tagphase_Fenster, (Tagphase{f.tag_von, f.tag_bis})) << f.was;
    }
}

// A changed SpO2 parameter rebuilds everything with the day phase as edited, which stays pending; typed
// values go through the editor's range.
TEST_F(Bearbeitung, SpO2ParameterRebuildKeepsTheEditedDayPhase) {
    Klicks(fenster->UpDown_TagPhase_Von, 6);
    Klicks(fenster->UpDown_Oxi_Basislinie, 1);

    EXPECT_EQ(Proben().Basislinie, 97);
    EXPECT_EQ(fenster->Ergebnis().Entsaettigung.Schwelle, 93);
    EXPECT_EQ(fenster->Oxi_Basislinie->text(), "97");
    EXPECT_TRUE(fenster->SpO2_Parameter_Geaendert);
    EXPECT_TRUE(fenster->Tagphase_Geaendert);
    EXPECT_TRUE(fenster->Taste_Speichern->isEnabled());
    EXPECT_EQ(L("TagPhase_Von"), "07:00");
    EXPECT_EQ(fenster->Ergebnis().Tagphase_Fenster.Beginn, 420);
    EXPECT_EQ(L("TxtAnzahlNachtPhase"), Neu({420, 21 * 60 + 59}).Analyse.Nacht.Anzahl);

    // typed: out of range refused, the edit shows the value in force when left; in range taken
    fenster->Oxi_Basislinie->setText(QStringLiteral("120"));
    Taste(fenster->Oxi_Basislinie, Qt::Key_Return);
    EXPECT_EQ(Proben().Basislinie, 97);
    EXPECT_EQ(fenster->Oxi_Basislinie->text(), "97");
    fenster->Oxi_Schwankung->setText(QStringLiteral("6"));
    Taste(fenster->Oxi_Schwankung, Qt::Key_Enter);
    EXPECT_EQ(Proben().Schwankung, 6);
    EXPECT_EQ(fenster->Ergebnis().Entsaettigung.Schwelle, 91);

    fenster->Oxi_waehrend_BD_Messung->click();
    EXPECT_EQ(Proben().Waehrend_BD_Messung, 1);
    EXPECT_EQ(fenster->Ergebnis().Tagphase_Fenster.Beginn, 420);
}

// The save writes the .SPO and the .VEX exactly as the store would write the edited records; the next
// opening shows the phase to the minute, the parameters and the findings text.
TEST_F(Bearbeitung, SaveWritesTheFilesAndTheNextOpeningShowsTheEdits) {
    const Datenbank::Aufnahme_Inhalt vorher = Datenbank::Aufnahme_Dekodieren(Lesen(vex), 0);
    Klicks(fenster->UpDown_TagPhase_Von, 3);   // 06:30
    Klicks(fenster->UpDown_NachtPhase_Von, 6); // 23:00, the day ends 22:59
    Klicks(fenster->UpDown_Oxi_Basislinie, 1);
    Befund_Tippen(QStringLiteral("Kontrolle in 3 Monaten"));
    fenster->Taste_Speichern->click();

    EXPECT_FALSE(Ausstehend());
    EXPECT_FALSE(fenster->Taste_Speichern->isEnabled());
    Definition::TAufnahme erwartet = vorher.Aufnahme;
    erwartet.Konfig_Zeile.Setzen(QStringLiteral("0622ABCDEFGHIJKL3059").leftJustified(200));
    EXPECT_EQ(Lesen(vex), Datenbank::Aufnahme_Kodieren(
                              erwartet, vorher.Patient, vorher.Konfiguration, erwartet.Messwerte.front().Zeit,
                              Datenbank::Befund_Schreiben("Kontrolle in 3 Monaten")));
    Definition::TOxi_Aufnahme oxi = Datenbank::SpO2_Dekodieren(Lesen(spo));
    EXPECT_EQ(oxi.Basislinie, 97);
    EXPECT_EQ(Lesen(spo), Datenbank::SpO2_Kodieren(Proben()));

    // saved again in the same evaluation: both files go over the program's own first save
    Klicks(fenster->UpDown_Oxi_Basislinie, 1);
    Befund_Tippen(QStringLiteral("Rücksprache. "));
    fenster->Taste_Speichern->click();
    EXPECT_FALSE(Ausstehend());
    const QString befund = fenster->Befund->toPlainText();
    EXPECT_EQ(Datenbank::SpO2_Dekodieren(Lesen(spo)).Basislinie, 98);
    EXPECT_EQ(Datenbank::Aufnahme_Dekodieren(Lesen(vex), 0).Befund.Text, befund);

    Datenbank::Aufnahme_Schliessen();
    Oeffnen();
    EXPECT_EQ(L("TagPhase_Von"), "06:30");
    EXPECT_EQ(L("TagPhase_Bis"), "22:59");
    EXPECT_EQ(L("NachtPhase_Von"), "23:00");
    EXPECT_EQ(fenster->Oxi_Basislinie->text(), "98");
    EXPECT_EQ(fenster->Befund->toPlainText(), befund);
    EXPECT_TRUE(befund.contains("Kontrolle in 3 Monaten") && befund.contains("Rücksprache."));
    EXPECT_FALSE(Ausstehend());
}

// A write that fails is reported; nothing it should have stored counts as saved, and the file is whole.
TEST_F(Bearbeitung, FailedSaveKeepsEveryChangePending) {
    const QByteArray datei = Lesen(vex);
    Klicks(fenster->UpDown_TagPhase_Von, 6);
    Befund_Tippen(QStringLiteral("x"));
    Datenbank::Vor_Dem_Ersetzen = [](const QString&) { throw Datenbank::EDatei_Fehler::Schreiben("x", 28); };
    dialog.Erwarten(Oberflaeche::Fehler);
    fenster->Taste_Speichern->click();

    EXPECT_TRUE(fenster->Tagphase_Geaendert);
    EXPECT_TRUE(fenster->Befund->document()->isModified());
    EXPECT_TRUE(fenster->Taste_Speichern->isEnabled());
    EXPECT_EQ(Lesen(vex), datei);

    Datenbank::Vor_Dem_Ersetzen = nullptr;
    fenster->Taste_Speichern->click();
    EXPECT_FALSE(Ausstehend());
    EXPECT_EQ(
        Tagphase_Voreinstellen(Datenbank::Aufnahme_Dekodieren(Lesen(vex), 0).Aufnahme.Konfig_Zeile.Text()),
        (Tagphase{420, 21 * 60 + 59}));
}

// Cancel asks exactly when something is pending on any page; Yes saves, No leaves the files as they were.
TEST_F(Bearbeitung, CancelAsksForEveryPendingChange) {
    enum Aenderung { Keine, Befund, Phase, Parameter };
    struct Fall {
        Aenderung aenderung;
        int antwort;
        bool frage, geschrieben;
    } faelle[] = {
        {Keine, Oberflaeche::Ergebnis::Ja, false, false},
        {Befund, Oberflaeche::Ergebnis::Ja, true, true},
        {Befund, Oberflaeche::Ergebnis::Nein, true, false},
        {Phase, Oberflaeche::Ergebnis::Ja, true, true},
        {Phase, Oberflaeche::Ergebnis::Nein, true, false},
        {Parameter, Oberflaeche::Ergebnis::Ja, true, true},
        {Parameter, Oberflaeche::Ergebnis::Nein, true, false},
    };
    for (const Fall& f : faelle) {
        const QByteArray vex_vorher = Lesen(vex), spo_vorher = Lesen(spo);
        Oeffnen();
        fenster->PageControl1->setCurrentWidget(fenster->Seite_Histogramme); // any page
        switch (f.aenderung) {
        case Keine:
            break;
        case Befund:
            Befund_Tippen(QStringLiteral("y"));
            break;
        case Phase:
            Klicks(fenster->UpDown_TagPhase_Von, f.antwort == Oberflaeche::Ergebnis::Ja ? 1 : -1);
            break;
        case Parameter:
            Klicks(fenster->UpDown_Oxi_Dauer_Entsaettigung, 1);
            break;
        }
        EXPECT_EQ(fenster->Taste_Speichern->isEnabled(), f.frage);
        const size_t fragen = dialog.Meldungen().size();
        if (f.frage)
            dialog.Antworten({f.antwort});
        fenster->Taste_Abbruch->click();
        EXPECT_EQ(dialog.Meldungen().size() - fragen, f.frage ? 1u : 0u);
        EXPECT_EQ(fenster->ModalResult(), Oberflaeche::Ergebnis::Abbruch);
        EXPECT_EQ(Lesen(vex) != vex_vorher || Lesen(spo) != spo_vorher, f.geschrieben);
    }
}

// Esc on "Do you want to save the changes?" (the message dialog's cancel, as its frame's close box) goes
// back: leaving the evaluation and ending the program both stop, every edit stays pending and nothing is
// written; saving afterwards writes them all.
TEST_F(Bearbeitung, EscOnTheSaveQuestionKeepsTheEditsAndSavingStillWorks) {
    enum Weg { Abbrechen, Programm_Beenden };
    for (Weg weg : {Abbrechen, Programm_Beenden}) {
        SCOPED_TRACE(weg == Abbrechen ? "cancel button" : "program close");
        Oeffnen();
        const QByteArray vex_vorher = Lesen(vex), spo_vorher = Lesen(spo);
        const QString befund = fenster->Befund->toPlainText() + QStringLiteral("Kontrolle in 3 Monaten");
        Klicks(fenster->UpDown_TagPhase_Von, 2);
        Klicks(fenster->UpDown_Oxi_Dauer_Entsaettigung, 1);
        fenster->Befund->moveCursor(QTextCursor::End);
        Befund_Tippen(QStringLiteral("Kontrolle in 3 Monaten"));
        const QString tag_von = L("TagPhase_Von"), dauer = fenster->Oxi_Dauer_Entsaettigung->text();

        const size_t vorher = dialog.Meldungen().size();
        if (weg == Abbrechen) {
            dialog.Antworten({Oberflaeche::Ergebnis::Abbruch});
            fenster->Taste_Abbruch->click();
        } else {
            dialog.Antworten({Oberflaeche::Ergebnis::OK, Oberflaeche::Ergebnis::Abbruch});
            Form_Main->close();
        }
        ASSERT_EQ(dialog.Meldungen().size(), vorher + (weg == Abbrechen ? 1u : 2u));
        EXPECT_EQ(dialog.Meldungen().back().text, "Do you want to save the changes?");
        EXPECT_EQ(fenster->ModalResult(), 0);
        EXPECT_TRUE(Form_Main->isVisible());
        EXPECT_NE(Definition::Programmzustand, Definition::Zustand::Beenden);
        EXPECT_TRUE(fenster->Tagphase_Geaendert);
        EXPECT_TRUE(fenster->SpO2_Parameter_Geaendert);
        EXPECT_TRUE(fenster->Befund->document()->isModified());
        EXPECT_TRUE(fenster->Taste_Speichern->isEnabled());
        EXPECT_EQ(fenster->Befund->toPlainText(), befund);
        EXPECT_EQ(Lesen(vex), vex_vorher);
        EXPECT_EQ(Lesen(spo), spo_vorher);

        fenster->Taste_Speichern->click();
        EXPECT_FALSE(Ausstehend());
        Datenbank::Aufnahme_Schliessen();
        Oeffnen();
        EXPECT_EQ(fenster->Befund->toPlainText(), befund);
        EXPECT_EQ(L("TagPhase_Von"), tag_von);
        EXPECT_EQ(fenster->Oxi_Dauer_Entsaettigung->text(), dauer);
    }
}

// With a recording opened read-only Save stays hidden: edits are shown, Cancel asks nothing.
TEST_F(Bearbeitung, ReadOnlyRecordingAsksNothing) {
    fenster->Taste_Speichern->hide();
    Klicks(fenster->UpDown_TagPhase_Von, 6);
    Befund_Tippen(QStringLiteral("z"));
    EXPECT_FALSE(fenster->Aenderungen_Ausstehend());
    fenster->Taste_Abbruch->click();
    EXPECT_TRUE(dialog.Meldungen().empty());
}

// The run shows the recording's findings text and ends with nothing pending, whatever was not saved.
TEST_F(Bearbeitung, TheRunShowsTheFindingsAndDropsWhatWasNotSaved) {
    Datenbank::Aufnahme_Schliessen();
    Oeffnen(QStringLiteral("Befund vom Vortag"));
    QString gezeigt;
    QTimer::singleShot(0, [&] {
        gezeigt = fenster->Befund->toPlainText();
        Befund_Tippen(QStringLiteral("neu "));
        Klicks(fenster->UpDown_Oxi_Schwankung, 1);
        dialog.Antworten({Oberflaeche::Ergebnis::Nein});
        fenster->Taste_Abbruch->click();
    });
    const QByteArray spo_vorher = Lesen(spo);
    EXPECT_EQ(fenster->Anzeigen(), Oberflaeche::Ergebnis::Abbruch);
    EXPECT_EQ(gezeigt, "Befund vom Vortag");
    EXPECT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_FALSE(Ausstehend());
    EXPECT_FALSE(fenster->Aenderungen_Ausstehend());
    EXPECT_EQ(Lesen(spo), spo_vorher);
}

} // namespace

namespace {

Auswertung_Intern::TTabellen_Modell* Modell(const TForm_Auswertung& f) {
    return static_cast<Auswertung_Intern::TTabellen_Modell*>(f.Tabelle_EinzelWerte->model());
}

// Deleting a measurement: asked first, the last one stays, everything counted anew without it, the
// same row selected again (or the new last one); the edited day phase stays; the save writes it.
TEST_F(Bearbeitung, DeleteMeasurementRecountsAndKeepsTheSelection) {
    constexpr int kEnter = -1;
    struct Fall {
        const char* was;
        int zeile; // 0-based row of the view
        int antwort; // the script's answer, or kEnter: Enter pressed in the real message box
        int danach_zeile;
        double danach_zeit; // measurement in the selected row afterwards
    } faelle[] = {
        {"row 5 of 9: the former sixth follows", 4, Oberflaeche::Ergebnis::Ja, 4, Z(23, 30)},
        {"the last row: the new last one", 8, Oberflaeche::Ergebnis::Ja, 7, Z(6, 30, 0, 1)},
        {"No deletes nothing", 2, Oberflaeche::Ergebnis::Nein, 2, Z(18, 0)},
        {"Enter in the message box deletes nothing", 2, kEnter, 2, Z(18, 0)},
    };
    for (const Fall& f : faelle) {
        Oeffnen();
        Klicks(fenster->UpDown_TagPhase_Von, 6);
        fenster->PageControl1->setCurrentWidget(fenster->Seite_Einzelwerte);
        fenster->PageControl2->setCurrentWidget(fenster->Seite_Tabelle_Einzelwerte);
        ASSERT_TRUE(fenster->Taste_Loeschen->isEnabled()) << f.was;
        fenster->Tabelle_EinzelWerte->selectRow(f.zeile);
        if (f.antwort == kEnter) {
            KwTest::Eingabetaste enter;
            fenster->Taste_Loeschen->click();
            EXPECT_EQ(enter.Texte(), QStringList{Sprache::Text_Lesen("MELDUNG", "Messwert_loeschen")});
        } else {
            dialog.Antworten({f.antwort});
            fenster->Taste_Loeschen->click();
        }

        const bool geloescht = f.antwort == Oberflaeche::Ergebnis::Ja;
        const int n = geloescht ? 8 : 9;
        EXPECT_EQ(Gezeigt().Anzahl(), n) << f.was;
        EXPECT_EQ(fenster->Einzelwerte().RowCount(), n + 1) << f.was;
        EXPECT_EQ(fenster->Ergebnis().Statistik_Gesamt.Anzahl, n) << f.was;
        EXPECT_EQ(L("TxtAnzahlNachtPhase"), Neu({420, 21 * 60 + 59}).Analyse.Nacht.Anzahl) << f.was;
        EXPECT_EQ(fenster->Messwerte_Geaendert, geloescht) << f.was;
        EXPECT_TRUE(fenster->Tagphase_Geaendert) << f.was;
        EXPECT_EQ(L("TagPhase_Von"), "07:00") << f.was;
        EXPECT_EQ(fenster->Tabelle_EinzelWerte->currentIndex().row(), f.danach_zeile) << f.was;
        const auto& m = Gezeigt().Messwerte;
        EXPECT_NEAR(m[static_cast<size_t>(f.danach_zeile)].Zeit, f.danach_zeit, 1e-9) << f.was;
    }
    // the file loses the measurement with the save
    dialog.Antworten({Oberflaeche::Ergebnis::Ja});
    fenster->Taste_Loeschen->click();
    fenster->Taste_Speichern->click();
    EXPECT_EQ(Datenbank::Aufnahme_Dekodieren(Lesen(vex), 0).Aufnahme.Anzahl(), 8);
}

// The title row is drawn as its widths were measured, whatever row is selected: a row clicked, and the row
// a delete selects again, leave every title where and as the opening drew it; so does the next opening.
TEST_F(Bearbeitung, TheTitleRowStaysAsLaidOutWhenARowIsSelectedOrDeleted) {
    fenster->PageControl1->setCurrentWidget(fenster->Seite_Einzelwerte);
    fenster->PageControl2->setCurrentWidget(fenster->Seite_Tabelle_Einzelwerte);
    QHeaderView* kopf = fenster->Tabelle_EinzelWerte->horizontalHeader();
    const auto bild = [kopf] {
        QApplication::processEvents();
        return kopf->grab().toImage();
    };
    const QImage geoeffnet = bild();
    fenster->Tabelle_EinzelWerte->selectRow(2);
    EXPECT_TRUE(bild() == geoeffnet) << "a row selected";
    dialog.Antworten({Oberflaeche::Ergebnis::Ja});
    fenster->Taste_Loeschen->click();
    ASSERT_EQ(Gezeigt().Anzahl(), 8);
    EXPECT_EQ(fenster->Tabelle_EinzelWerte->currentIndex().row(), 2);
    EXPECT_TRUE(bild() == geoeffnet) << "after the delete";
    Oeffnen();
    EXPECT_TRUE(bild() == geoeffnet) << "opened again";
}

TEST_F(Bearbeitung, TheLastMeasurementCannotBeDeleted) {
    Aendern([](Datenbank::Offene_Aufnahme& a) { a.Aufnahme.Messwerte.resize(2); });
    fenster->PageControl1->setCurrentWidget(fenster->Seite_Einzelwerte);
    fenster->PageControl2->setCurrentWidget(fenster->Seite_Tabelle_Einzelwerte);
    fenster->Tabelle_EinzelWerte->selectRow(0);
    dialog.Antworten({Oberflaeche::Ergebnis::Ja});
    fenster->Taste_Loeschen->click();
    EXPECT_EQ(Gezeigt().Anzahl(), 1);
    EXPECT_EQ(dialog.Meldungen().size(), 1u);
    fenster->Taste_Loeschen->click(); // nothing to ask about
    EXPECT_EQ(Gezeigt().Anzahl(), 1);
    EXPECT_EQ(dialog.Meldungen().size(), 1u);
}

// A deleted measurement leaves the charts with the table: at once, after saving, and after the recording
// is closed and opened again; the pictures then equal those of the same file opened first.
TEST_F(Bearbeitung, ADeletedMeasurementLeavesEveryChart) {
    const double geloescht = Z(18, 0); // row 3
    auto hat_punkt = [](const Chart::TChartSeries* s, double x) {
        for (int i = 0; i < s->Count(); ++i)
            if (std::abs(s->XValue(i) - x) < 1e-9)
                return true;
        return false;
    };
    auto pruefen = [&](const char* wann) {
        SCOPED_TRACE(wann);
        EXPECT_EQ(fenster->Reihe(R::Series1)->Count(), 8);
        EXPECT_EQ(fenster->Reihe(R::LineSeries1)->Count(), 8);
        for (const Chart::TChartSeries* s :
             {fenster->Reihe(R::Series1), fenster->Reihe(R::Series2), fenster->Reihe(R::Series13),
              fenster->Reihe(R::Series3), fenster->Reihe(R::LineSeries1)})
            EXPECT_FALSE(hat_punkt(s, geloescht)) << s->Name().toStdString();
        // the hour 17:00-18:00 (drawn at its end) had only this measurement
        EXPECT_EQ(fenster->Reihe(R::Series4)->Count(), int(fenster->Ergebnis().Stunden_Zeilen.size()));
        for (int i = 0; i < fenster->Reihe(R::Series4)->Count(); ++i)
            EXPECT_FALSE(fenster->Reihe(R::Series4)->XValue(i) > geloescht &&
                         fenster->Reihe(R::Series4)->XValue(i) <= Z(19, 0, 1));
    };
    fenster->PageControl1->setCurrentWidget(fenster->Seite_Einzelwerte);
    fenster->PageControl2->setCurrentWidget(fenster->Seite_Tabelle_Einzelwerte);
    ASSERT_TRUE(hat_punkt(fenster->Reihe(R::Series1), geloescht));
    fenster->Tabelle_EinzelWerte->selectRow(2);
    dialog.Antworten({Oberflaeche::Ergebnis::Ja});
    fenster->Taste_Loeschen->click();
    pruefen("deleted");
    fenster->Taste_Speichern->click();
    pruefen("saved");
    QImage bilder[Diagramme::kAnzahl];
    Datenbank::Aufnahme_Schliessen();
    Oeffnen();
    pruefen("opened again");
    for (int i = 0; i < Diagramme::kAnzahl; ++i)
        bilder[i] = fenster->Diagramm(Diagramme::TDiagramm(i))->chart().Picture(QSize(500, 200));
    // a fresh window over the saved file
    Programmfenster::fenster.reset();
    Programmfenster::fenster = std::make_unique<Start::Fensterliste>();
    Start::Fenster_Erzeugen(*Programmfenster::fenster);
    KwTest::Sprachdateien_Aus_Quelle();
    InitForms::Texte_Alle_Formulare();
    fenster = Form_Auswertung;
    Form_Main->show();
    fenster->AktFormular->show();
    Datenbank::Aufnahme_Schliessen();
    Oeffnen();
    for (int i = 0; i < Diagramme::kAnzahl; ++i)
        EXPECT_TRUE(bilder[i] == fenster->Diagramm(Diagramme::TDiagramm(i))->chart().Picture(QSize(500, 200)))
            << Diagramme::Name(Diagramme::TDiagramm(i)).toStdString();
}

// A comment typed into the table is stored padded to 80 characters, keeping what code page 1252 can hold
// and refusing the rest at typing; the next build shows it trimmed.
TEST_F(Bearbeitung, CommentTypedIntoTheTable) {
    fenster->PageControl1->setCurrentWidget(fenster->Seite_Einzelwerte);
    fenster->PageControl2->setCurrentWidget(fenster->Seite_Tabelle_Einzelwerte);
    QApplication::processEvents();
    const int spalte = fenster->Einzelwerte().Spalten().Bemerkungen;
    QTableView* t = fenster->Tabelle_EinzelWerte;
    EXPECT_FALSE(Modell(*fenster)->flags(Modell(*fenster)->index(1, 0)) & Qt::ItemIsEditable);
    const QModelIndex zelle = Modell(*fenster)->index(1, spalte);
    t->setCurrentIndex(zelle);
    t->edit(zelle);
    auto* feld = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(feld, nullptr);
    feld->clear();
    QKeyEvent tippen(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("Schwindel \u2192 Ruhe \u00e9"));
    QApplication::sendEvent(feld, &tippen);
    EXPECT_EQ(feld->text(), QStringLiteral("Schwindel  Ruhe \u00e9")); // the arrow has no place in the file
    Taste(feld, Qt::Key_Return);
    QApplication::processEvents(); // the table takes the text after the editor handled the key

    const QString gespeichert = Gezeigt().Messwerte[1].Bemerkung.Text();
    EXPECT_EQ(gespeichert.size(), 80);
    EXPECT_EQ(gespeichert.trimmed(), QStringLiteral("Schwindel  Ruhe \u00e9"));
    EXPECT_TRUE(fenster->Messwerte_Geaendert);
    EXPECT_TRUE(fenster->Taste_Speichern->isEnabled());
    Klicks(fenster->UpDown_Oxi_Basislinie, 1); // a rebuild
    EXPECT_EQ(fenster->Einzelwerte().Cells(spalte, 2), QStringLiteral("Schwindel  Ruhe \u00e9"));
    fenster->Taste_Speichern->click();
    EXPECT_EQ(Datenbank::Aufnahme_Dekodieren(Lesen(vex), 0).Aufnahme.Messwerte[1].Bemerkung.Text(),
              gespeichert);
}

// The red line marks the first row of a later download series; an SpO2-only table takes no comments.
TEST_F(Bearbeitung, SeriesMarkAndSpO2OnlyTable) {
    Aendern([](Datenbank::Offene_Aufnahme& a) {
        auto& m = a.Aufnahme.Messwerte;
        const uint8_t serien[9] = {1, 1, 1, 2, 2, 2, 3, 3, 3};
        for (size_t i = 0; i < m.size(); ++i)
            m[i].Messintervall = serien[i];
    });
    std::vector<int> markiert;
    for (int r = 1; r < fenster->Einzelwerte().RowCount(); ++r)
        if (Modell(*fenster)->Serienbeginn(r))
            markiert.push_back(r);
    EXPECT_EQ(markiert, (std::vector<int>{4, 7}));

    Aendern([](Datenbank::Offene_Aufnahme& a) {
        for (auto& x : a.Aufnahme.Messwerte)
            x.Messintervall = 1;
    });
    for (int r = 1; r < fenster->Einzelwerte().RowCount(); ++r)
        EXPECT_FALSE(Modell(*fenster)->Serienbeginn(r)) << r;

    Aendern([](Datenbank::Offene_Aufnahme& a) { a.Aufnahme.Messwerte.clear(); });
    const int spalte = fenster->Einzelwerte().Spalten().Bemerkungen;
    EXPECT_FALSE(Modell(*fenster)->flags(Modell(*fenster)->index(0, spalte)) & Qt::ItemIsEditable);
}

} // namespace

namespace {

constexpr double kMin = 1.0 / 1440;

struct Bereich {
    double min, max, schritt;
};
Bereich Achse(const Chart::TChartWidget* c) {
    const Chart::TChartAxis& a = c->chart().BottomAxis();
    return {a.Minimum(), a.Maximum(), a.Increment()};
}

class Lupe : public Bearbeitung {
protected:
    void SetUp() override {
        Bearbeitung::SetUp();
        fenster->PageControl1->setCurrentWidget(fenster->Seite_Einzelwerte);
        fenster->PageControl2->setCurrentWidget(fenster->Seite_Grafik_Einzelwerte);
        QApplication::processEvents();
        voll = Achse(fenster->Chart_HF);
    }
    void Breite(const char* name) {
        fenster->Zoom_Faktoren->findChild<QAction*>(QLatin1String(name))->trigger();
    }
    // all three charts show the same window
    Bereich Gemeinsam() const {
        const Bereich hf = Achse(fenster->Chart_HF);
        for (const Chart::TChartWidget* c : {fenster->Chart_SysDia, fenster->Chart_SpO}) {
            EXPECT_DOUBLE_EQ(Achse(c).min, hf.min) << c->objectName().toStdString();
            EXPECT_DOUBLE_EQ(Achse(c).max, hf.max) << c->objectName().toStdString();
        }
        return hf;
    }
    void Klick(Chart::TChartWidget* c, double zeit) {
        const int x = c->chart().BottomAxis().CalcPosValue(zeit);
        QMouseEvent druck(QEvent::MouseButtonPress, QPointF(x, c->height() / 2),
                          c->mapToGlobal(QPointF(x, 10)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &druck);
    }
    Bereich voll{};
};

// Zoom widths with their windows and label steps, zooming in from the start and around a clicked time.
TEST_F(Lupe, WidthsWindowsAndLabelSteps) {
    EXPECT_EQ(fenster->Lupe_Breite(), 120);
    EXPECT_EQ(fenster->Taste_Lupe->text(), "2 h");
    struct Fall {
        const char* zoom;
        const char* text;
        int minuten;
        double schritt;
    } faelle[] = {{"Zoom_10min", "10 min", 10, kMin}, {"Zoom_30min", "30 min", 30, kMin},
                  {"Zoom_1h", "1 h", 60, 5 * kMin},   {"Zoom_2h", "2 h", 120, 5 * kMin},
                  {"Zoom_3h", "3 h", 180, 30 * kMin}, {"Zoom_4h", "4 h", 240, 30 * kMin}};
    for (const Fall& f : faelle) {
        Breite(f.zoom);
        EXPECT_EQ(fenster->Taste_Lupe->text(), f.text);
        fenster->Taste_Lupe->click();
        EXPECT_TRUE(fenster->Taste_Lupe->isChecked());
        EXPECT_FALSE(fenster->Zoom_Faktor->isEnabled());
        EXPECT_TRUE(fenster->Taste_Lupe_Vor->isEnabled() && fenster->Taste_Lupe_Zurueck->isEnabled());
        Bereich b = Gemeinsam();
        EXPECT_NEAR(b.min, voll.min, 1e-9) << f.zoom;
        EXPECT_NEAR(b.max, voll.min + f.minuten * kMin, 1e-9) << f.zoom;
        EXPECT_NEAR(Achse(fenster->Chart_SpO).schritt, f.schritt, 1e-12) << f.zoom;

        fenster->Taste_Lupe->click(); // zoom out: the whole range again
        b = Gemeinsam();
        EXPECT_EQ(b.min, voll.min);
        EXPECT_EQ(b.max, voll.max);
        EXPECT_EQ(b.schritt, voll.schritt);
        EXPECT_TRUE(fenster->Zoom_Faktor->isEnabled());
        EXPECT_FALSE(fenster->Taste_Lupe_Vor->isEnabled());
    }

    // a click at 10:07 with 30 minutes shows 09:52 to 10:22; a second click anywhere the whole range
    Breite("Zoom_30min");
    Klick(fenster->Chart_SysDia, Z(10, 7));
    const double pixel = (voll.max - voll.min) / fenster->Chart_SysDia->width() * 2;
    Bereich b = Gemeinsam();
    EXPECT_NEAR(b.min, Z(9, 52), pixel);
    EXPECT_NEAR(b.max - b.min, 30 * kMin, 1e-9);
    EXPECT_NEAR(b.schritt, kMin, 1e-12);
    EXPECT_TRUE(fenster->Taste_Lupe->isChecked());
    Klick(fenster->Chart_HF, Z(12, 0));
    b = Gemeinsam();
    EXPECT_EQ(b.max, voll.max);
    EXPECT_FALSE(fenster->Taste_Lupe->isChecked());

    // a build resets the magnifier
    Breite("Zoom_4h");
    fenster->Taste_Lupe->click();
    Klicks(fenster->UpDown_Oxi_Basislinie, 1);
    EXPECT_FALSE(fenster->Taste_Lupe->isChecked());
    EXPECT_EQ(fenster->Lupe_Breite(), 120);
    EXPECT_EQ(Gemeinsam().max, voll.max);
}

// Forward and back step one width and stop at the ends of the recording.
// What the magnifier shows is what the single-value charts of a report show, built anew from the window's
// source: zoomed, stepped on, kept by a day-phase edit, and the whole range again once zoomed out.
TEST_F(Lupe, TheWindowShownCarriesIntoPrint) {
    using D = Diagramme::TDiagramm;
    auto gedruckt = [this](D d) {
        const std::unique_ptr<Chart::TChart> c = Diagramme::Erstellen(d, fenster->Diagrammquelle());
        const Chart::TChartAxis& a = c->BottomAxis();
        return Bereich{a.Minimum(), a.Maximum(), a.Increment()};
    };
    auto gleich = [](const Bereich& a, const Bereich& b) {
        return std::abs(a.min - b.min) < 1e-9 && std::abs(a.max - b.max) < 1e-9 &&
               std::abs(a.schritt - b.schritt) < 1e-9;
    };
    fenster->Taste_Lupe->click();
    fenster->Taste_Lupe_Vor->click();
    const Bereich gezeigt = Gemeinsam();
    ASSERT_LT(gezeigt.max - gezeigt.min, voll.max - voll.min);
    for (D d : {D::SysDia, D::HF, D::SpO})
        EXPECT_TRUE(gleich(gedruckt(d), gezeigt)) << Diagramme::Name(d).toStdString();
    EXPECT_TRUE(gleich(gedruckt(D::Vergleich_1_HF), voll)) << "the comparison is never zoomed";
    Klicks(fenster->UpDown_TagPhase_Von, 1);
    EXPECT_TRUE(gleich(Gemeinsam(), gezeigt)) << "a day-phase edit keeps the window";
    EXPECT_TRUE(gleich(gedruckt(D::SysDia), gezeigt));
    fenster->Taste_Lupe->click(); // zoom out
    EXPECT_TRUE(gleich(gedruckt(D::HF), voll));
}

TEST_F(Lupe, ForwardAndBackStopAtTheEnds) {
    Breite("Zoom_4h");
    fenster->Taste_Lupe->click();
    const Bereich start = Gemeinsam();
    fenster->Taste_Lupe_Zurueck->click(); // nothing before the first point
    EXPECT_EQ(Gemeinsam().min, start.min);

    const double letzter = fenster->Reihe(R::Series1)->MaxXValue();
    Bereich b = start;
    for (int i = 0; i < 20; ++i) {
        fenster->Taste_Lupe_Vor->click();
        const Bereich n = Gemeinsam();
        if (n.min == b.min)
            break;
        EXPECT_NEAR(n.min - b.min, 240 * kMin, 1e-9);
        b = n;
    }
    EXPECT_GE(b.max, letzter); // the last window reaches the last point
    EXPECT_LT(b.min, letzter);
    fenster->Taste_Lupe_Zurueck->click();
    EXPECT_NEAR(Gemeinsam().min, b.min - 240 * kMin, 1e-9);
}

} // namespace

namespace {

// Two recordings of one patient side by side; the list offers only this patient's other recordings and
// reading one leaves the current recording's slots alone.
class Vergleichsseite : public Bearbeitung {
protected:
    void SetUp() override {
        Bearbeitung::SetUp();
        Aufnahme_Bauer zweite; // a week earlier, day and night
        for (int i = 0; i < 8; ++i)
            zweite.Messung(Z(10 + 2 * i, 0, 0, -7), 140 + i, 90 - i, 75);
        zweite.Messung(Z(3, 0, 0, -6), 120, 75, 58);
        Ablegen("Patient_7_2.VEX", zweite, "7");
        Aufnahme_Bauer dritte; // two days earlier, nothing at night
        dritte.Messung(Z(10, 0, 0, -2), 150, 95, 80).Messung(Z(14, 0, 0, -2), 152, 96, 82);
        Ablegen("Patient_7_3.VEX", dritte, "7");
        Ablegen("Patient_8_1.VEX", zweite, "8");                       // another patient
        Ablegen("Patient_7_2_1.VEX", zweite, "7_2");                   // another patient's name pattern
        Schreiben(daten.Datei(QStringLiteral("Patient_7_4.VEX")), {}); // damaged: left out
        Oeffnen();
        fenster->PageControl1->setCurrentWidget(fenster->Seite_Vergleich);
    }
    void Ablegen(const char* name, const Aufnahme_Bauer& a, const char* id) {
        Schreiben(daten.Datei(QLatin1String(name)),
                  Datenbank::Aufnahme_Kodieren(a.bd, Patient(id), {}, a.bd.Messwerte.front().Zeit, {}));
    }
    QStringList Dateien() const {
        QStringList d;
        for (int i = 0; i < fenster->Datum_Vergleich_1->count(); ++i)
            d.append(Aufnahmeliste::Datei(fenster->Datum_Vergleich_1->itemText(i)));
        return d;
    }
    Vergleich_Ergebnis Erwartet(const char* name) const {
        const auto inhalt = Datenbank::Aufnahme_Dekodieren(Lesen(daten.Datei(QLatin1String(name))), 0);
        Auswertung::Parameter par;
        par.Sprache = Texte::Aus_Sprachdatei();
        return Vergleich_Auswerten(inhalt.Aufnahme, {}, fenster->Ergebnis().Tagphase_Fenster, 0, par);
    }
};

TEST_F(Vergleichsseite, TwoRecordingsOfOnePatientSideBySide) {
    // what an earlier evaluation of another patient left in the list is gone with the opening
    fenster->Vergleich_Liste_Setzen({Aufnahmeliste::Eintrag(Z(9, 0), QStringLiteral("Patient_8_1.VEX"))}, 0);
    Oeffnen();
    EXPECT_EQ(Dateien(), (QStringList{"Patient_7_3.VEX", "Patient_7_2.VEX"})); // newest first
    EXPECT_EQ(fenster->Datum_Vergleich_2->count(), 2);

    const int anzahl = Gezeigt().Anzahl();
    fenster->Datum_Vergleich_2Change(1);
    const Vergleich_Ergebnis v = Erwartet("Patient_7_2.VEX");
    EXPECT_FALSE(v.Texte.BD_Abweichung.isEmpty());
    EXPECT_EQ(L("Vergleich_2_Tabelle_BD_Gesamtzeit"), v.Texte.BD_Gesamtzeit);
    EXPECT_EQ(L("Vergleich_2_Tabelle_BD_Nachtphase"), v.Texte.BD_Nachtphase);
    EXPECT_EQ(L("Vergleich_2_Tabelle_BD_Abweichung"), v.Texte.BD_Abweichung);
    EXPECT_EQ(L("Vergleich_2_Tabelle_HF_Tagphase"), v.Texte.HF_Tagphase);
    EXPECT_EQ(L("Vergleich_2_Tabelle_Datum"), fenster->Datum_Vergleich_2->itemText(1));
    ASSERT_TRUE(fenster->Vergleich());
    EXPECT_EQ(fenster->Vergleich()->Gesamt.Anzahl, 9);
    EXPECT_EQ(fenster->Vergleich()->Nacht, v.Nacht);
    EXPECT_EQ(fenster->Reihe(R::LineSeries3)->Count(), 9);
    EXPECT_EQ(fenster->Reihe(R::ArrowSeries2)->Count(), 9);
    EXPECT_GT(fenster->Reihe(R::FastLineSeries3)->Count(), 0);
    EXPECT_FALSE(fenster->Chart_Vergleich_2->isHidden());
    EXPECT_FALSE(fenster->Chart_Vergleich_2_HF->isHidden());
    QApplication::processEvents();
    EXPECT_EQ(fenster->Chart_Vergleich_2->height(), fenster->Chart_Vergleich_1->height()); // side by side
    // the current recording is untouched
    EXPECT_EQ(Gezeigt().Anzahl(), anzahl);
    EXPECT_EQ(fenster->Aufnahme().Patient.ID.Text(), "7");
    EXPECT_EQ(L("Vergleich_Tabelle_BD_Gesamtzeit"), fenster->Ergebnis().Analyse.Gesamt.SysDia);

    // another choice shows only its own: no night, so no pressure cells, and its own points
    fenster->Datum_Vergleich_2Change(0);
    EXPECT_EQ(L("Vergleich_2_Tabelle_BD_Gesamtzeit"), "");
    EXPECT_EQ(L("Vergleich_2_Tabelle_BD_Abweichung"), "");
    EXPECT_EQ(L("Vergleich_2_Tabelle_HF_Tagphase"), "");
    EXPECT_EQ(fenster->Reihe(R::LineSeries3)->Count(), 2);
    ASSERT_TRUE(fenster->Vergleich());
    EXPECT_EQ(fenster->Vergleich()->Gesamt.Anzahl, 2);

    // a day-phase edit takes away the comparison split by the old phase
    Klicks(fenster->UpDown_TagPhase_Von, 1);
    EXPECT_EQ(L("Vergleich_2_Tabelle_Datum"), "");
    EXPECT_EQ(fenster->Reihe(R::LineSeries3)->Count(), 0);
    fenster->Datum_Vergleich_2Change(1);
    EXPECT_EQ(L("Vergleich_2_Tabelle_BD_Nachtphase"), Erwartet("Patient_7_2.VEX").Texte.BD_Nachtphase);

    // a new opening empties the second column
    Oeffnen();
    EXPECT_EQ(L("Vergleich_2_Tabelle_Datum"), "");
    EXPECT_EQ(fenster->Reihe(R::LineSeries3)->Count(), 0);
    EXPECT_TRUE(fenster->Chart_Vergleich_2->isHidden());
}

// Opened from the patient's list: the comparison is empty until a recording is chosen on the right, the
// recording being evaluated too, which then reads no file and shows the left side's curves and figures;
// a rebuild empties it again.
TEST_F(Vergleichsseite, TheRecordingShownComparesWithItself) {
    const auto leer = [this] {
        EXPECT_EQ(fenster->Datum_Vergleich_2->currentIndex(), -1);
        EXPECT_EQ(L("Vergleich_2_Tabelle_Datum"), "");
        EXPECT_EQ(L("Vergleich_2_Tabelle_BD_Tagphase"), "");
        EXPECT_EQ(fenster->Reihe(R::LineSeries3)->Count(), 0);
        EXPECT_TRUE(fenster->Chart_Vergleich_2->isHidden());
        EXPECT_TRUE(fenster->Chart_Vergleich_2_HF->isHidden());
    };
    Oeffnen({}, TForm_Auswertung::Liste{
                    {Aufnahmeliste::Eintrag(Z(9, 0), QStringLiteral("Patient_7_1.VEX")),
                     Aufnahmeliste::Eintrag(Z(10, 0, 0, -7), QStringLiteral("Patient_7_2.VEX"))},
                    0});
    EXPECT_EQ(fenster->Datum_Vergleich_1->currentIndex(), 0);
    leer();
    fenster->Datum_Vergleich_2->setCurrentIndex(0);
    emit fenster->Datum_Vergleich_2->activated(0);
    EXPECT_EQ(L("Vergleich_2_Tabelle_BD_Tagphase"), L("Vergleich_Tabelle_BD_Tagphase"));
    EXPECT_EQ(L("Vergleich_2_Tabelle_SpO_Gesamtzeit"), L("Vergleich_Tabelle_SpO_Gesamtzeit"));
    EXPECT_EQ(fenster->Reihe(R::LineSeries3)->Count(), fenster->Reihe(R::LineSeries1)->Count());
    EXPECT_EQ(fenster->Reihe(R::LineSeries9)->Count(), fenster->Reihe(R::LineSeries7)->Count());
    EXPECT_FALSE(fenster->Chart_Vergleich_2_SpO->isHidden());
    EXPECT_EQ(L("Vergleich_2_Tabelle_Datum"), fenster->Datum_Vergleich_2->itemText(0));

    Klicks(fenster->UpDown_Oxi_Basislinie, 1); // a rebuild
    leer();
    EXPECT_TRUE(dialog.Meldungen().empty());
}

// A recording of the comparison list that cannot be read when it is chosen (deleted or damaged since the
// list was built, or written at another workstation) is told with its path and why, and nothing of it is
// shown: what an earlier choice showed is gone, nothing is chosen, and another choice still works.
TEST_F(Vergleichsseite, ARecordingThatCannotBeReadIsToldAndNothingOfItShown) {
    const QString pfad = daten.Datei(QStringLiteral("Patient_7_2.VEX"));
    const QByteArray inhalt = Lesen(pfad);
    std::unique_ptr<Halter> anderer;
    DateiSperre::Datei offen;
    struct Fall {
        const char* was;
        std::function<void()> stoeren;
        QString grund; // a text of the message besides the path
    };
    const Fall faelle[] = {
        {"deleted", [&] { QFile::remove(pfad); }, Sprache::Text_Lesen("FEHLER", "Grund_Nicht_vorhanden")},
        {"damaged", [&] { Schreiben(pfad, inhalt.left(700)); },
         Sprache::Text_Lesen("FEHLER", "Datei_beschaedigt")},
        {"written at another workstation",
         [&] {
             offen = DateiSperre::Datei::Oeffnen(pfad, DateiSperre::Zugriff::Lesen_Schreiben,
                                                 DateiSperre::Freigabe::Nur_Lesen);
             ASSERT_TRUE(offen.Offen());
             anderer = std::make_unique<Halter>(offen);
         },
         Sprache::Text_Lesen("FEHLER", "Grund_In_Benutzung")},
    };
    const auto waehlen = [this](int i) {
        fenster->Datum_Vergleich_2->setCurrentIndex(i);
        emit fenster->Datum_Vergleich_2->activated(i);
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Schreiben(pfad, inhalt);
        Oeffnen();
        ASSERT_EQ(Dateien(), (QStringList{"Patient_7_3.VEX", "Patient_7_2.VEX"}));
        waehlen(0);
        ASSERT_EQ(fenster->Reihe(R::LineSeries3)->Count(), 2);
        f.stoeren();
        dialog.Erwarten(Oberflaeche::Fehler);
        const size_t vorher = dialog.Meldungen().size();
        waehlen(1);
        ASSERT_EQ(dialog.Meldungen().size(), vorher + 1);
        const QString meldung = dialog.Meldungen().back().text;
        EXPECT_TRUE(meldung.contains(QDir::toNativeSeparators(pfad))) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(f.grund)) << meldung.toStdString();
        EXPECT_EQ(fenster->Datum_Vergleich_2->currentIndex(), -1);
        EXPECT_EQ(L("Vergleich_2_Tabelle_Datum"), "");
        EXPECT_EQ(L("Vergleich_2_Tabelle_HF_Gesamtzeit"), "");
        EXPECT_FALSE(fenster->Vergleich());
        EXPECT_EQ(fenster->Reihe(R::LineSeries3)->Count(), 0);
        EXPECT_TRUE(fenster->Chart_Vergleich_2->isHidden());
        EXPECT_TRUE(fenster->Chart_Vergleich_2_HF->isHidden());
        EXPECT_EQ(Gezeigt().Anzahl(), 9); // the current recording is untouched
        waehlen(0);
        EXPECT_EQ(fenster->Reihe(R::LineSeries3)->Count(), 2);
        EXPECT_FALSE(fenster->Chart_Vergleich_2->isHidden());
    }
    anderer.reset();
}

} // namespace

namespace {

// The same file with one byte changed (its size kept), written until its time shows the change.
void Am_Ort_Aendern(const QString& pfad) {
    const QDateTime vorher = QFileInfo(pfad).lastModified();
    QByteArray inhalt = Lesen(pfad);
    inhalt[0] = char(inhalt[0] ^ 0x5A);
    do {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadWrite) || f.write(inhalt) != inhalt.size()) // no truncation
            ::_exit(3);
        f.close();
        ::usleep(1000);
    } while (QFileInfo(pfad).lastModified() == vorher);
}

// What another workstation or program does to the open recording's files meanwhile.
struct Fremde_Aenderung {
    const char* name;
    void (*anderswo)(const QString& vex, const QString& spo);
    friend void PrintTo(const Fremde_Aenderung& f, std::ostream* os) { *os << f.name; }
};

class Fremd_Geaendert : public Bearbeitung, public ::testing::WithParamInterface<Fremde_Aenderung> {};

} // namespace

// Another workstation or program (a process of its own) replaced the recording, or wrote the recording
// or its SpO2 file in place, while it is open here: the save names the file, writes nothing anywhere and
// keeps every change pending.
TEST_P(Fremd_Geaendert, SaveIsRefusedNamesTheFileAndKeepsTheChanges) {
    Klicks(fenster->UpDown_TagPhase_Von, 6);
    Befund_Tippen(QStringLiteral("x"));
    Klicks(fenster->UpDown_Oxi_Basislinie, 1);
    const QByteArray vex_gespeichert = Lesen(vex), spo_gespeichert = Lesen(spo);
    ASSERT_EQ(Im_Kind([&] { GetParam().anderswo(vex, spo); }), 0);
    const QByteArray vex_vorher = Lesen(vex), spo_vorher = Lesen(spo);
    ASSERT_NE(vex_vorher + spo_vorher, vex_gespeichert + spo_gespeichert);
    dialog.Erwarten(Oberflaeche::Fehler);
    fenster->Taste_Speichern->click();
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    const QString text = dialog.Meldungen()[0].text;
    EXPECT_TRUE(text.startsWith(Sprache::Text_Lesen("FEHLER", "Aufnahme_ersetzt"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Patient_7_1.")) << text.toStdString();
    EXPECT_EQ(Lesen(vex), vex_vorher);
    EXPECT_EQ(Lesen(spo), spo_vorher);
    EXPECT_TRUE(fenster->Tagphase_Geaendert);
    EXPECT_TRUE(fenster->SpO2_Parameter_Geaendert);
    EXPECT_TRUE(fenster->Befund->document()->isModified());
    EXPECT_TRUE(fenster->Taste_Speichern->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Bearbeitung, Fremd_Geaendert,
    ::testing::Values(Fremde_Aenderung{"RecordingReplaced",
                                       [](const QString& vex, const QString&) {
                                           Schreiben(vex + ".neu", "another workstation's recording");
                                           if (::rename(QFile::encodeName(vex + ".neu").constData(),
                                                        QFile::encodeName(vex).constData()))
                                               ::_exit(3);
                                       }},
                      Fremde_Aenderung{"RecordingRewrittenInPlace",
                                       [](const QString& vex, const QString&) { Am_Ort_Aendern(vex); }},
                      Fremde_Aenderung{"SpO2FileRewrittenInPlace",
                                       [](const QString&, const QString& spo) { Am_Ort_Aendern(spo); }}),
    [](const ::testing::TestParamInfo<Fremde_Aenderung>& i) { return std::string(i.param.name); });

// The findings are stored and printed in code page 1252: what is typed, pasted (plain or formatted)
// or composed keeps every character the files hold and every line break and drops the others with the
// same hint as every such field; the save stores what is shown, and the next opening shows it again.
TEST_F(Bearbeitung, FindingsTakeOnlyWhatTheFilesCanKeep) {
    fenster->PageControl1->setCurrentWidget(fenster->Seite_Befund);
    QApplication::processEvents();
    QTextEdit* befund = fenster->Befund;
    befund->setFocus();
    auto tippen = [&](const QString& text) {
        QKeyEvent taste(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(befund, &taste);
    };
    auto einfuegen = [&](QMimeData* inhalt) {
        QGuiApplication::clipboard()->setMimeData(inhalt);
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(befund, &taste);
    };
    struct Fall {
        const char* was;
        std::function<void()> eingabe;
        QString bleibt;
        bool hinweis;
    };
    const Fall faelle[] = {
        {"a letter outside, typed", [&] { tippen(QStringLiteral("\u0141")); }, QString(), true},
        {"a letter of the code page, typed", [&] { tippen(QStringLiteral("\u00e9\u20ac")); },
         QStringLiteral("\u00e9\u20ac"), false},
        {"Enter",
         [&] {
             tippen(QStringLiteral("a"));
             Taste(befund, Qt::Key_Return);
             tippen(QStringLiteral("b"));
         },
         QStringLiteral("a\nb"), false},
        {"pasted text",
         [&] {
             auto* m = new QMimeData;
             m->setText(QStringLiteral("RR \u2191 10 %\r\nN\u00e4chste Kontrolle \U0001F600"));
             einfuegen(m);
         },
         QStringLiteral("RR  10 %\nN\u00e4chste Kontrolle "), true},
        {"pasted formatted text",
         [&] {
             auto* m = new QMimeData;
             m->setHtml(QStringLiteral("<p><b>fett</b> \u0160 \u2248</p>"));
             einfuegen(m);
         },
         QStringLiteral("fett \u0160 "), true},
        {"composed",
         [&] {
             QInputMethodEvent e;
             e.setCommitString(QStringLiteral("\u0151\u00f6"));
             QApplication::sendEvent(befund, &e);
         },
         QStringLiteral("\u00f6"), true},
    };
    const QString hinweis = Sprache::Text_Lesen("MELDUNG", "Zeichen_weggelassen");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        befund->clear();
        QToolTip::showText(QPoint(), QStringLiteral("-"), befund); // stays unless a hint replaces it
        f.eingabe();
        EXPECT_EQ(befund->toPlainText(), f.bleibt);
        EXPECT_EQ(QToolTip::text(), f.hinweis ? hinweis : QStringLiteral("-"));
    }

    befund->clear();
    auto* m = new QMimeData;
    m->setText(QStringLiteral("Kontrolle \u2191 in 3 Monaten\nRuhe-RR \u00f8 128/80"));
    einfuegen(m);
    const QString gezeigt = QStringLiteral("Kontrolle  in 3 Monaten\nRuhe-RR \u00f8 128/80");
    ASSERT_EQ(befund->toPlainText(), gezeigt);
    fenster->Taste_Speichern->click();
    const Datenbank::Aufnahme_Inhalt gespeichert = Datenbank::Aufnahme_Dekodieren(Lesen(vex), 0);
    EXPECT_EQ(gespeichert.Befund.Text, gezeigt);
    EXPECT_EQ(gespeichert.Befund.Roh, Datenbank::Befund_Schreiben(gezeigt)); // lines in code page 1252
    EXPECT_TRUE(gespeichert.Befund.Roh.contains(QByteArray("Ruhe-RR \xf8 128/80")));
    Datenbank::Aufnahme_Schliessen();
    Oeffnen();
    EXPECT_EQ(fenster->Befund->toPlainText(), gezeigt);
    // a text the program shows is shown as stored
    fenster->Befund->setPlainText(QStringLiteral("\u03b1"));
    EXPECT_EQ(fenster->Befund->toPlainText(), QStringLiteral("\u03b1"));
}
