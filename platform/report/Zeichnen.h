#pragma once
// Drawing report pages with QPainter: for the preview, the printer and images.
#include "platform/report/Seiten.h"

#include <QImage>

class QPainter;

namespace Bericht {

// Draws page index of the document into the painter, one point of the page being `skala` device units
// (a painter on a 300-dpi image: 300 / 72), the page's top left corner at the painter's origin.
void Seite_Zeichnen(const TDokument& dokument, int index, QPainter& painter, double skala);

// The page as a white image at dpi.
QImage Seite_Als_Bild(const TDokument& dokument, int index, double dpi);

} // namespace Bericht
