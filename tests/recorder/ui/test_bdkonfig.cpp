// The recorder configuration window: counts and info line, the checks of "Starten" with the user's
// answers, the records it fills for a serial and a USB recorder, and its run loop; the order of the rows
// and the defaults in the program's main window.
#include "platform/ui/UpDown.h"
#include "recorder/ui/BDKonfig.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Sprache.h"
#include "tests/support/Programm.h"
#include "tests/support/Support.h"
#include "tests/support/Tastatur.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace Definition;
namespace O = Oberflaeche;

namespace {

using Zeilen = std::vector<std::array<uint32_t, 4>>; // von, bis, abstand, druck

struct Fall {
    const char* name;
    bool usb;
    QByteArray firmware;
    Zeilen zeilen;
    std::function<void(TForm_BD_Konfig&)> bedienen; // before "Starten"
    std::vector<int> antworten;
    std::vector<std::pair<int, const char*>> meldungen; // type and key
    int ergebnis;                                       // of the run (1 start, 0 the window stays open)
    std::function<void(TForm_BD_Konfig&, const Rekorder::TKonfiguration_Wahl&)> pruefen;
};

class Konfig : public ::testing::TestWithParam<Fall> {
protected:
    void SetUp() override { KwTest::Sprachdateien_Aus_Quelle(); }
    KwTest::ScriptedDialog dialog;
};

// The recorder a run is for: over the serial link with this firmware, or the USB recorder.
Rekorder::TKennung Rekorder_Fuer(bool usb, const QByteArray& firmware = "21") {
    Rekorder::TKennung k;
    k.Gelesen = true;
    k.Weg = usb ? Rekorder::Transport::USB : Rekorder::Transport::Seriell;
    k.Firmware.Beantwortet = true;
    k.Firmware.Version = firmware;
    return k;
}

void Einstellen(const Zeilen& zeilen) {
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    for (size_t k = 0; k < 4; ++k) {
        const auto z = k < zeilen.size() ? zeilen[k] : std::array<uint32_t, 4>{0, 23, 30, 250};
        w.Intervall[k] = {k + 1 == zeilen.size() ? 1u : 0u, z[0], z[1], 0, z[2], z[3]};
    }
    w.Mit_BD = true;
    w.Mit_SpO = true;
    w.SpO_Abtastrate = 2; // "5"
}

TEST_P(Konfig, StartenChecksAndFills) {
    const Fall& f = GetParam();
    dialog.Alle_Erwarten();
    for (int a : f.antworten)
        dialog.Antworten({a});
    Einstellen(f.zeilen);
    // the held configuration the window builds on
    BD_Konfiguration gehalten;
    for (auto& e : gehalten.Eintrag)
        e.Rekorder_Byte = 0x42;
    TForm_BD_Konfig fenster;
    int ergebnis = -1;
    QTimer::singleShot(0, [&] {
        if (f.bedienen)
            f.bedienen(fenster);
        fenster.Taste_Starten->click();
        ergebnis = fenster.ModalResult();
        if (ergebnis == 0)
            fenster.Taste_Abbruch->click(); // the window stayed open
    });
    const Rekorder::TKonfiguration_Lauf lauf =
        fenster.Konfiguration_Waehlen(Rekorder_Fuer(f.usb, f.firmware), gehalten);
    EXPECT_EQ(ergebnis, f.ergebnis);
    EXPECT_EQ(lauf.Ergebnis, f.ergebnis == 0 ? O::Ergebnis::Abbruch : f.ergebnis);
    ASSERT_TRUE(lauf.Wahl); // "Starten" filled it in, also where a question kept the window open
    const Rekorder::TKonfiguration_Wahl& wahl = *lauf.Wahl;
    ASSERT_EQ(dialog.Meldungen().size(), f.meldungen.size());
    for (size_t i = 0; i < f.meldungen.size(); ++i) {
        EXPECT_EQ(dialog.Meldungen()[i].typ, f.meldungen[i].first);
        EXPECT_TRUE(dialog.Meldungen()[i].text.contains(Sprache::Text_Lesen(
                        QStringLiteral("MELDUNG"), QString::fromLatin1(f.meldungen[i].second))) ||
                    dialog.Meldungen()[i].text.contains(Sprache::Text_Lesen(
                        QStringLiteral("Neue_Texte"), QString::fromLatin1(f.meldungen[i].second))))
            << dialog.Meldungen()[i].text.toStdString();
    }
    for (const auto& e : wahl.Konfiguration.Eintrag)
        EXPECT_EQ(e.Rekorder_Byte, 0x42);
    if (f.pruefen)
        f.pruefen(fenster, wahl);
}

const auto tag_und_nacht = [](TForm_BD_Konfig& k, const Rekorder::TKonfiguration_Wahl& wahl) {
    EXPECT_EQ(k.Anzahl[0]->text().trimmed(), "64");
    EXPECT_EQ(k.Anzahl[1]->text().trimmed(), "16");
    EXPECT_EQ(k.Messungen_Gesamt, 80);
    EXPECT_TRUE(k.Infozeile->text().contains("80"));
    EXPECT_EQ(wahl.Konfiguration.Eintrag[0], (BD_Konfig_Eintrag{6, 21, 15, 0x42, 0, 3, 125, 0}));
    EXPECT_EQ(wahl.Konfiguration.Eintrag[1], (BD_Konfig_Eintrag{22, 5, 30, 0x42, 0, 3, 125, 0}));
    EXPECT_EQ(wahl.Konfiguration.Eintrag[2], (BD_Konfig_Eintrag{0, 0, 0, 0x42, 0, 0, 0, 0}));
};

INSTANTIATE_TEST_SUITE_P(
    Fenster, Konfig,
    ::testing::Values(
        Fall{"DayAndNightStartsWithoutQuestion",
             false,
             "21",
             {{6, 21, 15, 250}, {22, 5, 30, 250}},
             {},
             {},
             {},
             1,
             tag_und_nacht},
        Fall{"TooManyMeasurementsAsks",
             false,
             "21",
             {{6, 5, 2, 250}},
             {},
             {O::Ergebnis::Nein},
             {{O::Warnung, "Zu_viele_Messungen"}},
             0,
             [](TForm_BD_Konfig& k, const auto&) { EXPECT_EQ(k.Messungen_Gesamt, 720); }},
        Fall{"PartOfTheDayAsksAboutTheGap",
             false,
             "21",
             {{8, 19, 15, 250}},
             {},
             {O::Ergebnis::Ja},
             {{O::Warnung, "MessLuecke_Vorhanden"}},
             1,
             {}},
        Fall{"GapAfterMidnightIsAGap",
             false,
             "21",
             {{6, 21, 15, 250}, {22, 23, 30, 250}},
             {},
             {O::Ergebnis::Nein},
             {{O::Warnung, "MessLuecke_Vorhanden"}},
             0,
             {}},
        Fall{"OverlapRefuses",
             false,
             "21",
             {{6, 21, 15, 250}, {20, 5, 30, 250}},
             {},
             {},
             {{O::Fehler, "Ueberlappung_Vorhanden"}},
             0,
             {}},
        Fall{"OldFirmwareRaisesThePressureAndSendsNoOptions",
             false,
             "13",
             {{6, 21, 15, 180}, {22, 5, 30, 250}},
             [](TForm_BD_Konfig& k) { k.Taste_TagNacht_Aktivieren->setChecked(false); },
             {},
             {},
             1,
             [](TForm_BD_Konfig& k, const Rekorder::TKonfiguration_Wahl& wahl) {
                 EXPECT_EQ(k.UpDown_MaxPumpdruck[0]->Position(), 200);
                 EXPECT_FALSE(k.UpDown_MaxPumpdruck[0]->Position_Setzen(190));
                 EXPECT_EQ(wahl.Konfiguration.Eintrag[0].MaxPumpdruck, 100);
                 EXPECT_EQ(wahl.Konfiguration.Eintrag[0].Optionen, 0);
                 EXPECT_TRUE(k.Gruppe_Messung_SpO2->isHidden());
             }},
        Fall{"FirmwareTextNotANumberIsOld",
             false,
             "?1",
             {{6, 21, 15, 250}, {22, 5, 30, 250}},
             {},
             {},
             {},
             1,
             [](TForm_BD_Konfig& k, const auto&) {
                 EXPECT_EQ(k.Firmware_Nummer, 0);
                 EXPECT_EQ(k.Min_Pumpdruck, 200);
             }},
        Fall{"NewFirmwareSendsTheOptions",
             false,
             "21",
             {{6, 21, 15, 180}, {22, 5, 30, 250}},
             [](TForm_BD_Konfig& k) { k.Messergebnis_anzeigen->setChecked(false); },
             {},
             {},
             1,
             [](TForm_BD_Konfig&, const Rekorder::TKonfiguration_Wahl& wahl) {
                 EXPECT_EQ(wahl.Konfiguration.Eintrag[0].Optionen, 2);
                 EXPECT_EQ(wahl.Konfiguration.Eintrag[0].MaxPumpdruck, 90);
             }},
        Fall{"UsbSpO2OnlyIsNotChecked",
             true,
             "",
             {{8, 19, 15, 250}},
             [](TForm_BD_Konfig& k) { k.Mit_Blutdruck->click(); },
             {},
             {},
             1,
             [](TForm_BD_Konfig&, const Rekorder::TKonfiguration_Wahl& wahl) {
                 EXPECT_EQ(wahl.SpO2, (Rekorder::TSpO2_Konfiguration{22, 5, 5, 0}));
                 EXPECT_EQ(wahl.Konfiguration.Eintrag[0].Von, 8);
             }},
        Fall{"UsbSpO2WithoutSamplingTakesTheDefault",
             true,
             "",
             {{6, 21, 15, 250}, {22, 5, 30, 250}},
             [](TForm_BD_Konfig& k) { k.SpO_Abtastrate->setCurrentIndex(-1); },
             {},
             {},
             1,
             [](TForm_BD_Konfig& k, const Rekorder::TKonfiguration_Wahl& wahl) {
                 EXPECT_EQ(wahl.SpO2.Abtastrate, 2);
                 EXPECT_EQ(wahl.SpO2.Mit_BD, 1);
                 EXPECT_FALSE(k.Batterie->isEnabled());
                 EXPECT_TRUE(k.Akku->isChecked());
             }}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Konfig_Lauf, TheChoiceGoesBackToTheSettingsAndClosingEndsWithZero) {
    KwTest::Sprachdateien_Aus_Quelle();
    Einstellen({{6, 21, 15, 250}, {22, 5, 30, 250}});
    TForm_BD_Konfig fenster;
    QTimer::singleShot(0, [&] {
        fenster.UpDown_Messabstand[0]->Hoch();
        fenster.MI_Anzahl[0]->click(); // one row: 06:00-05:59
        Programmzustand = Zustand::Beenden;
    });
    EXPECT_EQ(fenster.Konfiguration_Waehlen(Rekorder_Fuer(false), {}).Ergebnis, 0);
    const Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Werte();
    EXPECT_EQ(w.Intervall[0].Messabstand, 16u);
    EXPECT_EQ(w.Intervall[0].MI, 1u);
    EXPECT_EQ(w.Intervall[1].MI, 0u);
    EXPECT_EQ(w.Intervall[0].Bis, 5u);
    EXPECT_EQ(fenster.Anzahl[0]->text().trimmed(), QString::number(1440 / 16));
}

// The window where users meet it: in the program's main window, run as the start sequence runs it.
class Konfig_Im_Programm : public KwTest::Programmfenster {
protected:
    // Runs the window for a serial recorder of firmware 21 or for the USB recorder; bedienen acts once it
    // shows. A window still open afterwards is cancelled.
    Rekorder::TKonfiguration_Lauf Zeigen(const std::function<void(TForm_BD_Konfig&)>& bedienen,
                                         bool usb = false) {
        TForm_BD_Konfig& k = *Form_BD_Konfig;
        QTimer t;
        t.setInterval(0);
        QObject::connect(&t, &QTimer::timeout, [&] {
            if (k.AktFormular->isHidden())
                return;
            t.stop();
            bedienen(k);
            if (k.ModalResult() == 0)
                k.Taste_Abbruch->click();
        });
        t.start();
        return k.Konfiguration_Waehlen(Rekorder_Fuer(usb), Form_Main->Gehaltene_Konfiguration());
    }
};

// "Starten" walks the rows from row 1: rows that cover the day but are given out of order ask whether the
// gap between two neighbours is meant, and only a yes starts.
TEST_F(Konfig_Im_Programm, StartenWalksTheRowsFromRowOne) {
    struct Fall {
        const char* fall;
        Zeilen zeilen;
        std::vector<int> antworten;
        int meldungen; // gap questions
        int ergebnis;  // of the run: 1 start, 2 cancelled after the answer
    };
    const Fall faelle[] = {
        {"in order", {{18, 5, 30, 250}, {6, 11, 15, 250}, {12, 17, 15, 250}}, {}, 0, 1},
        {"out of order, no",
         {{6, 11, 15, 250}, {18, 5, 30, 250}, {12, 17, 15, 250}},
         {O::Ergebnis::Nein},
         1,
         2},
        {"out of order, yes",
         {{6, 11, 15, 250}, {18, 5, 30, 250}, {12, 17, 15, 250}},
         {O::Ergebnis::Ja},
         1,
         1},
        {"four quarters out of order",
         {{0, 5, 30, 250}, {12, 17, 15, 250}, {6, 11, 15, 250}, {18, 23, 30, 250}},
         {O::Ergebnis::Nein},
         1,
         2},
    };
    dialog.Alle_Erwarten();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        const size_t vorher = dialog.Meldungen().size();
        for (int a : f.antworten)
            dialog.Antworten({a});
        Einstellen(f.zeilen);
        const Rekorder::TKonfiguration_Lauf lauf =
            Zeigen([](TForm_BD_Konfig& k) { k.Taste_Starten->click(); });
        EXPECT_EQ(lauf.Ergebnis, f.ergebnis);
        ASSERT_EQ(dialog.Meldungen().size(), vorher + size_t(f.meldungen));
        for (size_t i = vorher; i < dialog.Meldungen().size(); ++i) {
            EXPECT_EQ(dialog.Meldungen()[i].typ, O::Warnung);
            EXPECT_TRUE(dialog.Meldungen()[i].text.startsWith(
                Sprache::Text_Lesen(QStringLiteral("MELDUNG"), QStringLiteral("MessLuecke_Vorhanden"))));
        }
        // the entries in the order of the rows, whatever was answered
        ASSERT_TRUE(lauf.Wahl);
        for (size_t k = 0; k < f.zeilen.size(); ++k) {
            EXPECT_EQ(lauf.Wahl->Konfiguration.Eintrag[k].Von, f.zeilen[k][0]);
            EXPECT_EQ(lauf.Wahl->Konfiguration.Eintrag[k].Bis, f.zeilen[k][1]);
        }
    }
}

// "Default" on the USB recorder with SpO2 unticked ticks it, shows its group and gives it the default
// sampling and the night hours, as it does with SpO2 ticked.
TEST_F(Konfig_Im_Programm, DefaultWithSpO2UntickedGivesTheSpO2Defaults) {
    for (const bool spo2_vorher : {false, true}) {
        SCOPED_TRACE(spo2_vorher ? "SpO2 ticked" : "SpO2 unticked");
        Einstellen({{8, 19, 15, 250}});
        Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
        w.Mit_SpO = spo2_vorher;
        w.SpO_Von = 8;
        w.SpO_Bis = 9;
        bool gruppe_vorher = true;
        QString abtastung, von, bis;
        const Rekorder::TKonfiguration_Lauf lauf = Zeigen(
            [&](TForm_BD_Konfig& k) {
                gruppe_vorher = !k.Gruppe_Messung_SpO2->isHidden();
                k.Taste_Standard->click();
                EXPECT_TRUE(k.Mit_SpO2->isChecked());
                EXPECT_FALSE(k.Gruppe_Messung_SpO2->isHidden());
                abtastung = k.SpO_Abtastrate->currentText();
                von = k.SpO_Von->text();
                bis = k.SpO_Bis->text();
                k.Taste_Starten->click();
            },
            true);
        EXPECT_EQ(lauf.Ergebnis, 1);
        EXPECT_EQ(gruppe_vorher, spo2_vorher);
        EXPECT_EQ(abtastung, "2");
        EXPECT_EQ(von, "22:00");
        EXPECT_EQ(bis, "05:59");
        ASSERT_TRUE(lauf.Wahl);
        EXPECT_EQ(lauf.Wahl->SpO2, (Rekorder::TSpO2_Konfiguration{22, 5, 2, 1}));
    }
}

} // namespace

namespace {

// The choice is written to the settings store when the window ends, whichever way it is left, so a program
// that never ends normally keeps it; the print choices and the settings page's values stay as stored.
TEST_F(Konfig_Im_Programm, TheChoiceIsStoredWhenTheWindowEnds) {
    KwTest::Eigene_Benutzerdaten benutzer;
    const KwTest::TempDir& daten = benutzer.daten;
    namespace ES = Einstellungen_Speicher;
    ES::Standardwerte_Schreiben(*ES::Oeffnen(), daten.Pfad());
    Einstellungen_Modell::Bearbeiten().DruckerName = QStringLiteral("nicht gespeichert");
    struct Fall {
        const char* name;
        bool akku;
        int druck;
        std::function<void(TForm_BD_Konfig&)> verlassen;
    } faelle[] = {
        {"cancel", false, 240, [](TForm_BD_Konfig& k) { k.Taste_Abbruch->click(); }},
        {"start", true, 220, [](TForm_BD_Konfig& k) { k.Taste_Starten->click(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zeigen([&](TForm_BD_Konfig& k) {
            (f.akku ? k.Akku : k.Batterie)->click();
            k.MI_Anzahl[0]->click();
            k.UpDown_MaxPumpdruck[0]->Position_Setzen(f.druck);
            f.verlassen(k);
        });
        auto s = ES::Oeffnen();
        EXPECT_EQ(s->value("Akku").toString(), f.akku ? "1" : "0");
        EXPECT_EQ(s->value("Batterie").toString(), f.akku ? "0" : "1");
        EXPECT_EQ(s->value("MI1").toString(), "1");
        EXPECT_EQ(s->value("MI2").toString(), "0");
        EXPECT_EQ(s->value("MI1_MaxPumpdruck").toString(), QString::number(f.druck));
        EXPECT_EQ(s->value("DruckerName").toString(), "");
    }
}

} // namespace

namespace {

// "Starten" goes on to erase and program the recorder: no button of the window is drawn as the default,
// and Enter, wherever the focus is, starts nothing; Esc is the Cancel.
TEST_F(Konfig_Im_Programm, EnterAnywhereStartsNothingAndNoButtonIsTheDefault) {
    ASSERT_NO_FATAL_FAILURE(KwTest::Hauptfenster_Aktivieren());
    for (const bool usb : {false, true}) {
        SCOPED_TRACE(usb ? "USB recorder" : "serial recorder");
        Einstellen({{6, 21, 15, 250}, {22, 5, 30, 250}});
        QStringList gedrueckt;
        int nach_esc = -1;
        const Rekorder::TKonfiguration_Lauf lauf = Zeigen(
            [&](TForm_BD_Konfig& k) {
                for (QPushButton* t : k.AktFormular->findChildren<QPushButton*>())
                    EXPECT_FALSE(t->isDefault()) << t->objectName().toStdString();
                // every control the focus can reach
                for (QWidget* w : k.AktFormular->findChildren<QWidget*>()) {
                    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
                        continue;
                    w->setFocus();
                    KwTest::Druecken(Qt::Key_Return);
                    if (k.ModalResult() != 0) {
                        ADD_FAILURE() << "Enter at " << w->objectName().toStdString() << " ended the window";
                        return;
                    }
                    gedrueckt << w->objectName();
                }
                KwTest::Druecken(Qt::Key_Escape);
                nach_esc = k.ModalResult();
            },
            usb);
        EXPECT_TRUE(gedrueckt.contains(QStringLiteral("Taste_Starten"))) << gedrueckt.join(' ').toStdString();
        EXPECT_EQ(nach_esc, O::Ergebnis::Abbruch);
        EXPECT_EQ(lauf.Ergebnis, O::Ergebnis::Abbruch);
        EXPECT_FALSE(lauf.Wahl) << "\"Starten\" never ran";
    }
    EXPECT_TRUE(dialog.Meldungen().empty());
}

} // namespace
