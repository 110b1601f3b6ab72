// "Drucken" of a real recording shown in the evaluation window against a simulated print service: the
// job it receives, straight or through the preview, and the failures of a job.
#include "platform/print/DruckSim.h"
#include "reports/core/Ausgabe.h"
#include "reports/core/Fusszeile.h"
#include "reports/ui/Drucken.h"
#include "reports/ui/Export.h"
#include "reports/ui/MyPreview.h"
#include "reports/ui/PrintDlg.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Text.h"
#include "store/core/Formate.h"
#include "tests/evaluation/ui/Auswertungsfenster.h"
#include "tests/reports/ui/Druckablauf.h"
#include "tests/reports/ui/Sim_Drucker.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QCheckBox>
#include <QToolButton>

namespace {

// "Drucken" of a real recording shown in the evaluation window.
class Drucken : public KwTest::Auswertungsfenster {
protected:
    void SetUp() override {
        KwTest::Auswertungsfenster::SetUp();
        Einstellungen_Modell::Zuruecksetzen();
        ASSERT_TRUE(QDir().mkpath(programm.path()));
        KwTest::Programmdateien_Kopieren(programm.path());
        Einstellungen_Modell::In_Kraft_Bearbeiten().Programm_Verzeichnis = programm.path();
        Druck::Dienst_Setzen(dienst);

        QFile datei(QStringLiteral(KW_SHARED_DATA_DIR "/abpm-hypnos/Patient_70417_1.VEX"));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        inhalt = Datenbank::Aufnahme_Dekodieren(datei.readAll(), 0);
        KwTest::Aufnahme_Bauer a;
        a.bd = inhalt.Aufnahme;
        Zeigen(a, inhalt.Konfiguration, inhalt.Patient);
        Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
        w.Ausdruck_Teile.Statistik = true;
        w.PapierFormat = "Letter";
        w.PapierZufuhr = "Schacht 1";
    }
    void TearDown() override {
        Druck::Dienst_Setzen(nullptr);
        Einstellungen_Modell::Zuruecksetzen();
        KwTest::Auswertungsfenster::TearDown();
    }
    static QString Text(const QByteArray& pdf) {
        QProcess p;
        p.start("pdftotext", {"-", "-"});
        p.write(pdf);
        p.closeWriteChannel();
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QTemporaryDir programm;
    std::shared_ptr<Druck::TSim_Dienst> dienst = KwTest::Buero_Und_Etiketten();
    Datenbank::Aufnahme_Inhalt inhalt;
};

TEST_F(Drucken, StraightToThePrinterTheJobIsTheReportAsPdfOnTheChosenPaperAndBin) {
    Einstellungen_Modell::Bearbeiten().Ausdruck_Teile.Vorschau = false;
    TForm_PrintDlg d;
    KwTest::Drucken_Klicken(d);
    ASSERT_EQ(Berichte_Fenster::Drucken(*fenster, d, nullptr), Berichte_Fenster::TDruck_Ende::Ausgefuehrt);
    ASSERT_EQ(dienst->Auftraege.size(), 1u);
    const Druck::TSim_Dienst::Auftrag& a = dienst->Auftraege[0];
    EXPECT_EQ(a.Drucker, "Buero");
    EXPECT_EQ(a.Optionen.Format, "na_letter_8.5x11in");
    EXPECT_EQ(a.Optionen.Zufuhr, "tray-1");
    EXPECT_TRUE(a.Daten.startsWith("%PDF-"));
    const QString text = Text(a.Daten);
    EXPECT_TRUE(text.contains(inhalt.Patient.Name.Getrimmt()));
    EXPECT_TRUE(text.contains(fenster->Beschriftung("TxtMITTELSys").trimmed()));
    EXPECT_TRUE(text.contains(Berichte::Fusszeile(fenster->Aufnahme()).left(15)))
        << "the footer line was built";
}

TEST_F(Drucken, ThroughThePreviewItsPrintButtonSendsTheJobAndItsCloseBoxNone) {
    Einstellungen_Modell::Bearbeiten().Ausdruck_Teile.Vorschau = true;
    TForm_PrintDlg d;
    int seiten = 0;
    KwTest::Drucken_Klicken(d, [&seiten](TForm_MyPreview& v) {
        seiten = v.Seitenzahl();
        EXPECT_EQ(v.Seite(), 1);
        v.Taste_Drucker->click();
    });
    ASSERT_EQ(Berichte_Fenster::Drucken(*fenster, d, nullptr), Berichte_Fenster::TDruck_Ende::Ausgefuehrt);
    EXPECT_GT(seiten, 0);
    ASSERT_EQ(dienst->Auftraege.size(), 1u);
    EXPECT_TRUE(dienst->Auftraege[0].Daten.startsWith("%PDF-"));

    KwTest::Drucken_Klicken(d, [](TForm_MyPreview& v) { v.close(); });
    ASSERT_EQ(Berichte_Fenster::Drucken(*fenster, d, nullptr),
              Berichte_Fenster::TDruck_Ende::Vorschau_Geschlossen);
    EXPECT_EQ(dienst->Auftraege.size(), 1u);
}

// The preview window carries a title of its own, in the language chosen, on every page it shows: not the
// caption of the print dialog's box that asked for it.
TEST_F(Drucken, ThePreviewHasItsOwnTitleInTheLanguageChosen) {
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    w.Ausdruck_Teile.Vorschau = true;
    w.Ausdruck_Teile.Einzelwerte_Grafik = true; // a second page
    QStringList titel;
    for (const QString& datei : {QStringLiteral("DEUTSCH.TXT"), QStringLiteral("ENGLISH.TXT")}) {
        SCOPED_TRACE(datei.toStdString());
        Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = datei;
        TForm_PrintDlg d;
        QStringList gezeigt;
        KwTest::Drucken_Klicken(d, [&gezeigt](TForm_MyPreview& v) {
            gezeigt << v.windowTitle();
            v.btnLastClick();
            gezeigt << v.windowTitle();
            v.Taste_Abbruch->click();
        });
        ASSERT_EQ(Berichte_Fenster::Drucken(*fenster, d, nullptr),
                  Berichte_Fenster::TDruck_Ende::Ausgefuehrt);
        ASSERT_EQ(gezeigt.size(), 2);
        EXPECT_EQ(gezeigt[0], Text::T("Form_MyPreview", "Titel"));
        EXPECT_EQ(gezeigt[1], gezeigt[0]);
        EXPECT_FALSE(gezeigt[0].isEmpty());
        EXPECT_NE(gezeigt[0], d.Ausdruck_Boxen->Vorschau->text());
        titel << gezeigt[0];
    }
    EXPECT_NE(titel[0], titel[1]);
}

// "Drucken" of the main window: the printer, paper and bin chosen are in the settings store as soon as the
// run ends (not only at a normal end of the program); a preview left by Esc then asks whether the program
// is to end with cancel as the default answer, and cancel keeps it.
TEST_F(Drucken, FromTheMainWindowTheChoiceIsStoredAndAPreviewLeftByEscAsksWithCancelAsDefault) {
    KwTest::Eigene_Benutzerdaten benutzer;
    const KwTest::TempDir& daten = benutzer.daten;
    namespace ES = Einstellungen_Speicher;
    ES::Standardwerte_Schreiben(*ES::Oeffnen(), daten.Pfad());
    Einstellungen_Modell::Bearbeiten().Ausdruck_Teile.Vorschau = true;
    Form_Main->Taste_Drucken->setEnabled(true);
    KwTest::Drucken_Klicken(*Form_PrintDlg, [](TForm_MyPreview& v) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&v, &esc);
    });
    dialog.Antworten({Oberflaeche::Ergebnis::Abbruch});
    Form_Main->Taste_Drucken->click();
    for (int i = 0; i < 50 && dialog.Meldungen().empty(); ++i)
        QApplication::processEvents(); // the close follows from the event loop

    EXPECT_EQ(dienst->Auftraege.size(), 0u);
    auto s = ES::Oeffnen();
    EXPECT_EQ(s->value("DruckerName").toString(), "Buero");
    EXPECT_EQ(s->value("PapierFormat").toString(), Einstellungen_Modell::Werte().PapierFormat);
    EXPECT_EQ(s->value("PapierZufuhr").toString(), Einstellungen_Modell::Werte().PapierZufuhr);
    EXPECT_FALSE(Einstellungen_Modell::Werte().PapierZufuhr.isEmpty());
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].text, "Do you want to exit the program?");
    EXPECT_EQ(dialog.Meldungen()[0].tasten,
              Oberflaeche::Tasten::OK | Oberflaeche::Tasten::Abbruch | Oberflaeche::Tasten::Vorgabe_Abbruch);
    EXPECT_TRUE(Form_Main->isVisible());
    EXPECT_NE(Definition::Programmzustand, Definition::Zustand::Beenden);
}

// Blood pressure, then SpO2 only (no histogram page), then blood pressure again, each printed with the
// histograms ticked: the SpO2 recording prints no histogram pages, and the tick stays for the next one.
TEST_F(Drucken, ADisabledPartBoxNeverPrintsAndKeepsItsTickForTheNextRecording) {
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    w.Ausdruck_Teile.Vorschau = false;
    w.Ausdruck_Teile.Zusammenfassung = false;
    w.Ausdruck_Teile.Histogramme = true;
    w.Ausdruck_Teile.Histogramm_Gesamt = true;
    KwTest::Aufnahme_Bauer bd;
    bd.bd = inhalt.Aufnahme;
    KwTest::Aufnahme_Bauer spo2;
    for (int s = 0; s < 3 * 3600; s += 2)
        spo2.Probe(KwTest::Z(9, 0) + s / 86400.0, s % 600 < 20 ? 88 : 96, 60 + (s / 60) % 20);
    spo2.bd.Konfig_Zeile.Setzen(QStringLiteral("0621"));
    // the pages of the statistics alone, and with the whole-time histogram, for what is shown
    const auto seiten_von = [this](bool histogramm) {
        Einstellungen_Modell::Berichtsteile t;
        t.Statistik = true;
        t.Histogramme = t.Histogramm_Gesamt = histogramm;
        QTemporaryDir tmp;
        return Berichte::PDF_Erzeugen(tmp.filePath("x.pdf"), Berichte_Fenster::Anzeige(*fenster), t,
                                      programm.path());
    };

    TForm_PrintDlg d;
    struct Schritt {
        const char* was;
        const KwTest::Aufnahme_Bauer& aufnahme;
        bool histogramm;
    };
    const Schritt schritte[] = {
        {"blood pressure", bd, true}, {"SpO2 only", spo2, false}, {"blood pressure again", bd, true}};
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        Zeigen(s.aufnahme, inhalt.Konfiguration, inhalt.Patient);
        const size_t vorher = dienst->Auftraege.size();
        KwTest::Drucken_Klicken(d);
        ASSERT_NE(Berichte_Fenster::Drucken(*fenster, d, nullptr),
                  Berichte_Fenster::TDruck_Ende::Abgebrochen);
        ASSERT_EQ(dienst->Auftraege.size(), vorher + 1);
        const int erwartet = seiten_von(s.histogramm);
        // with blood pressure the histogram pages count; without, the reports leave them out as well
        if (s.histogramm) {
            EXPECT_NE(erwartet, seiten_von(false));
        }
        EXPECT_EQ(Text(dienst->Auftraege.back().Daten).count('\f'), erwartet);
        EXPECT_EQ(d.Ausdruck_Boxen->Histogramme->isEnabled(), s.histogramm);
        EXPECT_TRUE(d.Ausdruck_Boxen->Histogramme->isChecked());
        EXPECT_TRUE(Einstellungen_Modell::Werte().Ausdruck_Teile.Histogramme);
    }

    // SpO2 only with nothing but the histograms ticked: the button stays off, and a job says why
    Zeigen(spo2, inhalt.Konfiguration, inhalt.Patient);
    d.FormShow(false);
    d.Ausdruck_Boxen->Statistik->click();
    EXPECT_FALSE(d.Taste_Drucken->isEnabled());
    try {
        Berichte_Fenster::Auftrag_Senden(Berichte_Fenster::Anzeige(*fenster), d);
        ADD_FAILURE() << "no failure";
    } catch (const Definition::Exception& e) {
        EXPECT_EQ(e.Message(), Text::T("FEHLER", "Ausdruck_Keine_Auswahl"));
    }
    EXPECT_EQ(dienst->Auftraege.size(), 3u);
}

// The single-values table prints a failed measurement only while the print parts tick failed
// measurements, whatever the PDF export's parts say.
TEST_F(Drucken, TheSingleValuesTableHoldsFailedMeasurementsOnlyWhenThePrintPartsSaySo) {
    KwTest::Aufnahme_Bauer a;
    a.Messung(KwTest::Z(8, 0), 120, 80).Fehlmessung(KwTest::Z(13, 47), 5).Messung(KwTest::Z(18, 0), 130, 85);
    Zeigen(a, inhalt.Konfiguration);
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    w.Ausdruck_Teile.Vorschau = false;
    w.Ausdruck_Teile.Zusammenfassung = w.Ausdruck_Teile.Statistik = false;
    w.Ausdruck_Teile.Einzelwerte_Tabelle = true;
    for (const bool mit : {false, true}) {
        SCOPED_TRACE(mit);
        w.Ausdruck_Teile.Mit_Fehlmessungen = mit;
        w.PDF_Export_Teile.Mit_Fehlmessungen = !mit;
        TForm_PrintDlg d;
        KwTest::Drucken_Klicken(d);
        ASSERT_EQ(Berichte_Fenster::Drucken(*fenster, d, nullptr), Berichte_Fenster::TDruck_Ende::Ausgefuehrt);
        const QString text = Text(dienst->Auftraege.back().Daten);
        EXPECT_TRUE(text.contains(QStringLiteral("18:00")));
        EXPECT_EQ(text.contains(QStringLiteral("13:47")), mit);
    }
}

TEST_F(Drucken, CancellingPrintsNothing) {
    TForm_PrintDlg d;
    QTimer::singleShot(0, &d, [&d] { d.Taste_Abbruch->click(); });
    EXPECT_EQ(Berichte_Fenster::Drucken(*fenster, d, nullptr), Berichte_Fenster::TDruck_Ende::Abgebrochen);
    EXPECT_TRUE(dienst->Auftraege.empty());
}

TEST_F(Drucken, AFailedJobIsAClearMessageAndNothingIsSent) {
    struct Fall {
        const char* name;
        std::function<void(Druck::TSim_Dienst&)> stoerung;
        const char* schluessel;
        QString enthaelt;
    };
    const Fall faelle[] = {
        {"the printer vanished after the dialog",
         [](Druck::TSim_Dienst& s) { s.Katalog.erase(s.Katalog.begin()); }, "Drucker_Fehlt", "\"Buero\""},
        {"the queue refuses the job", [](Druck::TSim_Dienst& s) { s.Abweisen = true; },
         "Druckauftrag_Abgelehnt", "not accepting jobs"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        *dienst = *KwTest::Buero_Und_Etiketten();
        TForm_PrintDlg d;
        d.FormShow(true);
        f.stoerung(*dienst);
        try {
            Berichte_Fenster::Auftrag_Senden(Berichte_Fenster::Anzeige(*fenster), d);
            ADD_FAILURE() << "no failure";
        } catch (const Definition::Exception& e) {
            const QString erwartet = Text::T("FEHLER", f.schluessel).section('"', 0, 0);
            EXPECT_TRUE(e.Message().startsWith(erwartet)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(f.enthaelt)) << e.Message().toStdString();
        }
        EXPECT_TRUE(dienst->Auftraege.empty());
    }

    // no printer at all: the preview could be shown, printing says why it cannot
    dienst->Katalog.clear();
    dienst->Standard.clear();
    TForm_PrintDlg d;
    d.FormShow(true);
    try {
        Berichte_Fenster::Auftrag_Senden(Berichte_Fenster::Anzeige(*fenster), d);
        ADD_FAILURE() << "no failure";
    } catch (const Definition::Exception& e) {
        EXPECT_EQ(e.Message(), Text::T("FEHLER", "Kein_Drucker"));
    }
}

} // namespace
