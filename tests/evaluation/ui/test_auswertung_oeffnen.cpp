// Opening a stored recording into the evaluation window: which page it opens on, what the comparison's
// first date shows, and an empty recording.
#include "chart/ChartWidget.h"
#include "evaluation/ui/Auswertung.h"
#include "basis/ui/Main.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "basis/core/Text.h"
#include "store/ui/PatientSuchen.h"
#include "tests/support/Patientenfenster.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <functional>

using namespace Definition;
using KwTest::Danach;
using Text::T;

namespace {

class AuswertungOeffnen : public Patientenfenster {
protected:
    void SetUp() override {
        Patientenfenster::SetUp();
        Anfuegen(Patient(QStringLiteral("Sieben"), QStringLiteral("A"), QStringLiteral("7")));
    }
    TForm_AuswertungenBearbeiten* L() const { return Form_AuswertungenBearbeiten; }
    // Recording n of patient 7 with the given version line and, unless leer, one measurement.
    void Aufnahme_Mit(int n, const QString& version, bool leer) {
        Datenbank::Aufnahme_Daten d;
        d.Patient = Patient(QStringLiteral("Rec"), QStringLiteral("Ord"), QStringLiteral("7"));
        d.Aufnahme.Versions_Zeile.Setzen_Aufgefuellt(version);
        if (!leer) {
            Messwert_Satz m;
            m.Zeit = Zeit(1, 8);
            m.Systole = 120;
            m.Diastole = 80;
            d.Aufnahme.Messwerte = {m};
        }
        Datenbank::Aufnahme_Speichern(
            daten.Datei(Datenbank::Patient_Praefix(QStringLiteral("7")) + QStringLiteral("_%1.VEX").arg(n)),
            d);
        Datenbank::Aufnahme_Schliessen();
    }
    void Patient_Im_Status() { Patient_Waehlen(QStringLiteral("7")); }
    // "Auswerten" for the patient shown opens the newest recording; pruefen runs while it is shown.
    void Oeffnen(const std::function<void()>& pruefen) {
        Patient_Im_Status();
        bool gesehen = false;
        Sobald(L()->AktFormular, [&] {
            Sobald(Form_Auswertung->AktFormular, [&] {
                pruefen();
                gesehen = true;
                Form_Auswertung->Taste_Abbruch->click();
            });
            L()->Taste_Auswaehlen->click();
            L()->Taste_Abbruch->click();
        });
        Form_Main->Taste_Auswerten->click();
        EXPECT_TRUE(gesehen) << "the evaluation was shown";
    }
};

} // namespace

// The evaluation opens on the single values, whatever page the previous one was left on; for the
// patient shown there is no comparison date list.
TEST_F(AuswertungOeffnen, OpensOnTheSingleValues) {
    Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    Form_Auswertung->PageControl1->setCurrentWidget(Form_Auswertung->Seite_Uebersicht);
    Oeffnen([&] {
        EXPECT_EQ(Form_Auswertung->PageControl1->currentWidget(), Form_Auswertung->Seite_Einzelwerte);
        EXPECT_EQ(Form_Auswertung->Reihe(Diagramme::TReihe::Series1)->Count(), 1);
        EXPECT_TRUE(Form_Auswertung->Datum_Vergleich_1->isHidden());
        EXPECT_TRUE(Form_Main->Taste_Drucken->isEnabled());
        EXPECT_EQ(Form_Main->Status(Statusfeld::Taetigkeit), T("MELDUNG", "Auswertung_Bearbeiten"));
        EXPECT_EQ(Form_Main->Status(Statusfeld::Firmware), QString()) << "a version line without firmware";
    });
    EXPECT_TRUE(dialog.Meldungen().empty());
}

// The status bar names the recorder's firmware from characters 5 and 6 of the version line.
TEST_F(AuswertungOeffnen, StatusBarShowsTheFirmware) {
    Aufnahme_Mit(1, QStringLiteral("3.0 14 lithium"), false);
    Oeffnen([&] { EXPECT_EQ(Form_Main->Status(Statusfeld::Firmware), QStringLiteral("FW: 14")); });
}

// A recording with neither measurements nor samples opens as an empty evaluation; nothing is offered
// for printing or export.
TEST_F(AuswertungOeffnen, AnEmptyRecordingOpensEmptyWithoutOutputs) {
    Aufnahme_Mit(1, QStringLiteral("3.0"), true);
    Oeffnen([&] {
        EXPECT_FALSE(Form_Main->Taste_Drucken->isEnabled());
        EXPECT_FALSE(Form_Main->Taste_PDF_Export->isEnabled());
        EXPECT_FALSE(Form_Main->Taste_GDT_Export->isEnabled());
        EXPECT_EQ(Form_Auswertung->Beschriftung(QStringLiteral("Anzahl_der_Messungen")),
                  QStringLiteral("  0"));
        EXPECT_EQ(Form_Auswertung->Tabelle_EinzelWerte->model()->rowCount(), 0);
    });
    EXPECT_TRUE(dialog.Meldungen().empty());
}

// After a patient search the comparison's first date is the recording chosen in the list, and the
// second date list offers the same recordings.
TEST_F(AuswertungOeffnen, AfterASearchTheFirstComparisonDateIsTheChosenRecording) {
    bool gesehen = false;
    Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    Aufnahme(QStringLiteral("7"), 2, Zeit(2, 8));
    Danach([&] {
        TForm_PatientSuchen* s = Form_PatientSuchen;
        s->ID->setText(QStringLiteral("7"));
        Sobald(L()->AktFormular, [&] {
            L()->ListeAuswertungen->clearSelection();
            L()->ListeAuswertungen->item(1)->setSelected(true);
            Sobald(Form_Auswertung->AktFormular, [&] {
                QComboBox* datum = Form_Auswertung->Datum_Vergleich_1;
                EXPECT_FALSE(datum->isHidden());
                ASSERT_EQ(datum->count(), 2);
                EXPECT_EQ(datum->currentIndex(), 1);
                EXPECT_EQ(datum->currentText(), L()->ListeAuswertungen->item(1)->text());
                const QString titel = datum->currentText().left(30).trimmed();
                EXPECT_EQ(Form_Auswertung->Beschriftung(QStringLiteral("Vergleich_1_Tabelle_Datum")), titel);
                ASSERT_EQ(Form_Auswertung->Datum_Vergleich_2->count(), 2);
                EXPECT_EQ(Form_Auswertung->Datum_Vergleich_2->itemText(1), titel);
                gesehen = true;
                Form_Auswertung->Taste_Abbruch->click();
            });
            L()->Taste_Auswaehlen->click();
            L()->Taste_Abbruch->click();
        });
        s->Taste_Auswaehlen->click();
        s->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    EXPECT_TRUE(gesehen) << "the evaluation was shown";
}
