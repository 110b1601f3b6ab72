#pragma once
// Pagination: the chosen reports of a layout, fed by their connections, laid out into a compact page
// list, and the walk that draws one page of it onto a target (TZiel).
//
// Every report starts on a new page. Each page carries the layout's header at its top and its footer at
// its bottom, both filled from the connection of the report on the page; bands follow each other down the
// page; a band that does not fit moves to the next page, a table repeats its title row on every page and
// breaks between rows (a row is as high as its tallest cell), a memo breaks between lines, and a picture
// taller than the room of an empty page is made smaller. A page keeps, for each band on it, its place and
// which rows or lines it shows: table rows are read again from the connection (Zur_Marke) when the page is
// drawn, so the page list stays small whatever the number of rows.
#include "platform/report/Bericht.h"
#include "platform/report/Layout.h"

#include <QHash>
#include <QRectF>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Bericht {

// One report to lay out: the layout's report of that name and the connection that feeds it.
struct TAuftrag {
    QString Bericht;
    std::shared_ptr<TDatenverbindung> Verbindung;
};

// A band (or the part of one) on a page.
struct TPlatz {
    enum Art : uint8_t { Kopf, Fuss, Band, Tabellenkopf, Tabellenzeilen, Memozeilen };
    Art Wo = Band;
    uint16_t Index = 0; // band index in the header, footer or report
    float Y = 0;        // top, points from the page's top
    float Hoehe = 0;
    long long Marke = 0; // table: the first row
    int32_t Von = 0;     // memo: first line
    int32_t Anzahl = 0;  // table rows or memo lines
};

struct TSeite {
    uint16_t Bericht = 0; // index into TDokument::Berichte
    int32_t Nummer = 0;   // 1-based over the whole document
    std::vector<TPlatz> Plaetze;
};

// What a report needs on every page: its fields and the values of the connection's first row (header,
// footer, lines, pictures, memos). Table cells are read from the connection when drawn.
struct TBerichtsdaten {
    const TBerichtsvorlage* Vorlage = nullptr;
    std::shared_ptr<TDatenverbindung> Verbindung;
    std::vector<TFeld> Felder;
    QHash<QString, int> Feldindex;
    std::vector<TWert> Werte;
    std::vector<QStringList> Memo; // per band: the memo's lines (empty for other bands)

    // The first row's value of the field; empty when the connection does not declare it.
    TWert Wert(const QString& feld) const;
    bool Hat(const QString& feld) const { return Feldindex.contains(feld); }
};

class TDokument {
public:
    std::shared_ptr<const TProjekt> Projekt;
    std::vector<TBerichtsdaten> Berichte;
    std::vector<TSeite> Seiten;

    int Seitenzahl() const { return static_cast<int>(Seiten.size()); }
};

// Lays the reports out in the given order. A report the layout does not hold is refused with
// ELayout_Fehler; a report whose table has no row still gets its page. schritt, when given, is called
// after every kZeilen_Je_Schritt table rows laid out, so a long table can show that work goes on.
inline constexpr int kZeilen_Je_Schritt = 1000;
TDokument Seiten_Aufbauen(std::shared_ptr<const TProjekt> projekt, const std::vector<TAuftrag>& auftraege,
                          const std::function<void()>& schritt = {});

// A drawing target in points from the page's top left corner.
class TZiel {
public:
    virtual ~TZiel() = default;
    // Text with its baseline at y, starting at x.
    virtual void Text(double x, double y, const QString& text, double groesse, bool fett) = 0;
    virtual void Linie(double x1, double y1, double x2, double y2, double breite) = 0;
    virtual void Bild(const TBild& bild, const QRectF& ziel) = 0;
};

// Draws page index (0-based) of the document onto the target.
void Seite_Ausgeben(const TDokument& dokument, int index, TZiel& ziel);

// A picture as Seite_Ausgeben places it: page index, the picture, its frame in points.
struct TBildplatz {
    int Seite = 0;
    const TBild* Bild = nullptr;
    QRectF Rahmen;
};

// Every picture of the document in the order the pages draw them, without drawing anything (a picture
// placed twice is listed twice).
std::vector<TBildplatz> Bilder_Finden(const TDokument& dokument);

} // namespace Bericht
