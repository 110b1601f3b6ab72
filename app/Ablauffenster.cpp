#include "app/Ablauffenster.h"

#include "evaluation/ui/Auswertung.h"
#include "platform/core/Globaler_Zustand.h"
#include "recorder/ui/BDKonfig.h"
#include "app/Hauptfenster.h"
#include "app/Rekorder_Befehle.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/ui/Formulare.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "store/ui/PatientSuchen.h"

#include <QToolButton>

namespace Start {

std::function<void()> GDT_Starten = &Rekorder_Befehle::Starten;

namespace {

void Zuruecksetzen() {
    GDT_Starten = &Rekorder_Befehle::Starten;
}
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Ablauffenster"), &Zuruecksetzen);

// A panel hidden while another takes its place, shown again afterwards as it was.
class Verborgen_Waehrend {
public:
    explicit Verborgen_Waehrend(QWidget* panel) : panel_(panel), sichtbar_(panel && !panel->isHidden()) {
        if (panel_)
            panel_->hide();
    }
    ~Verborgen_Waehrend() {
        if (panel_)
            panel_->setVisible(sichtbar_);
    }
    Verborgen_Waehrend(const Verborgen_Waehrend&) = delete;
    Verborgen_Waehrend& operator=(const Verborgen_Waehrend&) = delete;

private:
    QWidget* panel_;
    bool sichtbar_;
};

} // namespace

Ablauf::TFenster Ablauffenster(THauptfenster& h) {
    using Definition::Patient_Satz;
    Ablauf::TFenster f;
    f.Status = [&h](int panel) { return h.Status(panel); };
    f.Minimieren_Erlauben = [&h](bool erlaubt) { h.Minimieren_Erlauben(erlaubt); };
    f.Status_Setzen = [&h](Statusfeld::Feld panel, const QString& text) { h.Status_Setzen(panel, text); };
    f.Status_Meldung_Setzen = [&h](Statusfeld::Feld panel, const char* schluessel) {
        h.Status_Meldung_Setzen(panel, schluessel);
    };
    f.Auswahl = [&h] { return h.Auswahl(); };
    f.Auswahl_Setzen = [&h](const std::optional<Patient_Satz>& p) { h.Auswahl_Setzen(p); };
    f.Patient_Suchen = [] { return Form_PatientSuchen->Patient_Waehlen(); };
    f.Patient_Auswaehlen = [&h] { return h.Patient_Auswaehlen(); };
    f.Auswertung_Suchen = [](const std::function<void(const QString&)>& auswerten) {
        return Form_PatientSuchen->Auswerten(auswerten);
    };
    f.Aufnahmen_Zeigen = [](const Ablauf::TAufnahmenliste& l,
                            const std::function<void(const Ablauf::TAufnahmenwahl&)>& auswerten) {
        TForm_AuswertungenBearbeiten* liste = Form_AuswertungenBearbeiten;
        const auto gewaehlt = [&auswerten](const QStringList& eintraege, int zeile) {
            auswerten({eintraege, zeile});
        };
        return l.Aus_Suche ? liste->Aus_Suche_Zeigen(l.Patient, l.Eintraege, gewaehlt)
                           : liste->Patient_Zeigen(l.Patient, l.Eintraege, gewaehlt);
    };
    f.Gehaltene_Konfiguration = [&h] { return h.Gehaltene_Konfiguration(); };
    f.Konfiguration_Halten = [&h](const Definition::BD_Konfiguration& k) { h.Konfiguration_Halten(k); };
    f.Konfiguration = [](const Rekorder::TKennung& k, const Definition::BD_Konfiguration& gehalten) {
        return Form_BD_Konfig->Konfiguration_Waehlen(k, gehalten);
    };
    f.Auswertung_Oeffnen = [](Datenbank::Offene_Aufnahme aufnahme, int index,
                              const std::optional<Ablauf::TAufnahmenwahl>& liste) {
        // the recordings list it was chosen from waits behind it and takes no clicks meanwhile
        const Verborgen_Waehrend wartet(
            Form_AuswertungenBearbeiten ? Form_AuswertungenBearbeiten->AktFormular : nullptr);
        const TForm_Auswertung::Oeffnung o{Einstellungen_Modell::GDT_Aktiv(),
                                           Einstellungen_Modell::PDF_Export_Aktiv()};
        if (liste)
            return Form_Auswertung->Aus_Liste_Oeffnen(std::move(aufnahme), index, o,
                                                      {liste->Eintraege, liste->Gewaehlt});
        return Form_Auswertung->Oeffnen(std::move(aufnahme), index, o);
    };
    f.Befehle_Frei = [&h] { return h.Taste_Einstellungen->isEnabled(); };
    f.Befehl_Starten = [] {
        if (GDT_Starten)
            GDT_Starten();
    };
    f.Befehl_Auswerten = [&h](double zeitpunkt) { h.Auswerten(zeitpunkt); };
    return f;
}

} // namespace Start
