#include "platform/ui/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace Steuerelemente {

TUpDown::TUpDown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    hoch_ = new QToolButton(this);
    runter_ = new QToolButton(this);
    hoch_->setArrowType(Qt::UpArrow);
    runter_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {hoch_, runter_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    connect(hoch_, &QToolButton::clicked, this, &TUpDown::Hoch);
    connect(runter_, &QToolButton::clicked, this, &TUpDown::Runter);
    setFixedWidth(17);
}

void TUpDown::Bereich_Setzen(int min, int max) {
    min_ = min;
    max_ = max;
}

bool TUpDown::Position_Setzen(int neu) {
    if (neu == position_)
        return true;
    if (OnChangingEx && !OnChangingEx(neu))
        return false;
    position_ = neu;
    emit Geaendert(position_);
    return true;
}

void TUpDown::Position_Direkt(int neu) {
    if (neu == position_)
        return;
    position_ = neu;
    emit Geaendert(position_);
}

void TUpDown::Hoch() {
    Position_Setzen(std::min(max_, position_ + Increment));
}

void TUpDown::Runter() {
    Position_Setzen(std::max(min_, position_ - Increment));
}

} // namespace Steuerelemente
