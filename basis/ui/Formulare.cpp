#include "basis/ui/Formulare.h"

#include "basis/ui/Uebersetzung.h"

#include "platform/core/Globaler_Zustand.h"

#include <utility>

TForm_Main* Form_Main = nullptr;
TForm_BD_Konfig* Form_BD_Konfig = nullptr;
TForm_PatientSuchen* Form_PatientSuchen = nullptr;
TForm_PatientNeu* Form_PatientNeu = nullptr;
TForm_PatientBearbeiten* Form_PatientBearbeiten = nullptr;
TForm_AuswertungenBearbeiten* Form_AuswertungenBearbeiten = nullptr;
TDlgFrm* DlgFrm = nullptr;
TForm_Auswertung* Form_Auswertung = nullptr;
TForm_PrintDlg* Form_PrintDlg = nullptr;
TForm_BitteWarten* Form_BitteWarten = nullptr;
TForm_Verzeichnis_Auswahl* Form_Verzeichnis_Auswahl = nullptr;
TForm_PDF_Export* Form_PDF_Export = nullptr;
TForm_MyPreview* Form_MyPreview = nullptr;
TForm_Einstellungen* Form_Einstellungen = nullptr;

namespace InitForms {

namespace {
std::function<void()>& Uebersetzung() {
    static std::function<void()> f;
    return f;
}
} // namespace

void Texte_Alle_Formulare() {
    if (Uebersetzung())
        Uebersetzung()();
}

std::function<void()> Uebersetzung_Setzen(std::function<void()> f) {
    return std::exchange(Uebersetzung(), std::move(f));
}

void Zuruecksetzen() {
    Uebersetzung() = nullptr;
}

namespace {
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("InitForms"), &Zuruecksetzen);
} // namespace

} // namespace InitForms
