// "Auswerten" in the whole program for a patient selected as a request of the practice software selects
// one: the recording asked for by its start opened directly, and what is told when the patient or the
// recording is not there or the patient is locked elsewhere.
#include "evaluation/ui/Auswertung.h"
#include "platform/core/DateiSperre.h"
#include "platform/core/DatumZeit.h"
#include "app/Hauptfenster.h"
#include "basis/ui/Main.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Sperrdatei.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "tests/support/Patientenfenster.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace Definition;

namespace {

class AuswertungenTest : public Auswertungenfenster {
protected:
    // "Auswerten" as a request of the practice software runs it: the patient of this ID selected, with
    // the start of the recording asked for (0: none).
    void Auswerten(const QString& id, double zeitpunkt) {
        Form_Main->Auswahl_Setzen(Patient(QStringLiteral("Sieben"), QStringLiteral("A"), id));
        static_cast<THauptfenster*>(Form_Main)->Auswerten(zeitpunkt);
    }
};

} // namespace

TEST_F(AuswertungenTest, ARequestedTimeOpensItsRecordingDirectly) {
    Aufnahme(QStringLiteral("7"), 1, Zeit(2, 8));
    Aufnahme(QStringLiteral("7"), 2, Zeit(2, 14));
    Aufnahme(QStringLiteral("7"), 3, Zeit(2, 14)); // same start: the higher number wins
    Aufnahme(QStringLiteral("7"), 4, Zeit(2, 9));
    Aufnahme(QStringLiteral("7"), 5, Zeit(3, 23));
    struct Fall {
        const char* fall;
        double zeitpunkt;
        const char* datei; // nullptr: none matches; says so and lists the patient's recordings
    };
    const Fall faelle[] = {
        {"date with several", DatumZeit::Kodieren(QDate(2024, 3, 2)), "Patient_7_3.VEX"},
        {"date with one", DatumZeit::Kodieren(QDate(2024, 3, 3)), "Patient_7_5.VEX"},
        {"date with none", DatumZeit::Kodieren(QDate(2024, 3, 4)), nullptr},
        {"exact time", Zeit(2, 9), "Patient_7_4.VEX"},
        {"time without recording", Zeit(2, 10), nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        QString geoeffnet;
        Form_Main->Status_Setzen(Statusfeld::Firmware, QStringLiteral("FW: 12"));
        int gelistet = 0;
        if (f.datei) {
            Sobald(Form_Auswertung->AktFormular, [&] {
                geoeffnet = QFileInfo(Datenbank::Aufnahme_Pfad()).fileName();
                Form_Auswertung->Taste_Abbruch->click();
            });
        } else {
            dialog.Erwarten(Oberflaeche::Warnung);
            Sobald(L()->AktFormular, [&] {
                gelistet = L()->ListeAuswertungen->count();
                L()->Taste_Abbruch->click();
            });
        }
        const size_t meldungen = dialog.Meldungen().size();
        Auswerten(QStringLiteral("7"), f.zeitpunkt);
        EXPECT_EQ(geoeffnet, f.datei ? QString::fromLatin1(f.datei) : QString());
        EXPECT_EQ(gelistet, f.datei ? 0 : 5);
        EXPECT_EQ(dialog.Meldungen().size(), meldungen + (f.datei ? 0 : 1));
        EXPECT_FALSE(Datenbank::Aufnahme_Offen());
        EXPECT_FALSE(Datenbank::Sperre_Gehalten());
        EXPECT_FALSE(warten_offen);
        EXPECT_FALSE(Ausgaben());
        EXPECT_TRUE(L()->AktFormular->isHidden());
    }
    // the requested time served its one opening: the next opening lists every recording
    int gelistet = 0;
    Sobald(L()->AktFormular, [&] {
        gelistet = L()->ListeAuswertungen->count();
        L()->Taste_Abbruch->click();
    });
    const size_t meldungen = dialog.Meldungen().size();
    Auswerten(QStringLiteral("7"), 0);
    EXPECT_EQ(gelistet, 5);
    EXPECT_EQ(dialog.Meldungen().size(), meldungen);
}

TEST_F(AuswertungenTest, UnknownOrLockedPatientsAreReported) {
    struct Fall {
        const char* id;
        bool gesperrt;
        const char* schluessel;
        int typ;
    };
    const Fall faelle[] = {
        {"99", false, "Angeforderte_Patientendaten_nicht_vorhanden", Oberflaeche::Fehler},
        {"7", true, "Patient_gesperrt", Oberflaeche::Warnung},
    };
    for (const Fall& f : faelle) {
        std::unique_ptr<Halter> anderer;
        if (f.gesperrt) {
            DateiSperre::Datei fremd = DateiSperre::Datei::Oeffnen(
                Datenbank::Sperrdatei_Name(QString::fromLatin1(f.id)), DateiSperre::Zugriff::Lesen,
                DateiSperre::Freigabe::Keine, DateiSperre::Anlegen::Falls_Fehlend);
            anderer = std::make_unique<Halter>(fremd);
        }
        const size_t vorher = dialog.Meldungen().size();
        dialog.Erwarten(f.typ);
        Auswerten(QString::fromLatin1(f.id), Zeit(2, 8));
        ASSERT_EQ(dialog.Meldungen().size(), vorher + 1) << f.id;
        EXPECT_EQ(dialog.Meldungen().back().text, Sprache::Text_Lesen("MELDUNG", f.schluessel));
        EXPECT_FALSE(warten_offen);
        EXPECT_TRUE(L()->AktFormular->isHidden());
    }
}
