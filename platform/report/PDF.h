#pragma once
// Report pages as a PDF file through libharu: the base-14 fonts Helvetica and Helvetica-Bold, not
// embedded, text in WinAnsi encoding (code page 1252), pictures rasterised at 300 dpi and stored as JPEG
// (quality 90, 4:4:4), content streams compressed. Every libharu status is checked; its C error callback
// only records the error, and the writer throws EAusgabe_Fehler after the call returned.
//
// Threads: the pictures are independent, so worker threads rasterise and code them (TBild::Raster, then
// JPEG) while the calling thread writes the pages in order and takes each picture when its page needs
// it. Every picture is made from itself alone, so the file's bytes are the same whatever the number of
// threads. libharu is used by the calling thread only; the progress function is called there too, so it
// may let the caller's events be handled. A failure of a picture is thrown on the calling thread when its
// page is written; the workers are stopped and joined on every way out.
#include "platform/report/Seiten.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace Bericht {

struct TPDF_Angaben {
    QString Titel;
    QString Ersteller = QStringLiteral("Report");  // Creator entry
    QString Hersteller = QStringLiteral("Report"); // Producer entry (replaces libharu's own)
    double Bild_dpi = 300;
    int Jpeg_Qualitaet = 90;
    // Threads that rasterise the pictures; 0: one per processor core (never more than pictures).
    int Bild_Threads = 0;
    // Work done and the whole work (pages plus distinct pictures); called on the calling thread after each
    // page and, while a page waits for its picture, every few tens of milliseconds.
    std::function<void(int erledigt, int gesamt)> Fortschritt;
};

// The whole document as the bytes of a PDF file. A document without pages is refused (EAusgabe_Fehler),
// so no PDF without a page is ever made.
QByteArray PDF_Erzeugen(const TDokument& dokument, const TPDF_Angaben& angaben = {});

} // namespace Bericht
