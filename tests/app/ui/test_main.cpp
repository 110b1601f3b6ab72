#include "evaluation/ui/Auswertung.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/ui/DlgForm.h"
#include "basis/ui/Fehlerschutz.h"
#include "app/Hauptfenster.h"
#include "app/Rekorder_Befehle.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "store/core/Datenbank.h"
#include "store/ui/PatientNeu.h"
#include "store/ui/PatientSuchen.h"
#include "store/ui/Patientenfelder.h"
#include "basis/core/Einstellungen_Speicher.h"
#include "platform/ui/UpDown.h"
#include "tests/support/Patientenfenster.h"
#include "store/ui/Patientenliste.h"
#include "tests/support/Programm.h"
#include "tests/support/Umgebung.h"
#include "basis/core/Sprache.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QToolButton>
#include <functional>
#include <stdexcept>

using Z = Definition::Zustand;
using KwTest::Danach;

namespace {

class MainTest : public KwTest::Programmfenster {
protected:
    std::vector<bool> Freigaben() const {
        auto* m = Form_Main;
        return {m->Taste_Messung_starten->isEnabled(), m->Taste_Einlesen->isEnabled(),
                m->Taste_Auswerten->isEnabled(),       m->Taste_Drucken->isEnabled(),
                m->Taste_GDT_Export->isEnabled(),      m->Taste_PDF_Export->isEnabled(),
                m->Taste_Einstellungen->isEnabled(),   m->Taste_Beenden->isEnabled()};
    }
    void Datenbank_Anlegen() { ASSERT_NO_THROW(Datenbank::Datenbank_Anlegen(daten.Pfad())); }
};

// The serial component's own failure, as the recorder link will raise it.
struct EComPort_Test : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

TEST_F(MainTest, StartsIdleWithEnglishTexts) {
    EXPECT_EQ(Definition::Programmzustand, Z::Leerlauf);
    EXPECT_EQ(Form_Main->windowTitle(), "VELTRONA kardilon");
    EXPECT_EQ(Form_Main->Taste_Messung_starten->text(), "&Start");
    EXPECT_EQ(Form_Main->Taste_PDF_Export->text(), "&PDF export"); // from the settings window's section
    EXPECT_EQ(Form_Main->Taste_Beenden->text(), "E&xit");
    // the watchdog runs only while a reply is awaited
    EXPECT_FALSE(Rekorder_Befehle::Operationen().Seriell().Waechter_Laeuft());
    EXPECT_EQ(Form_PatientSuchen->AktFormular->parentWidget(), Form_Main->Panel_Main);
    EXPECT_EQ(Form_PatientSuchen->AktFormular->title(), "Patient search");
    EXPECT_EQ(Form_Einstellungen->AktFormular->parentWidget(), Form_Main->Panel_Main);

    Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = QStringLiteral("DEUTSCH.TXT");
    InitForms::Texte_Alle_Formulare();
    EXPECT_EQ(Form_Main->Taste_Messung_starten->text(), "&Starten");
    EXPECT_EQ(Form_Main->Taste_Einstellungen->text(), "Ei&nstellungen");
    EXPECT_EQ(Form_PatientSuchen->Taste_Abbruch->text(), "Abbre&chen");
}

TEST_F(MainTest, ButtonsFollowTheCommandAndThePortList) {
    struct Fall {
        bool ports;
        bool frei;
        std::vector<bool> erwartet; // start, read, evaluate, print, GDT, PDF, settings, exit
    };
    const Fall faelle[] = {
        {false, true, {false, false, true, false, false, false, true, true}},
        {true, true, {true, true, true, false, false, false, true, true}},
        {true, false, {false, false, false, false, false, false, false, false}},
        {false, false, {false, false, false, false, false, false, false, false}},
    };
    for (const Fall& f : faelle) {
        Einstellungen_Modell::Anschluesse_Setzen(f.ports ? QStringList{QStringLiteral("/dev/ttyUSB0")}
                                                         : QStringList{});
        Form_Main->Taste_Drucken->setEnabled(true); // as during an evaluation
        Form_Main->Tasten_Freigeben(f.frei);
        EXPECT_EQ(Freigaben(), f.erwartet) << f.ports << f.frei;
        EXPECT_EQ(!Form_Main->Logo->isHidden(), f.frei);
    }
}

// The report buttons' one rule: enabled as offered and switched on in the settings, held by the output
// running; "GDT-Export" and "PDF-Export" shown as the settings switch them.
TEST_F(MainTest, ReportButtonsFollowTheOfferTheSwitchesAndTheOutputRunning) {
    using L = Ausgaben_Angebot::Lauf;
    struct Fall {
        const char* name;
        Ausgaben_Angebot angebot;
        bool gdt_an, pdf_an;
        std::vector<bool> erwartet; // print, GDT, PDF enabled; GDT, PDF visible
    };
    const Fall faelle[] = {
        {"nothing offered", {}, true, true, {false, false, false, true, true}},
        {"all offered", {true, true, true}, true, true, {true, true, true, true, true}},
        {"switched off", {true, true, true}, false, false, {true, false, false, false, false}},
        {"only printing (read-only)", {true, false, false}, true, true, {true, false, false, true, true}},
        {"printing runs", {true, true, true, L::Drucken}, true, true, {false, false, false, true, true}},
        {"GDT answer runs", {true, true, true, L::GDT}, true, true, {true, false, true, true, true}},
        {"PDF export runs", {true, true, true, L::PDF}, false, true, {true, false, false, false, true}},
    };
    auto* m = Form_Main;
    auto zustand = [m] {
        return std::vector<bool>{m->Taste_Drucken->isEnabled(),   m->Taste_GDT_Export->isEnabled(),
                                 m->Taste_PDF_Export->isEnabled(), !m->Taste_GDT_Export->isHidden(),
                                 !m->Taste_PDF_Export->isHidden()};
    };
    auto schalten = [](bool gdt, bool pdf) {
        Einstellungen_Modell::Bearbeiten().GDT_Betrieb_Aktiv = gdt;
        Einstellungen_Modell::Bearbeiten().PDF_Export = pdf;
    };
    for (const Fall& f : faelle) {
        schalten(f.gdt_an, f.pdf_an);
        m->Ausgaben_Anbieten(f.angebot);
        EXPECT_EQ(zustand(), f.erwartet) << f.name;
    }

    // a read-only recording offers printing only; after printing all three follow the settings, an export
    // gives back the offer from before, and a command's end offers nothing
    schalten(true, true);
    m->Ausgaben_Anbieten({true, false, false});
    {
        Ausgabe_Laeuft druck(*m, L::Drucken);
        EXPECT_EQ(zustand(), (std::vector<bool>{false, false, false, true, true}));
    }
    EXPECT_EQ(zustand(), (std::vector<bool>{true, true, true, true, true}));
    {
        Ausgabe_Laeuft gdt(*m, L::GDT);
        EXPECT_EQ(zustand(), (std::vector<bool>{true, false, true, true, true}));
    }
    EXPECT_EQ(zustand(), (std::vector<bool>{true, true, true, true, true}));
    m->Tasten_Freigeben(true);
    EXPECT_EQ(zustand(), (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(MainTest, ErrorDisplayShowsProgramSystemAndPortFailures) {
    Fehlerschutz::Portfehler_Test_Setzen(
        [](const std::exception& e) { return dynamic_cast<const EComPort_Test*>(&e) != nullptr; });
    int geschlossen = 0;
    auto warten = Oberflaeche::Warten_Setzen({nullptr, [&] { ++geschlossen; }, nullptr});
    struct Fall {
        std::exception_ptr fehler;
        const char* meldung; // nullptr: nothing shown
    };
    const Fall faelle[] = {
        {std::make_exception_ptr(Definition::ETimeOut::Neu()),
         "The recorder does not answer.\r\nPlease check the connection to the recorder."},
        {std::make_exception_ptr(Definition::EIDExistError::Neu()),
         "This patient ID already exists.\r\nPlease enter another patient ID."},
        {std::make_exception_ptr(std::runtime_error("No space left on device")),
         "The operation was ended by an error.\r\nNo space left on device"},
        {std::make_exception_ptr(EComPort_Test("Device or resource busy")),
         "The serial port could not be used.\r\nDevice or resource busy"},
        {std::make_exception_ptr(42), "The operation was ended by an error."},
        {std::make_exception_ptr(Definition::EComportError::Neu()), "The serial port could not be used."},
    };
    for (const Fall& f : faelle) {
        const size_t vorher = dialog.Meldungen().size();
        const int zu_vorher = geschlossen;
        if (f.meldung)
            dialog.Erwarten(Oberflaeche::Fehler);
        Fehlerschutz::Ausfuehren([&] { std::rethrow_exception(f.fehler); });
        EXPECT_EQ(geschlossen, zu_vorher + 1); // the wait window goes first
        if (!f.meldung) {
            EXPECT_EQ(dialog.Meldungen().size(), vorher);
            continue;
        }
        ASSERT_EQ(dialog.Meldungen().size(), vorher + 1);
        const auto& m = dialog.Meldungen().back();
        EXPECT_EQ(m.text, QString::fromUtf8(f.meldung));
        EXPECT_EQ(m.typ, Oberflaeche::Fehler);
        EXPECT_EQ(m.tasten, Oberflaeche::Tasten::OK);
    }
    Oberflaeche::Warten_Setzen(warten);
    Fehlerschutz::Portfehler_Test_Setzen(nullptr);
}

TEST_F(MainTest, EvaluateWithoutDatabaseReportsIt) {
    dialog.Erwarten(Oberflaeche::Fehler);
    Form_Main->Taste_Auswerten->click();
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].text,
              "The patient database does not exist:\r\n" + daten.Datei("KARDILON.DB"));
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Fehler);
    EXPECT_EQ(Definition::Programmzustand, Z::Leerlauf);
    EXPECT_TRUE(Form_Main->Taste_Auswerten->isEnabled());
}

// The database lies on a share. While it is away, "Auswerten" says the directory cannot be reached, and no
// patient list opens. When another workstation's new database stands at its path (a process of its own
// made it), "Auswerten" says that the database was replaced there and works with it, without a restart;
// so it does with the share's database once that is back.
TEST_F(MainTest, EvaluateSaysWhenTheDatabaseIsAwayAndWorksWithOneThatReplacedIt) {
    Datenbank_Anlegen();
    const QString share = daten.Pfad(), weg = daten.Pfad() + QStringLiteral(".weg");
    const QString datei = daten.Datei("KARDILON.DB");
    Definition::Patient_Satz p = Datenbank::Musterpatient();
    p.ID.Setzen_Aufgefuellt(QStringLiteral("4711"));
    ASSERT_NO_THROW(Datenbank::Patient_Anfuegen(datei, p));
    const QString ersetzt = Sprache::Text_Lesen("MELDUNG", "Datenbank_ersetzt_uebernommen") + "\r\n" + datei;
    const struct {
        const char* was;
        std::function<bool()> anderswo;
        int typ;
        QString meldung;
        int zeilen; // of the patient list; -1: none opens
    } schritte[] = {
        {"away", [&] { return QDir().rename(share, weg); }, Oberflaeche::Fehler,
         "The database directory cannot be reached (for example a network drive that is not connected):\r\n" +
             share,
         -1},
        {"stand-in", [&] { return QDir().mkdir(share) && Datenbank::Datenbank_Anlegen(share).has_value(); },
         Oberflaeche::Information, ersetzt, 1},
        {"back", [&] { return QDir(share).removeRecursively() && QDir().rename(weg, share); },
         Oberflaeche::Information, ersetzt, 2},
        {"taken", [] { return true; }, -1, QString(), 2},
    };
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.was);
        ASSERT_EQ(Im_Kind([&] { ::_exit(s.anderswo() ? 0 : 1); }), 0);
        const size_t vorher = dialog.Meldungen().size();
        if (s.typ == Oberflaeche::Fehler)
            dialog.Erwarten(Oberflaeche::Fehler);
        int zeilen = -1;
        if (s.zeilen >= 0)
            Danach([&] {
                zeilen = Form_PatientSuchen->Modell->rowCount();
                Form_PatientSuchen->Taste_Abbruch->click();
            });
        Form_Main->Taste_Auswerten->click();
        EXPECT_EQ(zeilen, s.zeilen);
        ASSERT_EQ(dialog.Meldungen().size(), vorher + (s.typ >= 0 ? 1 : 0));
        if (s.typ >= 0) {
            EXPECT_EQ(dialog.Meldungen().back().typ, s.typ);
            EXPECT_EQ(dialog.Meldungen().back().text, s.meldung);
        }
        EXPECT_TRUE(Form_PatientSuchen->AktFormular->isHidden());
        EXPECT_EQ(Definition::Programmzustand, Z::Leerlauf);
    }
}

TEST_F(MainTest, EvaluateRunsTheSearchAndCancelClearsThePatient) {
    Datenbank_Anlegen();
    Form_Main->Status_Setzen(Statusfeld::Patient_ID, QStringLiteral("alt"));
    Danach([&] {
        EXPECT_EQ(Definition::Programmzustand, Z::Auswerten_Suche);
        EXPECT_FALSE(Form_PatientSuchen->AktFormular->isHidden());
        EXPECT_EQ(Form_Main->Status(2), "Patient search");
        EXPECT_FALSE(Form_Main->Taste_Auswerten->isEnabled());
        Form_PatientSuchen->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    EXPECT_TRUE(Form_PatientSuchen->AktFormular->isHidden());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Form_Main->Status(i), "") << i;
    EXPECT_EQ(Definition::Programmzustand, Z::Leerlauf);
    EXPECT_TRUE(Form_Main->Taste_Auswerten->isEnabled());
}

TEST_F(MainTest, CancelledCloseKeepsTheProgramRunning) {
    Form_Main->show();
    int geschlossen = 0;
    QObject::connect(Form_Main, &TForm_Main::Geschlossen, [&] { ++geschlossen; });
    dialog.Antworten({Oberflaeche::Ergebnis::Abbruch});
    Form_Main->Taste_Beenden->click();
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].text, "Do you want to exit the program?");
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Bestaetigung);
    EXPECT_EQ(dialog.Meldungen()[0].tasten, Oberflaeche::Tasten::OK | Oberflaeche::Tasten::Abbruch);
    EXPECT_TRUE(Form_Main->isVisible());
    EXPECT_EQ(Definition::Programmzustand, Z::Leerlauf);
    EXPECT_EQ(geschlossen, 0);

    Form_Main->close(); // the script now answers OK
    EXPECT_FALSE(Form_Main->isVisible());
    EXPECT_FALSE(Rekorder_Befehle::Operationen().Seriell().Waechter_Laeuft());
    EXPECT_EQ(Definition::Programmzustand, Z::Beenden);
    EXPECT_EQ(geschlossen, 1);
}

// A preview left by Esc or "x" closes the main window, which asks whether the program is to end: there
// cancel is the default, so a second Enter does not end the program; the close button keeps OK as default.
TEST_F(MainTest, AfterAPreviewLeftByEscEnterAloneDoesNotEndTheProgram) {
    Form_Main->show();
    const Oberflaeche::Dialog_Funktion vorher = Oberflaeche::Dialog_Setzen(&DlgForm::Dialog_Anzeigen);
    struct Fall {
        bool nach_vorschau;
        bool geschlossen;
    } faelle[] = {{true, false}, {false, true}};
    for (const Fall& f : faelle) {
        QString frage;
        Danach([&] {
            auto* d = qobject_cast<TDlgFrm*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            frage = d->Label1->text();
            QKeyEvent eingabe(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(d->focusWidget() ? d->focusWidget() : d, &eingabe);
        });
        if (f.nach_vorschau)
            static_cast<THauptfenster*>(Form_Main)->Schliessen_Nach_Vorschau();
        else
            Form_Main->Taste_Beenden->click();
        EXPECT_EQ(frage, "Do you want to exit the program?");
        EXPECT_EQ(Form_Main->isVisible(), !f.geschlossen) << f.nach_vorschau;
        EXPECT_EQ(Definition::Programmzustand == Z::Beenden, f.geschlossen);
    }
    Oberflaeche::Dialog_Setzen(vorher);
}

// The end the system asks for: no question, an open question answered with cancel (nothing dropped, so
// nothing saved either), every embedded run ended, and the program closes.
TEST_F(MainTest, EndWithoutQuestionsEndsTheRunsAndAnswersAnOpenQuestionWithCancel) {
    Form_Main->show();
    const Oberflaeche::Dialog_Funktion vorher = Oberflaeche::Dialog_Setzen(&DlgForm::Dialog_Anzeigen);
    int geschlossen = 0, antwort = -1, lauf = -1;
    QObject::connect(Form_Main, &TForm_Main::Geschlossen, [&] { ++geschlossen; });
    Danach([&] {
        Danach([&] { static_cast<THauptfenster*>(Form_Main)->Beenden_Ohne_Fragen(); });
        // a question open in the settings page's run
        antwort = Oberflaeche::Dialog_Anzeigen(QStringLiteral("Frage?"), Oberflaeche::Bestaetigung,
                                               Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein);
    });
    Form_Main->Taste_Einstellungen->click();
    lauf = Form_Einstellungen->ModalResult();
    EXPECT_EQ(antwort, Oberflaeche::Ergebnis::Abbruch);
    EXPECT_EQ(lauf, 0);
    EXPECT_TRUE(Form_Einstellungen->AktFormular->isHidden());
    EXPECT_EQ(Definition::Programmzustand, Z::Beenden);
    EXPECT_EQ(geschlossen, 1);
    EXPECT_FALSE(Rekorder_Befehle::Operationen().Seriell().Waechter_Laeuft());
    Oberflaeche::Dialog_Setzen(vorher);
}

TEST_F(MainTest, ClosingDuringACommandEndsItsRunAndStaysClosing) {
    Form_Main->show();
    Danach([&] {
        EXPECT_FALSE(Form_Einstellungen->AktFormular->isHidden());
        EXPECT_EQ(Form_Main->Status(2), "Settings");
        Form_Main->close();
    });
    Form_Main->Taste_Einstellungen->click();
    EXPECT_TRUE(Form_Einstellungen->AktFormular->isHidden());
    EXPECT_EQ(Form_Main->Status(2), "Settings");        // the run ended with 0
    EXPECT_EQ(Definition::Programmzustand, Z::Beenden); // the command's end does not undo the close
    EXPECT_FALSE(Form_Main->isVisible());
}

TEST_F(MainTest, SettingsCommandClearsItsStatusAfterTheRun) {
    Danach([] { Form_Einstellungen->Taste_Abbruch->click(); });
    Form_Main->Taste_Einstellungen->click();
    EXPECT_EQ(Form_Main->Status(2), "");
    EXPECT_TRUE(Form_Main->Taste_Einstellungen->isEnabled());
}

TEST_F(MainTest, SettingsStatusSwitchesWithTheLanguageChosenOnThePage) {
    Danach([&] {
        EXPECT_EQ(Form_Main->Status(Statusfeld::Taetigkeit), "Settings");
        auto* f = Form_Einstellungen;
        f->Sprache->setCurrentIndex(0); // Deutsch
        emit f->Sprache->activated(0);
        EXPECT_EQ(Form_Main->Taste_Einstellungen->text(), "Ei&nstellungen");
        EXPECT_EQ(Form_Main->Status(Statusfeld::Taetigkeit), "Einstellungen");
        dialog.Antworten({Oberflaeche::Ergebnis::Nein}); // leave without saving: English again
        f->Taste_Abbruch->click();
        EXPECT_EQ(Form_Main->Status(Statusfeld::Taetigkeit), "Settings");
    });
    Form_Main->Taste_Einstellungen->click();
    EXPECT_EQ(Form_Main->Status(Statusfeld::Taetigkeit), "");
    // a plain text put into the panel afterwards is not replaced by a later translation
    Form_Main->Status_Setzen(Statusfeld::Taetigkeit, QStringLiteral("x"));
    InitForms::Texte_Alle_Formulare();
    EXPECT_EQ(Form_Main->Status(Statusfeld::Taetigkeit), "x");
}

TEST_F(MainTest, OpensMaximisedAndRestoresInsideTheWorkArea) {
    EXPECT_TRUE(Form_Main->windowState() & Qt::WindowMaximized);
    const QRect frei = Form_Main->screen()->availableGeometry();
    const QRect normal =
        Form_Main->normalGeometry().isValid() ? Form_Main->normalGeometry() : Form_Main->geometry();
    EXPECT_TRUE(frei.contains(normal))
        << normal.x() << "," << normal.y() << " " << normal.width() << "x" << normal.height();
    EXPECT_GT(normal.width(), frei.width() / 2);
    EXPECT_LT(normal.width(), frei.width());
}

TEST(MainDruck, ChartFontHeightFollowsTheScreenWidth) {
    EXPECT_EQ(TForm_Main::Druck_Schrifthoehe_Fuer(999), -14);
    EXPECT_EQ(TForm_Main::Druck_Schrifthoehe_Fuer(1000), -16);
    EXPECT_EQ(TForm_Main::Druck_Schrifthoehe_Fuer(1199), -16);
    EXPECT_EQ(TForm_Main::Druck_Schrifthoehe_Fuer(1200), -20);
}

TEST_F(MainTest, ConnectionPanelShowsADevicePathWhole) {
    Form_Main->setWindowState(Qt::WindowNoState);
    Form_Main->resize(1280, 700); // a screen of the usual width
    Form_Main->show();
    Form_Main->Status_Setzen(Statusfeld::Verbindung, QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R-if00"));
    const QLabel* feld = Form_Main->Status_Panel[Statusfeld::Verbindung];
    QCoreApplication::processEvents();
    feld->parentWidget()->layout()->activate();
    EXPECT_GE(feld->contentsRect().width(), feld->fontMetrics().horizontalAdvance(feld->text()));
    EXPECT_EQ(Form_Main->Status_Panel[Statusfeld::Patient_Name]->width(), 350); // the others keep their widths
}

// Ending the program while the new-patient panel or the settings page holds edits not saved: once the end
// is confirmed, the program asks whether to save them, as it asks for the evaluation's. Yes saves and ends,
// No ends without them, Cancel (as Esc) keeps the program with the panel and its edits; a save that fails
// (a field the panel refuses, a settings store that cannot be written) keeps it too, edits and all.
TEST_F(MainTest, EndingAsksToSaveTheEditsOfThePatientPanelAndTheSettingsPage) {
    namespace E = Oberflaeche::Ergebnis;
    enum Fenster { Patient, Einstellungen };
    struct Fall {
        Fenster fenster;
        int antwort;
        bool scheitert; // the save fails
        bool beendet;
        bool gespeichert;
    } faelle[] = {
        {Patient, E::Ja, false, true, true},
        {Patient, E::Nein, false, true, false},
        {Patient, E::Abbruch, false, false, false},
        {Patient, E::Ja, true, false, false},
        {Einstellungen, E::Ja, false, true, true},
        {Einstellungen, E::Nein, false, true, false},
        {Einstellungen, E::Abbruch, false, false, false},
        {Einstellungen, E::Ja, true, false, false},
    };
    KwTest::Eigene_Benutzerdaten benutzer;
    // a file where the settings store's folder should be: the store cannot be written
    const QString sperre = benutzer.konfig.Datei(QStringLiteral("sperre"));
    QFile(sperre).open(QIODevice::WriteOnly);
    int grenzwert = 130;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << (f.fenster == Patient ? "patient " : "settings ") << f.antwort
                                        << (f.scheitert ? " failing" : ""));
        fenster.reset();
        Definition::Programmzustand = Z::Leerlauf;
        fenster = KwTest::Programm_Erzeugen();
        Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = daten.Pfad();
        QFile::remove(Datenbank::Datenbank_Datei(daten.Pfad()));
        Datenbank_Anlegen();
        Form_Main->show();
        const QString gespeicherter_grenzwert =
            Einstellungen_Speicher::Oeffnen()->value("Grenzwert_NachtPhase_Bis").toString();
        ++grenzwert;
        KwTest::ScriptedDialog skript; // this case's answers only
        skript.Antworten({E::OK, f.antwort});
        if (f.scheitert)
            skript.Erwarten(Oberflaeche::Fehler);
        bool gesehen = false;
        // runs inside the panel's run: the edits, the end asked for, and what stays of the panel
        auto beenden = [&](TEingebettetes_Formular* panel, QPushButton* speichern,
                           const std::function<bool()>& bearbeitet) {
            Form_Main->close();
            gesehen = true;
            EXPECT_EQ(Form_Main->isVisible(), !f.beendet);
            EXPECT_EQ(Definition::Programmzustand == Z::Beenden, f.beendet);
            ASSERT_GE(skript.Meldungen().size(), 2u);
            const auto& frage = skript.Meldungen()[1];
            EXPECT_EQ(frage.text, "Do you want to save the changes?");
            EXPECT_EQ(frage.typ, Oberflaeche::Bestaetigung);
            EXPECT_EQ(frage.tasten,
                      Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein | Oberflaeche::Tasten::Abbruch);
            EXPECT_EQ(skript.Meldungen().size(), f.scheitert ? 3u : 2u);
            if (!f.beendet) {
                EXPECT_FALSE(panel->AktFormular->isHidden());
                EXPECT_EQ(panel->ModalResult(), 0);
                EXPECT_TRUE(speichern->isEnabled());
                EXPECT_TRUE(bearbeitet());
            }
        };
        if (f.fenster == Patient) {
            TForm_PatientNeu* neu = Form_PatientNeu;
            Sobald(neu->AktFormular, [&] {
                TPatientenfelder* p = neu->Panel_Eingabefelder;
                p->Name->setText(QStringLiteral("Neumann"));
                p->Vorname->setText(f.scheitert ? QString() : QStringLiteral("Nora"));
                p->ID->setText(QStringLiteral("4242"));
                p->Geburtsdatum->setText(QStringLiteral("01.02.1950"));
                p->Frau->click();
                beenden(neu, neu->Taste_Speichern,
                        [p] { return p->Name->text() == "Neumann" && p->ID_Text() == "4242"; });
                if (Definition::Programmzustand != Z::Beenden) {
                    skript.Antworten({E::Ja}); // discard, and the search ends too
                    neu->Taste_Abbruch->click();
                    Form_PatientSuchen->Taste_Abbruch->click();
                }
            });
            Sobald(Form_PatientSuchen->AktFormular, [] { Form_PatientSuchen->Taste_Neu->click(); });
            Form_Main->Taste_Auswerten->click();
            EXPECT_EQ(
                Datenbank::Patient_Finden(Datenbank::Datenbank_Datei(daten.Pfad()), QStringLiteral("4242"))
                    .has_value(),
                f.gespeichert);
        } else {
            TForm_Einstellungen* e = Form_Einstellungen;
            Sobald(e->AktFormular, [&] {
                e->UpDown_GWNachtBis->Position_Setzen(grenzwert);
                if (f.scheitert)
                    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, sperre);
                beenden(e, e->Taste_Speichern, [&] { return e->UpDown_GWNachtBis->Position() == grenzwert; });
                QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, benutzer.konfig.Pfad());
                if (Definition::Programmzustand != Z::Beenden) {
                    skript.Antworten({E::Nein});
                    e->Taste_Abbruch->click();
                }
            });
            Form_Main->Taste_Einstellungen->click();
            fenster.reset(); // the end of the program writes what it always writes
            EXPECT_EQ(Einstellungen_Speicher::Oeffnen()->value("Grenzwert_NachtPhase_Bis").toString(),
                      f.gespeichert ? QString::number(grenzwert) : gespeicherter_grenzwert);
        }
        EXPECT_TRUE(gesehen);
    }
}
