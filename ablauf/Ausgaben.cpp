#include "ablauf/Ausgaben.h"

#include "reports/core/Ausgabe.h"
#include "reports/core/Dateiname.h"
#include "reports/core/Textexport.h"
#include "gdt/Antwort.h"
#include "gdt/GDT_Fehler.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Text.h"

namespace Ablauf {

namespace {

QString Bitte_Warten() {
    return Text::T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick");
}

// The export name of the recording shown: its patient copy and its start as evaluated.
QString Exportpfad(const Berichte::TAnzeige& a, const QString& erweiterung) {
    return Einstellungen_Modell::PDF_Verzeichnis() + QChar('/') +
           Berichte::PDF_Dateiname(a.Aufnahme->Patient, a.Ergebnis->Statistik_Gesamt.Beginn, erweiterung);
}

} // namespace

void PDF_Rendern(Berichte::TAnzeige a, const QString& pfad) {
    Oberflaeche::Warten_Waehrend warten(Bitte_Warten());
    Einstellungen_Modell::Berichtsteile teile = Einstellungen_Modell::PDF_Export_Teile();
    a.Mit_Fehlmessungen = teile.Mit_Fehlmessungen;
    if (Berichte::PDF_Berichte(teile, a).isEmpty())
        teile.Zusammenfassung = true;
    Berichte::PDF_Erzeugen(pfad, a, teile, Einstellungen_Modell::Programm_Verzeichnis());
}

void GDT_Antwort(const Berichte::TAnzeige& a) {
    const GDT::Antwort_Daten d =
        GDT::Antwort_Daten::Aus_Auswertung(*a.Ergebnis, a.Aufnahme->Patient, a.Befund);
    try {
        GDT::GDT_Export_Ausfuehren(d, a.Aufnahme->Pdf, [&a](const QString& pfad) { PDF_Rendern(a, pfad); });
    } catch (const GDT::EFileExist& f) {
        Oberflaeche::Dialog_Anzeigen(f.Message(), Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
        return;
    } catch (const GDT::EPfad_Zu_Lang& f) {
        Oberflaeche::Dialog_Anzeigen(f.Message(), Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
        return;
    }
    Oberflaeche::Dialog_Anzeigen(Text::T("MELDUNG", "GDT_Export_wurde_erfolgreich_durchgefuehrt"),
                                 Oberflaeche::Information, Oberflaeche::Tasten::OK);
}

QString PDF_Export(Berichte::TAnzeige a) {
    const Einstellungen_Modell::Berichtsteile teile = Einstellungen_Modell::PDF_Export_Teile();
    a.Mit_Fehlmessungen = teile.Mit_Fehlmessungen;
    const QString pfad = Exportpfad(a, QStringLiteral(".PDF"));
    Oberflaeche::Warten_Waehrend warten(Bitte_Warten());
    Berichte::PDF_Erzeugen(pfad, a, teile, Einstellungen_Modell::Programm_Verzeichnis());
    return pfad;
}

QString Text_Export(const Berichte::TAnzeige& a) {
    Oberflaeche::Warten_Waehrend warten(Bitte_Warten());
    const Auswertung::Art art = a.Ergebnis->Aufnahme_Art;
    const bool spo2 = art == Auswertung::Art::BD_Mit_SpO2 || art == Auswertung::Art::Nur_SpO2;
    const QString pfad = Exportpfad(a, QStringLiteral(".TXT"));
    Berichte::Einzelwerte_Exportieren(
        pfad, *a.Einzelwerte,
        Berichte::Textlayout(spo2, a.Aufnahme->Aufnahme.Anzahl(), a.Aufnahme->Proben.Anzahl()));
    return pfad;
}

} // namespace Ablauf
