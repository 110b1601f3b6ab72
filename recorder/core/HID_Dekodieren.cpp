#include "recorder/core/HID_Dekodieren.h"

#include "platform/core/Felder.h"

#include <algorithm>
#include <utility>

namespace HID {
namespace {

// Bytes from `von` up to the first 0 byte (or the end of the report), at most `max`.
QByteArray Text_Bis_Null(const TBericht& b, size_t von, int max) {
    QByteArray t;
    for (size_t i = von; i < b.size() && t.size() < max && b[i] != 0; ++i)
        t.append(char(b[i]));
    return t;
}

QByteArray Bytes(const TBericht& b, size_t von, size_t anzahl) {
    return QByteArray(reinterpret_cast<const char*>(b.data() + von), qsizetype(anzahl));
}

// A configuration entry's eight bytes in the USB recorder's order, both ways: Optionen and Festwert
// come before Rekorder_Byte here, unlike in the files and on the serial link.
template <class E, class F> auto Eintrag_Felder_USB(E& e, F&& f) {
    return f(e.Von, e.Bis, e.Messabstand, e.Optionen, e.Festwert, e.Rekorder_Byte, e.MaxPumpdruck, e.Endbyte);
}
static_assert(decltype(Eintrag_Felder_USB(std::declval<Definition::BD_Konfig_Eintrag&>(),
                                          Bytes::Zaehlen{}))::value ==
              Definition::BD_Konfig_Eintrag::kGroesse);

} // namespace

TBericht Befehl(uint8_t code) {
    TBericht b{};
    b[0] = code;
    return b;
}

TBericht Konfiguration_Bericht(const Definition::BD_Konfiguration& k) {
    TBericht b = Befehl(Code::Konfiguration_Schreiben);
    QByteArray daten;
    Bytes::Schreiber s(daten);
    for (const Definition::BD_Konfig_Eintrag& e : k.Eintrag)
        Eintrag_Felder_USB(e, Bytes::Schreiben_Mit{s});
    std::copy(daten.begin(), daten.end(), b.begin() + 1);
    return b;
}

TBericht SpO2_Einstellungen_Bericht(const Rekorder::TSpO2_Konfiguration& s) {
    TBericht b = Befehl(Code::SpO2_Einstellungen_Schreiben);
    b[1] = s.SpO_Von;
    b[2] = s.SpO_Bis;
    b[3] = uint8_t(s.Abtastrate >> 8);
    b[4] = uint8_t(s.Abtastrate);
    b[5] = s.Mit_BD;
    return b;
}

TBericht Uhrzeit_Bericht(const QDateTime& jetzt) {
    TBericht b = Befehl(Code::Uhrzeit_Setzen);
    const QDate d = jetzt.date();
    const QTime t = jetzt.time();
    const int werte[] = {t.second(), t.minute(), t.hour(), d.day()};
    size_t i = 1;
    for (int w : werte) {
        b[i++] = uint8_t(w % 10);
        b[i++] = uint8_t(w / 10 % 10);
    }
    b[i++] = 1;
    b[i++] = uint8_t(d.month() % 10);
    b[i++] = uint8_t(d.month() / 10);
    b[i++] = 1;
    const int jahr = d.year() % 100;
    b[i++] = uint8_t(jahr % 10);
    b[i++] = uint8_t(jahr / 10);
    return b;
}

TBericht Stammdaten_Feld_Bericht(uint8_t code, const Definition::Patient_Satz& p) {
    TBericht b = Befehl(code);
    auto feld = [&](const auto& s) {
        const auto& roh = s.Roh();
        const size_t breite = roh.size() - 1;
        const size_t n = std::min<size_t>(roh[0], breite);
        std::fill(b.begin() + 1, b.begin() + 1 + qsizetype(breite), uint8_t(' '));
        std::copy(roh.begin() + 1, roh.begin() + 1 + qsizetype(n), b.begin() + 1);
    };
    Rekorder::Patientenfeld(p, int(code) - 0x13, feld); // 0x13 ID .. 0x19 Gewicht
    return b;
}

TKonfiguration_Antwort Konfiguration_Auswerten(const TBericht& b) {
    TKonfiguration_Antwort a;
    a.Firmware_Version = Bytes(b, 7, 2);
    a.Datenstatus = b[56] != 0 ? QByteArray("\1\1", 2) : QByteArray("\0\0", 2);
    // 0 says "not yet read out"; every other byte says "read out"
    a.Auslesestatus = b[58] != 0 ? 255 : 0;
    a.SpO2.SpO_Von = b[60];
    a.SpO2.SpO_Bis = b[61];
    a.SpO2.Abtastrate = uint16_t(b[62] | (b[63] << 8));
    a.SpO2.Mit_BD = b[64];
    Bytes::Leser l(reinterpret_cast<const char*>(b.data()) + 10, Definition::BD_Konfiguration::kGroesse);
    for (Definition::BD_Konfig_Eintrag& z : a.Konfiguration.Eintrag)
        Eintrag_Felder_USB(z, Bytes::Lesen_Mit{l});
    return a;
}

Rekorder::TGeraeteinfo Geraeteinfo_Auswerten(const TBericht& b) {
    Rekorder::TGeraeteinfo g = Rekorder::TGeraeteinfo::Vorbelegung();
    g.Info_Byte_1 = b[1];
    g.Info_Byte_2 = b[2];
    // the recorder's texts are in the same code page as our files
    g.Text_A.Setzen(Cp1252::Nach_Unicode(Text_Bis_Null(b, 11, 17)));
    g.Text_B.Setzen(Cp1252::Nach_Unicode(Text_Bis_Null(b, 29, 10)));
    return g;
}

QByteArray Stammdaten_Teil_Auswerten(const TBericht& b, int teil) {
    if (teil < 1 || teil > kStammdaten_Teile)
        return {};
    return Text_Bis_Null(b, 1, Antworten::kFeld_Breite[teil - 1]);
}

TGeraetetyp_Antwort Geraetetyp_Auswerten(const TBericht& b) {
    return {Bytes(b, 1, 10), Bytes(b, 12, 10)};
}

} // namespace HID
