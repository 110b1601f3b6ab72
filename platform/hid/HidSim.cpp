#include "hid/HidSim.h"

#include <algorithm>
#include <chrono>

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

bool TSim_Geraet::Ist_Abgezogen() const {
    std::lock_guard<std::mutex> l(sperre_);
    return abgezogen_;
}

int TSim_Geraet::Lesen(TBericht& ziel, int warte_ms) {
    std::unique_lock<std::mutex> l(sperre_);
    daten_.wait_for(l, std::chrono::milliseconds(std::max(warte_ms, 0)),
                    [&] { return !schlange_.empty() || abgezogen_; });
    if (abgezogen_)
        return -1;
    if (schlange_.empty())
        return 0;
    ziel = schlange_.front();
    schlange_.pop_front();
    platz_.notify_one();
    return 1;
}

namespace {

class TSim_Handle : public TGeraet {
public:
    explicit TSim_Handle(std::shared_ptr<TSim_Geraet> g) : g_(std::move(g)) { g_->Geoeffnet(); }
    ~TSim_Handle() override { g_->Geschlossen(); }
    bool Schreiben(const TBericht& bericht) override { return !g_->Ist_Abgezogen() && g_->Ausgabe(bericht); }
    int Lesen(TBericht& ziel, int warte_ms) override { return g_->Lesen(ziel, warte_ms); }

private:
    std::shared_ptr<TSim_Geraet> g_;
};

} // namespace

void TSim_Bus::Anschliessen(std::shared_ptr<TSim_Geraet> geraet) {
    std::lock_guard<std::mutex> l(sperre_);
    geraete_.push_back(std::move(geraet));
}

void TSim_Bus::Abziehen(const std::shared_ptr<TSim_Geraet>& geraet) {
    {
        std::lock_guard<std::mutex> l(sperre_);
        geraete_.erase(std::remove(geraete_.begin(), geraete_.end(), geraet), geraete_.end());
    }
    geraet->Abgezogen();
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
