#include "reports/core/Textexport.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Format.h"
#include "reports/core/Datei.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"

#include <vector>

namespace Berichte {

namespace {

struct Spalte {
    int Nummer;
    int Breite; // right-justified unless it is the comment
    bool Links = false;
};

std::vector<Spalte> Spalten(const Auswertung::Spaltenplan& s, TTextlayout layout) {
    switch (layout) {
    case TTextlayout::Blutdruck:
        return {{s.Systole, 15}, {s.Diastole, 15}, {s.MD, 15},
                {s.HF, 15},      {s.Fehler, 10},   {s.Bemerkungen, 80, true}};
    case TTextlayout::SpO2:
        return {{s.HF, 20}, {s.SpO2, 20}, {s.Entsaettigung, 15}, {s.Fehler, 10}, {s.Bemerkungen, 80, true}};
    case TTextlayout::Beide:
        break;
    }
    return {{s.Systole, 15}, {s.Diastole, 15},      {s.MD, 15},     {s.HF, 20},
            {s.SpO2, 20},    {s.Entsaettigung, 15}, {s.Fehler, 10}, {s.Bemerkungen, 80, true}};
}

// Line breaks as one blank each, so a cell stays on its line.
QString Einzeilig(QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QChar('\r'), QChar(' '));
    t.replace(QChar('\n'), QChar(' '));
    return t;
}

QString Feld(const QString& text, int breite, bool links) {
    const QString muster =
        (links ? QStringLiteral("%-") : QStringLiteral("%")) + QString::number(breite) + QChar('s');
    return Formatierung::Format(muster, {text});
}

QByteArray Zeile(const QString& datum, const QString& zeit, const QStringList& zellen,
                 const std::vector<Spalte>& spalten) {
    QString z = Feld(Einzeilig(datum), 15, true) + QChar(';') + Feld(Einzeilig(zeit), 10, true);
    for (size_t i = 0; i < spalten.size(); ++i)
        z += QChar(';') + Feld(Einzeilig(zellen.at(qsizetype(i))), spalten[i].Breite, spalten[i].Links);
    return Cp1252::Von_Unicode(z) + "\r\n";
}

} // namespace

TTextlayout Textlayout(bool spo2_sichtbar, int messungen, int proben) {
    if (spo2_sichtbar && proben > 0)
        return messungen < 1 ? TTextlayout::SpO2 : TTextlayout::Beide;
    return TTextlayout::Blutdruck;
}

QByteArray Text_Export(const Auswertung::Spaltenplan& plan, int zeilen,
                       const std::function<QString(int spalte, int zeile)>& zelle_von, TTextlayout layout,
                       const QString& titel_datum, const std::function<void(int, int)>& fortschritt) {
    const std::vector<Spalte> spalten = Spalten(plan, layout);
    const auto zelle = [&](int spalte, int zeile) {
        return spalte < 0 ? QString() : zelle_von(spalte, zeile);
    };

    QStringList titel;
    for (const Spalte& s : spalten) {
        QString c = zelle(s.Nummer, 0);
        const qsizetype umbruch = c.indexOf(QStringLiteral("\r\n"));
        if (layout == TTextlayout::Beide && (s.Nummer == plan.HF || s.Nummer == plan.SpO2) && umbruch >= 0)
            c.remove(umbruch, 2);
        titel << c;
    }
    QByteArray datei = Zeile(titel_datum, zelle(plan.Zeit, 0), titel, spalten);

    const qsizetype p = zeilen > 1 ? zelle(plan.Zeit, 1).indexOf(QChar(' ')) + 1 : 0; // 1-based, 0: none
    for (int r = 1; r < zeilen; ++r) {
        if (fortschritt && r % 1000 == 0)
            fortschritt(r, zeilen);
        const QString zeit = zelle(plan.Zeit, r);
        const QString datum_teil = p > 0 ? zeit.left(p - 1).trimmed() : QString();
        const QString zeit_teil = zeit.mid(p).trimmed();
        QStringList zellen;
        for (const Spalte& s : spalten)
            zellen << zelle(s.Nummer, r);
        datei += Zeile(datum_teil, zeit_teil, zellen, spalten);
    }
    if (fortschritt)
        fortschritt(zeilen, zeilen);
    return datei;
}

void Einzelwerte_Exportieren(const QString& pfad, const Auswertung::Einzelwerte_Tabelle& t,
                             TTextlayout layout) {
    Oberflaeche::Fortschritt_Zeigen f;
    Datei_Schreiben(pfad, Text_Export(
                              t.Spalten(), t.RowCount(), [&t](int s, int z) { return t.Cells(s, z); }, layout,
                              Sprache::Text_Lesen(QStringLiteral("Form_Auswertung"),
                                                  QStringLiteral("Tabelle_EinzelWerte_Titel_Datum")),
                              [&f](int erledigt, int zeilen) { f.Anteil(erledigt, zeilen); }));
}

} // namespace Berichte
