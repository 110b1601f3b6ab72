#include "tests/support/Aufnahme_Bauer.h"
#include "evaluation/core/Regeln.h"

#include <gtest/gtest.h>

using namespace Auswertung;
using KwTest::Z;

TEST(Regeln, ErfolgreicheMessungAbDiastole30) {
    struct Fall {
        int dia;
        bool erfolgreich;
    } faelle[] = {{0, false}, {3, false}, {29, false}, {30, true}, {80, true}, {255, true}};
    for (const Fall& f : faelle) {
        Messwert_Satz m;
        m.Diastole = static_cast<uint8_t>(f.dia);
        EXPECT_EQ(Messung_Erfolgreich(m), f.erfolgreich) << f.dia;
    }
}

TEST(Regeln, GueltigeProbe) {
    struct Fall {
        int spo2, puls, status, waehrend_bd, option;
        bool gueltig;
        const char* was;
    } faelle[] = {
        {46, 21, 0, 0, 0, true, "smallest values"},
        {45, 70, 0, 0, 0, false, "SpO2 45"},
        {96, 20, 0, 0, 0, false, "pulse 20"},
        {96, 0x8000 + 70, 0, 0, 0, true, "bit 15 is no part of the pulse"},
        {96, 0x4000 + 20, 0, 0, 0, false, "night mark is no part of the pulse"},
        {150, 70, 0, 0, 0, false, "marker SpO2 150"},
        {255, 70, 0, 0, 0, false, "marker SpO2 255"},
        {96, 0xFFFF, 0, 0, 0, false, "marker pulse 0xFFFF"},
        {96, 70, 0xFFFF, 0, 0, false, "marker status 0xFFFF"},
        {96, 70, 0x0004, 0, 0, true, "a status alone does not exclude"},
        {96, 70, 0, 1, 0, false, "during a measurement, option off"},
        {96, 70, 0, 1, 1, true, "during a measurement, option on"},
        {96, 70, 0, 2, 1, false, "unknown during-measurement value"},
    };
    for (const Fall& f : faelle) {
        Oxi_Messwert_Satz p;
        p.SpO2 = static_cast<uint8_t>(f.spo2);
        p.Puls = static_cast<uint16_t>(f.puls);
        p.Status = static_cast<uint16_t>(f.status);
        p.Waehrend_BD = static_cast<uint32_t>(f.waehrend_bd);
        EXPECT_EQ(Probe_Gueltig(p, static_cast<uint16_t>(f.option)), f.gueltig) << f.was;
    }
}

TEST(Regeln, PhaseNachRekordermarken) {
    struct Fall {
        int code;
        Phase phase;
    } faelle[] = {{0, Phase::Tag},   {10, Phase::Tag},   {1, Phase::Nacht},  {11, Phase::Nacht},
                  {2, Phase::Keine}, {12, Phase::Keine}, {255, Phase::Keine}};
    for (const Fall& f : faelle)
        EXPECT_EQ(Phase_Nach_Code(static_cast<uint8_t>(f.code)), f.phase) << f.code;

    Oxi_Messwert_Satz p;
    p.Puls = 0x8000 + 70;
    EXPECT_EQ(Phase_Nach_Marke(p), Phase::Tag);
    p.Puls = 0xC000 + 70;
    EXPECT_EQ(Phase_Nach_Marke(p), Phase::Nacht);
}

TEST(Regeln, TagphaseGrenzenAufDieMillisekunde) {
    const Tagphase f{6 * 60, 21 * 60 + 59}; // 06:00 .. 21:59
    struct Fall {
        double zeit;
        bool tag;
        const char* was;
    } faelle[] = {
        {Z(6, 0, 0), true, "06:00:00"},
        {Z(21, 59, 59), true, "21:59:59"},
        {Z(21, 59, 59, 0, 999), true, "21:59:59.999 is still the shown minute"},
        {Z(5, 59, 59), false, "05:59:59"},
        {Z(5, 59, 59, 0, 999), false, "05:59:59.999"},
        {Z(22, 0, 0), false, "22:00:00"},
        {Z(0, 0, 0, 1), false, "midnight"},
        {Z(12, 0, 0, 1), true, "noon of the next day"},
        // a time computed by adding seconds lands a hair off the exact value
        {Z(5, 0, 0) + 3600.0 / 86400.0, true, "05:00 plus one hour"},
        {Z(21, 0, 0) + 3599.0 / 86400.0, true, "21:00 plus 3599 s"},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(f.Enthaelt(fall.zeit), fall.tag) << fall.was;
}

TEST(Regeln, TagphaseAusKonfigurationszeile) {
    struct Fall {
        const char* zeile;
        int beginn, ende;
        const char* was;
    } faelle[] = {
        {"0622            ", 360, 22 * 60 + 59, "hours only: to the end of hour 22"},
        {"0622            3015", 390, 22 * 60 + 15, "with minutes"},
        {"0721151530000000    ", 420, 21 * 60 + 59, "blank minutes"},
        {"0622            30  ", 360, 22 * 60 + 59, "only one minute field"},
        {"xx22", 360, 21 * 60 + 59, "no number"},
        {"06", 360, 21 * 60 + 59, "too short"},
        {"", 360, 21 * 60 + 59, "empty"},
        {"0622            3x15", 360, 21 * 60 + 59, "minutes no number"},
        {"0006", 0, 6 * 60 + 59, "day start 00:00"},
        {"0023", 0, 23 * 60 + 59, "the whole day: 00:00 to 23:59"},
        {"2206", 360, 21 * 60 + 59, "day end before day start"},
        {"0623            0059", 360, 23 * 60 + 59, "day end 23:59, night start 00:00 of the next day"},
        {"0606            0000", 360, 21 * 60 + 59, "day end equal to day start"},
        {"0624            0000", 360, 21 * 60 + 59, "day end beyond 23:59"},
        {" 720", 420, 20 * 60 + 59, "leading blank"},
    };
    for (const Fall& f : faelle) {
        Tagphase p = Tagphase_Voreinstellen(QString::fromLatin1(f.zeile));
        EXPECT_EQ(p.Beginn, f.beginn) << f.was;
        EXPECT_EQ(p.Ende, f.ende) << f.was;
    }
    EXPECT_EQ(Tagphase_Voreinstellen(QStringLiteral("0622            3015")).Nacht_Beginn(), 22 * 60 + 16);
    EXPECT_EQ(Minuten_Text(22 * 60 + 16), QStringLiteral("22:16"));
}

// A day phase written into the configuration line is read back to the minute by the next preset; the
// recorder's device fields (characters 5-16) stay, everything after the minutes is blank.
TEST(Regeln, TagphaseInKonfigurationszeile) {
    struct Fall {
        const char* zeile;
        Tagphase phase;
        const char* erwartet; // the first 20 characters
        const char* was;
    } faelle[] = {
        {"0621ABCDEFGHIJKL    rest", {390, 1334}, "0622ABCDEFGHIJKL3014", "06:30-22:14 over a recorder's line"},
        {"", {390, 1334}, "0622            3014", "blank line"},
        {"06", {0, 1439}, "0023            0059", "short line, the whole day"},
        {"0621ABCDEFGHIJKL9999", {360, 21 * 60 + 59}, "0621ABCDEFGHIJKL0059", "old minutes replaced"},
    };
    for (const Fall& f : faelle) {
        const QString z = Tagphase_In_Konfig_Zeile(QString::fromLatin1(f.zeile), f.phase);
        EXPECT_EQ(z.size(), 200) << f.was;
        EXPECT_EQ(z.left(20), QString::fromLatin1(f.erwartet)) << f.was;
        EXPECT_EQ(z.mid(20).trimmed(), QString()) << f.was;
        EXPECT_EQ(Tagphase_Voreinstellen(z), f.phase) << f.was;
    }
}
