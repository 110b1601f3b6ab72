#include "basis/core/Records.h"

namespace Definition {

void Patient_Satz::Fueller_Setzen() {
    Fueller.Setzen(QString(199, QChar(' ')) + QChar('x'));
}

void Patient_Satz::Lesen(Bytes::Leser& l) {
    Unbenutzt = l.u8();
    Geloescht = l.u8();
    Dateiname.Lesen(l);
    Name.Lesen(l);
    Vorname.Lesen(l);
    ID.Lesen(l);
    Geburtsdatum.Lesen(l);
    Geschlecht.Lesen(l);
    Groesse.Lesen(l);
    Gewicht.Lesen(l);
    Fueller.Lesen(l);
}

void Patient_Satz::Schreiben(Bytes::Schreiber& s) const {
    s.u8(Unbenutzt);
    s.u8(Geloescht);
    Dateiname.Schreiben(s);
    Name.Schreiben(s);
    Vorname.Schreiben(s);
    ID.Schreiben(s);
    Geburtsdatum.Schreiben(s);
    Geschlecht.Schreiben(s);
    Groesse.Schreiben(s);
    Gewicht.Schreiben(s);
    Fueller.Schreiben(s);
}

QByteArray Patient_Satz::Bytes() const {
    QByteArray b;
    b.reserve(kGroesse);
    Bytes::Schreiber s(b);
    Schreiben(s);
    return b;
}

Patient_Satz Patient_Satz::Aus_Bytes(const QByteArray& b) {
    Bytes::Leser l(b);
    Patient_Satz p;
    p.Lesen(l);
    return p;
}

void Messwert_Satz::Lesen(Bytes::Leser& l) {
    Zeit = l.f64();
    Systole = l.u16();
    Diastole = l.u8();
    MD = l.u8();
    HF = l.u8();
    Phase_Code = l.u8();
    Messintervall = l.u8();
    Unbenutzt15 = l.u8();
    Bemerkung.Lesen(l);
    l.roh(Unbenutzt97);
}

void Messwert_Satz::Schreiben(Bytes::Schreiber& s) const {
    s.f64(Zeit);
    s.u16(Systole);
    s.u8(Diastole);
    s.u8(MD);
    s.u8(HF);
    s.u8(Phase_Code);
    s.u8(Messintervall);
    s.u8(Unbenutzt15);
    Bemerkung.Schreiben(s);
    s.roh(Unbenutzt97);
}

void Messwert_Satz_Alt::Lesen(Bytes::Leser& l) {
    Zeit = l.f64();
    Systole = l.u16();
    l.roh(Rest);
}

void Messwert_Satz_Alt::Schreiben(Bytes::Schreiber& s) const {
    s.f64(Zeit);
    s.u16(Systole);
    s.roh(Rest);
}

Messwert_Satz Messwert_Satz_Alt::Umwandeln() const {
    Messwert_Satz m;
    m.Zeit = Zeit;
    m.Systole = Systole;
    m.Diastole = Rest[0];
    m.MD = Rest[1];
    m.HF = Rest[2];
    m.Phase_Code = Rest[3];
    m.Messintervall = Rest[4];
    m.Unbenutzt15 = Rest[5];
    return m; // empty comment
}

void Oxi_Messwert_Satz::Lesen(Bytes::Leser& l) {
    Zeit = l.f64();
    SpO2 = l.u8();
    Unbenutzt9 = l.u8();
    Puls = l.u16();
    Status = l.u16();
    Messintervall = l.u16();
    Waehrend_BD = l.u32();
    Reserve1 = l.i32();
    Reserve2 = l.i32();
    Unbenutzt28 = l.u32();
}

void Oxi_Messwert_Satz::Schreiben(Bytes::Schreiber& s) const {
    s.f64(Zeit);
    s.u8(SpO2);
    s.u8(Unbenutzt9);
    s.u16(Puls);
    s.u16(Status);
    s.u16(Messintervall);
    s.u32(Waehrend_BD);
    s.i32(Reserve1);
    s.i32(Reserve2);
    s.u32(Unbenutzt28);
}

void Oxi_Messwert_Satz_Alt::Lesen(Bytes::Leser& l) {
    Zeit = l.f64();
    SpO2 = l.u8();
    Unbenutzt9 = l.u8();
    Puls = l.u16();
    Status = l.u16();
    Messintervall = l.u16();
}

void Oxi_Messwert_Satz_Alt::Schreiben(Bytes::Schreiber& s) const {
    s.f64(Zeit);
    s.u8(SpO2);
    s.u8(Unbenutzt9);
    s.u16(Puls);
    s.u16(Status);
    s.u16(Messintervall);
}

Oxi_Messwert_Satz Oxi_Messwert_Satz_Alt::Umwandeln() const {
    Oxi_Messwert_Satz m;
    m.Zeit = Zeit;
    m.SpO2 = SpO2;
    m.Puls = Puls;
    m.Status = Status;
    m.Messintervall = Messintervall;
    m.Waehrend_BD = 0;
    m.Reserve1 = -1;
    m.Reserve2 = -1;
    return m;
}

void BD_Konfiguration::Lesen(Bytes::Leser& l) {
    for (auto& e : Eintrag) {
        e.Von = l.u8();
        e.Bis = l.u8();
        e.Messabstand = l.u8();
        e.Rekorder_Byte = l.u8();
        e.Optionen = l.u8();
        e.Festwert = l.u8();
        e.MaxPumpdruck = l.u8();
        e.Endbyte = l.u8();
    }
}

void BD_Konfiguration::Schreiben(Bytes::Schreiber& s) const {
    for (const auto& e : Eintrag) {
        s.u8(e.Von);
        s.u8(e.Bis);
        s.u8(e.Messabstand);
        s.u8(e.Rekorder_Byte);
        s.u8(e.Optionen);
        s.u8(e.Festwert);
        s.u8(e.MaxPumpdruck);
        s.u8(e.Endbyte);
    }
}

} // namespace Definition
