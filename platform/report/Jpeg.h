#pragma once
// JPEG coding of report pictures with libjpeg: baseline, quality 90, no chroma subsampling (4:4:4, so
// thin coloured lines stay sharp), the image's resolution written into the file.
#include <QByteArray>
#include <QImage>

namespace Bericht {

// The image as a JPEG file's bytes. Throws EAusgabe_Fehler when libjpeg reports an error.
QByteArray Jpeg_Kodieren(const QImage& bild, int qualitaet = 90);

} // namespace Bericht
