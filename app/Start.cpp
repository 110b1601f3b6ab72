#include "app/Start.h"

#include "evaluation/ui/Auswertung.h"
#include "recorder/ui/BDKonfig.h"
#include "reports/ui/MyPreview.h"
#include "reports/ui/PDF_Export.h"
#include "reports/ui/PrintDlg.h"
#include "app/Exporte.h"
#include "app/GDT_Anbindung.h"
#include "app/Hauptfenster.h"
#include "app/Rekorder_Befehle.h"
#include "app/Signale.h"
#include "basis/ui/BitteWarten.h"
#include "basis/ui/DlgForm.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/ui/Formulare.h"
#include "app/InitForms.h"
#include "basis/ui/Verzeichnis_Auswahl.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "store/ui/PatientBearbeiten.h"
#include "store/ui/PatientNeu.h"
#include "store/ui/PatientSuchen.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "platform/core/Programmdaten.h"
#include "platform/ui/Tastenfilter.h"

#include <QDir>
#include <QTimer>
#include <optional>

namespace Start {

void Fensterliste::Zerstoeren() {
    while (!eintraege_.empty()) {
        Eintrag e = std::move(eintraege_.back());
        eintraege_.pop_back();
        e.fenster.reset();
        e.abmelden();
    }
}

void Einstellungen_Laden(TForm_Einstellungen& einstellungen) {
    const QString programm = Programmdaten::Verzeichnis(); // beside the program or its installed data
    Einstellungen_Modell::In_Kraft_Bearbeiten().Programm_Verzeichnis = programm;
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = programm;
    einstellungen.Schnittstellen_Suchen();
    einstellungen.Gespeicherte_Laden();
    einstellungen.Datenbank_Anlegen();
    for (const QString& d : {einstellungen.GDT_Verzeichnis(), einstellungen.PDF_Export_Verzeichnis()})
        if (!d.isEmpty())
            QDir().mkpath(d); // a failure shows when the export or the GDT answer uses the directory
    einstellungen.Werte_Uebernehmen();
    InitForms::Texte_Alle_Formulare();
}

void Fenster_Erzeugen(Fensterliste& liste) {
    // a key pressed with Alt types nothing into any field of any window (Tastenfilter.h)
    Tastenfilter::Installieren();
    // the settings load at the end translates every window, and so does a change of language
    InitForms::Uebersetzung_Setzen(&InitForms::Alle_Uebersetzen);
    TForm_Main* haupt = liste.Erzeugen_Als<THauptfenster>(Form_Main, nullptr);
    liste.Erzeugen(Form_BD_Konfig, haupt);
    liste.Erzeugen(Form_PatientSuchen, haupt);
    liste.Erzeugen(Form_PatientNeu, haupt);
    liste.Erzeugen(Form_PatientBearbeiten, haupt);
    liste.Erzeugen(Form_AuswertungenBearbeiten, haupt);
    liste.Erzeugen(DlgFrm, haupt);
    liste.Erzeugen(Form_Auswertung, haupt);
    liste.Erzeugen(Form_PrintDlg, haupt);
    liste.Erzeugen(Form_BitteWarten, haupt);
    liste.Erzeugen(Form_Verzeichnis_Auswahl, haupt);
    liste.Erzeugen(Form_PDF_Export, haupt);
    liste.Erzeugen(Form_MyPreview, haupt);
    liste.Erzeugen(Form_Einstellungen, haupt);
    Einstellungen_Laden(*Form_Einstellungen);
    Exporte_Anbinden(*static_cast<THauptfenster*>(haupt), *Form_Auswertung, *Form_PDF_Export);
    GDT_Anbinden(*static_cast<THauptfenster*>(haupt));
    Rekorder_Befehle::Anbinden(*static_cast<THauptfenster*>(haupt));
}

int Fenster_Ausfuehren(QApplication& anwendung, const std::function<void()>& gezeigt) {
    std::optional<Signale::Beenden_Bei_Signal> signale; // outlives the windows: their end is not cut
    Fensterliste fenster;
    Fenster_Erzeugen(fenster);
    QObject::connect(Form_Main, &TForm_Main::Geschlossen, &anwendung, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    signale.emplace([] {
        if (auto* haupt = qobject_cast<THauptfenster*>(Form_Main))
            haupt->Beenden_Ohne_Fragen();
    });
    Form_Main->show();
    if (gezeigt)
        QTimer::singleShot(0, gezeigt);
    return anwendung.exec();
}

} // namespace Start
