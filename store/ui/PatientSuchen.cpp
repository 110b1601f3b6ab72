#include "store/ui/PatientSuchen.h"

#include "platform/core/DatumZeit.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/core/Text.h"
#include "store/core/Datenbank.h"
#include "store/core/Fehler.h"
#include "store/core/Sperrdatei.h"
#include "store/ui/Fensterhilfen.h"
#include "store/ui/PatientBearbeiten.h"
#include "store/ui/PatientNeu.h"
#include "store/ui/Patientenfelder.h"
#include "store/ui/Patientenliste.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

using namespace Definition;
using Text::T;

namespace {

constexpr int kBreite = 800;
constexpr int kOben = 50;
constexpr int kTastenbreite = 120; // five buttons in one row

QString Datenbank_Datei() {
    return Einstellungen_Modell::Datenbank_Datei();
}

// Keeps status panel 2 as it was before a nested run.
class Status_Merken {
public:
    Status_Merken() : text_(Form_Main ? Form_Main->Status(Statusfeld::Taetigkeit) : QString()) {}
    ~Status_Merken() {
        if (Form_Main)
            Form_Main->Status_Setzen(Statusfeld::Taetigkeit, text_);
    }
    Status_Merken(const Status_Merken&) = delete;
    Status_Merken& operator=(const Status_Merken&) = delete;

private:
    QString text_;
};

} // namespace

TForm_PatientSuchen::TForm_PatientSuchen(QWidget* parent) : TEingebettetes_Formular(parent, kBreite, 460) {
    setObjectName(QStringLiteral("Form_PatientSuchen"));
    auto* spalte = new QVBoxLayout(AktFormular);
    spalte->setContentsMargins(14, 22, 14, 10);
    spalte->setSpacing(10);

    auto* filter = new QGridLayout;
    filter->setHorizontalSpacing(12);
    Label_Name = Fensterhilfen::Beschriftung(AktFormular, "Label_Name");
    Label_Patient_ID = Fensterhilfen::Beschriftung(AktFormular, "Label_Patient_ID");
    Name = new QLineEdit(AktFormular);
    Name->setObjectName(QStringLiteral("Name"));
    Name->setMaxLength(28);
    ID = new QLineEdit(AktFormular);
    ID->setObjectName(QStringLiteral("ID"));
    ID->setMaxLength(10);
    filter->addWidget(Label_Name, 0, 0);
    filter->addWidget(Label_Patient_ID, 0, 1);
    filter->addWidget(Name, 1, 0);
    filter->addWidget(ID, 1, 1);
    filter->setColumnStretch(0, 3);
    filter->setColumnStretch(1, 1);
    spalte->addLayout(filter);

    Modell = new TPatienten_Modell(this);
    PatientenListe = new QTableView(AktFormular);
    PatientenListe->setObjectName(QStringLiteral("PatientenListe"));
    PatientenListe->setModel(Modell);
    PatientenListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    PatientenListe->setSelectionMode(QAbstractItemView::SingleSelection);
    PatientenListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PatientenListe->setTabKeyNavigation(false);
    PatientenListe->setWordWrap(false);
    PatientenListe->setAlternatingRowColors(true);
    PatientenListe->verticalHeader()->hide();
    PatientenListe->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    PatientenListe->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    PatientenListe->horizontalHeader()->setHighlightSections(false);
    PatientenListe->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PatientenListe->installEventFilter(this);
    spalte->addWidget(PatientenListe, 1);

    Panel_Kommando = new QWidget(AktFormular);
    Panel_Kommando->setObjectName(QStringLiteral("Panel_Kommando"));
    auto* leiste = new QHBoxLayout(Panel_Kommando);
    leiste->setContentsMargins(0, 4, 0, 0);
    Taste_Neu = Fensterhilfen::Taste(Panel_Kommando, "Taste_Neu", kTastenbreite);
    Taste_Bearbeiten = Fensterhilfen::Taste(Panel_Kommando, "Taste_Bearbeiten", kTastenbreite);
    Taste_Loeschen = Fensterhilfen::Taste(Panel_Kommando, "Taste_Loeschen", kTastenbreite);
    Taste_Auswaehlen = Fensterhilfen::Taste(Panel_Kommando, "Taste_Auswaehlen", kTastenbreite);
    Taste_Abbruch = Fensterhilfen::Taste(Panel_Kommando, "Taste_Abbruch", kTastenbreite);
    leiste->addWidget(Taste_Neu);
    leiste->addWidget(Taste_Bearbeiten);
    leiste->addWidget(Taste_Loeschen);
    leiste->addStretch(1);
    leiste->addWidget(Taste_Auswaehlen);
    leiste->addWidget(Taste_Abbruch);
    spalte->addWidget(Panel_Kommando);

    connect(Name, &QLineEdit::textChanged, this, Fehlerschutz::Geschuetzt([this] { NameChange(); }));
    connect(ID, &QLineEdit::textChanged, this, Fehlerschutz::Geschuetzt([this] { IDChange(); }));
    connect(Taste_Neu, &QPushButton::clicked, this, Fehlerschutz::Geschuetzt([this] { Taste_NeuClick(); }));
    connect(Taste_Bearbeiten, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_BearbeitenClick(); }));
    connect(Taste_Auswaehlen, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_AuswaehlenClick(); }));
    connect(Taste_Loeschen, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_LoeschenClick(); }));
    connect(Taste_Abbruch, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_AbbruchClick(); }));
    connect(PatientenListe->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            Fehlerschutz::Geschuetzt([this] { Auswahl_Geaendert(); }));
    connect(PatientenListe, &QTableView::doubleClicked, this,
            Fehlerschutz::Geschuetzt([this] { PatientenlisteDblClick(); }));
    // Enter in a filter field chooses as the Choose button does, the selected row
    for (QLineEdit* filter : {Name, ID})
        connect(filter, &QLineEdit::returnPressed, this,
                Fehlerschutz::Geschuetzt([this] { PatientenlisteDblClick(); }));
    Abbruch_Taste_Setzen(Taste_Abbruch);
    Liste_Gefuellt();
}

QPoint TForm_PatientSuchen::Platz() const {
    QWidget* wirt = AktFormular->parentWidget();
    return {(wirt->width() - AktFormular->width()) / 2, kOben};
}

QSize TForm_PatientSuchen::Panelgroesse(const QSize& wirt) const {
    return {kBreite, std::max(300, wirt.height() - (kOben + Panel_Kommando->sizeHint().height()))};
}

int TForm_PatientSuchen::Laufen() {
    Gewaehlt.reset();
    getrennt_ = false;
    Spalten_Einrichten();
    int ergebnis;
    {
        struct Schliessen {
            ~Schliessen() {
                // FormClose
                if (Form_Main)
                    Form_Main->Status_Setzen(Statusfeld::Taetigkeit, QString());
            }
        } schliessen;
        ergebnis = Anzeigen();
    }
    if (std::exchange(getrennt_, false))
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Rekorder_getrennt_Vorgang_beendet"), Oberflaeche::Warnung,
                                     Oberflaeche::Tasten::OK);
    return ergebnis;
}

void TForm_PatientSuchen::Rekorder_Getrennt() {
    if (AktFormular->isHidden() || ModalResult() != 0)
        return;
    // told once the search is closed: a window opened from it (a new patient, say) ends first
    getrennt_ = true;
    Gewaehlt.reset();
    ModalResult_Setzen(Oberflaeche::Ergebnis::Abbruch);
}

std::optional<Patient_Satz> TForm_PatientSuchen::Patient_Waehlen() {
    auswerten_ = nullptr;
    if (Laufen() != Oberflaeche::Ergebnis::OK)
        return std::nullopt;
    return std::exchange(Gewaehlt, std::nullopt);
}

int TForm_PatientSuchen::Auswerten(const std::function<void(const QString& id)>& auswerten) {
    auswerten_ = auswerten;
    struct Zuruecksetzen {
        std::function<void(const QString&)>& a;
        ~Zuruecksetzen() { a = nullptr; }
    } zuruecksetzen{auswerten_};
    return Laufen();
}

void TForm_PatientSuchen::Spalten_Einrichten() {
    QHeaderView* kopf = PatientenListe->horizontalHeader();
    const QFontMetrics fm(PatientenListe->font());
    PatientenListe->verticalHeader()->setDefaultSectionSize(fm.height() + 5);
    kopf->resizeSection(0, 250);
    kopf->resizeSection(1, 200);
    const QString titel = Modell->headerData(2, Qt::Horizontal).toString();
    kopf->resizeSection(2, QFontMetrics(kopf->font()).horizontalAdvance(titel) + 40);
    kopf->setStretchLastSection(true);
}

void TForm_PatientSuchen::FormShow() {
    if (Form_Main)
        Form_Main->Status_Setzen(Statusfeld::Taetigkeit, T("MELDUNG", "Patient_Suchen"));
    {
        const QSignalBlocker b1(Name);
        const QSignalBlocker b2(ID);
        Name->clear();
        ID->clear();
    }
    Taste_Bearbeiten->setEnabled(false);
    Taste_Auswaehlen->setEnabled(false);
    Taste_Loeschen->setEnabled(false);
    Taste_Neu->setEnabled(Fensterhilfen::Neuaufnahme_Erlaubt());
    Modell->Leeren();
    Modell->Neu_Aufbauen(Datenbank::Datenbank_Laden(Datenbank_Datei()));
    Suchen_Nach_Name(QStringLiteral("*"));
    Name->setFocus();
}

// ---- filters -------------------------------------------------------------------------------------------

void TForm_PatientSuchen::Liste_Gefuellt() {
    // The ID typed whole is the patient meant, wherever the sort by name lists it: IDs that begin with
    // another's ("123", "1234") are common, and choosing the first row would take the wrong patient.
    // Otherwise the first row.
    const QString id = ID->text().trimmed();
    int zeile = Modell->rowCount() > 0 ? 0 : -1;
    if (!id.isEmpty())
        for (int i = 0; i < Modell->rowCount(); ++i)
            if (Modell->ID(i).trimmed() == id) {
                zeile = i;
                break;
            }
    if (zeile >= 0) {
        PatientenListe->setCurrentIndex(Modell->index(zeile, 0));
        PatientenListe->scrollTo(Modell->index(zeile, 0));
    }
    Auswahl_Geaendert();
}

void TForm_PatientSuchen::Auswahl_Geaendert() {
    // the commands on a patient act on the selected row and are offered only while there is one
    const bool gewaehlt = PatientenListe->selectionModel()->selectedRows().size() == 1;
    Taste_Bearbeiten->setEnabled(gewaehlt);
    Taste_Auswaehlen->setEnabled(gewaehlt);
    Taste_Loeschen->setEnabled(gewaehlt);
}

void TForm_PatientSuchen::Suchen_Nach_Name(const QString& text) {
    Modell->Nach_Name(text, ID->text());
    Liste_Gefuellt();
}

void TForm_PatientSuchen::NameChange() {
    const QString t = Name->text();
    Suchen_Nach_Name(t.trimmed().isEmpty() ? QStringLiteral("*") : t);
}

void TForm_PatientSuchen::IDChange() {
    Modell->Nach_ID(ID->text(), Name->text());
    Liste_Gefuellt();
}

QString TForm_PatientSuchen::ID_Aus_Zelle() const {
    const QModelIndexList zeilen = PatientenListe->selectionModel()->selectedRows();
    if (zeilen.size() != 1)
        return QString();
    return Modell->ID(zeilen.front().row());
}

// ---- commands ------------------------------------------------------------------------------------------

void TForm_PatientSuchen::Taste_NeuClick() {
    Status_Merken status;
    if (Form_PatientNeu->Anzeigen() != Oberflaeche::Ergebnis::OK || !Form_PatientNeu->Gespeichert)
        return;
    Gespeicherten_Zeigen(*Form_PatientNeu->Gespeichert, Form_PatientNeu->Gespeichert_In);
}

void TForm_PatientSuchen::Gespeicherten_Zeigen(const Patient_Satz& patient,
                                               const std::vector<Patient_Satz>& liste) {
    // the saved patient's name and ID as filter, applied to the reloaded list even where the filter
    // texts stay the same, and the patient selected
    Modell->Neu_Aufbauen(liste);
    const QString name = patient.Name.Getrimmt();
    const QString id = patient.ID.Getrimmt();
    {
        const QSignalBlocker b1(Name);
        const QSignalBlocker b2(ID);
        Name->setText(name);
        ID->setText(id);
    }
    IDChange();
    for (int zeile = 0; zeile < Modell->rowCount(); ++zeile)
        if (Modell->ID(zeile).trimmed() == id && Modell->Spalte(zeile, 0).trimmed() == name) {
            PatientenListe->selectRow(zeile);
            PatientenListe->scrollTo(Modell->index(zeile, 0));
            break;
        }
}

std::optional<Datenbank::Patient_Stelle>
TForm_PatientSuchen::Patient_Lesen(const QString& id, std::vector<Patient_Satz>* liste) {
    Fensterhilfen::Eingaben_Gesperrt gesperrt{AktFormular};
    return Datenbank::Patient_Finden(Datenbank_Datei(), id, liste);
}

void TForm_PatientSuchen::Alle_Zeigen(const std::vector<Patient_Satz>& liste) {
    Modell->Neu_Aufbauen(liste);
    // the filter fields say what the list shows: emptied, as when the search opens
    {
        const QSignalBlocker b1(Name);
        const QSignalBlocker b2(ID);
        Name->clear();
        ID->clear();
    }
    Suchen_Nach_Name(QStringLiteral("*"));
}

void TForm_PatientSuchen::Nicht_Mehr_Vorhanden(const std::vector<Patient_Satz>& liste) {
    Oberflaeche::Dialog_Anzeigen(T("FEHLER", "Patient_nicht_mehr_vorhanden"), Oberflaeche::Warnung,
                                 Oberflaeche::Tasten::OK);
    Alle_Zeigen(liste);
}

std::optional<Datenbank::Patient_Stelle> TForm_PatientSuchen::Noch_Vorhanden(const QString& id) {
    std::vector<Patient_Satz> liste;
    std::optional<Datenbank::Patient_Stelle> gefunden = Patient_Lesen(id, &liste);
    if (!gefunden)
        Nicht_Mehr_Vorhanden(liste);
    return gefunden;
}

void TForm_PatientSuchen::Taste_BearbeitenClick() {
    const QString id = ID_Aus_Zelle();
    if (id.trimmed().isEmpty())
        return;
    const std::optional<Datenbank::Patient_Stelle> gefunden = Noch_Vorhanden(id);
    if (!gefunden)
        return;
    Datenbank::Sperre_Waehrend sperre(id);
    TForm_PatientBearbeiten* f = Form_PatientBearbeiten;
    f->Patient_Setzen(gefunden->Patient, gefunden->Index);
    // locked at another workstation (or no lock can be made): the data can be seen but not changed,
    // and the panel says why
    f->Nur_Lesen_Setzen(sperre.Gehalten() ? QString()
                        : sperre.Ergebnis() == Datenbank::Sperre_Art::Fremd
                            ? T("FEHLER", "Patient_wird_anderswo_bearbeitet")
                            : sperre.Meldung());
    int ergebnis;
    {
        Status_Merken status;
        ergebnis = f->Anzeigen();
    }
    if (ergebnis != Oberflaeche::Ergebnis::OK || !f->Gespeichert)
        return;
    Gespeicherten_Zeigen(*f->Gespeichert, f->Gespeichert_In);
}

void TForm_PatientSuchen::Taste_AuswaehlenClick() {
    struct Wieder_Freigeben {
        TForm_PatientSuchen* s;
        ~Wieder_Freigeben() { s->Auswahl_Geaendert(); }
    } freigeben{this};
    Taste_Auswaehlen->setEnabled(false);
    const QString id = ID_Aus_Zelle();
    if (id.trimmed().isEmpty())
        return;
    if (auswerten_) {
        // the panel waits while the patient's recordings are shown, which read the patient anew
        const std::function<void(const QString&)> auswerten = auswerten_;
        auswerten(id);
        return;
    }
    const std::optional<Datenbank::Patient_Stelle> gefunden = Noch_Vorhanden(id);
    if (!gefunden)
        return;
    // the command that asked takes the record
    Gewaehlt = gefunden->Patient;
    ModalResult_Setzen(Oberflaeche::Ergebnis::OK);
}

void TForm_PatientSuchen::Taste_LoeschenClick() {
    const QModelIndexList zeilen = PatientenListe->selectionModel()->selectedRows();
    if (zeilen.size() != 1)
        return;
    const int zeile = zeilen.front().row();
    const QString id = Modell->ID(zeile);
    if (id.trimmed().isEmpty())
        return;
    // the question names the patient as listed: surname, first name and ID
    const QString wer = Datenbank::Patient_Genannt(Modell->Spalte(zeile, 0), Modell->Spalte(zeile, 1), id);
    if (Oberflaeche::Dialog_Anzeigen(wer + QStringLiteral("\r\n") + T("MELDUNG", "Patient_wird_geloescht"),
                                     Oberflaeche::Bestaetigung,
                                     Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein |
                                         Oberflaeche::Tasten::Vorgabe_Nein) != Oberflaeche::Ergebnis::Ja)
        return;
    const QString datei = Datenbank_Datei();
    std::vector<Patient_Satz> liste;
    const std::optional<Datenbank::Patient_Stelle> gefunden = Patient_Lesen(id, &liste);
    if (!gefunden) {
        Nicht_Mehr_Vorhanden(liste);
        return;
    }
    Datenbank::Sperre_Waehrend sperre(id);
    if (!sperre.Gehalten()) {
        Oberflaeche::Dialog_Anzeigen(sperre.Ergebnis() == Datenbank::Sperre_Art::Fremd
                                         ? T("MELDUNG", "Patient_kann_nicht_geloescht_werden")
                                         : sperre.Meldung(),
                                     Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
        return;
    }
    // Deleting writes the record back as it was stored, only marked deleted; none of its fields is
    // checked (a birth date no format reads keeps its stored bytes).
    Patient_Satz patient = gefunden->Patient;
    // The recordings go first: a patient whose recordings could not all be deleted stays, so that an
    // ID given again never finds recordings of somebody else.
    if (!Auswertungen_Loeschen(id))
        return;
    patient.Geloescht = 1;
    Datenbank::Patient_Aendern(datei, gefunden->Index, patient, &liste);
    // leaves the list as the file now holds it
    Alle_Zeigen(liste);
    PatientenListe->setFocus();
}

void TForm_PatientSuchen::Taste_AbbruchClick() {
    ModalResult_Setzen(Oberflaeche::Ergebnis::Abbruch);
}

void TForm_PatientSuchen::PatientenlisteDblClick() {
    if (Taste_Auswaehlen->isEnabled())
        Taste_AuswaehlenClick();
}

bool TForm_PatientSuchen::eventFilter(QObject* o, QEvent* e) {
    if (o == PatientenListe && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            Fehlerschutz::Ausfuehren([this] { PatientenlisteDblClick(); });
            return true;
        }
    }
    return TEingebettetes_Formular::eventFilter(o, e);
}
