// The exchange with the practice software in the whole program: a request dropped into the GDT directory
// is run when the program becomes the active application, and "GDT-Export" answers with the evaluation
// shown and its PDF. The database is a copy of real recordings.
#include "evaluation/ui/Auswertung.h"
#include "platform/core/DatumZeit.h"
#include "platform/core/Format.h"
#include "gdt/Anfrage.h"
#include "gdt/Anfrage_Datei.h"
#include "gdt/GDT_Satz.h"
#include "app/Ablauffenster.h"
#include "app/Hauptfenster.h"
#include "basis/core/Einstellungen_Modell.h"
#include "einstellungen/ui/Einstellungen.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "store/ui/PatientSuchen.h"
#include "tests/support/Patientenfenster.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>

using namespace Definition;
using Z = Definition::Zustand;

namespace {

const QString kID = QStringLiteral("70417");

class GdtProgramm : public Patientenfenster {
protected:
    void SetUp() override {
        Patientenfenster::SetUp();
        // the database: a copy of the real recordings
        ASSERT_NO_FATAL_FAILURE(Echte_Aufnahmen_Kopieren());
        // the program directory with the language and the layout files
        KwTest::Programmdateien_Kopieren(programm.path());
        Einstellungen_Modell::In_Kraft_Bearbeiten().Programm_Verzeichnis = programm.path();
        Gdt_Einstellen();

        Patient_Satz patient;
        ASSERT_GE(KwTest::Patient_Laden(Datenbank_Datei(), kID, patient), 0);
        name = patient.Name.Getrimmt();
        beginn[1] = Beginn(1);
        beginn[2] = Beginn(2);
        ASSERT_EQ(Programmzustand, Z::Leerlauf);
        Form_Main->Auswahl_Setzen(std::nullopt);
    }

    // GDT operation as the tests use it (the settings window's cancel puts the stored settings back)
    void Gdt_Einstellen() {
        auto& w = Einstellungen_Modell::Bearbeiten();
        w.GDT_Betrieb_Aktiv = true;
        w.GDT_Betrieb_Inaktiv = false;
        w.GDT_Daten_Verzeichnis = gdt.Pfad();
        w.GDT_Dateiname_Empfangen = QStringLiteral("EDV1KARD.GDT");
        w.GDT_Dateiname_Senden = QStringLiteral("KARDEDV1.GDT");
        w.GDT_ID = QStringLiteral("KARD");
        w.GDT_Version = QStringLiteral("02.10");
        w.GDT_Daten_PDF_Export = true;
        w.GDT_Daten_Zusammenfassung = true;
        w.GDT_Daten_Befund = true;
        w.PDF_Export_Teile.Zusammenfassung = false; // nothing ticked: the summary report is used
        w.PDF_Export_Teile.Statistik = false;
    }

    double Beginn(int n) {
        Datenbank::Aufnahme_Schliessen_Am_Ende schliessen;
        Datenbank::Aufnahme_Oeffnen(daten.Datei(QStringLiteral("Patient_%1_%2.VEX").arg(kID).arg(n)));
        return Datenbank::Aufnahme_Lesen(true).Beginn;
    }

    // A request as the practice software writes it: 8100 right, written ten seconds ago; or one that
    // may still be being written: 8100 one less than its size (as real senders write it), written just
    // now.
    QString Anfrage(const QString& satzart, const QStringList& felder, bool fertig = true) {
        return Schreiben(Anfrage_Bytes(satzart, felder, fertig ? 0 : -1), fertig ? 10'000 : 0);
    }
    static QByteArray Anfrage_Bytes(const QString& satzart, const QStringList& felder, int abweichung = 0) {
        QStringList z{GDT::GDT_Zeile("8000" + satzart), GDT::GDT_Zeile(QStringLiteral("8100-----"))};
        for (const QString& f : felder)
            z.append(GDT::GDT_Zeile(f));
        const qint64 groesse = GDT::GDT_Satzlaenge(z) + abweichung;
        z[1] = GDT::GDT_Zeile(QStringLiteral("8100%1").arg(groesse, 5, 10, QChar('0')));
        return GDT::Satz_Bytes(z, GDT::Zeichensatz::CP1252);
    }
    // The request file with these bytes, its file time alter_ms ago.
    QString Schreiben(const QByteArray& bytes, int alter_ms) {
        QFile f(gdt.Datei(QStringLiteral("EDV1KARD.GDT")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addMSecs(-alter_ms), QFileDevice::FileModificationTime);
        return f.fileName();
    }
    QStringList Patientenfelder(const QString& id, const QString& nachname) {
        return {"3000" + id, "3101" + nachname, QStringLiteral("3102Eva"), QStringLiteral("310324121960")};
    }

    // The program becomes the active application; returns once what that started has ended.
    void Aktivieren() {
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        Warten_Bis([] { return false; }, 300);
    }
    // Handles events until bis() holds or ms have passed.
    static void Warten_Bis(const std::function<bool()>& bis, int ms) {
        QElapsedTimer t;
        t.start();
        while (!bis() && t.elapsed() < ms) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }

    QString Antwort() const { return gdt.Datei(QStringLiteral("KARDEDV1.GDT")); }

    QTemporaryDir programm;
    KwTest::TempDir gdt;
    QString name;
    double beginn[3] = {};
};

// ddmmyyyy and hhmmss, as GDT fields carry them
QString Gdt_Datum(double t) {
    return DatumZeit::Datum_Text(t, QStringLiteral("DD.MM.YYYY")).remove(QChar('.'));
}
QString Gdt_Zeit(double t) {
    return DatumZeit::Zeit_Text(t, QStringLiteral("hh:mm:ss")).remove(QChar(':'));
}

QString Pdf_Text(const QString& pfad) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// A 6311 request naming a recording by its start opens that recording's evaluation; "GDT-Export" there
// answers with that recording's report rendered fresh, also over an older file of the same name.
TEST_F(GdtProgramm, AShowRequestOpensTheRecordingAndTheExportAnswersWithItsPdf) {
    const QString pdf = gdt.Datei(QStringLiteral("Patient_%1_2.PDF").arg(kID));
    {
        QFile alt(pdf);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("an older report");
    }
    const QString anfrage = Anfrage(QStringLiteral("6311"),
                                    Patientenfelder(kID, name) + QStringList{"6200" + Gdt_Datum(beginn[2]),
                                                                             "6201" + Gdt_Zeit(beginn[2])});
    QString geoeffnet;
    bool ausgabe_frei = false;
    Sobald(Form_Auswertung->AktFormular, [&] {
        geoeffnet = QFileInfo(Datenbank::Aufnahme_Pfad()).fileName();
        ausgabe_frei = Form_Main->Taste_GDT_Export->isEnabled();
        Form_Auswertung->Befund->setPlainText(QStringLiteral("Normotone Werte."));
        Form_Main->Taste_GDT_Export->click();
        EXPECT_TRUE(Form_Main->Taste_GDT_Export->isEnabled()) << "on again after the export";
        Form_Auswertung->Befund->document()->setModified(false);
        Form_Auswertung->Taste_Abbruch->click();
    });
    Aktivieren();

    EXPECT_EQ(geoeffnet, QStringLiteral("Patient_%1_2.VEX").arg(kID));
    EXPECT_TRUE(ausgabe_frei);
    EXPECT_FALSE(QFile::exists(anfrage));
    EXPECT_EQ(Programmzustand, Z::Leerlauf);
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].text,
              Sprache::Text_Lesen("MELDUNG", "GDT_Export_wurde_erfolgreich_durchgefuehrt"));

    QFile antwort(Antwort());
    ASSERT_TRUE(antwort.open(QIODevice::ReadOnly));
    const QByteArray bytes = antwort.readAll();
    const QStringList satz = GDT::Satz_Lesen(bytes, false).Zeilen;
    EXPECT_EQ(GDT::GDT_Feld_Lesen(satz, "8000"), "6310");
    EXPECT_EQ(GDT::GDT_Feld_Lesen(satz, "3000"), kID);
    EXPECT_EQ(GDT::GDT_Feld_Lesen(satz, "6200"), Gdt_Datum(beginn[2]));
    EXPECT_EQ(GDT::GDT_Feld_Lesen(satz, "6201"), Gdt_Zeit(beginn[2]));
    EXPECT_EQ(GDT::GDT_Feld_Lesen(satz, "6305"), pdf);
    EXPECT_TRUE(satz.contains(GDT::GDT_Zeile(QStringLiteral("6228Normotone Werte."))));
    EXPECT_EQ(GDT::GDT_Satzlaenge_8100(satz), bytes.size());

    QFile bericht(pdf);
    ASSERT_TRUE(bericht.open(QIODevice::ReadOnly));
    EXPECT_TRUE(bericht.read(5) == "%PDF-") << "rendered anew, not the older file";
    const QString text = Pdf_Text(pdf);
    EXPECT_TRUE(text.contains(name));
    // the summary of the recording evaluated: its start in the title
    EXPECT_TRUE(text.contains(DatumZeit::Datum_Text(beginn[2], Einstellungen_Modell::Datumsformat_Text())))
        << text.toStdString();
    EXPECT_TRUE(QDir(gdt.Pfad()).entryList({"*.PDF"}, QDir::Files).size() == 1);
}

// A new examination reaches "Starten" for the imported patient; master data are only taken over; with
// GDT operation off or while a command runs the request is left alone.
TEST_F(GdtProgramm, RequestsStartTheirCommandOnlyWhenIdleWithGdtOn) {
    struct Fall {
        const char* fall;
        const char* satzart;
        const char* id;
        bool gdt_an;
        Z zustand;
        bool tasten_an;    // no command holds the buttons ("Einstellungen" keeps the idle state)
        bool gestartet;    // "Starten" ran
        bool abgeholt;     // the request was read and deleted
        int informationen; // the message that a new patient was taken over
    };
    const Fall faelle[] = {
        {"6302 new patient", "6302", "9001", true, Z::Leerlauf, true, true, true, 0},
        {"6301 new patient", "6301", "9002", true, Z::Leerlauf, true, false, true, 1},
        {"6301 known patient", "6301", "70417", true, Z::Leerlauf, true, false, true, 0},
        {"GDT off", "6302", "9003", false, Z::Leerlauf, true, false, false, 0},
        {"a command runs", "6302", "9004", true, Z::Auswerten_Suche, true, false, false, 0},
        {"the settings are open", "6302", "9005", true, Z::Leerlauf, false, false, false, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        const QString id = QString::fromLatin1(f.id);
        std::vector<QString> gestartet;
        Start::GDT_Starten = [&] {
            EXPECT_EQ(Programmzustand, Z::Leerlauf) << "started as the command itself, not inside another";
            gestartet.push_back(Form_Main->Auswahl().value_or(Patient_Satz{}).ID.Getrimmt() + '|' +
                                Form_Main->Status(Statusfeld::Patient_Name));
        };
        Einstellungen_Modell::Bearbeiten().GDT_Betrieb_Aktiv = f.gdt_an;
        Programmzustand = f.zustand;
        Form_Main->Tasten_Freigeben(f.tasten_an);
        const size_t meldungen = dialog.Meldungen().size();
        const QString anfrage = Anfrage(QString::fromLatin1(f.satzart), Patientenfelder(id, "Neu"));
        Aktivieren();
        Programmzustand = Z::Leerlauf;
        Form_Main->Tasten_Freigeben(true);

        const QString erwartet_name = id == kID ? name : QStringLiteral("Neu");
        if (f.gestartet)
            EXPECT_EQ(gestartet, std::vector<QString>{id + '|' + erwartet_name + ", Eva"});
        else
            EXPECT_TRUE(gestartet.empty());
        EXPECT_EQ(QFile::exists(anfrage), !f.abgeholt);
        EXPECT_EQ(Aktive_Mit_ID(id), f.abgeholt || id == kID ? 1 : 0);
        EXPECT_EQ(dialog.Meldungen().size(), meldungen + f.informationen);
        EXPECT_TRUE(Form_PatientSuchen->AktFormular->isHidden());
        EXPECT_TRUE(Form_Auswertung->AktFormular->isHidden());
        QFile::remove(anfrage);
    }
}

// A request that comes while a command runs is left alone then, and runs as soon as that command has
// ended, without another switch to the program.
TEST_F(GdtProgramm, ARequestThatCameWhileBusyRunsOnceTheCommandEnds) {
    struct Fall {
        const char* fall;
        QWidget* fenster;              // what the command shows while the request comes
        std::function<void()> oeffnen; // the user starts the command
        std::function<void()> schliessen;
        const char* id;
    };
    Einstellungen_Modell::Anschluesse_Setzen({QStringLiteral("/dev/null")});
    Form_Main->Tasten_Freigeben(true);
    const Fall faelle[] = {
        {"the settings", Form_Einstellungen->AktFormular, [] { Form_Main->Taste_Einstellungen->click(); },
         [] { Form_Einstellungen->Taste_Abbruch->click(); }, "9301"},
        {"an evaluation", Form_Auswertung->AktFormular,
         [&] {
             // as a 6311 request naming the recording opens it
             Patient_Waehlen(kID);
             static_cast<THauptfenster*>(Form_Main)
                 ->Auswerten(*GDT::GDT_Datum(Gdt_Datum(beginn[2])) + *GDT::GDT_Zeit(Gdt_Zeit(beginn[2])));
         },
         [] { Form_Auswertung->Taste_Abbruch->click(); }, "9302"},
        {"Starten choosing the patient", Form_PatientSuchen->AktFormular,
         [] { Form_Main->Taste_Messung_starten->click(); },
         [] { Form_PatientSuchen->ModalResult_Setzen(Oberflaeche::Ergebnis::Abbruch); }, "9303"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        std::vector<QString> gestartet;
        Start::GDT_Starten = [&] {
            EXPECT_EQ(Programmzustand, Z::Leerlauf);
            gestartet.push_back(Form_Main->Auswahl().value_or(Patient_Satz{}).ID.Getrimmt());
        };
        const QString id = QString::fromLatin1(f.id);
        QString anfrage;
        bool blieb_liegen = false;
        Sobald(f.fenster, [&] {
            anfrage = Anfrage(QStringLiteral("6302"), Patientenfelder(id, "Neu"));
            Aktivieren();
            blieb_liegen = QFile::exists(anfrage) && gestartet.empty();
            f.schliessen();
        });
        f.oeffnen();
        Gdt_Einstellen();
        EXPECT_TRUE(blieb_liegen) << "nothing runs over the open window";
        QElapsedTimer t;
        t.start();
        while (gestartet.empty() && t.elapsed() < 2000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        EXPECT_EQ(gestartet, std::vector<QString>{id});
        EXPECT_FALSE(QFile::exists(anfrage));
        EXPECT_EQ(Aktive_Mit_ID(id), 1);
        EXPECT_EQ(Programmzustand, Z::Leerlauf);
        Form_Main->Auswahl_Setzen(std::nullopt);
    }
}

// A request that may still be being written is not read at the activation; it is taken once it has
// stayed unchanged long enough, without waiting for the next activation.
TEST_F(GdtProgramm, ARequestStillBeingWrittenIsTakenOnceWholeWithoutAnotherActivation) {
    int gestartet = 0;
    Start::GDT_Starten = [&] { ++gestartet; };
    const QString anfrage =
        Anfrage(QStringLiteral("6302"), Patientenfelder(QStringLiteral("9100"), "Neu"), false);
    Aktivieren();
    EXPECT_TRUE(QFile::exists(anfrage));
    EXPECT_EQ(gestartet, 0);
    QElapsedTimer t;
    t.start();
    while (QFile::exists(anfrage) && t.elapsed() < 10'000) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_FALSE(QFile::exists(anfrage));
    EXPECT_EQ(gestartet, 1);
    EXPECT_EQ(Aktive_Mit_ID(QStringLiteral("9100")), 1);
}

// A 6311 request that names no recording of the patient, or names it by an invalid date or time, says
// so and shows the patient's recordings. The time asked for is shown to the second: a recording one second
// apart is not the one asked for.
TEST_F(GdtProgramm, AShowRequestThatNamesNoRecordingListsThePatientsRecordings) {
    struct Fall {
        const char* fall;
        QStringList zeit;
        const char* abschnitt;
        const char* schluessel;
        QString gezeigt = QString(); // part of the message
    };
    const QString tag = Gdt_Datum(beginn[2]);
    const QString uhr = Gdt_Zeit(beginn[2] + 1.0 / 86400);
    const Fall faelle[] = {
        {"a day without recording",
         {QStringLiteral("620001011999")},
         "MELDUNG",
         "GDT_Aufnahme_nicht_vorhanden"},
        {"a time without recording",
         {"6200" + tag, "6201" + uhr},
         "MELDUNG",
         "GDT_Aufnahme_nicht_vorhanden",
         DatumZeit::Zeit_Text(beginn[2] + 1.0 / 86400, QStringLiteral("hh:mm:ss"))},
        {"an invalid date", {QStringLiteral("620031022024")}, "FEHLER", "GDT_Zeitpunkt_ungueltig"},
        {"an invalid time",
         {"6200" + tag, QStringLiteral("6201256000")},
         "FEHLER",
         "GDT_Zeitpunkt_ungueltig"},
    };
    TForm_AuswertungenBearbeiten* liste = Form_AuswertungenBearbeiten;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        const size_t meldungen = dialog.Meldungen().size();
        dialog.Erwarten(Oberflaeche::Warnung);
        QStringList eintraege;
        Sobald(liste->AktFormular, [&] {
            for (int i = 0; i < liste->ListeAuswertungen->count(); ++i)
                eintraege.append(liste->ListeAuswertungen->item(i)->text());
            liste->Taste_Abbruch->click();
        });
        Anfrage(QStringLiteral("6311"), Patientenfelder(kID, name) + f.zeit);
        Aktivieren();
        ASSERT_EQ(dialog.Meldungen().size(), meldungen + 1);
        EXPECT_EQ(dialog.Meldungen().back().typ, Oberflaeche::Warnung);
        EXPECT_TRUE(dialog.Meldungen().back().text.startsWith(
            Sprache::Text_Lesen(f.abschnitt, f.schluessel).section(QStringLiteral("%s"), 0, 0)))
            << dialog.Meldungen().back().text.toStdString();
        EXPECT_TRUE(dialog.Meldungen().back().text.contains(f.gezeigt))
            << dialog.Meldungen().back().text.toStdString();
        ASSERT_EQ(eintraege.size(), 2) << "the list of the patient's two recordings";
        EXPECT_TRUE(eintraege[0].endsWith(QStringLiteral("Patient_%1_2.VEX").arg(kID)) ||
                    eintraege[0].endsWith(QStringLiteral("Patient_%1_1.VEX").arg(kID)));
        EXPECT_TRUE(Form_Auswertung->AktFormular->isHidden()) << "nothing opened unasked";
        EXPECT_EQ(Programmzustand, Z::Leerlauf);
    }
    // the requested time served its request only: "Auswerten" afterwards lists the recordings unasked
    const size_t meldungen = dialog.Meldungen().size();
    int gelistet = -1;
    Sobald(liste->AktFormular, [&] {
        gelistet = liste->ListeAuswertungen->count();
        liste->Taste_Abbruch->click();
    });
    Patient_Waehlen(kID);
    Form_Main->Taste_Auswerten->click();
    EXPECT_EQ(gelistet, 2);
    EXPECT_EQ(dialog.Meldungen().size(), meldungen);
}

// Request and answer must not be one file: equal codes are refused in the settings and the names stay.
TEST_F(GdtProgramm, TheSettingsRefuseCodesThatGiveOneFileForRequestAndAnswer) {
    TForm_Einstellungen* e = Form_Einstellungen;
    e->GDT_Geraete_Kuerzel->setText(QStringLiteral("KARD"));
    e->GDT_EDV_Kuerzel->setText(QStringLiteral("PRAX"));
    emit e->GDT_EDV_Kuerzel->textEdited(QStringLiteral("PRAX"));
    EXPECT_EQ(e->GDT_Dateiname_Empfangen->text(), QStringLiteral("KARDPRAX.GDT"));
    EXPECT_EQ(e->GDT_Dateiname_Senden->text(), QStringLiteral("PRAXKARD.GDT"));

    dialog.Erwarten(Oberflaeche::Warnung);
    e->GDT_EDV_Kuerzel->setText(QStringLiteral("kard"));
    emit e->GDT_EDV_Kuerzel->textEdited(QStringLiteral("kard"));
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].text, Sprache::Text_Lesen("MELDUNG", "GDT_Dateinamen_gleich"));
    EXPECT_EQ(e->GDT_Dateiname_Empfangen->text(), QStringLiteral("KARDPRAX.GDT"));
    EXPECT_EQ(e->GDT_Dateiname_Senden->text(), QStringLiteral("PRAXKARD.GDT"));
    EXPECT_FALSE(GDT::Dateinamen_Gleich(Einstellungen_Modell::Werte().GDT_Dateiname_Empfangen,
                                        Einstellungen_Modell::Werte().GDT_Dateiname_Senden));
}

// A request is taken once: the program activated again while the request's own message is open (the
// message's event loop runs) neither reads it again nor runs its command twice.
TEST_F(GdtProgramm, ARequestRunsOnceWhenTheProgramIsActivatedWhileItsMessageIsOpen) {
    struct Fall {
        const char* fall;
        const char* satzart;
        QStringList felder;
        int typ;             // of its one message
        int listen;          // recordings lists shown
        const char* neue_id; // a new patient the request names: nothing of it is stored
    };
    const Fall faelle[] = {
        {"a warning (an invalid date)", "6311", Patientenfelder(kID, name) + QStringList{"620031022024"},
         Oberflaeche::Warnung, 1, nullptr},
        {"an error (an unknown patient)", "6311", Patientenfelder(QStringLiteral("9400"), "Neu"),
         Oberflaeche::Fehler, 0, "9400"},
        {"a refusal (a tab in the height)", "6302",
         Patientenfelder(QStringLiteral("9401"), "Neu") + QStringList{"3622180\t"}, Oberflaeche::Fehler, 0,
         "9401"},
    };
    TForm_AuswertungenBearbeiten* liste = Form_AuswertungenBearbeiten;
    int listen = 0;
    QTimer schliessen; // the user closes every recordings list shown
    schliessen.setInterval(0);
    QObject::connect(&schliessen, &QTimer::timeout, [&] {
        if (liste->AktFormular->isHidden())
            return;
        ++listen;
        liste->Taste_Abbruch->click();
    });
    schliessen.start();
    int gestartet = 0;
    Start::GDT_Starten = [&] { ++gestartet; };
    // while a message is open (its own event loop runs) the user switches to the program once more
    bool offen = false;
    const Oberflaeche::Dialog_Funktion gezeigt = Oberflaeche::Dialog_Setzen(nullptr);
    Oberflaeche::Dialog_Setzen([&](const QString& text, int typ, uint16_t tasten) {
        if (!offen) {
            offen = true;
            Aktivieren();
            offen = false;
        }
        return gezeigt(text, typ, tasten);
    });
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        dialog.Erwarten(f.typ);
        listen = 0;
        const size_t meldungen = dialog.Meldungen().size();
        const QString anfrage = Anfrage(QString::fromLatin1(f.satzart), f.felder);
        Aktivieren();
        Warten_Bis([] { return false; }, 300); // a look put off meanwhile comes once the first has ended

        ASSERT_EQ(dialog.Meldungen().size(), meldungen + 1);
        EXPECT_EQ(dialog.Meldungen().back().typ, f.typ);
        EXPECT_EQ(listen, f.listen);
        EXPECT_EQ(gestartet, 0);
        EXPECT_FALSE(QFile::exists(anfrage));
        if (f.neue_id) {
            EXPECT_EQ(Aktive_Mit_ID(QString::fromLatin1(f.neue_id)), 0);
        }
        EXPECT_EQ(Programmzustand, Z::Leerlauf);
    }
    Oberflaeche::Dialog_Setzen(gezeigt);
}

// A request cut off while it is written (shorter than its 8100 says) is never taken as it stands: once
// written to its end it runs, without another activation; left short for ten seconds it is refused once,
// naming the file, and nothing of it is stored.
TEST_F(GdtProgramm, ARequestCutOffWhileWrittenIsTakenOnlyWhole) {
    struct Fall {
        const char* fall;
        const char* id;
        bool vollendet; // the practice software writes it to its end
    };
    const Fall faelle[] = {{"written to its end", "9500", true}, {"left cut off", "9501", false}};
    KwTest::FakeClock uhr;
    int gestartet = 0;
    Start::GDT_Starten = [&] { ++gestartet; };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        gestartet = 0;
        const QString id = QString::fromLatin1(f.id);
        const QByteArray ganz = Anfrage_Bytes(QStringLiteral("6302"), Patientenfelder(id, "Neumann"));
        // cut inside the surname: a patient "N" without first name or birth date
        const QString anfrage = Schreiben(ganz.left(ganz.indexOf("3101Neumann") + 5), 0);
        const size_t meldungen = dialog.Meldungen().size();
        Aktivieren();
        EXPECT_TRUE(QFile::exists(anfrage));
        EXPECT_EQ(gestartet, 0);
        EXPECT_EQ(Aktive_Mit_ID(id), 0);

        if (f.vollendet) {
            Schreiben(ganz, 0);
            Warten_Bis([&] { return !QFile::exists(anfrage); }, 8000);
            EXPECT_EQ(gestartet, 1);
            ASSERT_EQ(Aktive_Mit_ID(id), 1);
            Patient_Satz gespeichert;
            ASSERT_GE(KwTest::Patient_Laden(Datenbank_Datei(), id, gespeichert), 0);
            EXPECT_EQ(gespeichert.Name.Getrimmt(), QStringLiteral("Neumann"));
            EXPECT_EQ(gespeichert.Vorname.Getrimmt(), QStringLiteral("Eva"));
            EXPECT_EQ(dialog.Meldungen().size(), meldungen);
        } else {
            dialog.Erwarten(Oberflaeche::Fehler);
            uhr.Vorstellen(GDT::kUnvollstaendig_ms);
            Warten_Bis([&] { return dialog.Meldungen().size() > meldungen; }, 8000);
            ASSERT_EQ(dialog.Meldungen().size(), meldungen + 1);
            EXPECT_TRUE(dialog.Meldungen().back().text.contains(QDir::toNativeSeparators(anfrage)));
            EXPECT_FALSE(QFile::exists(anfrage));
            EXPECT_EQ(gestartet, 0);
            EXPECT_EQ(Aktive_Mit_ID(id), 0);
            Aktivieren();
            EXPECT_EQ(dialog.Meldungen().size(), meldungen + 1) << "refused once";
        }
        EXPECT_EQ(Programmzustand, Z::Leerlauf);
        Form_Main->Auswahl_Setzen(std::nullopt);
    }
}
