#include "recorder/core/Seriell.h"

#include "platform/core/Uhr.h"
#include "recorder/core/Antworten.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "basis/core/Text.h"

using Text::T;

namespace Rekorder {

namespace P = Protokoll;

namespace {
const QByteArray kNicht_Geloescht("\x01\x01", 2);
constexpr uint8_t kNicht_Ausgelesen = 255;
constexpr int kPuffer_Grenze = 8192;
const QByteArray kStart("\x02", 1);
const QByteArray kStopp("\x03\x0d", 2);
const QByteArray kStopp_Download = QByteArray(7, '\xff') + kStopp;

// Where a reply of `laenge` bytes begins in the bytes received (1-based): the first STX that a whole
// frame of that length follows, ending with ETX CR. 0 while none can be told yet (the first STX whose
// frame is not whole yet waits for more bytes).
int Rahmen_Beginn(const QByteArray& puffer, int laenge) {
    for (qsizetype i = puffer.indexOf(Antworten::STX); i >= 0; i = puffer.indexOf(Antworten::STX, i + 1)) {
        if (puffer.size() - i < laenge)
            return 0;
        if (puffer[i + laenge - 2] == Antworten::ETX && puffer[i + laenge - 1] == Antworten::CR)
            return int(i + 1);
    }
    return 0;
}
} // namespace

// A failure of the serial port reaches the user as EPortError with the port's own text; a port whose
// device went away (a USB serial adapter pulled) is named as no longer there, as a recorder pulled out is
// told, not by the call that failed.
template <typename F> auto TRekorder_Seriell::Portfehler_Zeigen(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const CPort::EComPort& e) {
        if (e.Getrennt())
            Getrennt_Melden();
        throw Definition::EPortError(T("FEHLER", "EPortError") + QStringLiteral("\r\n") + e.Message());
    }
}

void TRekorder_Seriell::Getrennt_Melden() const {
    throw Definition::EPortError(T("FEHLER", "Anschluss_entfernt") + QStringLiteral("\r\n") +
                                 com_port_.Port());
}

TRekorder_Seriell::TRekorder_Seriell(QObject* parent) : QObject(parent) {
    com_port_.setObjectName(QStringLiteral("ComPort"));
    com_port_.SetBaudRate(CPort::br9600);
    com_port_.Parity().SetBits(CPort::prNone);
    com_port_.SetStopBits(CPort::sbOneStopBit);
    com_port_.SetDataBits(CPort::dbEight);
    com_port_.SetEvents({CPort::evRxChar});
    com_port_.FlowControl().SetFlowControl(CPort::fcNone);
    com_port_.FlowControl().SetControlDTR(CPort::dtrDisable);
    com_port_.FlowControl().SetControlRTS(CPort::rtsDisable);
    // during the download every arriving byte renews its deadline
    com_port_.OnRxBuf = [this](CPort::TCustomComPort&, const char*, int) {
        if (zustand_ == P::Download)
            sende_zeitpunkt_ = Uhr::Jetzt_ms();
    };
    // the port's input failed and it is no longer watched: when its device is gone (a USB serial adapter
    // pulled), no reply can come, and a wait ends now instead of at its deadline
    com_port_.OnError = [this](CPort::TCustomComPort& port, CPort::TComErrors fehler) {
        if (fehler.Contains(CPort::ceIO) && port.Getrennt())
            getrennt_ = true;
    };
    // a port opened anew (also under another name) has its device
    com_port_.OnAfterOpen = [this](CPort::TCustomComPort&) { getrennt_ = false; };
    data_packet_.setObjectName(QStringLiteral("DataPacket"));
    data_packet_.SetComPort(&com_port_);
    data_packet_.SetIncludeStrings(true);
    data_packet_.SetMaxBufferSize(kPuffer_Grenze);
    data_packet_.SetStartString(kStart);
    data_packet_.SetStopString(kStopp);
    data_packet_.OnPacket = [this](CPort::TComDataPacket&, const QByteArray& p) { DataPacketPacket(p); };
    data_packet_.OnCustomStart = [this](CPort::TComDataPacket&, const QByteArray& puffer, int& pos) {
        if (laenge_ > 0)
            pos = Rahmen_Beginn(puffer, laenge_);
    };
    timer_.setInterval(100);
    Waechter_Setzen(&timer_);
}

TRekorder_Seriell::~TRekorder_Seriell() {
    timer_.stop();
    data_packet_.SetComPort(nullptr);
    com_port_.Close();
}

void TRekorder_Seriell::Waechter_Setzen(QTimer* waechter) {
    disconnect(waechter_verbindung_);
    waechter_ = waechter;
    if (waechter_)
        waechter_verbindung_ = connect(waechter_, &QTimer::timeout, this, [this] { TimerTimer(); });
}

void TRekorder_Seriell::Waechter_Anhalten() {
    if (waechter_)
        waechter_->stop();
}

void TRekorder_Seriell::Anschluss_Setzen(const QString& port) {
    Portfehler_Zeigen([&] { com_port_.SetPort(port); });
}

void TRekorder_Seriell::Oeffnen() {
    nachzuegler_bis_.reset();
    Portfehler_Zeigen([&] { com_port_.Open(); });
}

void TRekorder_Seriell::Vorbereiten(const QString& anschluss, bool oeffnen) {
    zustand_ = P::Leerlauf;
    if (!anschluss.isEmpty() && !Offen())
        Anschluss_Setzen(anschluss);
    if (oeffnen && !Offen())
        Oeffnen();
}

void TRekorder_Seriell::Schliessen() noexcept {
    // what an unanswered command may still send is emptied with the port's input at the next opening
    nachzuegler_bis_.reset();
    com_port_.Close();
    getrennt_ = false;
}

// ---- protocol -------------------------------------------------------------------------------------------

void TRekorder_Seriell::TimerTimer() {
    uint8_t z = zustand_;
    if (z == P::Leerlauf || z == P::Zeitablauf || z == P::Verarbeitet || z == P::Keine_Antwort)
        return;
    if (Uhr::Jetzt_ms() - sende_zeitpunkt_ > antwort_frist_) {
        zustand_ = antwort_frist_ == P::Frist_Firmware_ms ? P::Keine_Antwort : P::Zeitablauf;
    }
}

void TRekorder_Seriell::Antwort_Abwarten() {
    if (zustand_ == P::Leerlauf)
        return;
    auto fertig = [this] {
        uint8_t z = zustand_;
        return z == P::Verarbeitet || z == P::Zeitablauf || z == P::Keine_Antwort || getrennt_;
    };
    // the watchdog ends the wait when its timer runs; the wait's own look at the deadline does the same
    // where it does not. Its timer runs for this wait only (a wait inside another leaves it running).
    struct Wache {
        QTimer* t;
        bool gestartet;
        explicit Wache(QTimer* w) : t(w), gestartet(w && !w->isActive()) {
            if (gestartet)
                t->start();
        }
        ~Wache() {
            if (gestartet)
                t->stop();
        }
        Wache(const Wache&) = delete;
        Wache& operator=(const Wache&) = delete;
    } wache(waechter_);
    if (!Oberflaeche::Auf_Antwort_Warten(
            fertig, [this] { return sende_zeitpunkt_ + antwort_frist_ + 1; },
            [this] { return zustand_ == P::Verarbeitet; }))
        TimerTimer();
    if (getrennt_ && zustand_ != P::Verarbeitet) {
        // nothing more comes from a port whose device went away: no late reply to wait for either
        zustand_ = P::Leerlauf;
        nachzuegler_bis_.reset();
        Getrennt_Melden();
    }
    if (zustand_ == P::Zeitablauf || zustand_ == P::Keine_Antwort)
        nachzuegler_bis_ = Uhr::Jetzt_ms() + antwort_frist_;
    if (zustand_ == P::Zeitablauf) {
        zustand_ = P::Leerlauf;
        Statuszeile_Loeschen();
        throw Definition::ETimeOut::Neu();
    }
    zustand_ = P::Leerlauf;
}

void TRekorder_Seriell::DataPacketPacket(const QByteArray& packet) {
    auto fertig = [this] { zustand_ = P::Verarbeitet; };
    // a reply that is not whole (wrong length, no frame) is ignored: the wait goes on until a good one
    // or the deadline
    switch (zustand_) {
    case P::Download:
        antwort_.Download = Messdaten::Zerlegen(packet);
        fertig();
        break;
    case P::Stammdaten:
        if ((antwort_.Stammdaten = Antworten::Stammdaten(packet)))
            fertig();
        break;
    case P::Konfiguration:
        if ((antwort_.Konfiguration = Antworten::Konfiguration(packet)))
            fertig();
        break;
    case P::Uhrzeit:
        if ((antwort_.Uhrzeit = Antworten::Uhrzeit(packet)))
            fertig();
        break;
    case P::Firmware:
    case P::Batterietyp:
        if ((antwort_.Text = Antworten::Zwei_Zeichen(packet)))
            fertig();
        break;
    case P::Datenstatus:
    case P::Loeschstatus:
        if (auto d = Antworten::Zwei_Zeichen(packet)) {
            (zustand_ == P::Datenstatus ? status_.Datenstatus : status_.Loeschstatus) = *d;
            fertig();
        }
        break;
    case P::Auslesestatus:
        if (auto a = Antworten::Auslesestatus(packet)) {
            status_.Auslesestatus = *a;
            fertig();
        }
        break;
    case P::Geraetetyp:
        if ((antwort_.Text = Antworten::Geraetetyp(packet)))
            fertig();
        break;
    case P::Geraetenummer:
        if ((antwort_.Text = Antworten::Geraetenummer(packet)))
            fertig();
        break;
    case P::Zeitablauf:
    case P::Keine_Antwort:
    case P::Leerlauf:
        unerwartet_gekommen_ = true; // nobody waits: ignored (a late reply)
        break;
    case P::Verarbeitet:
        break; // the reply is taken: ignored
    default:   // 11, 12, 15, 16-22: acknowledgements
        if (Antworten::Quittung(packet))
            fertig();
        break;
    }
}

void TRekorder_Seriell::Schreiben(const QByteArray& bytes) {
    Portfehler_Zeigen([&] { com_port_.WriteString(bytes); });
}

void TRekorder_Seriell::Nachzuegler_Abwarten() {
    if (!nachzuegler_bis_)
        return;
    const int64_t bis = *nachzuegler_bis_;
    nachzuegler_bis_.reset();
    // the unanswered command's framing is still set: its reply, when it comes, is one packet
    if (com_port_.Connected())
        Oberflaeche::Auf_Antwort_Warten([this] { return unerwartet_gekommen_ || getrennt_; },
                                        [bis] { return bis; }, [] { return true; });
}

void TRekorder_Seriell::Senden(uint8_t code, uint8_t zustand, int64_t frist, Rahmen rahmen, int laenge) {
    Nachzuegler_Abwarten();
    if (getrennt_)
        Getrennt_Melden();
    // what is left of an earlier reply must not be taken for this one
    Portfehler_Zeigen([&] {
        if (com_port_.Connected())
            com_port_.ClearInput();
    });
    antwort_frist_ = frist;
    zustand_ = zustand;
    data_packet_.SetStartString(kStart);
    data_packet_.SetStopString(rahmen == Rahmen::Laenge     ? QByteArray()
                               : rahmen == Rahmen::Download ? kStopp_Download
                                                            : kStopp);
    data_packet_.SetSize(rahmen == Rahmen::Laenge ? laenge : 0);
    laenge_ = rahmen == Rahmen::Laenge ? laenge : 0;
    data_packet_.SetMaxBufferSize(rahmen == Rahmen::Download ? 0 : kPuffer_Grenze);
    data_packet_.ResetBuffer();
    antwort_ = {};
    unerwartet_gekommen_ = false;
    sende_zeitpunkt_ = Uhr::Jetzt_ms();
    try {
        Schreiben(Antworten::Befehl(code));
    } catch (...) {
        zustand_ = P::Leerlauf;
        throw;
    }
    Antwort_Abwarten();
}

void TRekorder_Seriell::Daten_Senden(uint8_t zustand, const QByteArray& daten) {
    // the command's limit goes on: sende_zeitpunkt_ stays
    zustand_ = zustand;
    try {
        Schreiben(daten);
    } catch (...) {
        zustand_ = P::Leerlauf;
        throw;
    }
    Antwort_Abwarten();
}

// ---- operations -----------------------------------------------------------------------------------------

TFirmware TRekorder_Seriell::Firmware_Lesen() {
    Senden(0x03, P::Firmware, P::Frist_Firmware_ms, Rahmen::Laenge, Antworten::Laenge::Zwei_Zeichen);
    TFirmware f;
    f.Version = antwort_.Text.value_or(QByteArray());
    f.Beantwortet = !f.Version.isEmpty();
    Firmware_Zeigen(f.Version);
    return f;
}

bool TRekorder_Seriell::Rekorder_Enthaelt_Daten() {
    status_.Datenstatus.clear();
    Senden(0x06, P::Datenstatus, P::Frist_ms, Rahmen::Laenge, Antworten::Laenge::Zwei_Zeichen);
    return status_.Datenstatus != QByteArray(2, '\0');
}

bool TRekorder_Seriell::Rekorder_Ausgelesen() {
    status_.Auslesestatus.reset();
    Senden(0x09, P::Auslesestatus, P::Frist_ms, Rahmen::Laenge, Antworten::Laenge::Auslesestatus);
    return status_.Auslesestatus && *status_.Auslesestatus < kNicht_Ausgelesen;
}

bool TRekorder_Seriell::Rekorder_Loeschen() {
    status_.Loeschstatus.clear();
    Senden(0x07, P::Loeschstatus, P::Frist_ms, Rahmen::Laenge, Antworten::Laenge::Zwei_Zeichen);
    return !status_.Loeschstatus.isEmpty() && status_.Loeschstatus != kNicht_Geloescht;
}

std::optional<Rekorder_Stammdaten_Satz> TRekorder_Seriell::Stammdaten_Lesen() {
    // cut at its ETX CR, as an acknowledgement is: a recorder may send a shorter block
    Senden(0x20, P::Stammdaten, P::Frist_ms, Rahmen::Quittung);
    return antwort_.Stammdaten;
}

void TRekorder_Seriell::Stammdaten_Schreiben(const Definition::Patient_Satz& patient) {
    for (int feld = 0; feld < 7; ++feld) {
        auto zustand = uint8_t(P::Quittung_Stammdaten + feld);
        Senden(uint8_t(0x13 + feld), zustand, P::Frist_ms, Rahmen::Quittung);
        Daten_Senden(zustand, Antworten::Stammdaten_Feld(patient, feld));
    }
    const Rekorder_Stammdaten_Satz gelesen = Stammdaten_Lesen().value_or(Rekorder_Stammdaten_Satz{});
    for (int feld = 0; feld < 7; ++feld)
        if (Antworten::Stammdaten_Feld_Text(gelesen, feld) != Antworten::Patient_Feld_Text(patient, feld))
            throw Definition::EWrite_Stammdaten::Neu();
}

void TRekorder_Seriell::Batterietyp_Setzen(std::optional<bool> akku) {
    if (akku) {
        Senden(*akku ? 0x10 : 0x11, P::Quittung_Batterie, P::Frist_ms, Rahmen::Quittung);
    } else {
        // nothing chosen: nothing is sent, and the wait ends at the deadline; no late reply can follow
        Nachzuegler_Abwarten();
        antwort_frist_ = P::Frist_ms;
        zustand_ = P::Quittung_Batterie;
        sende_zeitpunkt_ = Uhr::Jetzt_ms();
        try {
            Antwort_Abwarten();
        } catch (...) {
            nachzuegler_bis_.reset();
            throw;
        }
    }
    Batterietyp_Lesen();
}

QByteArray TRekorder_Seriell::Batterietyp_Lesen() {
    Senden(0x12, P::Batterietyp, P::Frist_ms, Rahmen::Laenge, Antworten::Laenge::Zwei_Zeichen);
    return antwort_.Text.value_or(QByteArray());
}

void TRekorder_Seriell::Uhrzeit_Setzen(const QDateTime& jetzt) {
    Uhrzeit_Antwort gelesen{};
    try {
        Uhrzeit_Schreiben_Und_Vergleichen(jetzt, gelesen);
    } catch (const Definition::EWrite_BDKonfig&) {
        // the minute may have rolled over between writing and reading back
        if (!Antworten::Uhrzeit_Stimmt(gelesen, jetzt.addSecs(60)))
            throw;
    }
}

void TRekorder_Seriell::Uhrzeit_Schreiben_Und_Vergleichen(const QDateTime& jetzt, Uhrzeit_Antwort& gelesen) {
    Senden(0x08, P::Quittung_Uhrzeit, P::Frist_ms, Rahmen::Quittung);
    QByteArray daten = Antworten::Uhrzeit_Daten(jetzt);
    zustand_ = P::Quittung_Uhrzeit;
    Schreiben(daten.left(4));
    Daten_Senden(P::Quittung_Uhrzeit, daten.mid(4));
    gelesen = Uhrzeit_Lesen().value_or(Uhrzeit_Antwort{});
    if (!Antworten::Uhrzeit_Stimmt(gelesen, jetzt))
        throw Definition::EWrite_BDKonfig::Neu();
}

std::optional<Uhrzeit_Antwort> TRekorder_Seriell::Uhrzeit_Lesen() {
    Senden(0x04, P::Uhrzeit, P::Frist_ms, Rahmen::Laenge, Antworten::Laenge::Uhrzeit);
    return antwort_.Uhrzeit;
}

void TRekorder_Seriell::Konfiguration_Schreiben(const Definition::BD_Konfiguration& konfiguration,
                                                const TSpO2_Konfiguration&) {
    Senden(0x01, P::Quittung_Konfiguration, P::Frist_ms, Rahmen::Quittung);
    Daten_Senden(P::Quittung_Konfiguration, Antworten::Konfiguration_Daten(konfiguration));
    if (Konfiguration_Lesen() != konfiguration)
        throw Definition::EWrite_BDKonfig::Neu();
}

std::optional<Definition::BD_Konfiguration> TRekorder_Seriell::Konfiguration_Lesen() {
    Senden(0x02, P::Konfiguration, P::Frist_ms, Rahmen::Laenge, Antworten::Laenge::Konfiguration);
    return antwort_.Konfiguration;
}

std::optional<TGeraetetexte> TRekorder_Seriell::Geraetetyp_Lesen() {
    Senden(0x25, P::Geraetetyp, P::Frist_ms, Rahmen::Laenge, Antworten::Laenge::Geraetetyp);
    return TGeraetetexte{antwort_.Text.value_or(QByteArray()), std::nullopt};
}

std::optional<QByteArray> TRekorder_Seriell::Geraetenummer_Lesen() {
    Senden(0x23, P::Geraetenummer, P::Frist_ms, Rahmen::Laenge, Antworten::Laenge::Geraetenummer);
    return antwort_.Text.value_or(QByteArray());
}

TDownload TRekorder_Seriell::Messwerte_Einlesen(bool, const TSpO2_Konfiguration&) {
    Oberflaeche::Warten_Waehrend warten(Download::Wartetext());
    Senden(0x05, P::Download, P::Frist_Download_ms, Rahmen::Download);
    Messdaten::Ergebnis e = antwort_.Download ? std::move(*antwort_.Download) : Messdaten::Ergebnis{};
    antwort_ = {};
    Download::Vollstaendig_Pruefen(e);
    TDownload d;
    Download::Messwerte(d, std::move(e));
    return d;
}

} // namespace Rekorder
