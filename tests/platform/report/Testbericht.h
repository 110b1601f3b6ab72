#pragma once
// Small layouts and connections for the report engine's tests.
#include "platform/report/Layout.h"
#include "platform/report/Seiten.h"

#include <QPainter>
#include <QStringList>
#include <vector>

namespace KwTest {

// A table of text rows; row k's cells are the given texts. Walks like the program's table connections.
class Tabellenquelle : public Bericht::TDatenverbindung {
public:
    Tabellenquelle(QStringList felder, std::vector<QStringList> zeilen, QStringList einzel = {},
                   QStringList einzel_werte = {})
        : felder_(std::move(felder)), zeilen_(std::move(zeilen)), einzel_(std::move(einzel)),
          einzel_werte_(std::move(einzel_werte)) {}
    std::vector<Bericht::TFeld> Felder() const override {
        std::vector<Bericht::TFeld> f;
        for (const QString& n : einzel_)
            f.push_back({n, Bericht::TFeldart::Text, 30});
        for (const QString& n : felder_)
            f.push_back({n, Bericht::TFeldart::Text, 30});
        return f;
    }
    Bericht::TWert Wert(int feld) const override {
        if (feld < einzel_.size())
            return {einzel_werte_.value(feld), nullptr};
        feld -= int(einzel_.size());
        if (zeile_ >= zeilen_.size())
            return {};
        ++gelesen;
        return {zeilen_[zeile_].value(feld), nullptr};
    }
    bool Ist_Tabelle() const override { return true; }
    void First() override { zeile_ = 0; }
    void Next() override { ++zeile_; }
    bool Eof() const override { return zeile_ >= zeilen_.size(); }
    long long Marke() const override { return static_cast<long long>(zeile_); }
    void Zur_Marke(long long m) override { zeile_ = static_cast<size_t>(m); }

    mutable long long gelesen = 0;

private:
    QStringList felder_;
    std::vector<QStringList> zeilen_;
    QStringList einzel_, einzel_werte_;
    size_t zeile_ = 0;
};

// One row of named texts.
class Zeilenquelle : public Bericht::TDatenverbindung {
public:
    Zeilenquelle(QStringList felder, QStringList werte, std::shared_ptr<const Bericht::TBild> bild = nullptr)
        : felder_(std::move(felder)), werte_(std::move(werte)), bild_(std::move(bild)) {}
    std::vector<Bericht::TFeld> Felder() const override {
        std::vector<Bericht::TFeld> f;
        for (const QString& n : felder_)
            f.push_back(
                {n, n == QLatin1String("Bild") ? Bericht::TFeldart::Grafik : Bericht::TFeldart::Text, 30});
        return f;
    }
    Bericht::TWert Wert(int feld) const override {
        if (felder_.value(feld) == QLatin1String("Bild"))
            return {QString(), bild_};
        return {werte_.value(feld), nullptr};
    }

private:
    QStringList felder_, werte_;
    std::shared_ptr<const Bericht::TBild> bild_;
};

// A picture of a red diagonal on white.
class Testbild : public Bericht::TBild {
public:
    void Zeichnen(QPainter& p, const QRectF& ziel) const override {
        p.fillRect(ziel, Qt::white);
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(ziel.topLeft(), ziel.bottomRight());
    }
    QImage Raster(const QSizeF& mm, double dpi) const override {
        QImage b(QSize(int(mm.width() / 25.4 * dpi + 0.5), int(mm.height() / 25.4 * dpi + 0.5)),
                 QImage::Format_RGB32);
        const int dpm = int(dpi / 0.0254 + 0.5);
        b.setDotsPerMeterX(dpm);
        b.setDotsPerMeterY(dpm);
        QPainter p(&b);
        Zeichnen(p, QRectF(0, 0, b.width(), b.height()));
        return b;
    }
};

// Page header with a field, footer with the page number, one report of the given bands.
inline QByteArray Layout_Mit(const QByteArray& baender, const QByteArray& bericht = "R") {
    return R"({"format":"kardilon-layout","version":1,
      "seite":{"breite":210,"hoehe":297,"links":15,"rechts":15,"oben":12,"unten":12},
      "kopf":[{"art":"zeile","zellen":[{"feld":"Kopf","fett":true}]},{"art":"linie"}],
      "fuss":[{"art":"zeile","zellen":[{"text":"Seite","breite":20},{"seitenzahl":true}]}],
      "berichte":[{"name":")" +
           bericht + R"(","verbindung":"Rv","baender":)" + baender + "}]}";
}

} // namespace KwTest
