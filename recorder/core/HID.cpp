#include "recorder/core/HID.h"

#include "platform/core/Globaler_Zustand.h"
#include "platform/core/Uhr.h"
#include "platform/hid/HidSocket.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"

#include <QSocketNotifier>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/eventfd.h>
#include <unistd.h>

namespace HID {
namespace {

// Between the reader thread and the main thread: everything passes under the lock; the event counter
// only wakes the main thread's event loop and carries no data.
struct TUebergabe {
    std::mutex sperre;
    std::deque<TBericht> schlange; // read, not yet taken over by the main thread
    int32_t ausgefallen = 0;       // number of a device the reader found failed, not yet taken over
    bool abholung_angefordert = false;
    int wecker = -1; // eventfd
};

// Main thread only.
struct TBefehl {
    TBericht ausgabe{}; // the output report of the command sent last; byte 0 decides acceptance
    bool ausstehend = false;
    const TAuswerter* auswerter = nullptr;
    bool antwort_da = false;
    bool abgebrochen = false; // the recorder failed or was removed while the command waited
    int64_t letzte_annahme = 0;
    TZaehler zaehler;
};

struct TEinheit {
    TUebergabe uebergabe;
    TBefehl befehl;
    int32_t geraet = 0; // main thread: the number the open recorder was opened under (HID_Geraet)
    std::atomic<int32_t> offene_nummer{0}; // the reader's copy of it
    std::atomic<bool> ende{false};
    std::mutex ruhe;                         // the reader sleeps here while there is nothing to read
    std::condition_variable aufwecken;       // a recorder was opened, or the unit ends
    std::unique_ptr<QSocketNotifier> melder; // main thread: the reader has something to take over
    std::thread leser;
};

TEinheit& E() {
    static TEinheit e;
    return e;
}

void Bericht_Verarbeiten(const TBericht& b) {
    TBefehl& c = E().befehl;
    if (!c.ausstehend || !Angenommen(b, c.ausgabe[0])) {
        ++c.zaehler.verworfen;
        return;
    }
    ++c.zaehler.angenommen;
    c.letzte_annahme = Uhr::Jetzt_ms();
    if ((*c.auswerter)(b)) {
        c.antwort_da = true;
        c.ausstehend = false; // later reports are no longer decoded
    }
}

// The receive path on the main thread: takes over everything the reader thread has read so far and
// decodes what answers the waiting command.
void HID_Empfang() {
    TUebergabe& u = E().uebergabe;
    std::deque<TBericht> jetzt;
    int32_t ausgefallen = 0;
    {
        std::lock_guard<std::mutex> l(u.sperre);
        uint64_t zaehler = 0;
        if (::read(u.wecker, &zaehler, sizeof zaehler) < 0) {
            // nothing to reset: the counter was read with an earlier wake-up
        }
        jetzt.swap(u.schlange);
        ausgefallen = std::exchange(u.ausgefallen, 0);
        u.abholung_angefordert = false;
    }
    for (const TBericht& b : jetzt)
        Bericht_Verarbeiten(b);
    if (ausgefallen != 0 && ausgefallen == E().geraet) {
        E().befehl.abgebrochen = true;
        // pulled out, or its node replaced under the same name where the device watcher sees no change:
        // its removal is told now and the devices looked at again, so the receivers of the notices close
        // it and open a recorder in its place (Hid::Geraet_Ausgefallen); closed here when none did
        Hid::Geraet_Ausgefallen();
        if (E().geraet == ausgefallen)
            HID_Schliessen();
    }
}

// Reader thread: wakes the main thread unless a wake-up is on its way. Called under the lock.
void Wecken(TUebergabe& u) {
    if (std::exchange(u.abholung_angefordert, true))
        return;
    const uint64_t eins = 1;
    if (::write(u.wecker, &eins, sizeof eins) < 0) {
        // the counter cannot overflow with one wake-up at a time; nothing else can fail here
    }
}

void Lesen() {
    TEinheit& e = E();
    TBericht b{};
    int32_t ausgefallen = 0;
    while (!e.ende.load()) {
        const int32_t nummer = e.offene_nummer.load();
        if (nummer == 0 || nummer == ausgefallen) {
            std::unique_lock<std::mutex> l(e.ruhe);
            e.aufwecken.wait(l, [&] {
                const int32_t n = e.offene_nummer.load();
                return e.ende.load() || (n != 0 && n != ausgefallen);
            });
            continue;
        }
        // waits until a report comes, the device fails, or closing or the end interrupts the read
        const int32_t r = Hid::readData(b.data(), Hid::kOhne_Frist);
        if (r > 0) {
            std::lock_guard<std::mutex> l(e.uebergabe.sperre);
            e.uebergabe.schlange.push_back(b);
            Wecken(e.uebergabe);
        } else if (r < 0 && e.offene_nummer.load() == nummer) {
            ausgefallen = nummer;
            std::lock_guard<std::mutex> l(e.uebergabe.sperre);
            e.uebergabe.ausgefallen = nummer;
            Wecken(e.uebergabe);
        }
    }
}

// Changes what the reader waits for under its sleeping lock (so the change cannot slip in between its
// test and its sleep) and wakes it.
template <class F> void Leser_Wecken(F aenderung) {
    {
        std::lock_guard<std::mutex> l(E().ruhe);
        aenderung();
    }
    E().aufwecken.notify_all();
}

// Ends the waiting state of a command on every path out of Befehl_Senden.
struct TBefehl_Ende {
    ~TBefehl_Ende() {
        E().befehl.ausstehend = false;
        E().befehl.auswerter = nullptr;
    }
};

} // namespace

void HID_Initialisierung() {
    TEinheit& e = E();
    e.geraet = 0;
    if (e.leser.joinable())
        return;
    // the simulator tool's recorder in place of real devices (README)
    const QString simulator = qEnvironmentVariable("KARDILON_USB_SIMULATOR");
    if (!simulator.isEmpty())
        Hid::Backend_Setzen(Hid::Socket_Backend(simulator, kVendor_ID, kProdukt_ID));
    e.befehl = {};
    e.offene_nummer = 0;
    e.ende = false;
    e.uebergabe.wecker = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    e.melder = std::make_unique<QSocketNotifier>(e.uebergabe.wecker, QSocketNotifier::Read);
    QObject::connect(e.melder.get(), &QSocketNotifier::activated, [] { HID_Empfang(); });
    e.leser = std::thread(&Lesen);
}

void HID_Finalisierung() {
    TEinheit& e = E();
    if (!e.leser.joinable())
        return;
    Leser_Wecken([&] { e.ende = true; });
    Hid::readData_Unterbrechen(); // a read that waits ends now
    e.leser.join();
    HID_Schliessen();
    e.melder.reset();
    std::lock_guard<std::mutex> l(e.uebergabe.sperre);
    ::close(e.uebergabe.wecker);
    e.uebergabe.wecker = -1;
    e.uebergabe.schlange.clear();
    e.uebergabe.ausgefallen = 0;
    e.uebergabe.abholung_angefordert = false;
}

int32_t HID_Oeffnen() {
    if (E().geraet != 0)
        return 0;
    const int32_t n = Hid::findHidDevice(kVendor_ID, kProdukt_ID);
    E().geraet = n;
    Leser_Wecken([&] { E().offene_nummer = n; });
    return n;
}

void HID_Schliessen() {
    E().offene_nummer = 0;
    Hid::closeDevice();
    E().geraet = 0;
}

int32_t HID_Geraet() {
    return E().geraet;
}

int32_t HID_Anmelden(TGeraete_Meldung meldung) {
    return Hid::hidRegisterDeviceNotification([meldung = std::move(meldung)](const Hid::TMeldung& m) {
        if (m.geraet.vendor_id == kVendor_ID && m.geraet.product_id == kProdukt_ID)
            meldung(m.ereignis, m.geraet.pfad);
    });
}

int32_t HID_Abmelden() {
    return Hid::hidUnregisterDeviceNotification();
}

QString HID_Pfad() {
    return E().geraet > 0 ? Hid::Aktuelles_Geraet() : QString();
}

bool Befehl_Senden(const TBericht& ausgabe, const TAuswerter& auswerter) {
    if (E().geraet <= 0)
        return false;
    TBefehl& c = E().befehl;
    {
        // what is still waiting answers an earlier command, never this one
        std::lock_guard<std::mutex> l(E().uebergabe.sperre);
        c.zaehler.verworfen += E().uebergabe.schlange.size();
        E().uebergabe.schlange.clear();
    }
    c.ausgabe = ausgabe; // the whole report at once: its code is never seen without its payload
    c.antwort_da = false;
    c.abgebrochen = false;
    c.auswerter = &auswerter;
    c.ausstehend = true;
    TBefehl_Ende ende;
    if (!Hid::writeData(c.ausgabe.data()))
        return false;
    return HID_Antwort_Abwarten();
}

bool HID_Antwort_Abwarten() {
    TBefehl& c = E().befehl;
    c.letzte_annahme = Uhr::Jetzt_ms();
    const bool da = Oberflaeche::Auf_Antwort_Warten(
        [&] { return c.antwort_da || c.abgebrochen || E().geraet <= 0; },
        [&] { return c.letzte_annahme + kAntwort_Frist_ms; }, [&] { return c.antwort_da; });
    if (!da || !c.antwort_da)
        throw Definition::ETimeOut::Neu();
    return true;
}

TZaehler Zaehler() {
    return E().befehl.zaehler;
}

namespace {
// between tests: no reader thread, no recorder open
void Zuruecksetzen() {
    HID_Finalisierung();
    E().geraet = 0;
}
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("HID"), &Zuruecksetzen);
} // namespace

} // namespace HID
