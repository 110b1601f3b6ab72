// The PDF writer's pictures made by worker threads: several at once and never on the calling thread,
// the same bytes whatever the number of threads, progress told to the calling thread meanwhile, and a
// failed picture thrown there. These tests also run under ThreadSanitizer.
#include "Testbericht.h"

#include "platform/report/PDF.h"

#include <QPainter>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

using namespace Bericht;

namespace {

// The program draws text on its main thread long before any report; so do these tests, so that the
// font libraries are set up there first, as in the program.
class Schriften_Geladen : public ::testing::Environment {
public:
    void SetUp() override {
        QImage b(200, 50, QImage::Format_RGB32);
        QPainter p(&b);
        QFont f(QStringLiteral("Helvetica"));
        f.setPixelSize(20);
        p.setFont(f);
        p.drawText(QPointF(5, 30), QStringLiteral("Bild 0 äöü"));
    }
};
const auto* const schriften = ::testing::AddGlobalTestEnvironment(new Schriften_Geladen);

// What the pictures of a PDF saw while they were rasterised.
struct Bildwerkstatt_Protokoll {
    std::mutex m;
    std::condition_variable cv;
    int laufend = 0, hoechstens = 0, gemacht = 0;
    std::set<std::thread::id> threads;
    int gleichzeitig = 0;  // > 0: a picture waits (at most 5 s) until so many have run at once
    bool anhalten = false; // picture 0 waits (at most 5 s) until freigegeben
    bool freigegeben = false;
};

// A picture with its number as text on a colour of its own; it notes its rasterising in the protocol.
class Protokollbild : public TBild {
public:
    Protokollbild(Bildwerkstatt_Protokoll& p, int nummer, bool fehler = false)
        : p_(p), nummer_(nummer), fehler_(fehler) {}
    void Zeichnen(QPainter& g, const QRectF& ziel) const override {
        g.fillRect(ziel, QColor::fromHsv(nummer_ * 50 % 360, 80, 255));
        g.setPen(QPen(Qt::black, 3));
        g.drawLine(ziel.topLeft(), ziel.bottomRight());
        QFont f(QStringLiteral("Helvetica"));
        f.setPixelSize(int(ziel.height() / 4));
        g.setFont(f);
        g.drawText(ziel, Qt::AlignCenter, QStringLiteral("Bild %1 äöü").arg(nummer_));
    }
    QImage Raster(const QSizeF& mm, double dpi) const override {
        {
            std::unique_lock<std::mutex> l(p_.m);
            p_.hoechstens = std::max(p_.hoechstens, ++p_.laufend);
            p_.threads.insert(std::this_thread::get_id());
            p_.cv.notify_all();
            p_.cv.wait_for(l, std::chrono::seconds(5), [this] {
                return p_.hoechstens >= p_.gleichzeitig && (nummer_ != 0 || !p_.anhalten || p_.freigegeben);
            });
        }
        QImage b(QSize(int(mm.width() / 25.4 * dpi + 0.5), int(mm.height() / 25.4 * dpi + 0.5)),
                 QImage::Format_RGB32);
        if (!fehler_) {
            b.fill(Qt::white);
            QPainter g(&b);
            g.setRenderHint(QPainter::Antialiasing);
            Zeichnen(g, QRectF(0, 0, b.width(), b.height()));
        }
        const std::lock_guard<std::mutex> l(p_.m);
        --p_.laufend;
        ++p_.gemacht;
        if (fehler_)
            throw EAusgabe_Fehler("picture " + std::to_string(nummer_) + " could not be drawn");
        return b;
    }

private:
    Bildwerkstatt_Protokoll& p_;
    int nummer_;
    bool fehler_;
};

// One row whose fields B0, B1, ... are the pictures.
class Bilderquelle : public TDatenverbindung {
public:
    explicit Bilderquelle(std::vector<std::shared_ptr<const TBild>> bilder) : bilder_(std::move(bilder)) {}
    std::vector<TFeld> Felder() const override {
        std::vector<TFeld> f{{"Kopf", TFeldart::Text, 30}};
        for (size_t i = 0; i < bilder_.size(); ++i)
            f.push_back({QStringLiteral("B%1").arg(i), TFeldart::Grafik, 30});
        return f;
    }
    TWert Wert(int feld) const override {
        if (feld == 0)
            return {QStringLiteral("Kopf"), nullptr};
        return {QString(), bilder_.at(static_cast<size_t>(feld - 1))};
    }

private:
    std::vector<std::shared_ptr<const TBild>> bilder_;
};

// The pictures 0 .. n-1 as 60 mm bands (three a page), picture 0 placed once more at the end.
TDokument Bilderdokument(Bildwerkstatt_Protokoll& p, int n, int fehlerhaft = -1) {
    std::vector<std::shared_ptr<const TBild>> bilder;
    QByteArray baender = "[";
    for (int i = 0; i < n; ++i) {
        bilder.push_back(std::make_shared<Protokollbild>(p, i, i == fehlerhaft));
        baender += QStringLiteral(R"({"art":"bild","feld":"B%1","hoehe":60},)").arg(i).toLatin1();
    }
    baender += R"({"art":"bild","feld":"B0","hoehe":60}])";
    return Seiten_Aufbauen(std::make_shared<const TProjekt>(Layout_Lesen(KwTest::Layout_Mit(baender))),
                           {{"R", std::make_shared<Bilderquelle>(std::move(bilder))}});
}

} // namespace

// The pictures are rasterised on worker threads, several at once, each once however often it is placed;
// the file's bytes are the same whatever the number of threads.
TEST(PDF, PicturesAreRasterisedOffTheCallingThreadSeveralAtOnceAndTheFileIsTheSameWhateverTheThreads) {
    struct Fall {
        int threads;
        int gleichzeitig;
    };
    const Fall faelle[] = {{1, 1}, {3, 3}, {6, 6}, {0, 2}};
    QByteArray erste;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.threads);
        Bildwerkstatt_Protokoll p;
        p.gleichzeitig = f.gleichzeitig;
        const TDokument d = Bilderdokument(p, 6);
        TPDF_Angaben angaben;
        angaben.Bild_Threads = f.threads;
        const QByteArray pdf = PDF_Erzeugen(d, angaben);
        EXPECT_EQ(p.gemacht, 6);
        EXPECT_GE(p.hoechstens, f.gleichzeitig);
        EXPECT_FALSE(p.threads.count(std::this_thread::get_id()))
            << "a picture was drawn on the calling thread";
        if (erste.isEmpty())
            erste = pdf;
        else
            EXPECT_TRUE(pdf == erste) << "the bytes differ from those made with one thread";
    }
}

// While a picture is being made the calling thread goes on and hears of the progress, which ends at the
// whole work: pages and pictures.
TEST(PDF, TheCallerHearsOfProgressWhileAPictureIsMade) {
    Bildwerkstatt_Protokoll p;
    p.anhalten = true;
    const TDokument d = Bilderdokument(p, 3);
    std::vector<std::pair<int, int>> meldungen;
    TPDF_Angaben angaben;
    angaben.Fortschritt = [&](int erledigt, int gesamt) {
        meldungen.emplace_back(erledigt, gesamt);
        const std::lock_guard<std::mutex> l(p.m);
        if (meldungen.size() >= 3 && !p.freigegeben) {
            p.freigegeben = true;
            p.cv.notify_all();
        }
    };
    PDF_Erzeugen(d, angaben);
    EXPECT_TRUE(p.freigegeben) << "no progress while the first picture was held";
    ASSERT_FALSE(meldungen.empty());
    const int gesamt = d.Seitenzahl() + 3;
    for (size_t k = 0; k < meldungen.size(); ++k) {
        EXPECT_EQ(meldungen[k].second, gesamt);
        if (k > 0) {
            EXPECT_GE(meldungen[k].first, meldungen[k - 1].first);
        }
    }
    EXPECT_EQ(meldungen.back().first, gesamt);
}

// A picture that cannot be made fails the file with its reason on the calling thread; no worker is left
// running.
TEST(PDF, APictureThatFailsFailsTheFile) {
    Bildwerkstatt_Protokoll p;
    const TDokument d = Bilderdokument(p, 5, 2);
    TPDF_Angaben angaben;
    angaben.Bild_Threads = 2;
    try {
        PDF_Erzeugen(d, angaben);
        ADD_FAILURE() << "no failure";
    } catch (const EAusgabe_Fehler& e) {
        EXPECT_STREQ(e.what(), "picture 2 could not be drawn");
    }
    const std::lock_guard<std::mutex> l(p.m);
    EXPECT_EQ(p.laufend, 0);
}
