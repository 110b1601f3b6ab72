#pragma once
// Report pages as a PDF file through libharu: the base-14 fonts Helvetica and Helvetica-Bold, not
// embedded, text in WinAnsi encoding (code page 1252), pictures rasterised at 300 dpi and stored as JPEG
// (quality 90, 4:4:4), content streams compressed. Every libharu status is checked; its C error callback
// only records the error, and the writer throws EAusgabe_Fehler after the call returned.
#include "platform/report/Seiten.h"

#include <QByteArray>
#include <QString>

namespace Bericht {

struct TPDF_Angaben {
    QString Titel;
    QString Ersteller = QStringLiteral("Report");  // Creator entry
    QString Hersteller = QStringLiteral("Report"); // Producer entry (replaces libharu's own)
    double Bild_dpi = 300;
    int Jpeg_Qualitaet = 90;
};

// The whole document as the bytes of a PDF file. A document without pages is refused (EAusgabe_Fehler),
// so no PDF without a page is ever made.
QByteArray PDF_Erzeugen(const TDokument& dokument, const TPDF_Angaben& angaben = {});

} // namespace Bericht
