#pragma once
// The report engine: named reports of a layout file, fed by data connections, laid out into pages and
// drawn onto a QPainter (preview, printer, images) or written as a PDF file.
//
// A layout file (our own JSON text, Layout.h) holds the page geometry, the page header and footer every
// page carries, and the named reports, each a list of bands that place fields of one data connection:
// lines of cells, a table (its title row repeated on every page, rows as high as their tallest cell), a
// memo text flowing across pages, a picture. The program answers the fields through TDatenverbindung:
// one row, or a table walked with First/Next/EOF. Seiten_Aufbauen (Seiten.h) lays the chosen reports out
// into a TDokument, a compact page list that keeps references into the connections' rows and the memo's
// lines rather than drawn pages, so 1,800 pages of a 24-hour SpO2 table stay small. One drawing routine
// per target draws a page of it: Seite_Zeichnen (Zeichnen.h, QPainter) and PDF_Schreiben (PDF.h, libharu,
// base-14 fonts not embedded, WinAnsi text, pictures as JPEG at 300 dpi).
//
//   layout file: reading, checking                   -> report/Layout.h
//   font metrics of Helvetica (from libharu)          -> report/Schrift.h
//   pagination into the page list                     -> report/Seiten.h
//   drawing a page with QPainter                      -> report/Zeichnen.h
//   PDF file (libharu), JPEG pictures (libjpeg)       -> report/PDF.h, report/Jpeg.h
//
// Units: points (1/72 inch) everywhere inside the engine; the layout file gives millimetres. Text is laid
// out with the Helvetica metrics of the PDF's base-14 fonts, so preview, printout and PDF break lines and
// pages alike. A refused layout file throws Bericht::ELayout_Fehler (reading changes nothing). Main thread,
// except TBild::Raster: the PDF writer rasterises the pictures on worker threads, several at once.
#include <QSizeF>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

class QImage;
class QPainter;
class QRectF;

namespace Bericht {

// A layout file that cannot be read or does not describe reports; what() is an English text naming the
// fault and where it is.
class ELayout_Fehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failure while writing the output (libharu, the JPEG coder, the file).
class EAusgabe_Fehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture of a field: drawn as vectors into a painter, or rasterised for the PDF.
class TBild {
public:
    virtual ~TBild() = default;
    // Draws the picture into target (painter coordinates), keeping its aspect.
    virtual void Zeichnen(QPainter& painter, const QRectF& ziel) const = 0;
    // The picture as a raster of the given size in millimetres at dpi. Called on a worker thread while
    // other pictures are rasterised on others and the main thread goes on: it changes only what this
    // picture owns, reads only data nothing changes until the PDF is written, and gives the same image
    // on every thread.
    virtual QImage Raster(const QSizeF& millimeter, double dpi) const = 0;
};

enum class TFeldart { Text, Memo, Grafik };

// A declared field (GetCols): name, type and width in characters.
struct TFeld {
    QString Name;
    TFeldart Art = TFeldart::Text;
    int Breite = 30;
};

// The value of a field in the current row (GetRow). Text and memo: Text; graphic: Bild.
struct TWert {
    QString Text;
    std::shared_ptr<const TBild> Bild;
};

// A data connection. Felder declares the fields in order; Wert answers the field at an index of that
// list for the current row. A table connection walks its rows with First/Next until Eof; Marke names the
// current row so a page can come back to it (Zur_Marke) when it is drawn. A one-row connection has one
// row and ignores the walk.
class TDatenverbindung {
public:
    virtual ~TDatenverbindung() = default;
    virtual std::vector<TFeld> Felder() const = 0;
    virtual TWert Wert(int feld) const = 0;

    virtual bool Ist_Tabelle() const { return false; }
    virtual void First() {}
    virtual void Next() {}
    virtual bool Eof() const { return true; }
    virtual long long Marke() const { return 0; }
    virtual void Zur_Marke(long long) {}
};

} // namespace Bericht
