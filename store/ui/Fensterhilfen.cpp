#include "store/ui/Fensterhilfen.h"

#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Text.h"

#include <QLabel>
#include <QPushButton>

using Text::T;

namespace Fensterhilfen {

QLabel* Beschriftung(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    Fett(l);
    return l;
}

QPushButton* Taste(QWidget* parent, const char* name, int breite) {
    auto* t = new QPushButton(parent);
    t->setObjectName(QLatin1String(name));
    t->setMinimumSize(breite, 33);
    return t;
}

void Fett(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

Warten::Warten() {
    Oberflaeche::Warten_Zeigen(QStringLiteral("\n") + T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick"));
    Oberflaeche::Nachrichten_Verarbeiten();
}

void Warten::Schliessen() {
    if (!offen_)
        return;
    offen_ = false;
    Oberflaeche::Warten_Schliessen();
}

Eingaben_Gesperrt::Eingaben_Gesperrt(std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets) {
        if (!w)
            continue;
        vorher_.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
}

Eingaben_Gesperrt::~Eingaben_Gesperrt() {
    for (auto it = vorher_.rbegin(); it != vorher_.rend(); ++it)
        it->first->setEnabled(it->second);
}

QString Datumsformat() {
    return Einstellungen_Modell::Datumsformat_Text();
}

QString Zeitformat() {
    return Einstellungen_Modell::Zeitformat_Text();
}

// Before the settings are loaded (the settings window is created last) the first-run settings apply.
bool Neuaufnahme_Erlaubt() {
    return Einstellungen_Modell::Neuaufnahme_Erlaubt();
}

} // namespace Fensterhilfen
