#pragma once
// Hand-built file bytes for the store's tests, spelled out field by field from the layouts, without
// the program's own writers.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstring>

namespace Golden {

// A short string field of N characters: length byte, the characters, zeros up to N.
inline QByteArray Kurz(int n, const QByteArray& text) {
    QByteArray b(1, char(text.size()));
    b += text;
    b += QByteArray(n - text.size(), '\0');
    return b;
}
// The same, blank-padded to the full width ("%-Ns").
inline QByteArray Voll(int n, const QByteArray& text) {
    return Kurz(n, text.leftJustified(n, ' '));
}
inline QByteArray U16(uint16_t v) {
    return QByteArray() + char(v & 0xFF) + char(v >> 8);
}
inline QByteArray U32(uint32_t v) {
    return U16(uint16_t(v)) + U16(uint16_t(v >> 16));
}
inline QByteArray F64(double d) {
    uint64_t b;
    std::memcpy(&b, &d, 8);
    return U32(uint32_t(b)) + U32(uint32_t(b >> 32));
}
inline QByteArray Fueller() {
    return Kurz(200, QByteArray(199, ' ') + 'x');
}

inline QByteArray DB_Kopf() {
    return Voll(30, "KARDILON") + Voll(20, "1.0") + Fueller();
}

inline QByteArray Patient(uint8_t geloescht, const QByteArray& datei, const QByteArray& name,
                          const QByteArray& vorname, const QByteArray& id, const QByteArray& geboren,
                          const QByteArray& geschlecht = "1", const QByteArray& groesse = "180,0",
                          const QByteArray& gewicht = "90,0") {
    return QByteArray(1, '\0') + char(geloescht) + Voll(30, datei) + Voll(28, name) + Voll(28, vorname) +
           Voll(10, id) + Voll(10, geboren) + Kurz(1, geschlecht) + Voll(10, groesse) + Voll(10, gewicht) +
           Fueller();
}

inline QByteArray Muster() {
    return Patient(0, "Patient_Muster1   ", "Mustermann", "Muster", "Muster1", "01.01.2004");
}

// Measuring configuration: one interval 6-22 every 15 min, one 22-6 every 30 min.
inline QByteArray Konfig() {
    return QByteArray("\x06\x16\x0F\x3C\x00\x03\x64\x00"
                      "\x16\x06\x1E\x3C\x00\x03\x64\x00",
                      16) +
           QByteArray(16, '\0');
}

// One 104-byte measurement.
inline QByteArray Messwert(double zeit, uint16_t sys, uint8_t dia, uint8_t md, uint8_t hf, uint8_t phase,
                           const QByteArray& bemerkung = QByteArray()) {
    return F64(zeit) + U16(sys) + char(dia) + char(md) + char(hf) + char(phase) + char(1) + char(0) +
           Kurz(80, bemerkung) + QByteArray(7, '\0');
}
// One 16-byte measurement of the old layout.
inline QByteArray Messwert_Alt(double zeit, uint16_t sys, uint8_t dia, uint8_t md, uint8_t hf,
                               uint8_t phase) {
    return F64(zeit) + U16(sys) + char(dia) + char(md) + char(hf) + char(phase) + char(1) + char(0);
}

// The findings editor's stream with two text lines.
inline QByteArray Befund(const QByteArray& zeile1 = "Normotonie",
                         const QByteArray& zeile2 = "Kontrolle in 1 Jahr") {
    return QByteArray("TPF0") + Kurz(9, "TRichEdit").left(10) + Kurz(6, "Befund").left(7) +
           Kurz(13, "Lines.Strings").left(14) + char(1) + char(6) + Kurz(zeile1.size(), zeile1) + char(6) +
           Kurz(zeile2.size(), zeile2) + char(0) + char(0) + char(0);
}

inline QByteArray Vex_Kopf(const QByteArray& version) {
    return Voll(30, "KARDILON-Aufnahme") + Voll(20, version) + Voll(200, "06220000010001 0000");
}

inline void Schreiben(const QString& pfad, const QByteArray& b) {
    QFile f(pfad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(b);
}
inline QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace Golden
