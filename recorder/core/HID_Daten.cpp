#include "recorder/core/HID_Daten.h"

namespace Rekorder {

TGeraeteinfo TGeraeteinfo::Vorbelegung() {
    TGeraeteinfo g;
    g.Text_A.Setzen(QString(20, QChar('0')));
    g.Text_B.Setzen(QString(20, QChar('0')));
    return g;
}

} // namespace Rekorder
