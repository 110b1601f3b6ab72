#pragma once
// The report-part check boxes the print and PDF dialogs share: how a box is laid out, how it gains the
// settings' tick on opening, and the verdict on the dialog's OK button.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <array>

namespace Teileboxen {

// A check box named `name` in the group's layout; an indented one sits under the box before it.
inline QCheckBox* Box(QWidget* eltern, QVBoxLayout* l, const char* name, bool eingerueckt = false) {
    auto* b = new QCheckBox(eltern);
    b->setObjectName(QLatin1String(name));
    if (eingerueckt) {
        auto* h = new QHBoxLayout;
        h->addSpacing(20);
        h->addWidget(b);
        l->addLayout(h);
    } else {
        l->addWidget(b);
    }
    return b;
}

// Ticked when it is ticked already or the settings tick it.
inline void Oder(QCheckBox* b, bool einstellung) {
    b->setChecked(b->isChecked() || einstellung);
}

// A report part is chosen: one of the six sections, or the histograms with one of their three parts.
inline bool Gewaehlt(const std::array<QCheckBox*, 6>& teile, QCheckBox* histogramme,
                     const std::array<QCheckBox*, 3>& histogrammteile) {
    for (QCheckBox* b : teile)
        if (b->isChecked())
            return true;
    if (!histogramme->isChecked())
        return false;
    for (QCheckBox* b : histogrammteile)
        if (b->isChecked())
            return true;
    return false;
}

} // namespace Teileboxen
