#include "store/ui/PatientFormular.h"

#include "platform/core/DatumZeit.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/core/Text.h"
#include "store/core/Aufnahmen.h"
#include "store/ui/Fensterhilfen.h"
#include "store/ui/PatientSuchen.h"
#include "store/ui/Patientenfelder.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Definition;
using Text::T;

namespace {

constexpr int kBreite = 560;
constexpr int kHoehe = 400;

bool Hat_Ziffer(const QString& text) {
    for (QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

TPatient_Formular::TPatient_Formular(QWidget* parent, const char* name)
    : TEingebettetes_Formular(parent, kBreite, kHoehe) {
    setObjectName(QLatin1String(name));
    auto* spalte = new QVBoxLayout(AktFormular);
    spalte->setContentsMargins(20, 24, 20, 14);
    spalte->setSpacing(12);
    Panel_Eingabefelder = new TPatientenfelder(AktFormular);
    spalte->addWidget(Panel_Eingabefelder);
    spalte->addStretch(1);

    auto* leiste = new QHBoxLayout;
    leiste->addStretch(1);
    Taste_Speichern = Fensterhilfen::Taste(AktFormular, "Taste_Speichern");
    Taste_Abbruch = Fensterhilfen::Taste(AktFormular, "Taste_Abbruch");
    for (QPushButton* t : {Taste_Speichern, Taste_Abbruch})
        leiste->addWidget(t);
    spalte->addLayout(leiste);

    connect(Panel_Eingabefelder, &TPatientenfelder::Geaendert, this,
            [this] { Taste_Speichern->setEnabled(true); });
    connect(Taste_Speichern, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_SpeichernClick(); }));
    connect(Taste_Abbruch, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_AbbruchClick(); }));
    Abbruch_Taste_Setzen(Taste_Abbruch);
}

int TPatient_Formular::Anzeigen() {
    // the search panel makes room while this one runs and comes back afterwards, on every path
    struct Platz_Tauschen {
        QWidget* suche;
        QWidget* eigen;
        bool suche_sichtbar;
        ~Platz_Tauschen() {
            eigen->hide();
            if (suche && suche_sichtbar)
                suche->show();
        }
    } tausch{Form_PatientSuchen ? Form_PatientSuchen->AktFormular : nullptr, AktFormular,
             Form_PatientSuchen && !Form_PatientSuchen->AktFormular->isHidden()};
    if (tausch.suche)
        tausch.suche->hide();
    Gespeichert.reset();
    Gespeichert_In.clear();
    return TEingebettetes_Formular::Anzeigen();
}

void TPatient_Formular::FormShow() {
    if (Form_Main)
        Form_Main->Status_Setzen(Statusfeld::Taetigkeit, Status_Text());
    Panel_Eingabefelder->Datumsmaske_Setzen();
    Taste_Speichern->setEnabled(false);
    if (Panel_Eingabefelder->Name->isEnabled() && Panel_Eingabefelder->isEnabled())
        Panel_Eingabefelder->Name->setFocus();
}

void TPatient_Formular::Taste_SpeichernClick() {
    try {
        Pruefen_Und_Speichern();
    } catch (...) {
        // the field the message is about gets the focus, where the user goes on once it is read
        Feld_Des_Fehlers_Fokussieren(std::current_exception());
        throw;
    }
}

void TPatient_Formular::Feld_Des_Fehlers_Fokussieren(std::exception_ptr fehler) {
    TPatientenfelder* f = Panel_Eingabefelder;
    QWidget* feld = nullptr;
    try {
        std::rethrow_exception(fehler);
    } catch (const ENachnameError&) {
        feld = f->Name;
    } catch (const EVornameError&) {
        feld = f->Vorname;
    } catch (const EIDMissingError&) {
        feld = f->ID;
    } catch (const EIDExistError&) {
        feld = f->ID;
    } catch (const Datenbank::EPraefix_Belegt&) {
        feld = f->ID;
    } catch (const EGeburtsdatumError&) {
        feld = f->Geburtsdatum;
    } catch (const EGeschlechtError&) {
        feld = f->Mann;
    } catch (...) {
    }
    if (feld && feld->isEnabled() && f->isEnabled())
        feld->setFocus(Qt::OtherFocusReason);
}

void TPatient_Formular::Pruefen_Und_Speichern() {
    TPatientenfelder* f = Panel_Eingabefelder;
    const QString name = f->Name->text().trimmed();
    const QString vorname = f->Vorname->text().trimmed();
    const QString id = ID_Eingabe();
    const QString geboren = f->Geburtsdatum_Text();
    if (name.isEmpty())
        throw ENachnameError::Neu();
    if (vorname.isEmpty())
        throw EVornameError::Neu();
    if (id.isEmpty())
        throw EIDMissingError::Neu();
    ID_Pruefen(id);
    if (!Hat_Ziffer(geboren))
        throw EGeburtsdatumError::Neu(true);
    if (!DatumZeit::Datum_Lesen(geboren, Fensterhilfen::Datumsformat()))
        throw EGeburtsdatumError::Neu(false);
    if (!f->Mann->isChecked() && !f->Frau->isChecked())
        throw EGeschlechtError::Neu();

    Patient_Satz p;
    p.Unbenutzt = 0;
    p.Geloescht = 0;
    p.Name.Setzen_Aufgefuellt(name);
    p.Vorname.Setzen_Aufgefuellt(vorname);
    ID_Eintragen(p, id);
    p.Geburtsdatum.Setzen_Aufgefuellt(geboren);
    p.Groesse.Setzen_Aufgefuellt(f->Groesse->text().trimmed());
    p.Gewicht.Setzen_Aufgefuellt(f->Gewicht->text().trimmed());
    p.Geschlecht.Setzen(f->Mann->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
    p.Dateiname.Setzen_Aufgefuellt(Datenbank::Patient_Praefix(p.ID.Getrimmt()));
    p.Fueller_Setzen();
    std::vector<Patient_Satz> liste;
    Gespeichert = Speichern(p, liste).Patient;
    Gespeichert_In = std::move(liste);
    ModalResult_Setzen(Oberflaeche::Ergebnis::OK);
}

QString TPatient_Formular::ID_Eingabe() const {
    return Panel_Eingabefelder->ID_Text();
}

void TPatient_Formular::ID_Eintragen(Patient_Satz& p, const QString& id_text) {
    p.ID.Setzen_Aufgefuellt(id_text);
}

bool TPatient_Formular::Aenderungen_Ausstehend() const {
    return !AktFormular->isHidden() && Taste_Speichern->isEnabled();
}

void TPatient_Formular::Taste_AbbruchClick() {
    if (Taste_Speichern->isEnabled() &&
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Aenderungen_verwerfen"), Oberflaeche::Bestaetigung,
                                     Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein |
                                         Oberflaeche::Tasten::Vorgabe_Nein) != Oberflaeche::Ergebnis::Ja)
        return;
    ModalResult_Setzen(Oberflaeche::Ergebnis::Abbruch);
}
