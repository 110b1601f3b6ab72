#include "reports/core/Ausgabe.h"

#include "platform/report/PDF.h"
#include "reports/core/Auswahl.h"
#include "reports/core/Datei.h"
#include "reports/core/Druckbild.h"
#include "reports/core/Feldbindungen.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"

namespace Berichte {

namespace {

QString Fehlertext(const char* schluessel) {
    return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QLatin1String(schluessel));
}

} // namespace

EBericht_Fehler EBericht_Fehler::Layout(const QString& details) {
    return EBericht_Fehler(Fehlertext("Berichtsvorlage_Fehlt") + QStringLiteral("\r\n") + details);
}

EBericht_Fehler EBericht_Fehler::Keine_Auswahl() {
    return EBericht_Fehler(Fehlertext("Bericht_Keine_Auswahl"));
}

EBericht_Fehler EBericht_Fehler::PDF(const QString& details) {
    return EBericht_Fehler(Fehlertext("Bericht_PDF_Fehler") + QStringLiteral("\r\n") + details);
}

std::shared_ptr<const Bericht::TProjekt> Layout_Laden(const QString& verzeichnis, Auswertung::Art art) {
    const QString pfad = verzeichnis + QChar('/') + Layoutdatei_Name(art);
    try {
        auto p = std::make_shared<const Bericht::TProjekt>(Bericht::Layout_Laden(pfad));
        for (const QString& name : Alle_Berichte())
            if (!p->Bericht(name))
                throw Bericht::ELayout_Fehler((pfad + QStringLiteral(": no report ") + name).toStdString());
        return p;
    } catch (const Bericht::ELayout_Fehler& e) {
        throw EBericht_Fehler::Layout(QString::fromStdString(e.what()));
    }
}

Bericht::TDokument Dokument_Aufbauen(std::shared_ptr<const Bericht::TProjekt> projekt,
                                     const QStringList& berichte, const TAnzeige& a,
                                     const std::function<void()>& schritt) {
    std::vector<Bericht::TAuftrag> auftraege;
    for (const QString& b : berichte)
        auftraege.push_back({b, Bindung_Erstellen(Bindungsname(b), a)});
    try {
        Bericht::TDokument dok = Bericht::Seiten_Aufbauen(std::move(projekt), auftraege, schritt);
        Stapel_Ausrichten(dok);
        return dok;
    } catch (const Bericht::ELayout_Fehler& e) {
        throw EBericht_Fehler::Layout(QString::fromStdString(e.what()));
    }
}

QStringList PDF_Berichte(const Einstellungen_Modell::Berichtsteile& teile, const TAnzeige& a) {
    const TTabellenart art = Tabellenart(a);
    return Berichte_Auswaehlen(teile, a.Einzelwerte ? a.Einzelwerte->RowCount() : 1,
                               a.Stundenmittelwerte ? a.Stundenmittelwerte->RowCount() : 1,
                               art == TTabellenart::Blutdruck || art == TTabellenart::Beide);
}

int PDF_Erzeugen(const QString& pfad, const TAnzeige& a, const Einstellungen_Modell::Berichtsteile& teile,
                 const QString& layout_verzeichnis) {
    const QStringList berichte = PDF_Berichte(teile, a);
    if (berichte.isEmpty())
        throw EBericht_Fehler::Keine_Auswahl();
    const Auswertung::Art art = a.Ergebnis ? a.Ergebnis->Aufnahme_Art : Auswertung::Art::Leer;
    Oberflaeche::Fortschritt_Zeigen fortschritt;
    const Bericht::TDokument dok = Dokument_Aufbauen(Layout_Laden(layout_verzeichnis, art), berichte, a,
                                                     [&fortschritt] { fortschritt.Schritt(); });
    QByteArray pdf;
    try {
        Bericht::TPDF_Angaben angaben;
        angaben.Titel = a.Aufnahme_Titel;
        angaben.Ersteller = QStringLiteral("Blood-pressure evaluation");
        angaben.Hersteller = QStringLiteral("Report engine");
        angaben.Fortschritt = [&fortschritt](int erledigt, int gesamt) {
            fortschritt.Anteil(erledigt, gesamt);
        };
        pdf = Bericht::PDF_Erzeugen(dok, angaben);
    } catch (const Bericht::EAusgabe_Fehler& e) {
        throw EBericht_Fehler::PDF(QString::fromStdString(e.what()));
    }
    Datei_Schreiben(pfad, pdf);
    return dok.Seitenzahl();
}

} // namespace Berichte
