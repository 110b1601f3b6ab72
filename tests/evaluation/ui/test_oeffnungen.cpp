// Recordings opened one after another in the program's main window, through the one opening routine: every
// chart shows the recording opened and nothing of those before it, and draws exactly what a fresh program
// draws for the same recording.
#include "evaluation/core/Regeln.h"
#include "store/core/Aufnahmeliste.h"
#include "store/core/Formate.h"
#include "store/core/Aufnahmen.h"
#include "basis/ui/Uebersetzung.h"
#include "tests/evaluation/ui/Auswertungsfenster.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace KwTest;
using Diagramme::TDiagramm;

// the chart series by their names in the window
using R = Diagramme::TReihe;

namespace {

Aufnahme_Bauer Lang() { // 90 measurements every 15 minutes from 09:00, every 9th failed
    Aufnahme_Bauer a;
    for (int i = 0; i < 90; ++i) {
        const double t = Z(9, 0) + i * 15.0 / 1440;
        if (i % 9 == 4)
            a.Fehlmessung(t, 3);
        else
            a.Messung(t, 120 + i % 30, 75 + i % 15, 60 + i % 20);
    }
    return a;
}
Aufnahme_Bauer Eine() {
    Aufnahme_Bauer a;
    a.Messung(Z(10, 0, 0, 5), 150, 95, 88);
    return a;
}
Aufnahme_Bauer Blutdruck_Bis_0745() { // ends at 07:45 the next morning
    Aufnahme_Bauer a;
    for (int i = 0; i < 24; ++i)
        a.Messung(Z(8, 45, 0, -3) + i / 24.0 - (i == 23 ? 1.0 / 24 : 0), 130 + i, 80 + i % 10, 70);
    return a;
}
Aufnahme_Bauer Kombiniert(int tag) { // three hours of samples every 2 s with six measurements inside
    Aufnahme_Bauer a;
    a.oxi.Abtastrate = 2;
    for (int s = 0; s < 3 * 3600; s += 2)
        a.Probe(Z(13, 0, 0, tag) + s / 86400.0, s % 500 < 40 ? 87 : 96, 64 + (s / 60) % 20);
    for (int i = 0; i < 6; ++i)
        a.Messung(Z(13, 10 + 30 * i, 0, tag), 125 + i, 82, 66);
    return a;
}
Aufnahme_Bauer Nur_SpO2(int tag) {
    Aufnahme_Bauer a;
    a.oxi.Abtastrate = 1;
    for (int s = 0; s < 2 * 3600; ++s)
        a.Probe(Z(22, 0, 0, tag) + s / 86400.0, 92 + s % 7, 58 + (s / 30) % 15);
    return a;
}

struct Zeitraum {
    double von = 0, bis = 0;
};
Zeitraum Spanne(const Aufnahme_Bauer& a) {
    std::vector<double> t;
    for (const auto& m : a.bd.Messwerte)
        t.push_back(m.Zeit);
    for (const auto& p : a.oxi.Messwerte)
        t.push_back(p.Zeit);
    if (t.empty())
        return {};
    return {*std::min_element(t.begin(), t.end()), *std::max_element(t.begin(), t.end())};
}

class Oeffnungen : public Auswertungsfenster {
protected:
    // Opens the recording as every caller does; `gezeigt` runs while it is shown, then the run is ended by
    // its cancel button.
    // `liste`: chosen from that list in the patient search.
    void Oeffnen(const Aufnahme_Bauer& a, const std::function<void()>& gezeigt = {},
                 const std::optional<TForm_Auswertung::Liste>& liste = std::nullopt) {
        Danach([this, gezeigt] {
            if (gezeigt)
                gezeigt();
            fenster->Taste_Abbruch->click();
        });
        if (liste)
            fenster->Aus_Liste_Oeffnen(Offen(a), 0, {}, *liste);
        else
            fenster->Oeffnen(Offen(a), 0, {});
        QApplication::processEvents();
    }

    // A fresh program, the same size.
    void Neues_Programm() {
        fenster = nullptr;
        Programmfenster::fenster.reset();
        Programmfenster::fenster = Programm_Erzeugen();
        fenster = Form_Auswertung;
        Form_Main->resize(1366, 768);
        Form_Main->show();
        fenster->AktFormular->show();
        QApplication::processEvents();
    }

    // Every chart drawn at one size.
    std::map<int, QImage> Bilder() const {
        std::map<int, QImage> b;
        for (int i = 0; i < Diagramme::kAnzahl; ++i)
            b[i] = fenster->Diagramm(TDiagramm(i))->chart().Picture(QSize(640, 240));
        return b;
    }

    // The series against the recording: its successful measurements, its valid samples, its hours, and
    // no point of a curve outside its time.
    void Serien_Pruefen(const Aufnahme_Bauer& a, const std::string& was) {
        SCOPED_TRACE(was);
        const TForm_Auswertung& f = *fenster;
        std::vector<double> erfolgreich;
        for (const auto& m : a.bd.Messwerte)
            if (Auswertung::Messung_Erfolgreich(m))
                erfolgreich.push_back(m.Zeit);
        int proben = 0;
        for (const auto& p : a.oxi.Messwerte)
            proben += Auswertung::Probe_Gueltig(p, a.oxi.Waehrend_BD_Messung);
        const Chart::TChartSeries* blutdruck[] = {f.Reihe(R::Series1),     f.Reihe(R::Series2),
                                                  f.Reihe(R::Series13),    f.Reihe(R::Series11),
                                                  f.Reihe(R::LineSeries1), f.Reihe(R::LineSeries2)};
        for (const Chart::TChartSeries* s : blutdruck)
            ASSERT_EQ(s->Count(), int(erfolgreich.size())) << s->Name().toStdString();
        for (size_t i = 0; i < erfolgreich.size(); ++i)
            EXPECT_DOUBLE_EQ(f.Reihe(R::Series1)->XValue(int(i)), erfolgreich[i]);
        EXPECT_EQ(f.Reihe(R::LineSeries5)->Count(), proben);
        EXPECT_EQ(f.Reihe(R::LineSeries7)->Count(), proben);
        const Auswertung::Art art = f.Ergebnis().Aufnahme_Art;
        const bool mit_bd = art == Auswertung::Art::Nur_BD || art == Auswertung::Art::BD_Mit_SpO2;
        EXPECT_EQ(f.Reihe(R::Series4)->Count(), mit_bd ? int(f.Ergebnis().Stunden_Zeilen.size()) : 0);
        EXPECT_EQ(f.Reihe(R::LineSeries6)->Count(), int(f.Ergebnis().SpO2_Stunden.size()));
        EXPECT_EQ(f.Reihe(R::Series7)->Count() > 0, mit_bd);
        if (a.bd.Messwerte.empty() && a.oxi.Messwerte.empty()) {
            for (int i = 0; i < Diagramme::kAnzahl; ++i)
                for (int k = 0; k < f.Diagramm(TDiagramm(i))->chart().SeriesCount(); ++k)
                    EXPECT_EQ(f.Diagramm(TDiagramm(i))->chart().Series(k)->Count(), 0)
                        << Diagramme::Name(TDiagramm(i)).toStdString();
            return;
        }
        const Zeitraum z = Spanne(a);
        const double stunde = 1.0 / 24, sekunde = 1.0 / 86400;
        for (TDiagramm d : {TDiagramm::SysDia, TDiagramm::HF, TDiagramm::SpO, TDiagramm::Vergleich_1,
                            TDiagramm::Vergleich_1_HF, TDiagramm::Vergleich_1_SpO, TDiagramm::SysDia_StdMW,
                            TDiagramm::HF_StdMW, TDiagramm::SpO_StdMW}) {
            const Chart::TChart& c = f.Diagramm(d)->chart();
            const bool stunden =
                d == TDiagramm::SysDia_StdMW || d == TDiagramm::HF_StdMW || d == TDiagramm::SpO_StdMW;
            for (int k = 0; k < c.SeriesCount(); ++k) {
                const Chart::TChartSeries* s = c.Series(k);
                if (s->Kind() == Chart::TSeriesKind::FastLine || s->Count() == 0)
                    continue; // the limit lines run over the whole axis
                EXPECT_GE(s->MinXValue(), z.von - sekunde) << Diagramme::Name(d).toStdString();
                EXPECT_LE(s->MaxXValue(), z.bis + (stunden ? stunde : 0) + sekunde)
                    << Diagramme::Name(d).toStdString();
            }
            // the time axis from the first hour of the recording to its end (a day at least with blood
            // pressure)
            if (!stunden || c.Series(0)->Count() > 0) {
                EXPECT_LE(c.BottomAxis().Minimum(), z.von) << Diagramme::Name(d).toStdString();
                EXPECT_GT(c.BottomAxis().Minimum(), z.von - stunde) << Diagramme::Name(d).toStdString();
                EXPECT_LE(c.BottomAxis().Maximum(), std::max(z.bis, z.von + 1) + stunde)
                    << Diagramme::Name(d).toStdString();
            }
        }
    }
};

// A table of sequences: each opens its recordings in turn, checks every chart after each opening, and
// the last one's pictures equal those of a fresh program that opened only it.
TEST_F(Oeffnungen, EachOpeningShowsOnlyTheRecordingOpened) {
    struct Fall {
        const char* was;
        std::vector<Aufnahme_Bauer> folge;
    };
    const Fall faelle[] = {
        {"a long recording, then one of a single measurement", {Lang(), Eine()}},
        {"a long recording, then an empty one", {Lang(), Aufnahme_Bauer{}}},
        {"blood pressure, combined, blood pressure ending at 07:45",
         {Lang(), Kombiniert(1), Blutdruck_Bis_0745()}},
        {"SpO2 only, combined, SpO2 only", {Nur_SpO2(2), Kombiniert(1), Nur_SpO2(2)}},
        {"a read-out after a read-out", {Kombiniert(-1), Kombiniert(3)}},
        {"the same recording twice", {Kombiniert(1), Kombiniert(1)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Neues_Programm();
        std::map<int, QImage> nach_folge, frisch;
        for (size_t i = 0; i < f.folge.size(); ++i)
            Oeffnen(f.folge[i], [&, i] {
                Serien_Pruefen(f.folge[i], std::string("opening ") + std::to_string(i + 1));
                nach_folge = Bilder();
            });
        Neues_Programm();
        Oeffnen(f.folge.back(), [&] { frisch = Bilder(); });
        for (int i = 0; i < Diagramme::kAnzahl; ++i)
            EXPECT_TRUE(nach_folge.at(i) == frisch.at(i)) << Diagramme::Name(TDiagramm(i)).toStdString();
    }
}

// The table page offers Delete for a writable recording with measurements only, and CSV-Export for a
// recording with measurements or samples, whatever the recording opened before it offered.
TEST_F(Oeffnungen, DeleteAndExportAreOfferedOnlyForTheRecordingsTheyServe) {
    struct Fall {
        const char* was;
        Aufnahme_Bauer a;
        bool loeschen, exportieren;
    };
    const Fall faelle[] = {
        {"blood pressure", Lang(), true, true},
        {"neither measurements nor samples", Aufnahme_Bauer{}, false, false},
        {"SpO2 only", Nur_SpO2(2), false, true},
        {"combined", Kombiniert(1), true, true},
        {"neither again", Aufnahme_Bauer{}, false, false},
    };
    const auto angeboten = [](const QPushButton* t) { return t->isVisible() && t->isEnabled(); };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Oeffnen(f.a, [&] {
            fenster->PageControl2->setCurrentWidget(fenster->Seite_Tabelle_Einzelwerte);
            EXPECT_EQ(angeboten(fenster->Taste_Loeschen), f.loeschen);
            EXPECT_EQ(angeboten(fenster->Taste_Text_Export), f.exportieren);
            fenster->PageControl2->setCurrentWidget(fenster->Seite_Grafik_Einzelwerte);
            EXPECT_FALSE(angeboten(fenster->Taste_Loeschen));
            EXPECT_FALSE(angeboten(fenster->Taste_Text_Export));
        });
    }
}

// Every opening starts on the single values' chart with every sub-page on its first page, whatever the
// previous recording was left on.
TEST_F(Oeffnungen, EveryOpeningStartsOnTheFirstSubPages) {
    Oeffnen(Lang());
    fenster->PageControl1->setCurrentWidget(fenster->Seite_Histogramme);
    for (QTabWidget* t : {fenster->PageControl2, fenster->PageControl3, fenster->PageControl4,
                          fenster->PageControl5, fenster->Seite_Vergleich_Grafik_Tabelle})
        t->setCurrentIndex(t->count() - 1);
    Oeffnen(Kombiniert(1));
    EXPECT_EQ(fenster->PageControl1->currentWidget(), fenster->Seite_Einzelwerte);
    for (QTabWidget* t : {fenster->PageControl2, fenster->PageControl3, fenster->PageControl4,
                          fenster->PageControl5, fenster->Seite_Vergleich_Grafik_Tabelle})
        EXPECT_EQ(t->currentIndex(), 0) << t->objectName().toStdString();
}

// The comparison's date list asks for the width of the recordings each opening offers: after a patient
// whose file names are long, a patient with a short ID gets what a fresh program gives his list, and the
// first patient his width again.
TEST_F(Oeffnungen, TheComparisonDateListFitsTheRecordingsOfEachOpening) {
    const QStringList lang = {
        Aufnahmeliste::Eintrag(Z(9, 0), QStringLiteral("Patient_KARDIO-0000012345_1.VEX")),
        Aufnahmeliste::Eintrag(Z(9, 0, 0, -7), QStringLiteral("Patient_KARDIO-0000012345_2.VEX"))};
    const QStringList kurz = {Aufnahmeliste::Eintrag(Z(9, 0), QStringLiteral("Patient_7_1.VEX"))};
    // the width the list asks for on the comparison page, and the width it gets
    struct Breite {
        int verlangt = 0, bekommen = 0;
    };
    const auto oeffnen = [this](const QStringList& liste) {
        Breite b;
        Danach([&] {
            fenster->PageControl1->setCurrentWidget(fenster->Seite_Vergleich);
            for (int i = 0; i < 5; ++i) // each layout level asks the one above it in turn
                QApplication::processEvents();
            EXPECT_TRUE(fenster->Datum_Vergleich_1->isVisible());
            b = {fenster->Datum_Vergleich_1->sizeHint().width(), fenster->Datum_Vergleich_1->width()};
            fenster->Taste_Abbruch->click();
        });
        fenster->Aus_Liste_Oeffnen(Offen(Lang()), 0, {}, {liste, 0});
        QApplication::processEvents();
        return b;
    };
    const Breite lang1 = oeffnen(lang), kurz1 = oeffnen(kurz), lang2 = oeffnen(lang);
    Neues_Programm();
    const Breite frisch = oeffnen(kurz);
    EXPECT_LT(kurz1.verlangt, lang1.verlangt);
    EXPECT_EQ(kurz1.verlangt, frisch.verlangt);
    EXPECT_EQ(kurz1.bekommen, frisch.bekommen);
    EXPECT_EQ(frisch.bekommen, frisch.verlangt); // the short list fits the test's small screen
    EXPECT_EQ(lang2.verlangt, lang1.verlangt);
}

// Closing the evaluation lets go of what its opening built: the result, both tables, every chart's points
// (a comparison recording's among them) and the open recording with its measurements and samples; the
// next opening reads its recording again.
TEST_F(Oeffnungen, ClosingLetsGoOfEverythingTheOpeningBuilt) {
    const Aufnahme_Bauer zweite = Kombiniert(-3);
    const auto schreiben = [](const QString& pfad, const QByteArray& inhalt) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    Definition::Patient_Satz patient;
    patient.ID.Setzen(QStringLiteral("7"));
    const QString vex = daten.Datei(QStringLiteral("Patient_7_2.VEX"));
    schreiben(vex,
              Datenbank::Aufnahme_Kodieren(zweite.bd, patient, {}, zweite.bd.Messwerte.front().Zeit, {}));
    schreiben(Datenbank::SpO2_Pfad(vex), Datenbank::SpO2_Kodieren(zweite.oxi));
    const TForm_Auswertung::Liste liste{
        {Aufnahmeliste::Eintrag(zweite.bd.Messwerte.front().Zeit, QStringLiteral("Patient_7_2.VEX"))}, -1};

    bool gezeigt = false;
    Oeffnen(
        Kombiniert(1),
        [&] {
            fenster->Datum_Vergleich_2Change(0);
            gezeigt = fenster->Reihe(R::LineSeries5)->Count() > 0 &&
                      fenster->Reihe(R::LineSeries9)->Count() > 0 && fenster->Vergleich() &&
                      fenster->Tabelle_EinzelWerte->model()->rowCount() > 0;
        },
        liste);
    ASSERT_TRUE(gezeigt) << "the recording and its comparison were shown";
    for (int i = 0; i < Diagramme::kAnzahl; ++i) {
        const Chart::TChart& c = fenster->Diagramm(TDiagramm(i))->chart();
        for (int k = 0; k < c.SeriesCount(); ++k)
            EXPECT_EQ(c.Series(k)->Count(), 0) << Diagramme::Name(TDiagramm(i)).toStdString();
    }
    EXPECT_EQ(fenster->Ergebnis().Aufnahme_Art, Auswertung::Art::Leer);
    EXPECT_FALSE(fenster->Vergleich());
    EXPECT_EQ(fenster->Einzelwerte().RowCount(), 1); // the title row alone
    EXPECT_EQ(fenster->Stundenmittelwerte().RowCount(), 1);
    EXPECT_EQ(fenster->Tabelle_EinzelWerte->model()->rowCount(), 0);
    EXPECT_EQ(fenster->Tabelle_Stundenmittelwerte->model()->rowCount(), 0);
    EXPECT_EQ(fenster->Aufnahme().Aufnahme.Messwerte.capacity(), 0u);
    EXPECT_EQ(fenster->Aufnahme().Proben.Messwerte.capacity(), 0u);
}

} // namespace
