#include "basis/core/Records.h"

namespace Definition {

void Patient_Satz::Fueller_Setzen() {
    Fueller.Setzen(QString(199, QChar(' ')) + QChar('x'));
}

void Patient_Satz::Lesen(Bytes::Leser& l) {
    Felder(*this, Bytes::Lesen_Mit{l});
}

void Patient_Satz::Schreiben(Bytes::Schreiber& s) const {
    Felder(*this, Bytes::Schreiben_Mit{s});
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
    Felder(*this, Bytes::Lesen_Mit{l});
}

void Messwert_Satz::Schreiben(Bytes::Schreiber& s) const {
    Felder(*this, Bytes::Schreiben_Mit{s});
}

void Messwert_Satz_Alt::Lesen(Bytes::Leser& l) {
    Felder(*this, Bytes::Lesen_Mit{l});
}

void Messwert_Satz_Alt::Schreiben(Bytes::Schreiber& s) const {
    Felder(*this, Bytes::Schreiben_Mit{s});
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
    Felder(*this, Bytes::Lesen_Mit{l});
}

void Oxi_Messwert_Satz::Schreiben(Bytes::Schreiber& s) const {
    Felder(*this, Bytes::Schreiben_Mit{s});
}

void Oxi_Messwert_Satz_Alt::Lesen(Bytes::Leser& l) {
    Felder(*this, Bytes::Lesen_Mit{l});
}

void Oxi_Messwert_Satz_Alt::Schreiben(Bytes::Schreiber& s) const {
    Felder(*this, Bytes::Schreiben_Mit{s});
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
    Felder(*this, Bytes::Lesen_Mit{l});
}

void BD_Konfiguration::Schreiben(Bytes::Schreiber& s) const {
    Felder(*this, Bytes::Schreiben_Mit{s});
}

} // namespace Definition
