#include "reports/core/Auswahl.h"

namespace Berichte {

const QStringList& Alle_Berichte() {
    static const QStringList namen = {
        QStringLiteral("ReportZusammenfassung"),          QStringLiteral("ReportTabelleEinzelwerte"),
        QStringLiteral("ReportStundenmittelwerte"),       QStringLiteral("ReportGrafikEinzelwerte"),
        QStringLiteral("ReportGrafikStundenmittelwerte"), QStringLiteral("ReportGesamtstatistik"),
        QStringLiteral("ReportHistogrammGesamt"),         QStringLiteral("ReportHistogrammTagphase"),
        QStringLiteral("ReportHistogrammNachtphase"),
    };
    return namen;
}

QStringList Berichte_Auswaehlen(const Einstellungen_Modell::Berichtsteile& t, int einzelwerte_zeilen,
                                int stundenmittel_zeilen, bool mit_blutdruck) {
    const bool histogramme = t.Histogramme && mit_blutdruck;
    const bool an[9] = {
        t.Zusammenfassung,
        t.Einzelwerte_Tabelle && einzelwerte_zeilen > 1,
        t.Stundenmittelwerte_Tabelle && stundenmittel_zeilen > 1,
        t.Einzelwerte_Grafik,
        t.Stundenmittelwerte_Grafik,
        t.Statistik,
        histogramme && t.Histogramm_Gesamt,
        histogramme && t.Histogramm_Tagphase,
        histogramme && t.Histogramm_Nachtphase,
    };
    QStringList liste;
    for (int i = 0; i < 9; ++i)
        if (an[i])
            liste << Alle_Berichte().at(i);
    return liste;
}

QString Layoutdatei_Name(Auswertung::Art art) {
    switch (art) {
    case Auswertung::Art::BD_Mit_SpO2:
        return QStringLiteral("AusdruckMitOxi.rav");
    case Auswertung::Art::Nur_SpO2:
        return QStringLiteral("AusdruckNurOxi.rav");
    case Auswertung::Art::Nur_BD:
    case Auswertung::Art::Leer:
        break;
    }
    return QStringLiteral("Ausdruck.rav");
}

} // namespace Berichte
