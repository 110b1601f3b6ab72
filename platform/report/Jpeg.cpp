#include "platform/report/Jpeg.h"

#include "platform/report/Bericht.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace Bericht {

namespace {

// libjpeg's error exit must not return; it jumps back into Jpeg_Kodieren (no C++ object lives between
// the setjmp and the library's frames).
struct Fehlerstelle {
    jpeg_error_mgr basis;
    std::jmp_buf sprung;
    char text[JMSG_LENGTH_MAX];
};

extern "C" void Fehler_Ausgang(j_common_ptr info) {
    auto* f = reinterpret_cast<Fehlerstelle*>(info->err);
    (*info->err->format_message)(info, f->text);
    std::longjmp(f->sprung, 1);
}

extern "C" void Keine_Meldung(j_common_ptr) {}

} // namespace

QByteArray Jpeg_Kodieren(const QImage& bild, int qualitaet) {
    // opaque 32-bit pixels go in as they are, every other format through an RGB copy
    const bool direkt = bild.format() == QImage::Format_RGB32;
    const QImage rgb = direkt ? bild : bild.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull() || rgb.width() <= 0 || rgb.height() <= 0)
        throw EAusgabe_Fehler("an empty picture cannot be coded");

    jpeg_compress_struct c{};
    Fehlerstelle fehler{};
    c.err = jpeg_std_error(&fehler.basis);
    fehler.basis.error_exit = Fehler_Ausgang;
    fehler.basis.output_message = Keine_Meldung;
    unsigned char* puffer = nullptr;
    unsigned long laenge = 0;
    if (setjmp(fehler.sprung)) {
        jpeg_destroy_compress(&c);
        std::free(puffer);
        throw EAusgabe_Fehler(std::string("JPEG coding failed: ") + fehler.text);
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &puffer, &laenge);
    c.image_width = static_cast<JDIMENSION>(rgb.width());
    c.image_height = static_cast<JDIMENSION>(rgb.height());
    c.input_components = direkt ? 4 : 3;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    c.in_color_space = direkt ? JCS_EXT_BGRX : JCS_RGB;
#else
    c.in_color_space = direkt ? JCS_EXT_XRGB : JCS_RGB;
#endif
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, qualitaet, TRUE);
    for (int i = 0; i < c.num_components; ++i) {
        c.comp_info[i].h_samp_factor = 1;
        c.comp_info[i].v_samp_factor = 1;
    }
    c.density_unit = 1; // dots per inch
    c.X_density = static_cast<UINT16>(std::lround(rgb.dotsPerMeterX() * 0.0254));
    c.Y_density = static_cast<UINT16>(std::lround(rgb.dotsPerMeterY() * 0.0254));
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW zeile = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(c.next_scanline)));
        jpeg_write_scanlines(&c, &zeile, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray ergebnis(reinterpret_cast<const char*>(puffer), static_cast<qsizetype>(laenge));
    std::free(puffer);
    return ergebnis;
}

} // namespace Bericht
