#include "hid/HidSim.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace Hid {

bool TSim_Geraet::Senden(const TBericht& bericht, bool warten) {
    std::unique_lock<std::mutex> l(sperre_);
    if (warten)
        platz_.wait(l, [&] { return schlange_.size() < kWarteschlange || !offen_ || abgezogen_; });
    if (!offen_ || abgezogen_)
        return false;
    if (schlange_.size() >= kWarteschlange) {
        ++verworfen_;
        return false;
    }
    schlange_.push_back(bericht);
    daten_.notify_one();
    return true;
}

uint64_t TSim_Geraet::Verworfen() const {
    std::lock_guard<std::mutex> l(sperre_);
    return verworfen_;
}

void TSim_Geraet::Geoeffnet() {
    std::lock_guard<std::mutex> l(sperre_);
    schlange_.clear();
    offen_ = true;
    unterbrochen_ = false;
}

void TSim_Geraet::Geschlossen() {
    std::lock_guard<std::mutex> l(sperre_);
    offen_ = false;
    schlange_.clear();
    platz_.notify_all();
    daten_.notify_all();
}

void TSim_Geraet::Abgezogen() {
    std::lock_guard<std::mutex> l(sperre_);
    abgezogen_ = true;
    platz_.notify_all();
    daten_.notify_all();
}

void TSim_Geraet::Unterbrechen() {
    std::lock_guard<std::mutex> l(sperre_);
    unterbrochen_ = true;
    daten_.notify_all();
}

bool TSim_Geraet::Ist_Abgezogen() const {
    std::lock_guard<std::mutex> l(sperre_);
    return abgezogen_;
}

int TSim_Geraet::Lesen(TBericht& ziel, int warte_ms) {
    std::unique_lock<std::mutex> l(sperre_);
    const auto bereit = [&] { return !schlange_.empty() || abgezogen_ || unterbrochen_; };
    if (warte_ms == kOhne_Frist)
        daten_.wait(l, bereit);
    else
        daten_.wait_for(l, std::chrono::milliseconds(std::max(warte_ms, 0)), bereit);
    if (abgezogen_)
        return -1;
    if (std::exchange(unterbrochen_, false) || schlange_.empty())
        return 0;
    ziel = schlange_.front();
    schlange_.pop_front();
    platz_.notify_one();
    return 1;
}

// The link from the bus to one monitor; the bus holds it weakly, so either may go first.
struct TSim_Bus::TWecker {
    std::mutex sperre;
    QObject* ziel = nullptr;  // the monitor, null once it is gone
    TAenderung aenderung;     // called on the monitor's thread
    bool angefordert = false; // a wake-up is on its way

    void Wecken() {
        std::lock_guard<std::mutex> l(sperre);
        if (!ziel || angefordert)
            return;
        angefordert = true;
        QMetaObject::invokeMethod(
            ziel, [this] { Geweckt(); }, Qt::QueuedConnection);
    }

    // runs only while the monitor lives, and the monitor keeps this object alive
    void Geweckt() {
        TAenderung a;
        {
            std::lock_guard<std::mutex> l(sperre);
            angefordert = false; // a change during the look that follows wakes again
            a = aenderung;
        }
        a();
    }
};

namespace {

class TSim_Monitor : public TMonitor {
public:
    explicit TSim_Monitor(std::shared_ptr<TSim_Bus::TWecker> wecker) : wecker_(std::move(wecker)) {
        wecker_->ziel = this;
    }
    ~TSim_Monitor() override {
        std::lock_guard<std::mutex> l(wecker_->sperre);
        wecker_->ziel = nullptr;
    }

private:
    std::shared_ptr<TSim_Bus::TWecker> wecker_;
};

class TSim_Handle : public TGeraet {
public:
    explicit TSim_Handle(std::shared_ptr<TSim_Geraet> g) : g_(std::move(g)) { g_->Geoeffnet(); }
    ~TSim_Handle() override { g_->Geschlossen(); }
    bool Schreiben(const TBericht& bericht) override { return !g_->Ist_Abgezogen() && g_->Ausgabe(bericht); }
    int Lesen(TBericht& ziel, int warte_ms) override { return g_->Lesen(ziel, warte_ms); }
    void Unterbrechen() override { g_->Unterbrechen(); }

private:
    std::shared_ptr<TSim_Geraet> g_;
};

} // namespace

void TSim_Bus::Anschliessen(std::shared_ptr<TSim_Geraet> geraet) {
    {
        std::lock_guard<std::mutex> l(sperre_);
        geraete_.push_back(std::move(geraet));
    }
    Wecken();
}

void TSim_Bus::Abziehen(const std::shared_ptr<TSim_Geraet>& geraet) {
    {
        std::lock_guard<std::mutex> l(sperre_);
        geraete_.erase(std::remove(geraete_.begin(), geraete_.end(), geraet), geraete_.end());
    }
    geraet->Abgezogen();
    Wecken();
}

std::unique_ptr<TMonitor> TSim_Bus::Beobachten(TAenderung aenderung) {
    auto wecker = std::make_shared<TWecker>();
    wecker->aenderung = std::move(aenderung);
    auto monitor = std::make_unique<TSim_Monitor>(wecker);
    std::lock_guard<std::mutex> l(sperre_);
    std::erase_if(wecker_, [](const std::weak_ptr<TWecker>& w) { return w.expired(); });
    wecker_.push_back(wecker);
    return monitor;
}

void TSim_Bus::Wecken() {
    std::vector<std::shared_ptr<TWecker>> alle;
    {
        std::lock_guard<std::mutex> l(sperre_);
        for (const std::weak_ptr<TWecker>& w : wecker_)
            if (std::shared_ptr<TWecker> s = w.lock())
                alle.push_back(std::move(s));
    }
    for (const std::shared_ptr<TWecker>& w : alle)
        w->Wecken();
}

std::vector<TGeraete_Beschreibung> TSim_Bus::Aufzaehlen() {
    std::lock_guard<std::mutex> l(sperre_);
    std::vector<TGeraete_Beschreibung> liste;
    for (const auto& g : geraete_)
        liste.push_back(g->Beschreibung());
    return liste;
}

std::unique_ptr<TGeraet> TSim_Bus::Oeffnen(const TGeraete_Beschreibung& geraet) {
    std::lock_guard<std::mutex> l(sperre_);
    for (const auto& g : geraete_)
        if (g->Beschreibung() == geraet)
            return std::make_unique<TSim_Handle>(g);
    return nullptr;
}

} // namespace Hid
