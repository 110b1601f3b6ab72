// "Auswerten" without a window: which recording a requested start names, and what the flow hands the
// windows for the selected patient and for each patient chosen in the search.
#include "ablauf/Auswerten.h"

#include "platform/core/DatumZeit.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Sprache.h"
#include "store/core/Aufnahmeliste.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"
#include "store/core/Sperrdatei.h"
#include "tests/support/Support.h"

#include <QDate>
#include <QFileInfo>
#include <array>
#include <gtest/gtest.h>

using namespace Definition;
namespace E = Oberflaeche::Ergebnis;

namespace {

double Tag(int tag, int stunde = 0, int minute = 0, int sekunde = 0, int ms = 0) {
    return DatumZeit::Kodieren(QDate(2024, 3, tag), stunde, minute, sekunde, ms);
}

TEST(Angefordert, ARequestedStartNamesOneRecording) {
    const std::vector<Ablauf::TKopf> koepfe = {
        {1, "Patient_7_1.VEX", Tag(2, 8)},  {2, "Patient_7_2.VEX", Tag(2, 14)},
        {3, "Patient_7_3.VEX", Tag(2, 14)}, {4, "Patient_7_4.VEX", Tag(2, 9)},
        {5, "Patient_7_5.VEX", Tag(3, 23)},
    };
    struct Fall {
        const char* fall;
        double zeitpunkt;
        int nummer; // 0: none
    };
    const Fall faelle[] = {
        {"a date: its latest start, equal starts by the higher number", Tag(2), 3},
        {"a date with one recording", Tag(3), 5},
        {"a date without one", Tag(4), 0},
        {"a time: the recording starting then", Tag(2, 9), 4},
        {"a time without one", Tag(2, 10), 0},
        {"a time a second apart", Tag(2, 9, 0, 1), 0},
        {"a time a millisecond apart", Tag(2, 9, 0, 0, 1), 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        const std::optional<Ablauf::TKopf> k = Ablauf::Angefordert(koepfe, f.zeitpunkt);
        EXPECT_EQ(k ? k->Nummer : 0, f.nummer);
    }
}

// The windows "Auswerten" reaches, each answered as the test sets it and recorded.
struct Fenster_Attrappe {
    std::array<QString, Statusfeld::Anzahl> status;
    std::optional<Patient_Satz> auswahl;
    // The IDs the search chooses one after the other, and its answer once they are done.
    QStringList suche_waehlt;
    int suche_antwort = E::Abbruch;
    int suchen = 0;
    struct Liste {
        Ablauf::TAufnahmenliste liste;
        std::optional<Patient_Satz> auswahl; // the selection meanwhile
        bool gesperrt;                       // the patient's lock held meanwhile
    };
    std::vector<Liste> listen;
    // What the user does in the list while it runs: nothing (it is cancelled), or recordings chosen.
    std::function<void(const Ablauf::TAufnahmenliste&, const std::function<void(const Ablauf::TAufnahmenwahl&)>&)>
        in_der_liste;
    std::vector<QString> ausgewertet; // the recordings the evaluation opened
    std::vector<int> index;           // and the record indexes it was told
    std::vector<std::optional<Ablauf::TAufnahmenwahl>> vergleich; // the list it was to compare with
    std::vector<bool> gesperrt;       // the patient's lock held meanwhile
    std::vector<QString> ausgewaehlt; // the selected patient's ID meanwhile
    std::vector<QString> taetigkeit;  // the activity panel as it was opened

    Ablauf::TFenster Fenster() {
        Ablauf::TFenster f;
        f.Status = [this](int p) { return status[size_t(p)]; };
        f.Status_Setzen = [this](int p, const QString& t) { status[size_t(p)] = t; };
        f.Auswahl = [this] { return auswahl; };
        f.Auswahl_Setzen = [this](const std::optional<Patient_Satz>& p) { auswahl = p; };
        f.Auswertung_Suchen = [this](const std::function<void(const QString&)>& auswerten) {
            ++suchen;
            for (const QString& id : suche_waehlt)
                auswerten(id);
            return suche_antwort;
        };
        f.Aufnahmen_Zeigen = [this](const Ablauf::TAufnahmenliste& l,
                                    const std::function<void(const Ablauf::TAufnahmenwahl&)>& auswerten) {
            listen.push_back({l, auswahl, Datenbank::Sperre_Gehalten()});
            status[Statusfeld::Taetigkeit] = QStringLiteral("choose a recording");
            if (in_der_liste)
                in_der_liste(l, auswerten);
            return E::Abbruch;
        };
        f.Auswertung_Oeffnen = [this](Datenbank::Offene_Aufnahme a, int i,
                                      const std::optional<Ablauf::TAufnahmenwahl>& liste) {
            ausgewertet.push_back(QFileInfo(a.Vex).fileName());
            index.push_back(i);
            vergleich.push_back(liste);
            gesperrt.push_back(Datenbank::Sperre_Gehalten());
            ausgewaehlt.push_back(auswahl ? auswahl->ID.Getrimmt() : QString());
            taetigkeit.push_back(status[Statusfeld::Taetigkeit]);
            status[Statusfeld::Taetigkeit] = QStringLiteral("evaluating");
            status[Statusfeld::Firmware] = QStringLiteral("FW: 14");
            return E::Abbruch;
        };
        return f;
    }
};

class AuswertenTest : public ::testing::Test {
protected:
    void SetUp() override {
        KwTest::Sprachdateien_Aus_Quelle();
        Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = dir.Pfad();
        Einstellungen_Modell::In_Kraft_Bearbeiten().Datumsformat = QStringLiteral("DD.MM.YYYY");
        Einstellungen_Modell::In_Kraft_Bearbeiten().Zeitformat = QStringLiteral("hh:mm");
        ASSERT_NO_THROW(Datenbank::Datenbank_Anlegen(dir.Pfad())); // with the sample patient Muster1
        datei = Datenbank::Datenbank_Datei(dir.Pfad());
        for (const char* id : {"7", "8"}) {
            Patient_Satz p;
            p.ID.Setzen_Aufgefuellt(QLatin1String(id));
            p.Name.Setzen_Aufgefuellt(QStringLiteral("Stored ") + QLatin1String(id));
            p.Dateiname.Setzen_Aufgefuellt(Datenbank::Patient_Praefix(QLatin1String(id)));
            p.Fueller_Setzen();
            Datenbank::Patient_Anfuegen(datei, p);
        }
    }

    // Stores recording n of a patient with one measurement at `beginn`.
    void Aufnahme(const char* id, int n, double beginn) {
        Datenbank::Aufnahme_Daten d;
        d.Patient.ID.Setzen_Aufgefuellt(QLatin1String(id));
        Messwert_Satz m;
        m.Zeit = beginn;
        m.Systole = 120;
        m.Diastole = 80;
        d.Aufnahme.Messwerte = {m};
        Datenbank::Aufnahme_Speichern(dir.Datei(QStringLiteral("Patient_%1_%2.VEX").arg(id).arg(n)), d);
        Datenbank::Aufnahme_Schliessen();
    }
    static Patient_Satz Nur_ID(const char* id) {
        Patient_Satz p;
        p.ID.Setzen_Aufgefuellt(QLatin1String(id));
        p.Name.Setzen_Aufgefuellt(QStringLiteral("as selected"));
        return p;
    }
    static QString M(const char* schluessel) {
        return Sprache::Text_Lesen(QStringLiteral("MELDUNG"), QLatin1String(schluessel));
    }

    KwTest::TempDir dir;
    KwTest::ScriptedDialog dialog;
    QString datei;
    Fenster_Attrappe fenster;
};

// The selected patient is read anew from the database: the list shows the stored record, newest first,
// locked against other workstations while it runs, and the patient is the selection meanwhile; a
// cancelled list leaves none selected and the activity panel as it was.
TEST_F(AuswertenTest, TheSelectedPatientsRecordingsAreListedAsStored) {
    Aufnahme("7", 1, Tag(1, 8));
    Aufnahme("7", 2, Tag(2, 8));
    Aufnahme("8", 1, Tag(3, 8));
    fenster.auswahl = Nur_ID("7");
    fenster.status[Statusfeld::Taetigkeit] = QStringLiteral("before");
    fenster.status[Statusfeld::Firmware] = QStringLiteral("FW: 12");
    Ablauf::Auswerten(fenster.Fenster(), 0);
    EXPECT_EQ(fenster.suchen, 0);
    ASSERT_EQ(fenster.listen.size(), 1u);
    const Fenster_Attrappe::Liste& l = fenster.listen[0];
    EXPECT_EQ(l.liste.Patient.Name.Getrimmt(), "Stored 7");
    EXPECT_FALSE(l.liste.Aus_Suche);
    EXPECT_EQ(l.liste.Eintraege,
              (QStringList{Aufnahmeliste::Eintrag(Tag(2, 8), QStringLiteral("Patient_7_2.VEX")),
                           Aufnahmeliste::Eintrag(Tag(1, 8), QStringLiteral("Patient_7_1.VEX"))}));
    ASSERT_TRUE(l.auswahl);
    EXPECT_EQ(l.auswahl->Name.Getrimmt(), "Stored 7");
    EXPECT_TRUE(l.gesperrt);
    EXPECT_FALSE(Datenbank::Sperre_Gehalten());
    EXPECT_FALSE(fenster.auswahl);
    EXPECT_EQ(fenster.status[Statusfeld::Taetigkeit], "before");
    EXPECT_EQ(fenster.status[Statusfeld::Firmware], "");
    EXPECT_TRUE(dialog.Meldungen().empty());
}

// Each patient the search chooses is read anew after the choice: one deleted meanwhile is told and
// nothing of it is listed; the next choice lists its own recordings, with the search behind the list.
// The search cancelled leaves none selected.
TEST_F(AuswertenTest, EachPatientChosenInTheSearchIsReadAfterTheChoice) {
    Aufnahme("8", 1, Tag(3, 8));
    fenster.suche_waehlt = {QStringLiteral("9"), QStringLiteral("8")};
    dialog.Erwarten(Oberflaeche::Fehler);
    Ablauf::Auswerten(fenster.Fenster(), 0);
    EXPECT_EQ(fenster.suchen, 1);
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].text, M("Angeforderte_Patientendaten_nicht_vorhanden"));
    ASSERT_EQ(fenster.listen.size(), 1u);
    EXPECT_EQ(fenster.listen[0].liste.Patient.ID.Getrimmt(), "8");
    EXPECT_TRUE(fenster.listen[0].liste.Aus_Suche);
    EXPECT_EQ(fenster.listen[0].liste.Eintraege.size(), 1);
    EXPECT_FALSE(fenster.auswahl);
    EXPECT_EQ(fenster.status[Statusfeld::Taetigkeit], "");
}

// The recording a request asks for by its start is evaluated directly, told the patient's record, and
// nothing is listed or selected afterwards; a start that names none of them is told, with the time asked
// for, and every recording is listed.
TEST_F(AuswertenTest, ARequestedRecordingIsEvaluatedDirectlyOrToldMissing) {
    Aufnahme("7", 1, Tag(2, 8));
    Aufnahme("7", 2, Tag(2, 9));
    fenster.auswahl = Nur_ID("7");
    Ablauf::Auswerten(fenster.Fenster(), Tag(2, 9));
    EXPECT_EQ(fenster.ausgewertet, std::vector<QString>{"Patient_7_2.VEX"});
    EXPECT_EQ(fenster.index, std::vector<int>{1});
    EXPECT_TRUE(fenster.listen.empty());
    EXPECT_FALSE(fenster.auswahl);
    EXPECT_FALSE(Datenbank::Aufnahme_Offen());
    EXPECT_TRUE(dialog.Meldungen().empty());

    fenster.auswahl = Nur_ID("7");
    dialog.Erwarten(Oberflaeche::Warnung);
    Ablauf::Auswerten(fenster.Fenster(), Tag(2, 10, 0, 30));
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].text, M("GDT_Aufnahme_nicht_vorhanden") + "\r\n02.03.2024  10:00:30");
    EXPECT_EQ(fenster.ausgewertet.size(), 1u);
    ASSERT_EQ(fenster.listen.size(), 1u);
    EXPECT_EQ(fenster.listen[0].liste.Eintraege.size(), 2);
}

// Each recording chosen in the list is opened and evaluated while the list waits: the patient locked and
// selected meanwhile, the evaluation told the patient's record and, for a patient chosen in the search
// only, the list to compare with as the list hands it over (a recording deleted from it meanwhile gone).
// A cancelled evaluation gives the activity panel back and clears the firmware panel; the recording is
// closed after each.
TEST_F(AuswertenTest, EachRecordingChosenInTheListIsEvaluatedWhileTheListWaits) {
    Aufnahme("8", 1, Tag(1, 8));
    Aufnahme("8", 2, Tag(2, 8));
    Aufnahme("8", 3, Tag(3, 8));
    for (const bool aus_suche : {false, true}) {
        SCOPED_TRACE(aus_suche ? "chosen in the search" : "selected");
        Fenster_Attrappe f;
        if (aus_suche)
            f.suche_waehlt = {QStringLiteral("8")};
        else
            f.auswahl = Nur_ID("8");
        QStringList danach; // the list after the newest was deleted in it
        std::vector<QString> firmware;
        f.in_der_liste = [&](const Ablauf::TAufnahmenliste& l,
                             const std::function<void(const Ablauf::TAufnahmenwahl&)>& auswerten) {
            ASSERT_EQ(l.Eintraege.size(), 3);
            auswerten({l.Eintraege, 1});
            firmware.push_back(f.status[Statusfeld::Firmware]);
            danach = l.Eintraege.mid(1);
            auswerten({danach, 1});
            firmware.push_back(f.status[Statusfeld::Firmware]);
            EXPECT_FALSE(Datenbank::Aufnahme_Offen());
            EXPECT_EQ(f.status[Statusfeld::Taetigkeit], "choose a recording");
        };
        Ablauf::Auswerten(f.Fenster(), 0);
        EXPECT_EQ(f.ausgewertet, (std::vector<QString>{"Patient_8_2.VEX", "Patient_8_1.VEX"}));
        EXPECT_EQ(f.index, (std::vector<int>{2, 2}));
        EXPECT_EQ(f.gesperrt, (std::vector<bool>{true, true}));
        EXPECT_EQ(f.ausgewaehlt, (std::vector<QString>{"8", "8"}));
        EXPECT_EQ(f.taetigkeit, (std::vector<QString>{"choose a recording", "choose a recording"}));
        EXPECT_EQ(firmware, (std::vector<QString>{"", ""}));
        ASSERT_EQ(f.vergleich.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            ASSERT_EQ(f.vergleich[i].has_value(), aus_suche);
            if (!aus_suche)
                continue;
            EXPECT_EQ(f.vergleich[i]->Eintraege, i == 0 ? f.listen[0].liste.Eintraege : danach);
            EXPECT_EQ(f.vergleich[i]->Gewaehlt, 1);
        }
        EXPECT_FALSE(Datenbank::Sperre_Gehalten());
        EXPECT_FALSE(f.auswahl);
    }
    EXPECT_TRUE(dialog.Meldungen().empty());
}

} // namespace
