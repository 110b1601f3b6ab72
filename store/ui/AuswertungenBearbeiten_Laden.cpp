// Opening one recording for evaluation: the bridge from the recording files to the evaluation window.
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/core/Text.h"
#include "store/core/Aufnahmen.h"
#include "store/ui/Fensterhilfen.h"
#include "store/ui/AuswertungenBearbeiten.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace Definition;
using Text::T;

namespace {

// The final part of an opening: the recording closed, the wait window gone, no output offered.
struct Abschluss {
    Abschluss() = default;
    Abschluss(const Abschluss&) = delete;
    Abschluss& operator=(const Abschluss&) = delete;
    ~Abschluss() {
        Datenbank::Aufnahme_Schliessen();
        Oberflaeche::Warten_Schliessen();
        if (Form_Main)
            Form_Main->Ausgaben_Anbieten({});
    }
};

} // namespace

void TForm_AuswertungenBearbeiten::Auswertung_Laden(const QString& datei) {
    Abschluss abschluss;
    Fensterhilfen::Warten warten;
    const QString pfad = Datenbank_Pfad + QChar('/') + datei;
    const bool schreibbar = Datenbank::Aufnahme_Oeffnen(pfad) == 1;

    Datenbank::Aufnahme_Veroeffentlichen(Datenbank::Aufnahme_Lesen(false));
    // an unreadable .SPO is told, and the recording is shown without its samples
    try {
        Datenbank::SpO2_Laden(pfad);
    } catch (const Definition::Exception& e) {
        Oberflaeche::Dialog_Anzeigen(e.Message(), Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
    }
    if (!schreibbar) {
        warten.Schliessen();
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Auswertung_schreibgeschuetzt"), Oberflaeche::Information,
                                     Oberflaeche::Tasten::OK);
    }

    const QString status = Form_Main ? Form_Main->Status(Statusfeld::Taetigkeit) : QString();
    Auswertung_Oeffnung o{
        Tag, false, {}, -1, schreibbar, Fensterhilfen::GDT_Export_Aktiv(), Fensterhilfen::PDF_Export_Aktiv()};
    if (Programmzustand == Zustand::Auswerten_Suche) {
        o.Aus_Liste = true;
        for (int i = 0; i < ListeAuswertungen->count(); ++i)
            o.Liste.append(ListeAuswertungen->item(i)->text());
        const QList<QListWidgetItem*> gewaehlt = ListeAuswertungen->selectedItems();
        o.Gewaehlt =
            gewaehlt.size() == 1 ? ListeAuswertungen->row(gewaehlt.front()) : ListeAuswertungen->currentRow();
    }
    // this list waits behind the evaluation and takes no clicks meanwhile
    struct Liste_Zurueck {
        QWidget* liste;
        bool sichtbar;
        ~Liste_Zurueck() { liste->setVisible(sichtbar); }
    } zurueck{AktFormular, !AktFormular->isHidden()};
    AktFormular->hide();
    if (Auswertung_Zeigen && Auswertung_Zeigen(o) == Oberflaeche::Ergebnis::Abbruch && Form_Main) {
        Form_Main->Status_Setzen(Statusfeld::Taetigkeit, status);
        Form_Main->Status_Setzen(Statusfeld::Firmware, QString());
    }
}
