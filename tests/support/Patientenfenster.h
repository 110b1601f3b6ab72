#pragma once
// The program's windows over a temporary database with patients and recordings of our own making.
#include "platform/core/DatumZeit.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "basis/ui/Main.h"
#include "evaluation/ui/Auswertung.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"
#include "store/core/Datenbankort.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "tests/support/Patient_Laden.h"
#include "tests/support/Programm.h"
#include "tests/support/Umgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <functional>

using KwTest::Sobald;

class Patientenfenster : public KwTest::Programmfenster {
protected:
    void SetUp() override {
        KwTest::Programmfenster::SetUp();
        Datenbank::Sperre_Versuche = 3;
        Datenbank::Sperre_Pause_ms = 5;
        Einstellungen_Modell::In_Kraft_Bearbeiten().Datumsformat = QStringLiteral("DD.MM.YYYY");
        Einstellungen_Modell::In_Kraft_Bearbeiten().Zeitformat = QStringLiteral("hh:mm");
        warten_vorher = Oberflaeche::Warten_Setzen(
            {[this](const QString&) { warten_offen = true; }, [this] { warten_offen = false; }, nullptr});
        ASSERT_NO_THROW(Datenbank::Datenbank_Anlegen(daten.Pfad())); // with the sample patient Muster1
    }
    void TearDown() override {
        Oberflaeche::Warten_Setzen(warten_vorher);
        KwTest::Programmfenster::TearDown();
    }

    QString Datenbank_Datei() const { return Datenbank::Datenbank_Datei(daten.Pfad()); }

    static Definition::Patient_Satz Patient(const QString& name, const QString& vorname, const QString& id,
                                            const QString& geboren = QStringLiteral("24.12.1960")) {
        Definition::Patient_Satz p;
        p.Name.Setzen_Aufgefuellt(name);
        p.Vorname.Setzen_Aufgefuellt(vorname);
        p.ID.Setzen_Aufgefuellt(id);
        p.Geburtsdatum.Setzen_Aufgefuellt(geboren);
        p.Geschlecht.Setzen(QStringLiteral("2"));
        p.Groesse.Setzen_Aufgefuellt(QStringLiteral("170"));
        p.Gewicht.Setzen_Aufgefuellt(QStringLiteral("60"));
        p.Dateiname.Setzen_Aufgefuellt(Datenbank::Patient_Praefix(id));
        p.Fueller_Setzen();
        return p;
    }
    // Appends the patient to the database; the record as stored.
    Definition::Patient_Satz Anfuegen(const Definition::Patient_Satz& p) {
        return Datenbank::Patient_Anfuegen(Datenbank_Datei(), p).Patient;
    }

    // Stores recording n of a patient with one measurement at `beginn` and the version line `version`;
    // returns its path.
    QString Aufnahme(const QString& id, int n, double beginn, const QString& version = QStringLiteral("3.0")) {
        Datenbank::Aufnahme_Daten d;
        d.Patient = Patient(QStringLiteral("Rec"), QStringLiteral("Ord"), id);
        d.Aufnahme.Versions_Zeile.Setzen_Aufgefuellt(version);
        Definition::Messwert_Satz m;
        m.Zeit = beginn;
        m.Systole = 120;
        m.Diastole = 80;
        m.MD = 93;
        m.HF = 70;
        d.Aufnahme.Messwerte = {m};
        const QString pfad =
            Datenbank::Aufnahme_Speichern(
                daten.Datei(Datenbank::Patient_Praefix(id) + QStringLiteral("_%1.VEX").arg(n)), d)
                .Pfad;
        Datenbank::Aufnahme_Schliessen();
        return pfad;
    }
    QString SpO2_Datei(const QString& vex) {
        const QString spo = Datenbank::SpO2_Pfad(vex);
        QFile f(spo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1");
        return spo;
    }
    static double Zeit(int tag, int stunde, int minute = 0) {
        return DatumZeit::Kodieren(QDate(2024, 3, tag), stunde, minute);
    }

    // The real recordings (their database and .VEX files) copied into the temporary database, writable.
    void Echte_Aufnahmen_Kopieren() {
        const QString quelle = QStringLiteral(KW_SHARED_DATA_DIR "/abpm-hypnos");
        for (const QString& n : QDir(quelle).entryList({"KARDILON.DB", "*.VEX"}, QDir::Files)) {
            QFile::remove(daten.Datei(n));
            ASSERT_TRUE(QFile::copy(quelle + QChar('/') + n, daten.Datei(n)));
            QFile::setPermissions(daten.Datei(n), QFile::ReadOwner | QFile::WriteOwner);
        }
        Datenbank::Orte_Vergessen(); // as at a start: the copied database is the one the program works with
    }

    // Selects the stored patient with this ID in the main window, as the patient search does.
    void Patient_Waehlen(const QString& id) {
        Definition::Patient_Satz patient;
        ASSERT_GE(KwTest::Patient_Laden(Datenbank_Datei(), id, patient), 0);
        Form_Main->Auswahl_Setzen(patient);
    }

    // "Auswerten" for the patient with this ID, selected in the main window: the recordings list opens on
    // the newest recording and "Auswählen" shows it; pruefen runs while the evaluation is shown, then the
    // evaluation and the list are closed.
    void Auswertung_Pruefen(const QString& id, const std::function<void()>& pruefen) {
        ASSERT_NO_FATAL_FAILURE(Patient_Waehlen(id));
        bool gesehen = false;
        TForm_AuswertungenBearbeiten* liste = Form_AuswertungenBearbeiten;
        Sobald(liste->AktFormular, [&] {
            Sobald(Form_Auswertung->AktFormular, [&] {
                pruefen();
                gesehen = true;
                Form_Auswertung->Taste_Abbruch->click();
            });
            liste->Taste_Auswaehlen->click();
            liste->Taste_Abbruch->click();
        });
        Form_Main->Taste_Auswerten->click();
        EXPECT_TRUE(gesehen) << "the evaluation was shown";
    }

    // The active records of the database with this trimmed ID.
    int Aktive_Mit_ID(const QString& id) {
        int n = 0;
        for (const auto& p : Datenbank::Datenbank_Laden(Datenbank_Datei()))
            n += p.Geloescht == 0 && p.ID.Getrimmt() == id;
        return n;
    }

    QStringList Meldungstexte() const {
        QStringList l;
        for (const auto& m : dialog.Meldungen())
            l.append(m.text);
        return l;
    }

    bool warten_offen = false;
    Oberflaeche::Warten_Funktionen warten_vorher;
};

// The patient windows with two patients, "Sieben, A" (ID 7) and "Sieben, B" (ID 7_2, whose file names
// begin as patient 7's do), for the recordings list and the evaluations opened from it.
class Auswertungenfenster : public Patientenfenster {
protected:
    void SetUp() override {
        Patientenfenster::SetUp();
        Anfuegen(Patient(QStringLiteral("Sieben"), QStringLiteral("A"), QStringLiteral("7")));
        Anfuegen(Patient(QStringLiteral("Sieben"), QStringLiteral("B"), QStringLiteral("7_2")));
    }
    TForm_AuswertungenBearbeiten* L() const { return Form_AuswertungenBearbeiten; }
    // Printing or an export is offered.
    bool Ausgaben() const {
        return Form_Main->Taste_Drucken->isEnabled() || Form_Main->Taste_PDF_Export->isEnabled() ||
               Form_Main->Taste_GDT_Export->isEnabled();
    }
};
