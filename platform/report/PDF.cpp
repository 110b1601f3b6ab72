#include "platform/report/PDF.h"

#include "platform/core/Cp1252.h"
#include "platform/report/Jpeg.h"

#include <QHash>
#include <cstdio>
#include <hpdf.h>
#include <string>

namespace Bericht {

namespace {

constexpr double kMm_Je_Punkt = 25.4 / 72.0;

// What libharu's error callback saw; the callback returns normally, the caller looks here.
struct Fehlerstand {
    HPDF_STATUS Nummer = HPDF_OK;
    HPDF_STATUS Detail = 0;
};

extern "C" void Fehler_Merken(HPDF_STATUS nummer, HPDF_STATUS detail, void* daten) noexcept {
    auto* f = static_cast<Fehlerstand*>(daten);
    if (f->Nummer == HPDF_OK) {
        f->Nummer = nummer;
        f->Detail = detail;
    }
}

class Dokument {
public:
    Dokument() {
        pdf_ = HPDF_New(Fehler_Merken, &fehler_);
        if (!pdf_)
            throw EAusgabe_Fehler("libharu could not create a document");
    }
    ~Dokument() { HPDF_Free(pdf_); }
    Dokument(const Dokument&) = delete;
    Dokument& operator=(const Dokument&) = delete;

    HPDF_Doc operator*() const { return pdf_; }

    // Throws when the call failed or libharu reported an error since the last check.
    void Pruefen(HPDF_STATUS status, const char* was) {
        if (status == HPDF_OK && fehler_.Nummer == HPDF_OK)
            return;
        char nummer[64];
        std::snprintf(nummer, sizeof nummer, " (libharu error 0x%04X, detail %u)",
                      static_cast<unsigned>(fehler_.Nummer != HPDF_OK ? fehler_.Nummer : status),
                      static_cast<unsigned>(fehler_.Detail));
        throw EAusgabe_Fehler(std::string("PDF: ") + was + nummer);
    }
    template <class T> T Pruefen_Zeiger(T zeiger, const char* was) {
        Pruefen(zeiger ? HPDF_OK : HPDF_FAILD_TO_ALLOC_MEM, was);
        return zeiger;
    }

private:
    HPDF_Doc pdf_ = nullptr;
    Fehlerstand fehler_;
};

class Seitenschreiber : public TZiel {
public:
    Seitenschreiber(Dokument& d, HPDF_Page seite, double hoehe, HPDF_Font normal, HPDF_Font fett,
                    QHash<const TBild*, HPDF_Image>& bilder, const TPDF_Angaben& angaben)
        : d_(d), seite_(seite), hoehe_(hoehe), normal_(normal), fett_(fett), bilder_(bilder),
          angaben_(angaben) {}

    void Text(double x, double y, const QString& text, double groesse, bool fett) override {
        if (!im_text_) {
            d_.Pruefen(HPDF_Page_BeginText(seite_), "text begin");
            im_text_ = true;
            schrift_ = nullptr;
        }
        HPDF_Font f = fett ? fett_ : normal_;
        if (f != schrift_ || groesse != groesse_) {
            d_.Pruefen(HPDF_Page_SetFontAndSize(seite_, f, HPDF_REAL(groesse)), "font");
            schrift_ = f;
            groesse_ = groesse;
        }
        const QByteArray b = Cp1252::Von_Unicode(text);
        d_.Pruefen(HPDF_Page_TextOut(seite_, HPDF_REAL(x), HPDF_REAL(hoehe_ - y), b.constData()), "text");
    }

    void Linie(double x1, double y1, double x2, double y2, double breite) override {
        Text_Beenden();
        d_.Pruefen(HPDF_Page_SetLineWidth(seite_, HPDF_REAL(breite)), "line width");
        d_.Pruefen(HPDF_Page_MoveTo(seite_, HPDF_REAL(x1), HPDF_REAL(hoehe_ - y1)), "line");
        d_.Pruefen(HPDF_Page_LineTo(seite_, HPDF_REAL(x2), HPDF_REAL(hoehe_ - y2)), "line");
        d_.Pruefen(HPDF_Page_Stroke(seite_), "line");
    }

    void Bild(const TBild& bild, const QRectF& ziel) override {
        Text_Beenden();
        HPDF_Image bildobjekt = bilder_.value(&bild, nullptr);
        if (!bildobjekt) {
            QImage raster = bild.Raster(QSizeF(ziel.width() * kMm_Je_Punkt, ziel.height() * kMm_Je_Punkt),
                                        angaben_.Bild_dpi);
            const QByteArray jpeg = Jpeg_Kodieren(raster, angaben_.Jpeg_Qualitaet);
            bildobjekt = d_.Pruefen_Zeiger(
                HPDF_LoadJpegImageFromMem(*d_, reinterpret_cast<const HPDF_BYTE*>(jpeg.constData()),
                                          static_cast<HPDF_UINT>(jpeg.size())),
                "picture");
            bilder_.insert(&bild, bildobjekt);
        }
        d_.Pruefen(HPDF_Page_DrawImage(seite_, bildobjekt, HPDF_REAL(ziel.x()),
                                       HPDF_REAL(hoehe_ - ziel.bottom()), HPDF_REAL(ziel.width()),
                                       HPDF_REAL(ziel.height())),
                   "picture placement");
    }

    void Text_Beenden() {
        if (im_text_)
            d_.Pruefen(HPDF_Page_EndText(seite_), "text end");
        im_text_ = false;
    }

private:
    Dokument& d_;
    HPDF_Page seite_;
    double hoehe_;
    HPDF_Font normal_, fett_;
    QHash<const TBild*, HPDF_Image>& bilder_;
    const TPDF_Angaben& angaben_;
    bool im_text_ = false;
    HPDF_Font schrift_ = nullptr;
    double groesse_ = 0;
};

} // namespace

QByteArray PDF_Erzeugen(const TDokument& dokument, const TPDF_Angaben& angaben) {
    if (dokument.Seiten.empty())
        throw EAusgabe_Fehler("PDF: a document without pages is not written");
    Dokument d;
    d.Pruefen(HPDF_SetCompressionMode(*d, HPDF_COMP_ALL), "compression");
    d.Pruefen(HPDF_SetInfoAttr(*d, HPDF_INFO_CREATOR, Cp1252::Von_Unicode(angaben.Ersteller).constData()),
              "creator");
    d.Pruefen(HPDF_SetInfoAttr(*d, HPDF_INFO_PRODUCER, Cp1252::Von_Unicode(angaben.Hersteller).constData()),
              "producer");
    if (!angaben.Titel.isEmpty())
        d.Pruefen(HPDF_SetInfoAttr(*d, HPDF_INFO_TITLE, Cp1252::Von_Unicode(angaben.Titel).constData()),
                  "title");
    HPDF_Font normal = d.Pruefen_Zeiger(HPDF_GetFont(*d, "Helvetica", "WinAnsiEncoding"), "font Helvetica");
    HPDF_Font fett =
        d.Pruefen_Zeiger(HPDF_GetFont(*d, "Helvetica-Bold", "WinAnsiEncoding"), "font Helvetica-Bold");
    const TSeitenformat& format = dokument.Projekt->Seite;
    QHash<const TBild*, HPDF_Image> bilder;
    for (int i = 0; i < dokument.Seitenzahl(); ++i) {
        HPDF_Page seite = d.Pruefen_Zeiger(HPDF_AddPage(*d), "page");
        d.Pruefen(HPDF_Page_SetWidth(seite, HPDF_REAL(format.Breite)), "page width");
        d.Pruefen(HPDF_Page_SetHeight(seite, HPDF_REAL(format.Hoehe)), "page height");
        Seitenschreiber s(d, seite, format.Hoehe, normal, fett, bilder, angaben);
        Seite_Ausgeben(dokument, i, s);
        s.Text_Beenden();
    }
    d.Pruefen(HPDF_SaveToStream(*d), "saving");
    const HPDF_UINT32 groesse = HPDF_GetStreamSize(*d);
    QByteArray bytes(static_cast<qsizetype>(groesse), '\0');
    HPDF_UINT32 gelesen = groesse;
    d.Pruefen(HPDF_ReadFromStream(*d, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &gelesen), "reading back");
    if (gelesen != groesse)
        throw EAusgabe_Fehler("PDF: the document could not be read back whole");
    return bytes;
}

} // namespace Bericht
