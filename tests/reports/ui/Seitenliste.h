#pragma once
// A synthetic page list of empty A4 pages, for the preview's paging without a report run.
#include "platform/report/Seiten.h"

#include <memory>

namespace KwTest {

inline std::shared_ptr<const Bericht::TDokument> Leere_Seiten(int anzahl) {
    auto d = std::make_shared<Bericht::TDokument>();
    d->Projekt = std::make_shared<const Bericht::TProjekt>();
    d->Berichte.resize(1);
    for (int i = 0; i < anzahl; ++i) {
        Bericht::TSeite s;
        s.Nummer = i + 1;
        d->Seiten.push_back(s);
    }
    return d;
}

} // namespace KwTest
