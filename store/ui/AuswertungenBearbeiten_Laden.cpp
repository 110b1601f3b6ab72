// Opening one recording for evaluation: the bridge from the recording files to the evaluation window.
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "store/ui/Fensterhilfen.h"
#include "store/ui/AuswertungenBearbeiten.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace Definition;

namespace {

// The final part of an opening: no output offered.
struct Abschluss {
    Abschluss() = default;
    Abschluss(const Abschluss&) = delete;
    Abschluss& operator=(const Abschluss&) = delete;
    ~Abschluss() {
        if (Form_Main)
            Form_Main->Ausgaben_Anbieten({});
    }
};

} // namespace

void TForm_AuswertungenBearbeiten::Auswertung_Laden(const QString& datei) {
    Abschluss abschluss;
    if (!Auswertung_Oeffnen)
        return;
    const QString pfad = Einstellungen_Modell::Datenbank_Verzeichnis() + QChar('/') + datei;
    // the opening flow reads the recording, then runs the evaluation window on it through this
    Auswertung_Oeffnen(pfad, [this](Datenbank::Offene_Aufnahme aufnahme) {
        const QString status = Form_Main ? Form_Main->Status(Statusfeld::Taetigkeit) : QString();
        Auswertung_Oeffnung o;
        o.Tag = Tag;
        o.GDT = Fensterhilfen::GDT_Export_Aktiv();
        o.PDF = Fensterhilfen::PDF_Export_Aktiv();
        if (aus_suche_) {
            o.Aus_Liste = true;
            for (int i = 0; i < ListeAuswertungen->count(); ++i)
                o.Liste.append(ListeAuswertungen->item(i)->text());
            const QList<QListWidgetItem*> gewaehlt = ListeAuswertungen->selectedItems();
            o.Gewaehlt = gewaehlt.size() == 1 ? ListeAuswertungen->row(gewaehlt.front())
                                              : ListeAuswertungen->currentRow();
        }
        // this list waits behind the evaluation and takes no clicks meanwhile
        struct Liste_Zurueck {
            QWidget* liste;
            bool sichtbar;
            ~Liste_Zurueck() { liste->setVisible(sichtbar); }
        } zurueck{AktFormular, !AktFormular->isHidden()};
        AktFormular->hide();
        const int r =
            Auswertung_Zeigen ? Auswertung_Zeigen(std::move(aufnahme), o) : Oberflaeche::Ergebnis::Abbruch;
        if (Auswertung_Zeigen && r == Oberflaeche::Ergebnis::Abbruch && Form_Main) {
            Form_Main->Status_Setzen(Statusfeld::Taetigkeit, status);
            Form_Main->Status_Setzen(Statusfeld::Firmware, QString());
        }
        return r;
    });
}
