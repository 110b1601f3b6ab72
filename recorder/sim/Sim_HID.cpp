#include "recorder/sim/Sim_HID.h"

#include <algorithm>
#include <chrono>

namespace Simulator {
namespace {

using Hid::TBericht;

TBericht Antwort(uint8_t code) {
    TBericht b{};
    b[0] = code;
    return b;
}

void Setzen(TBericht& b, size_t pos, const QByteArray& bytes, size_t max) {
    for (qsizetype i = 0; i < bytes.size() && size_t(i) < max && pos + size_t(i) < b.size(); ++i)
        b[pos + size_t(i)] = uint8_t(bytes[i]);
}

void Lauf(TBericht& b, size_t pos, uint8_t wert) {
    std::fill(b.begin() + qsizetype(pos), b.begin() + qsizetype(pos + 7), wert);
}

// The 13 digit values of a date and time as the recorder sends them (units before tens): seconds,
// minutes, hours, day, an unused digit, month, year.
void Ziffern(TBericht& b, size_t pos, const QDateTime& t) {
    const int werte[] = {t.time().second(), t.time().minute(), t.time().hour(), t.date().day()};
    for (int w : werte) {
        b[pos++] = uint8_t(w % 10);
        b[pos++] = uint8_t(w / 10);
    }
    b[pos++] = 1;
    b[pos++] = uint8_t(t.date().month() % 10);
    b[pos++] = uint8_t(t.date().month() / 10);
    b[pos++] = uint8_t(t.date().year() % 100 % 10);
    b[pos++] = uint8_t(t.date().year() % 100 / 10);
}

} // namespace

TSim_HID_Rekorder::TSim_HID_Rekorder(TRekorder_Modell& modell, Hid::TSim_Bus& bus, const QString& pfad)
    : TSim_Geraet({pfad, kVendor_ID, kProdukt_ID}), modell_(modell), bus_(bus) {
    sender_ = std::thread(&TSim_HID_Rekorder::Senden_Schleife, this);
}

TSim_HID_Rekorder::~TSim_HID_Rekorder() {
    {
        std::lock_guard<std::mutex> l(sperre_);
        ende_ = true;
    }
    arbeit_.notify_all();
    Abgezogen(); // a send waiting for room gives up
    // the sender itself let go of the last owner when it pulled the recorder out: it ends on its own
    if (sender_.get_id() == std::this_thread::get_id())
        sender_.detach();
    else
        sender_.join();
}

void TSim_HID_Rekorder::SpO2_Reihe_Erzeugen(const QDateTime& beginn, int anzahl) {
    TSpO2_Reihe r{beginn, {}};
    for (int i = 0; i < anzahl; ++i)
        r.Proben.push_back({uint8_t(90 + i % 9), i % 50 == 0, uint16_t(60 + i % 23), 0});
    SpO2_Reihen.push_back(std::move(r));
}

std::vector<uint8_t> TSim_HID_Rekorder::Befehle() const {
    std::lock_guard<std::mutex> l(sperre_);
    return befehle_;
}

void TSim_HID_Rekorder::Fertig_Warten() {
    std::unique_lock<std::mutex> l(sperre_);
    leer_.wait(l, [&] { return auftraege_.empty() && !beschaeftigt_; });
}

std::vector<TBericht> TSim_HID_Rekorder::Blutdruck_Berichte() {
    const QByteArray inhalt = modell_.Download_Inhalt();
    std::vector<TBericht> liste;
    auto ff_lauf = [](const QByteArray& b, qsizetype p) {
        return p + 7 <= b.size() && b.mid(p, 7) == QByteArray(7, '\xff');
    };
    const uint8_t n = inhalt.size() > 1 ? uint8_t(inhalt[0]) : 0;
    if (n == 0) {
        TBericht ende = Antwort(0x06);
        Lauf(ende, 1, 0xFF);
        liste.push_back(ende);
        return liste;
    }
    TBericht kopf = Antwort(0x06);
    kopf[1] = n;
    kopf[3] = uint8_t(inhalt[1]);
    Lauf(kopf, 4, 0xFF);
    liste.push_back(kopf);
    qsizetype p = 2;
    // every series held, whatever the count announces (a wrong count is a fault of the model)
    for (int r = 1; p + 16 <= inhalt.size() && !ff_lauf(inhalt, p); ++r) {
        TBericht serie = Antwort(0x06);
        serie[1] = uint8_t(r);
        Setzen(serie, 2, inhalt.mid(p, 13), 13);
        Lauf(serie, 15, 0xFF);
        liste.push_back(serie);
        p += 16;
        while (p + 7 <= inhalt.size() && !ff_lauf(inhalt, p)) {
            TBericht m = Antwort(0x06);
            Setzen(m, 1, inhalt.mid(p, 7), 7);
            Lauf(m, 8, 0xFF);
            liste.push_back(m);
            p += 7;
        }
        TBericht marke = Antwort(0x06);
        Lauf(marke, 1, 0xFF);
        liste.push_back(marke);
        p += 7;
    }
    TBericht ende = Antwort(0x06);
    Lauf(ende, 1, 0xFE);
    liste.push_back(ende);
    return liste;
}

std::vector<TBericht> TSim_HID_Rekorder::SpO2_Berichte() const {
    std::vector<TBericht> liste;
    TBericht anzahl = Antwort(0x05);
    anzahl[3] = uint8_t(SpO2_Reihen.size());
    anzahl[4] = uint8_t(SpO2_Reihen.size() >> 8);
    Lauf(anzahl, 10, 0xFF);
    liste.push_back(anzahl);
    for (size_t r = 0; r < SpO2_Reihen.size(); ++r) {
        const TSpO2_Reihe& reihe = SpO2_Reihen[r];
        TBericht kopf = Antwort(0x05);
        kopf[1] = uint8_t(r + 1);
        Ziffern(kopf, 2, reihe.Beginn);
        Lauf(kopf, 15, 0xFF);
        liste.push_back(kopf);
        for (size_t i = 0; i < reihe.Proben.size(); i += 12) {
            TBericht b = Antwort(0x05);
            size_t k = 1;
            for (size_t j = i; j < std::min(i + 12, reihe.Proben.size()); ++j, k += 5) {
                const TSpO2_Probe& p = reihe.Proben[j];
                b[k] = uint8_t((p.SpO2 & 0x7F) | (p.Waehrend_BD ? 0x80 : 0));
                b[k + 1] = uint8_t(p.Puls);
                b[k + 2] = uint8_t(p.Puls >> 8);
                b[k + 3] = uint8_t(p.Status);
                b[k + 4] = uint8_t(p.Status >> 8);
            }
            b[k] = b[k + 1] = b[k + 2] = 0xFE;
            liste.push_back(b);
        }
    }
    TBericht ende = Antwort(0x05);
    Lauf(ende, 1, 0xFF);
    liste.push_back(ende);
    return liste;
}

bool TSim_HID_Rekorder::Ausgabe(const TBericht& b) {
    const uint8_t code = b[0];
    {
        std::lock_guard<std::mutex> l(sperre_);
        befehle_.push_back(code);
    }
    if (std::find(Stoerung.Stumm.begin(), Stoerung.Stumm.end(), code) != Stoerung.Stumm.end())
        return true;
    std::vector<TBericht> antwort;
    bool download = false;
    switch (code) {
    case 0x01:
        for (size_t k = 0; k < 4; ++k) {
            const uint8_t* e = b.data() + 1 + 8 * k;
            modell_.Konfiguration.Eintrag[k] = {e[0], e[1], e[2], e[5], e[3], e[4], e[6], e[7]};
        }
        antwort.push_back(Antwort(code));
        break;
    case 0x03:
        modell_.SpO_Von = b[1];
        modell_.SpO_Bis = b[2];
        modell_.Abtastrate = uint16_t(b[3] << 8 | b[4]);
        modell_.Mit_BD = b[5];
        antwort.push_back(Antwort(code));
        break;
    case 0x05:
        antwort = SpO2_Berichte();
        download = true;
        break;
    case 0x06:
        antwort = Blutdruck_Berichte();
        download = true;
        break;
    case 0x07:
        if (modell_.Speicher_Loeschen()) {
            SpO2_Reihen.clear();
            antwort.push_back(Antwort(code));
        }
        break;
    case 0x08:
        modell_.Uhr_Stellen(b[3] + 10 * b[4], b[5] + 10 * b[6], b[7] + 10 * b[8], b[10] + 10 * b[11],
                            b[13] + 10 * b[14]);
        antwort.push_back(Antwort(code));
        break;
    case 0x0A: {
        TBericht a = Antwort(code);
        Setzen(a, 7, modell_.Firmware, 2);
        for (size_t k = 0; k < 4; ++k) {
            const Definition::BD_Konfig_Eintrag& e = modell_.Konfiguration.Eintrag[k];
            const uint8_t werte[] = {e.Von,      e.Bis,           e.Messabstand,  e.Optionen,
                                     e.Festwert, e.Rekorder_Byte, e.MaxPumpdruck, e.Endbyte};
            std::copy(std::begin(werte), std::end(werte), a.begin() + qsizetype(10 + 8 * k));
        }
        a[56] = modell_.Datenstatus_Falsch.value_or(modell_.Hat_Daten() || !SpO2_Reihen.empty()) ? 1 : 0;
        a[58] = modell_.Auslesestatus_Falsch.value_or(modell_.Ausgelesen ? 1 : 0);
        a[60] = modell_.SpO_Von;
        a[61] = modell_.SpO_Bis;
        a[62] = uint8_t(modell_.Abtastrate);
        a[63] = uint8_t(modell_.Abtastrate >> 8);
        a[64] = modell_.Mit_BD;
        antwort.push_back(a);
        break;
    }
    case 0x0B: {
        TBericht a = Antwort(code);
        a[1] = 0x02;
        a[2] = 0x01;
        Setzen(a, 11, Text_A, 17);
        Setzen(a, 29, Text_B, 10);
        antwort.push_back(a);
        break;
    }
    case 0x13:
    case 0x14:
    case 0x15:
    case 0x16:
    case 0x17:
    case 0x18:
    case 0x19: {
        const int feld = code - 0x13;
        modell_.Stammdaten_Feld_Setzen(feld, QByteArray(reinterpret_cast<const char*>(b.data() + 1),
                                                        TRekorder_Modell::kFeld_Breite[size_t(feld)]));
        antwort.push_back(Antwort(code));
        break;
    }
    case 0x20:
        for (const QByteArray& feld : modell_.Stammdaten) {
            TBericht a = Antwort(code);
            Setzen(a, 1, feld, 64);
            antwort.push_back(a);
        }
        break;
    case 0x28: {
        TBericht a = Antwort(code);
        Setzen(a, 1, modell_.Geraetetyp, 10);
        Setzen(a, 12, modell_.Geraetenummer, 10);
        antwort.push_back(a);
        break;
    }
    default:
        break;
    }
    Einreihen(std::move(antwort), download, code);
    return true;
}

void TSim_HID_Rekorder::Einreihen(std::vector<TBericht> berichte, bool download, uint8_t code) {
    if (Stoerung.Keine_Antwort)
        return;
    if (Stoerung.Fremder_Code)
        for (TBericht& b : berichte)
            b[0] = Stoerung.Fremder_Code;
    TAuftrag a;
    if (download && Stoerung.Abbrechen_Nach >= 0 && size_t(Stoerung.Abbrechen_Nach) < berichte.size())
        berichte.resize(size_t(Stoerung.Abbrechen_Nach));
    a.berichte = std::move(berichte);
    a.schnell = Stoerung.Schnell;
    const bool abziehen = download && (Stoerung.Abziehen_Bei == 0 || Stoerung.Abziehen_Bei == code);
    a.abziehen_nach = abziehen ? Stoerung.Abziehen_Nach : -1;
    {
        std::lock_guard<std::mutex> l(sperre_);
        auftraege_.push_back(std::move(a));
    }
    arbeit_.notify_one();
}

void TSim_HID_Rekorder::Senden_Schleife() {
    for (;;) {
        TAuftrag a;
        {
            std::unique_lock<std::mutex> l(sperre_);
            beschaeftigt_ = false;
            leer_.notify_all();
            arbeit_.wait(l, [&] { return ende_ || !auftraege_.empty(); });
            if (ende_)
                return;
            a = std::move(auftraege_.front());
            auftraege_.pop_front();
            beschaeftigt_ = true;
        }
        for (size_t i = 0; i < a.berichte.size(); ++i) {
            if (a.abziehen_nach >= 0 && i == size_t(a.abziehen_nach)) {
                const std::weak_ptr<Hid::TSim_Geraet> ich = weak_from_this();
                if (auto selbst = ich.lock())
                    bus_.Abziehen(selbst);
                // every other owner let go meanwhile: the recorder ended with the last one, on this thread
                if (ich.expired())
                    return;
                break;
            }
            if (a.schnell) {
                Senden(a.berichte[i]);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else if (!Senden(a.berichte[i], true)) {
                break; // closed or pulled out
            }
        }
    }
}

} // namespace Simulator
