#include "recorder/sim/Rekorder_Modell.h"

#include "platform/core/Uhr.h"

namespace Simulator {

namespace {
// The patient block of an erased recorder: ten 0xFF as the ID, blanks elsewhere.
void Stammdaten_Loeschen(std::array<QByteArray, 7>& s) {
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = QByteArray(TRekorder_Modell::kFeld_Breite[i], ' ');
    s[0] = QByteArray(10, '\xff');
}
} // namespace

TRekorder_Modell::TRekorder_Modell() {
    Stammdaten_Loeschen(Stammdaten);
    Konfiguration.Eintrag[0] = {6, 22, 15, 0, 0, 0, 75, 0};
    Konfiguration.Eintrag[1] = {22, 6, 30, 0, 0, 0, 75, 0};
}

QDateTime TRekorder_Modell::Uhrzeit() const {
    QDateTime t = gestellt_.isValid() ? gestellt_.addMSecs(Uhr::Jetzt_ms() - gestellt_ms_)
                                      : QDateTime::currentDateTime();
    return t.addSecs(Uhr_Abweichung_s);
}

void TRekorder_Modell::Uhr_Stellen(int minute, int stunde, int tag, int monat, int jahr2) {
    gestellt_ = QDateTime(QDate(2000 + jahr2, monat, tag), QTime(stunde, minute));
    gestellt_ms_ = Uhr::Jetzt_ms();
}

bool TRekorder_Modell::Hat_Daten() const {
    for (const TMessreihe& r : Messreihen)
        if (!r.Messwerte.empty())
            return true;
    return false;
}

bool TRekorder_Modell::Speicher_Loeschen() {
    if (Loeschen_Schlaegt_Fehl)
        return false;
    Messreihen.clear();
    Stammdaten_Loeschen(Stammdaten);
    Ausgelesen = false;
    return true;
}

void TRekorder_Modell::Stammdaten_Feld_Setzen(int feld, const QByteArray& wert) {
    int breite = kFeld_Breite[size_t(feld)];
    QByteArray b = wert.left(breite);
    b.append(breite - b.size(), ' ');
    Stammdaten[size_t(feld)] = b;
}

QByteArray TRekorder_Modell::Stammdaten_Block() const {
    QByteArray b;
    for (const QByteArray& f : Stammdaten)
        b += f;
    return b;
}

namespace {
void Ziffern(QByteArray& b, int wert) {
    b.append(char(wert % 10));
    b.append(char(wert / 10 % 10));
}
} // namespace

QByteArray TRekorder_Modell::Download_Inhalt() {
    QByteArray b;
    std::vector<const TMessreihe*> reihen;
    for (const TMessreihe& r : Messreihen)
        if (!r.Messwerte.empty())
            reihen.push_back(&r);
    const QByteArray marke(7, '\xff');
    Ausgelesen = true; // once sent, whatever it held
    if (reihen.empty()) {
        b.append(2, '\0');
        b += marke;
        return b;
    }
    b.append(char(Serienanzahl_Falsch.value_or(uint8_t(reihen.size()))));
    b.append(char(1));
    for (const TMessreihe* r : reihen) {
        Ziffern(b, r->Beginn.time().second());
        Ziffern(b, r->Beginn.time().minute());
        Ziffern(b, r->Beginn.time().hour());
        Ziffern(b, r->Beginn.date().day());
        b.append(char(0));
        Ziffern(b, r->Beginn.date().month());
        Ziffern(b, r->Beginn.date().year() % 100);
        b.append(3, '\0');
        for (const TMesswert& m : r->Messwerte) {
            b.append(char(m.Ticks & 0xFF));
            b.append(char(m.Ticks >> 8));
            b.append(char(m.Systole_Code));
            b.append(char(m.Diastole));
            b.append(char(m.MD));
            b.append(char(m.HF));
            b.append(char(m.Phase_Code));
        }
        b += marke;
    }
    return b;
}

QByteArray TRekorder_Modell::Uhrzeit_Ziffern() const {
    QDateTime t = Uhrzeit();
    QByteArray b;
    Ziffern(b, t.time().second());
    Ziffern(b, t.time().minute());
    Ziffern(b, t.time().hour());
    Ziffern(b, t.date().day());
    b.append(char(1));
    Ziffern(b, t.date().month());
    Ziffern(b, t.date().year() % 100);
    return b;
}

void TRekorder_Modell::Messreihe_Erzeugen(const QDateTime& beginn, int anzahl, int abstand_min) {
    TMessreihe r;
    r.Beginn =
        QDateTime(beginn.date(), QTime(beginn.time().hour(), beginn.time().minute(), beginn.time().second()));
    for (int i = 0; i < anzahl; ++i) {
        TMesswert m;
        m.Ticks = uint16_t(3 * abstand_min * i);
        QTime zeit = r.Beginn.addSecs(60LL * abstand_min * i).time();
        bool nacht = zeit.hour() >= 22 || zeit.hour() < 6;
        m.Systole_Code = uint8_t((nacht ? 112 : 128) + (i * 7) % 23);
        m.Diastole = uint8_t((nacht ? 68 : 82) + (i * 5) % 13);
        if (i % 17 == 16)
            m.Diastole = 3; // now and then a failed measurement with its error number
        m.MD = uint8_t((m.Systole_Code + 2 * m.Diastole) / 3);
        m.HF = uint8_t(58 + (i * 3) % 25);
        m.Phase_Code = nacht ? 1 : 0;
        r.Messwerte.push_back(m);
    }
    Messreihen.push_back(std::move(r));
}

} // namespace Simulator
