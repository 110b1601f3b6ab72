#pragma once
// A simulated print service with two queues: an office printer with two bins, a label printer with one
// paper format and no bin. The office printer's names are German, its PPD has English ones too.
#include "platform/print/DruckSim.h"

#include <memory>

namespace KwTest {

inline std::shared_ptr<Druck::TSim_Dienst> Buero_Und_Etiketten() {
    auto d = std::make_shared<Druck::TSim_Dienst>();
    Druck::TDrucker_Angaben buero;
    buero.Formate = {{"iso_a4_210x297mm", "A4", {"A4"}}, {"na_letter_8.5x11in", "Letter", {"US Letter"}}};
    buero.Standard_Format = "iso_a4_210x297mm";
    buero.Zufuhren = {{"tray-1", "Schacht 1", {"Tray1", "Tray 1"}},
                      {"tray-2", "Schacht 2", {"Tray2", "Tray 2"}}};
    buero.Standard_Zufuhr = "tray-2";
    Druck::TDrucker_Angaben etiketten;
    etiketten.Formate = {{"iso_a5_148x210mm", "A5"}};
    etiketten.Standard_Format = "iso_a5_148x210mm";
    d->Katalog = {{"Buero", buero}, {"Etiketten", etiketten}};
    d->Standard = "Buero";
    return d;
}

} // namespace KwTest
