#include "platform/report/PDF.h"

#include "platform/core/Cp1252.h"
#include "platform/report/Jpeg.h"

#include <QHash>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <hpdf.h>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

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

QByteArray Bild_Kodieren(const TBild& bild, const QSizeF& millimeter, const TPDF_Angaben& angaben) {
    return Jpeg_Kodieren(bild.Raster(millimeter, angaben.Bild_dpi), angaben.Jpeg_Qualitaet);
}

// The distinct pictures of a document, rasterised and coded as JPEG by worker threads, taken in the
// order the pages first show them. Each worker takes the next picture not yet begun; what it makes
// depends on that picture alone.
class Bildwerkstatt {
public:
    struct Auftrag {
        const TBild* Bild;
        QSizeF Millimeter;
    };

    Bildwerkstatt(std::vector<Auftrag> auftraege, const TPDF_Angaben& angaben)
        : auftraege_(std::move(auftraege)), plaetze_(auftraege_.size()), angaben_(angaben) {
        int n = angaben.Bild_Threads > 0 ? angaben.Bild_Threads
                                         : static_cast<int>(std::thread::hardware_concurrency());
        n = std::min(std::max(n, 1), Anzahl());
        try {
            for (int i = 0; i < n; ++i)
                threads_.emplace_back([this] { Arbeiten(); });
        } catch (const std::system_error&) {
            // fewer workers; with none, Holen makes each picture itself
        }
    }
    ~Bildwerkstatt() {
        halt_ = true;
        for (std::thread& t : threads_)
            t.join();
    }
    Bildwerkstatt(const Bildwerkstatt&) = delete;
    Bildwerkstatt& operator=(const Bildwerkstatt&) = delete;

    int Anzahl() const { return static_cast<int>(auftraege_.size()); }
    int Fertig() const { return fertig_.load(); }

    // The JPEG of picture i once it is made; warten is called about every 40 ms meanwhile. Throws what
    // making the picture threw.
    QByteArray Holen(int i, const std::function<void()>& warten) {
        Platz& p = plaetze_[static_cast<size_t>(i)];
        std::unique_lock<std::mutex> sperre(m_);
        while (!p.Fertig) {
            if (threads_.empty()) {
                sperre.unlock();
                Machen(i);
                sperre.lock();
            } else if (!fertig_cv_.wait_for(sperre, std::chrono::milliseconds(40),
                                            [&p] { return p.Fertig; }) &&
                       warten) {
                sperre.unlock();
                warten();
                sperre.lock();
            }
        }
        if (p.Fehler)
            std::rethrow_exception(p.Fehler);
        return std::exchange(p.Jpeg, QByteArray());
    }

private:
    struct Platz {
        QByteArray Jpeg;
        std::exception_ptr Fehler;
        bool Fertig = false;
    };

    void Arbeiten() {
        while (!halt_) {
            const int i = naechster_++;
            if (i >= Anzahl())
                return;
            Machen(i);
        }
    }

    void Machen(int i) {
        const Auftrag& a = auftraege_[static_cast<size_t>(i)];
        QByteArray jpeg;
        std::exception_ptr fehler;
        try {
            jpeg = Bild_Kodieren(*a.Bild, a.Millimeter, angaben_);
        } catch (...) {
            fehler = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> sperre(m_);
            Platz& p = plaetze_[static_cast<size_t>(i)];
            p.Jpeg = std::move(jpeg);
            p.Fehler = fehler;
            p.Fertig = true;
        }
        ++fertig_;
        fertig_cv_.notify_all();
    }

    const std::vector<Auftrag> auftraege_;
    std::vector<Platz> plaetze_; // guarded by m_
    const TPDF_Angaben& angaben_;
    std::mutex m_;
    std::condition_variable fertig_cv_;
    std::atomic<int> naechster_{0};
    std::atomic<int> fertig_{0};
    std::atomic<bool> halt_{false};
    std::vector<std::thread> threads_;
};

// Where the pictures come from while the pages are written.
struct Bildquelle {
    Bildwerkstatt& Werkstatt;
    QHash<const TBild*, int> Index;      // picture -> job of the workshop
    QHash<const TBild*, HPDF_Image> Pdf; // pictures already in the file
    std::function<void()> Warten;
};

class Seitenschreiber : public TZiel {
public:
    Seitenschreiber(Dokument& d, HPDF_Page seite, double hoehe, HPDF_Font normal, HPDF_Font fett,
                    Bildquelle& bilder, const TPDF_Angaben& angaben)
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
        HPDF_Image bildobjekt = bilder_.Pdf.value(&bild, nullptr);
        if (!bildobjekt) {
            const auto auftrag = bilder_.Index.constFind(&bild);
            const QByteArray jpeg =
                auftrag != bilder_.Index.cend()
                    ? bilder_.Werkstatt.Holen(auftrag.value(), bilder_.Warten)
                    : Bild_Kodieren(bild, QSizeF(ziel.width() * kMm_Je_Punkt, ziel.height() * kMm_Je_Punkt),
                                    angaben_);
            bildobjekt = d_.Pruefen_Zeiger(
                HPDF_LoadJpegImageFromMem(*d_, reinterpret_cast<const HPDF_BYTE*>(jpeg.constData()),
                                          static_cast<HPDF_UINT>(jpeg.size())),
                "picture");
            bilder_.Pdf.insert(&bild, bildobjekt);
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
    Bildquelle& bilder_;
    const TPDF_Angaben& angaben_;
    bool im_text_ = false;
    HPDF_Font schrift_ = nullptr;
    double groesse_ = 0;
};

} // namespace

QByteArray PDF_Erzeugen(const TDokument& dokument, const TPDF_Angaben& angaben) {
    if (dokument.Seiten.empty())
        throw EAusgabe_Fehler("PDF: a document without pages is not written");

    // the pictures start at once, at the frame where a page first shows them
    QHash<const TBild*, int> index;
    std::vector<Bildwerkstatt::Auftrag> auftraege;
    for (const TBildplatz& b : Bilder_Finden(dokument))
        if (!index.contains(b.Bild)) {
            index.insert(b.Bild, static_cast<int>(auftraege.size()));
            auftraege.push_back(
                {b.Bild, QSizeF(b.Rahmen.width() * kMm_Je_Punkt, b.Rahmen.height() * kMm_Je_Punkt)});
        }
    Bildwerkstatt werkstatt(std::move(auftraege), angaben);
    const int gesamt = dokument.Seitenzahl() + werkstatt.Anzahl();
    int seiten_fertig = 0;
    const auto melden = [&] {
        if (angaben.Fortschritt)
            angaben.Fortschritt(seiten_fertig + werkstatt.Fertig(), gesamt);
    };
    Bildquelle bilder{werkstatt, std::move(index), {}, melden};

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
    for (int i = 0; i < dokument.Seitenzahl(); ++i) {
        HPDF_Page seite = d.Pruefen_Zeiger(HPDF_AddPage(*d), "page");
        d.Pruefen(HPDF_Page_SetWidth(seite, HPDF_REAL(format.Breite)), "page width");
        d.Pruefen(HPDF_Page_SetHeight(seite, HPDF_REAL(format.Hoehe)), "page height");
        Seitenschreiber s(d, seite, format.Hoehe, normal, fett, bilder, angaben);
        Seite_Ausgeben(dokument, i, s);
        s.Text_Beenden();
        ++seiten_fertig;
        melden();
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
