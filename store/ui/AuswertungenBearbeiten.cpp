#include "store/ui/AuswertungenBearbeiten.h"

#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/core/Text.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Aufnahmeliste.h"
#include "store/ui/Fensterhilfen.h"
#include "store/ui/PatientSuchen.h"
#include "store/ui/Patientenfelder.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Definition;
using Text::T;

namespace {

constexpr int kBreite = 900;
constexpr int kOben = 50;

} // namespace

TForm_AuswertungenBearbeiten::TForm_AuswertungenBearbeiten(QWidget* parent)
    : TEingebettetes_Formular(parent, kBreite, 460) {
    setObjectName(QStringLiteral("Form_AuswertungenBearbeiten"));
    auto* spalte = new QVBoxLayout(AktFormular);
    spalte->setContentsMargins(16, 24, 16, 10);
    spalte->setSpacing(10);
    auto* oben = new QHBoxLayout;
    oben->setSpacing(20);

    Felder = new TPatientenfelder(AktFormular);
    Felder->setEnabled(false);
    // as wide as its texts need in the current language
    Felder->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* links = new QVBoxLayout;
    links->addWidget(Felder);
    links->addStretch(1);
    oben->addLayout(links);

    auto* rechts = new QVBoxLayout;
    Titel_Auswertungen = Fensterhilfen::Beschriftung(AktFormular, "Titel_Auswertungen");
    ListeAuswertungen = new QListWidget(AktFormular);
    ListeAuswertungen->setObjectName(QStringLiteral("ListeAuswertungen"));
    ListeAuswertungen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // the entries are columns of fixed width
    ListeAuswertungen->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListeAuswertungen->installEventFilter(this);
    rechts->addWidget(Titel_Auswertungen);
    rechts->addWidget(ListeAuswertungen, 1);
    oben->addLayout(rechts, 1);
    spalte->addLayout(oben, 1);

    auto* leiste = new QHBoxLayout;
    Taste_Loeschen = Fensterhilfen::Taste(AktFormular, "Taste_Loeschen");
    Taste_Auswaehlen = Fensterhilfen::Taste(AktFormular, "Taste_Auswaehlen");
    Taste_Abbruch = Fensterhilfen::Taste(AktFormular, "Taste_Abbruch");
    leiste->addWidget(Taste_Loeschen);
    leiste->addStretch(1);
    leiste->addWidget(Taste_Auswaehlen);
    leiste->addWidget(Taste_Abbruch);
    spalte->addLayout(leiste);

    connect(ListeAuswertungen, &QListWidget::itemSelectionChanged, this,
            Fehlerschutz::Geschuetzt([this] { ListeAuswertungenClick(); }));
    connect(ListeAuswertungen, &QListWidget::itemDoubleClicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_AuswaehlenClick(); }));
    connect(Taste_Auswaehlen, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_AuswaehlenClick(); }));
    connect(Taste_Loeschen, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_LoeschenClick(); }));
    connect(Taste_Abbruch, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_AbbruchClick(); }));
    Abbruch_Taste_Setzen(Taste_Abbruch);
}

QPoint TForm_AuswertungenBearbeiten::Platz() const {
    QWidget* wirt = AktFormular->parentWidget();
    return {(wirt->width() - AktFormular->width()) / 2, kOben};
}

QSize TForm_AuswertungenBearbeiten::Panelgroesse(const QSize& wirt) const {
    return {kBreite, std::max(300, wirt.height() - (kOben + 53))};
}

int TForm_AuswertungenBearbeiten::Patient_Zeigen(const Patient_Satz& patient, const QStringList& eintraege,
                                                 const Auswerten_Fn& auswerten) {
    return Laufen(patient, eintraege, auswerten, false);
}

int TForm_AuswertungenBearbeiten::Aus_Suche_Zeigen(const Patient_Satz& patient, const QStringList& eintraege,
                                                   const Auswerten_Fn& auswerten) {
    return Laufen(patient, eintraege, auswerten, true);
}

int TForm_AuswertungenBearbeiten::Laufen(const Patient_Satz& patient, const QStringList& eintraege,
                                         const Auswerten_Fn& auswerten, bool aus_suche) {
    Felder->Datumsmaske_Setzen();
    Felder->Anzeigen(patient);
    ListeAuswertungen->clear();
    ListeAuswertungen->addItems(eintraege);
    auswerten_ = auswerten;
    // the search panel makes room while this one runs and comes back afterwards, on every path; the
    // run's choice goes with the run
    struct Am_Ende {
        QWidget* eigen;
        QWidget* suche;
        Auswerten_Fn& auswerten;
        ~Am_Ende() {
            eigen->hide();
            if (suche)
                suche->show();
            auswerten = nullptr;
        }
    } am_ende{AktFormular, aus_suche && Form_PatientSuchen ? Form_PatientSuchen->AktFormular : nullptr,
              auswerten_};
    if (am_ende.suche)
        am_ende.suche->hide();
    return Anzeigen();
}

void TForm_AuswertungenBearbeiten::FormShow() {
    if (Form_Main)
        Form_Main->Status_Setzen(Statusfeld::Taetigkeit, T("MELDUNG", "Auswertung_Auswaehlen"));
    const bool eintraege = ListeAuswertungen->count() > 0;
    Taste_Auswaehlen->setEnabled(eintraege);
    Taste_Loeschen->setEnabled(eintraege);
    if (eintraege) {
        ListeAuswertungen->clearSelection();
        ListeAuswertungen->setCurrentRow(0);
        ListeAuswertungen->item(0)->setSelected(true);
        ListeAuswertungen->setFocus();
    }
}

void TForm_AuswertungenBearbeiten::ListeAuswertungenClick() {
    const qsizetype gewaehlt = ListeAuswertungen->selectedItems().size();
    Taste_Auswaehlen->setEnabled(gewaehlt == 1);
    Taste_Loeschen->setEnabled(gewaehlt >= 1);
}

void TForm_AuswertungenBearbeiten::Taste_AuswaehlenClick() {
    const QList<QListWidgetItem*> gewaehlt = ListeAuswertungen->selectedItems();
    // the entry opened is the one selected, never merely the one with the focus frame
    if (gewaehlt.size() != 1) {
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Bitte_Auswertung_auswaehlen"), Oberflaeche::Warnung,
                                     Oberflaeche::Tasten::OK);
        return;
    }
    if (!auswerten_)
        return;
    QStringList eintraege;
    for (int i = 0; i < ListeAuswertungen->count(); ++i)
        eintraege.append(ListeAuswertungen->item(i)->text());
    // the list waits, rows and selection as they are, until the caller is done with the recording
    const Auswerten_Fn auswerten = auswerten_;
    auswerten(eintraege, ListeAuswertungen->row(gewaehlt.front()));
}

bool TForm_AuswertungenBearbeiten::Loeschen(const QString& datei) {
    const QString pfad = Einstellungen_Modell::Datenbank_Verzeichnis() + QChar('/') + datei;
    try {
        Datenbank::Aufnahme_Loeschen(pfad);
    } catch (const Datenbank::EAufnahme_Nicht_Geloescht& e) {
        // another workstation has it open, it is write-protected, or its .SPO stayed behind
        Oberflaeche::Dialog_Anzeigen(e.Message(), Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
    }
    return !QFileInfo::exists(pfad);
}

void TForm_AuswertungenBearbeiten::Taste_LoeschenClick() {
    // the entries at the moment of the question; nothing below handles messages
    const QList<QListWidgetItem*> gewaehlt = ListeAuswertungen->selectedItems();
    if (gewaehlt.isEmpty()) {
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Bitte_Auswertung_auswaehlen"), Oberflaeche::Warnung,
                                     Oberflaeche::Tasten::OK);
        return;
    }
    if (gewaehlt.size() == 1) {
        if (Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Auswertung_wird_geloescht"), Oberflaeche::Bestaetigung,
                                         Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein |
                                             Oberflaeche::Tasten::Vorgabe_Nein) != Oberflaeche::Ergebnis::Ja)
            return;
        QListWidgetItem* e = gewaehlt.front();
        if (Loeschen(Aufnahmeliste::Datei(e->text())))
            delete e;
        Nach_Loeschen();
        return;
    }
    if (Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Auswertung_wird_geloescht"), Oberflaeche::Bestaetigung,
                                     Oberflaeche::Tasten::Abbrechen | Oberflaeche::Tasten::Alle |
                                         Oberflaeche::Tasten::Vorgabe_Abbruch) != Oberflaeche::Ergebnis::Alle)
        return;
    std::vector<QListWidgetItem*> weg;
    for (int i = 0; i < ListeAuswertungen->count(); ++i) {
        QListWidgetItem* e = ListeAuswertungen->item(i);
        if (!gewaehlt.contains(e))
            continue;
        const bool geloescht = Loeschen(Aufnahmeliste::Datei(e->text()));
        if (geloescht)
            weg.push_back(e);
        else
            break;
    }
    for (QListWidgetItem* e : weg)
        delete e;
    Nach_Loeschen();
}

void TForm_AuswertungenBearbeiten::Nach_Loeschen() {
    ListeAuswertungen->clearSelection();
    Taste_Auswaehlen->setEnabled(false);
    Taste_Loeschen->setEnabled(false);
    ListeAuswertungen->setFocus();
}

void TForm_AuswertungenBearbeiten::Taste_AbbruchClick() {
    ModalResult_Setzen(Oberflaeche::Ergebnis::Abbruch);
}

bool TForm_AuswertungenBearbeiten::eventFilter(QObject* o, QEvent* e) {
    if (o == ListeAuswertungen && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) &&
            ListeAuswertungen->selectedItems().size() == 1) {
            Fehlerschutz::Ausfuehren([this] { Taste_AuswaehlenClick(); });
            return true;
        }
    }
    return TEingebettetes_Formular::eventFilter(o, e);
}
