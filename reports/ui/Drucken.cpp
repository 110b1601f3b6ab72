#include "reports/ui/Drucken.h"

#include "evaluation/ui/Auswertung.h"
#include "platform/print/Drucker.h"
#include "reports/core/Ausgabe.h"
#include "reports/core/Feldbindungen.h"
#include "reports/ui/Export.h"
#include "reports/ui/MyPreview.h"
#include "reports/ui/PrintDlg.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "basis/core/Text.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>

namespace Berichte_Fenster {

namespace {

QString Fehlertext(const char* schluessel) {
    return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QLatin1String(schluessel));
}

// The print service's failure as the error display shows it.
Definition::Exception Druckfehler(const Druck::EDruck_Fehler& e) {
    switch (e.Ursache()) {
    case Druck::EDruck_Fehler::Kein_Drucker:
        return Definition::Exception(Fehlertext("Kein_Drucker"));
    case Druck::EDruck_Fehler::Drucker_Fehlt:
        return Definition::Exception(Berichte::Texte_Einsetzen(Fehlertext("Drucker_Fehlt"), {e.Details()}));
    case Druck::EDruck_Fehler::Abgelehnt:
        break;
    }
    return Definition::Exception(Fehlertext("Druckauftrag_Abgelehnt") + QStringLiteral("\r\n") + e.Details());
}

// Printing with no report chosen (or only tables without rows) says so in its own words.
void Nichts_Zu_Drucken_Pruefen(const Einstellungen_Modell::Berichtsteile& teile,
                               const Berichte::TAnzeige& a) {
    if (Berichte::PDF_Berichte(teile, a).isEmpty())
        throw Definition::Exception(Fehlertext("Ausdruck_Keine_Auswahl"));
}

bool Histogrammseite(const TForm_Auswertung& f) {
    return f.PageControl1 && f.Seite_Histogramme &&
           f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.Seite_Histogramme));
}

} // namespace

int Vorschau_Zoom(int bildschirmbreite) {
    switch (bildschirmbreite) {
    case 800:
        return 95;
    case 1024:
        return 125;
    case 1280:
        return 155;
    default:
        return 100;
    }
}

int Auftrag_Senden(const Berichte::TAnzeige& a, const TForm_PrintDlg& dialog) {
    const QString drucker = dialog.Drucker();
    if (drucker.isEmpty())
        throw Definition::Exception(Fehlertext("Kein_Drucker"));
    Nichts_Zu_Drucken_Pruefen(dialog.Teile(), a);
    QTemporaryDir verzeichnis;
    if (!verzeichnis.isValid())
        throw Berichte::EBericht_Fehler::PDF(verzeichnis.errorString());
    const QString pfad = verzeichnis.filePath(QStringLiteral("Ausdruck.pdf"));
    Oberflaeche::Warten_Waehrend warten(Text::T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick"));
    Berichte::PDF_Erzeugen(pfad, a, dialog.Teile(), Einstellungen_Modell::Programm_Verzeichnis());
    try {
        return Druck::Dienst().Drucken(drucker, pfad, a.Aufnahme_Titel, dialog.Optionen());
    } catch (const Druck::EDruck_Fehler& e) {
        throw Druckfehler(e);
    }
}

TDruck_Ende Drucken(const TForm_Auswertung& f, TForm_PrintDlg& dialog, QWidget* haupt) {
    if (dialog.Anzeigen(Histogrammseite(f)) != Oberflaeche::Ergebnis::OK)
        return TDruck_Ende::Abgebrochen;
    Oberflaeche::Nachrichten_Verarbeiten();
    Berichte::TAnzeige a = Anzeige(f);
    a.Mit_Fehlmessungen = Einstellungen_Modell::Ausdruck_Teile().Mit_Fehlmessungen;
    if (!Einstellungen_Modell::Ausdruck_Teile().Vorschau) {
        Auftrag_Senden(a, dialog);
        return TDruck_Ende::Ausgefuehrt;
    }
    std::shared_ptr<const Bericht::TDokument> dokument;
    {
        Oberflaeche::Warten_Waehrend warten(Text::T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick"));
        Nichts_Zu_Drucken_Pruefen(dialog.Teile(), a);
        const QStringList berichte = Berichte::PDF_Berichte(dialog.Teile(), a);
        const Auswertung::Art art = a.Ergebnis ? a.Ergebnis->Aufnahme_Art : Auswertung::Art::Leer;
        Oberflaeche::Fortschritt_Zeigen fortschritt;
        dokument = std::make_shared<const Bericht::TDokument>(Berichte::Dokument_Aufbauen(
            Berichte::Layout_Laden(Einstellungen_Modell::Programm_Verzeichnis(), art), berichte, a,
            [&fortschritt] { fortschritt.Schritt(); }));
    }
    TForm_MyPreview vorschau(const_cast<TForm_Auswertung*>(&f));
    if (haupt)
        vorschau.setGeometry(haupt->geometry());
    else
        vorschau.move(0, 0);
    vorschau.Drucken = [&a, &dialog] { Auftrag_Senden(a, dialog); };
    const QScreen* schirm = QGuiApplication::primaryScreen();
    vorschau.Vorschau_Starten(std::move(dokument), Vorschau_Zoom(schirm ? schirm->geometry().width() : 0));
    vorschau.exec();
    return vorschau.Mit_Tasten_Verlassen() ? TDruck_Ende::Ausgefuehrt : TDruck_Ende::Vorschau_Geschlossen;
}

} // namespace Berichte_Fenster
