#include "store/ui/Ablauf.h"

#include "platform/core/DatumZeit.h"
#include "shell/core/Definition.h"
#include "shell/core/Oberflaeche.h"
#include "shell/ui/Einstellungen.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Text.h"

#include <QCheckBox>
#include <QRadioButton>

using Text::T;

namespace Ablauf {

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
    return Definition::Datumsformat_Text.isEmpty() ? DatumZeit::kDateiDatum : Definition::Datumsformat_Text;
}

QString Zeitformat() {
    return Definition::Zeitformat_Text.isEmpty() ? QStringLiteral("hh:mm") : Definition::Zeitformat_Text;
}

// Without the settings window (it is created last) the first-run settings apply: GDT and PDF off.
bool Neuaufnahme_Erlaubt() {
    const TForm_Einstellungen* e = Form_Einstellungen;
    return !e || e->GDT_Betrieb_Inaktiv->isChecked() || e->GDT_Manuelle_Pat_Neuaufnahme->isChecked();
}

bool GDT_Export_Aktiv() {
    return Form_Einstellungen && Form_Einstellungen->GDT_Betrieb_Aktiv->isChecked();
}

bool PDF_Export_Aktiv() {
    return Form_Einstellungen && Form_Einstellungen->PDF_Export_Aktiv->isChecked();
}

} // namespace Ablauf
