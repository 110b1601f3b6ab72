// The evaluation where users meet it, in the program's main window, at the sizes of clinic screens: the
// panel follows the window when it is restored to a small work area and maximised again, every control of
// every page stays in sight, the overview box keeps its place between its sub-pages and the stacked
// charts line up their value axes. Real recordings, copied into the test's database.
#include "chart/ChartWidget.h"
#include "evaluation/ui/Auswertung.h"
#include "platform/ui/UpDown.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/core/Text.h"
#include "basis/ui/Main.h"
#include "store/core/Datenbank.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "recorder/ui/BDKonfig.h"
#include "store/ui/PatientBearbeiten.h"
#include "store/ui/PatientNeu.h"
#include "store/ui/PatientSuchen.h"
#include "tests/support/Aufnahme_Bauer.h"
#include "tests/support/Patientenfenster.h"
#include "basis/core/Einstellungen_Modell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace Definition;

namespace {

// A maximised window on a wide screen, and one restored to a 1280 x 720 work area less its title bar.
const QSize kGross(1600, 900);
const QSize kKlein(1280, 690);

void Ruhe() {
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// The widget lies wholly inside each of its parents, up to the main window.
bool Ganz_Sichtbar(const QWidget* w) {
    QRect r = w->rect();
    for (const QWidget* p = w; p->parentWidget(); p = p->parentWidget()) {
        r.translate(p->pos());
        if (!p->parentWidget()->rect().contains(r))
            return false;
    }
    return true;
}

// The controls of the evaluation that are shown now (the page's own and the bottom bar's).
std::vector<QWidget*> Bedienelemente() {
    std::vector<QWidget*> l;
    for (QWidget* w : Form_Auswertung->AktFormular->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                               qobject_cast<QLineEdit*>(w) || qobject_cast<Steuerelemente::TUpDown*>(w)))
            l.push_back(w);
    return l;
}

QTabWidget* Naechste_Seitenleiste(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(p))
            return t;
    return nullptr;
}

// Makes every page, sub-pages included, the current one in turn and calls f with its path.
void Jede_Seite(QTabWidget* t, const QString& pfad, const std::function<void(const QString&)>& f) {
    for (int i = 0; i < t->count(); ++i) {
        if (!t->isTabVisible(i))
            continue;
        t->setCurrentIndex(i);
        Ruhe();
        QWidget* seite = t->widget(i);
        const QString name = pfad + QLatin1Char('/') + seite->objectName();
        std::vector<QTabWidget*> innen;
        for (QTabWidget* u : seite->findChildren<QTabWidget*>())
            if (Naechste_Seitenleiste(u) == t)
                innen.push_back(u);
        if (innen.empty())
            f(name);
        for (QTabWidget* u : innen)
            Jede_Seite(u, name, f);
    }
}

// The column of an image region with the most dark pixels over the given rows: a chart's value axis.
int Achsenspalte(const QImage& bild, int x0, int x1, int y0, int y1) {
    int beste = -1, meiste = -1;
    for (int x = x0; x < x1; ++x) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            n += qGray(bild.pixel(x, y)) < 96;
        if (n > meiste) {
            meiste = n;
            beste = x;
        }
    }
    return beste;
}

// The share of pixels of two pictures of one size whose grey levels differ by more than a trace.
double Abweichend(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 24;
    return double(n) / (a.width() * a.height());
}

class Fenstergroesse : public Patientenfenster {
protected:
    void SetUp() override {
        Patientenfenster::SetUp();
        ASSERT_NO_FATAL_FAILURE(Echte_Aufnahmen_Kopieren());
        Form_Main->setWindowState(Qt::WindowNoState);
        Groesse(kGross);
        Form_Main->show();
        Ruhe();
    }
    static void Groesse(const QSize& s) {
        Form_Main->resize(s);
        Ruhe();
    }
    // "Auswerten" for the patient with this ID opens the newest recording; pruefen runs while it is shown.
    void Oeffnen(const QString& id, const std::function<void()>& pruefen) {
        Auswertung_Pruefen(id, [&] {
            Ruhe();
            pruefen();
        });
    }
    // Stores a new recording of a day for the patient: a measurement every hour and an SpO2 sample every
    // minute, as asked; the newest of the patient's recordings.
    void Speichern(const QString& id, bool mit_bd, bool mit_spo2) {
        KwTest::Aufnahme_Bauer a;
        for (int h = 0; mit_bd && h < 24; ++h)
            a.Messung(KwTest::Z(8 + h % 16, 5, 0, h / 16), 115 + h % 30, 70 + h % 15, 60 + h % 20);
        for (int m = 0; mit_spo2 && m < 24 * 60; ++m)
            a.Probe(KwTest::Z(8, 0, 0) + m / 1440.0, 90 + m % 9, 60 + m % 25);
        Datenbank::Aufnahme_Daten d;
        d.Patient = Patient(QStringLiteral("Rec"), QStringLiteral("Ord"), id);
        d.Aufnahme = a.bd;
        d.Aufnahme.Versions_Zeile.Setzen_Aufgefuellt(QStringLiteral("3.0 14"));
        if (!a.oxi.Messwerte.empty())
            d.SpO2_Beginn = a.oxi.Messwerte.front().Zeit;
        const QString vex = Datenbank::Aufnahme_Speichern(
                                daten.Datei(Datenbank::Patient_Praefix(id) + QStringLiteral("_9.VEX")), d)
                                .Pfad;
        if (mit_spo2)
            Datenbank::SpO2_Speichern(Datenbank::SpO2_Pfad(vex), a.oxi, {});
        Datenbank::Aufnahme_Schliessen();
    }
    static void Fuellt_Den_Wirt(const char* wann) {
        EXPECT_EQ(Form_Auswertung->AktFormular->geometry(), Form_Main->Panel_Main->rect()) << wann;
    }
};

} // namespace

// Restored to a 1280 x 720 work area, every control of every page is wholly in sight and drawn where it
// is, and the bottom bar keeps its place from page to page; maximised again, the panel fills the window
// once more; the recordings list beneath it follows too. For each kind of recording, whose pages differ.
TEST_F(Fenstergroesse, EveryControlOfEveryPageStaysInSightWhenTheWindowShrinksAndGrows) {
    Anfuegen(Patient(QStringLiteral("Kombi"), QStringLiteral("A"), QStringLiteral("81")));
    Anfuegen(Patient(QStringLiteral("Oxi"), QStringLiteral("B"), QStringLiteral("82")));
    Speichern(QStringLiteral("81"), true, true);
    Speichern(QStringLiteral("82"), false, true);
    const struct {
        const char* name;
        const char* id;
        Auswertung::Art art;
        int seiten; // pages and sub-pages
    } faelle[] = {{"blood pressure", "70417", Auswertung::Art::Nur_BD, 14},
                  {"with SpO2", "81", Auswertung::Art::BD_Mit_SpO2, 14},
                  {"SpO2 only", "82", Auswertung::Art::Nur_SpO2, 11}};
    TForm_AuswertungenBearbeiten* liste = Form_AuswertungenBearbeiten;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Groesse(kGross);
        Oeffnen(QLatin1String(fall.id), [&] {
            TForm_Auswertung* f = Form_Auswertung;
            ASSERT_EQ(f->Ergebnis().Aufnahme_Art, fall.art);
            Fuellt_Den_Wirt("opened in a large window");
            Groesse(kKlein);
            Fuellt_Den_Wirt("restored");
            int seiten = 0;
            const QRect schliessen(f->Taste_Abbruch->mapTo(Form_Main, QPoint(0, 0)),
                                   f->Taste_Abbruch->size());
            Jede_Seite(f->PageControl1, QString(), [&](const QString& seite) {
                ++seiten;
                EXPECT_EQ(QRect(f->Taste_Abbruch->mapTo(Form_Main, QPoint(0, 0)), f->Taste_Abbruch->size()),
                          schliessen)
                    << seite.toStdString() << ": the bottom bar keeps its place";
                const std::vector<QWidget*> elemente = Bedienelemente();
                EXPECT_GE(elemente.size(), 2u) << seite.toStdString(); // the bottom bar at least
                for (QWidget* w : elemente)
                    EXPECT_TRUE(Ganz_Sichtbar(w))
                        << seite.toStdString() << ": " << w->objectName().toStdString();
            });
            EXPECT_EQ(seiten, fall.seiten);
            // the bottom bar is drawn where its buttons are, inside the window
            const QImage fenster = Form_Main->grab().toImage();
            for (QPushButton* t :
                 {f->Taste_Loeschen, f->Taste_Text_Export, f->Taste_Speichern, f->Taste_Abbruch}) {
                if (!t->isVisible())
                    continue;
                const QRect r(t->mapTo(Form_Main, QPoint(0, 0)), t->size());
                ASSERT_TRUE(fenster.rect().contains(r)) << t->objectName().toStdString();
                EXPECT_LT(Abweichend(fenster.copy(r), t->grab().toImage()), 0.02)
                    << t->objectName().toStdString();
            }
            Groesse(kGross);
            Fuellt_Den_Wirt("maximised again");
            const int unten = f->Panel1->mapTo(Form_Main->Panel_Main, QPoint(0, f->Panel1->height())).y();
            EXPECT_LE(unten, Form_Main->Panel_Main->height());
            EXPECT_GE(unten, Form_Main->Panel_Main->height() - 12)
                << "the bottom bar at the bottom of the window";
            EXPECT_TRUE(liste->AktFormular->isHidden());
        });
        // the list comes back centred in the window as it is now
        QWidget* wirt = Form_Main->Panel_Main;
        EXPECT_EQ(liste->AktFormular->x(), (wirt->width() - liste->AktFormular->width()) / 2);
        EXPECT_TRUE(Ganz_Sichtbar(liste->AktFormular));
    }
}

// The overview box is as wide and as far left on each statistics sub-page, whichever was shown first,
// for one recording and for the next one opened.
TEST_F(Fenstergroesse, OverviewBoxKeepsItsPlaceBetweenItsSubPages) {
    for (const char* id : {"70417", "70439"}) {
        Oeffnen(QLatin1String(id), [&] {
            TForm_Auswertung* f = Form_Auswertung;
            f->PageControl1->setCurrentWidget(f->Seite_Uebersicht);
            f->PageControl4->setCurrentIndex(0);
            Ruhe();
            const QRect box = f->Panel_Uebersicht->geometry();
            for (int i : {1, 2, 3, 0, 3}) {
                f->PageControl4->setCurrentIndex(i);
                Ruhe();
                EXPECT_EQ(f->Panel_Uebersicht->x(), box.x()) << id << " sub-page " << i;
                EXPECT_EQ(f->Panel_Uebersicht->width(), box.width()) << id << " sub-page " << i;
            }
        });
    }
}

// A heart rate of 70 gives heart-rate labels of two digits beside the pressure's three: the two charts
// still share one value-axis line, in their layout and in what is drawn, at both window sizes.
TEST_F(Fenstergroesse, PressureAndHeartRateChartsShareTheirValueAxisLine) {
    Aufnahme(QStringLiteral("70417"), 3, Zeit(1, 8)); // the newest recording: one measurement, 120/80, 70
    Oeffnen(QStringLiteral("70417"), [&] {
        TForm_Auswertung* f = Form_Auswertung;
        ASSERT_LT(f->Chart_HF->chart().LeftAxis().Maximum(), 100) << "two-digit heart-rate labels";
        f->PageControl1->setCurrentWidget(f->Seite_Einzelwerte);
        f->PageControl2->setCurrentWidget(f->Seite_Grafik_Einzelwerte);
        for (const QSize& s : {kGross, kKlein}) {
            Groesse(s);
            QWidget* panel = f->Chart_SysDia->parentWidget();
            panel->grab();
            Ruhe();
            const QImage bild = panel->grab().toImage();
            const QRect sys = f->Chart_SysDia->chart().ChartRect(), hf = f->Chart_HF->chart().ChartRect();
            EXPECT_EQ(sys.left(), hf.left()) << s.width();
            const int y_sys = f->Chart_SysDia->y(), y_hf = f->Chart_HF->y();
            EXPECT_EQ(Achsenspalte(bild, 0, sys.center().x(), y_sys + sys.top(), y_sys + sys.bottom()),
                      Achsenspalte(bild, 0, hf.center().x(), y_hf + hf.top(), y_hf + hf.bottom()))
                << s.width();
        }
    });
}

// The other panels keep their own size (the patient search its width, taking the window's height) and
// follow the window too: restored and maximised again, each is centred with its buttons in sight.
TEST_F(Fenstergroesse, OtherPanelsFollowTheWindowAtTheirOwnSize) {
    const struct {
        const char* name;
        TEingebettetes_Formular* fenster;
        QAbstractButton* befehl;
        QAbstractButton* ende;
        bool hoehe_folgt;
    } faelle[] = {
        {"patient search", Form_PatientSuchen, Form_Main->Taste_Auswerten, Form_PatientSuchen->Taste_Abbruch,
         true},
        {"settings", Form_Einstellungen, Form_Main->Taste_Einstellungen, Form_Einstellungen->Taste_Abbruch,
         false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Groesse(kGross);
        bool gesehen = false;
        Sobald(fall.fenster->AktFormular, [&] {
            QWidget* panel = fall.fenster->AktFormular;
            QWidget* wirt = Form_Main->Panel_Main;
            const QSize gross = panel->size();
            for (const QSize& s : {kKlein, kGross}) {
                Groesse(s);
                EXPECT_EQ(panel->x(), (wirt->width() - panel->width()) / 2) << s.width();
                EXPECT_EQ(panel->width(), gross.width());
                const int weniger = s == kKlein && fall.hoehe_folgt ? kGross.height() - kKlein.height() : 0;
                EXPECT_EQ(panel->height(), gross.height() - weniger) << s.width();
                for (QAbstractButton* t : panel->findChildren<QAbstractButton*>()) {
                    if (t->isVisible()) {
                        EXPECT_TRUE(Ganz_Sichtbar(t)) << s.width() << ": " << t->objectName().toStdString();
                    }
                }
            }
            EXPECT_EQ(panel->size(), gross) << "maximised again";
            gesehen = true;
            fall.ende->click();
        });
        fall.befehl->click();
        EXPECT_TRUE(gesehen);
    }
}

namespace {

// The scroll area of a panel's own that holds w (none: w lies in the panel as it is).
QScrollArea* Rollbereich_Um(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* r = qobject_cast<QScrollArea*>(p))
            return r;
    return nullptr;
}

// What the panel shows now, as a user sees it: the panel inside the main window; every button, field and
// text outside a scroll area wholly in sight (Enter and a button's letter press only a button the user
// sees); every one inside a scroll area brought into sight whole when scrolled to; no text squeezed below
// the height it needs. Returns how many controls lie in a scroll area.
int Alles_Erreichbar(QWidget* panel, const std::string& wo) {
    EXPECT_TRUE(Ganz_Sichtbar(panel)) << wo;
    int gerollt = 0;
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        auto* text = qobject_cast<QLabel*>(w);
        if (!(qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
              qobject_cast<QLineEdit*>(w) || qobject_cast<Steuerelemente::TUpDown*>(w) ||
              (text && !text->text().isEmpty())))
            continue;
        const std::string name = wo + ": " + w->objectName().toStdString();
        if (QScrollArea* r = Rollbereich_Um(w)) {
            ++gerollt;
            EXPECT_GE(r->widget()->height(), r->widget()->minimumSizeHint().height()) << name;
            // scrolled to the whole control (a field's own wish would show only its cursor)
            const QPoint mitte = w->mapTo(r->widget(), w->rect().center());
            r->ensureVisible(mitte.x(), mitte.y(), w->width() / 2 + 1, w->height() / 2 + 1);
        }
        EXPECT_TRUE(Ganz_Sichtbar(w)) << name;
        if (text && !text->wordWrap()) {
            EXPECT_GE(text->height(), text->sizeHint().height()) << name << " is cut";
        }
    }
    return gerollt;
}

} // namespace

// At the main window's smallest size and on the small screens of clinics (1024 x 600, 1280 x 720, each less
// a title bar), in both languages: every panel keeps its button row in sight, and what it cannot show at once
// scrolls, nothing squeezed or cut off: the patient search, the new and the edit patient panel (also with
// the reason it is read-only), the recordings list, every page of the settings and of the configuration
// window (serial and USB recorder), every page of the evaluation for each kind of recording, the overview's
// statistics included.
TEST_F(Fenstergroesse, EveryPanelKeepsItsButtonsInSightAndScrollsTheRestAtTheSmallestWindow) {
    EXPECT_EQ(Form_Main->minimumSize(), QSize(978, 480));
    const QSize groessen[] = {Form_Main->minimumSize(), QSize(1024, 570), kKlein};
    Anfuegen(Patient(QStringLiteral("Kombi"), QStringLiteral("A"), QStringLiteral("81")));
    Anfuegen(Patient(QStringLiteral("Oxi"), QStringLiteral("B"), QStringLiteral("82")));
    Speichern(QStringLiteral("81"), true, true);
    Speichern(QStringLiteral("82"), false, true);
    int gerollt = 0; // controls that needed the scrolling, at the smallest size
    auto jede_groesse = [&](QWidget* panel, const std::string& wo) {
        for (const QSize& s : groessen) {
            Groesse(s);
            const int n = Alles_Erreichbar(panel, wo + " " + std::to_string(s.width()) + "x" +
                                                      std::to_string(s.height()));
            if (s == groessen[0])
                gerollt += n;
        }
    };
    for (const char* sprache : {"ENGLISH.TXT", "DEUTSCH.TXT"}) {
        SCOPED_TRACE(sprache);
        Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = QLatin1String(sprache);
        InitForms::Texte_Alle_Formulare();

        // the patient search with the new and the edit panel, editable and read-only
        bool gesehen = false;
        Sobald(Form_PatientSuchen->AktFormular, [&] {
            jede_groesse(Form_PatientSuchen->AktFormular, "patient search");
            Sobald(Form_PatientNeu->AktFormular, [&] {
                jede_groesse(Form_PatientNeu->AktFormular, "new patient");
                Form_PatientNeu->Taste_Abbruch->click();
            });
            Form_PatientSuchen->Taste_Neu->click();
            for (const bool nur_lesen : {false, true}) {
                Sobald(Form_PatientBearbeiten->AktFormular, [&] {
                    if (nur_lesen)
                        Form_PatientBearbeiten->Nur_Lesen_Setzen(
                            Text::T("FEHLER", "Patient_wird_anderswo_bearbeitet"));
                    jede_groesse(Form_PatientBearbeiten->AktFormular,
                                 nur_lesen ? "read-only patient" : "edit patient");
                    Form_PatientBearbeiten->Taste_Abbruch->click();
                });
                Form_PatientSuchen->PatientenListe->selectRow(0);
                Form_PatientSuchen->Taste_Bearbeiten->click();
            }
            gesehen = true;
            Form_PatientSuchen->Taste_Abbruch->click();
        });
        Groesse(kGross);
        Form_Main->Taste_Auswerten->click();
        EXPECT_TRUE(gesehen);

        // the settings, page by page
        gesehen = false;
        Sobald(Form_Einstellungen->AktFormular, [&] {
            QTabWidget* seiten = Form_Einstellungen->Seiten;
            for (int i = 0; i < seiten->count(); ++i) {
                seiten->setCurrentIndex(i);
                jede_groesse(Form_Einstellungen->AktFormular,
                             "settings " + seiten->currentWidget()->objectName().toStdString());
            }
            gesehen = true;
            Form_Einstellungen->Taste_Abbruch->click();
        });
        Groesse(kGross);
        Form_Main->Taste_Einstellungen->click();
        EXPECT_TRUE(gesehen);

        // the configuration window for a serial and for the USB recorder (with its SpO2 hours)
        for (const int32_t usb : {0, 1}) {
            Rekorder::TKennung rekorder;
            rekorder.Weg = usb ? Rekorder::Transport::USB : Rekorder::Transport::Seriell;
            gesehen = false;
            Sobald(Form_BD_Konfig->AktFormular, [&] {
                if (usb && !Form_BD_Konfig->Mit_SpO2->isChecked())
                    Form_BD_Konfig->Mit_SpO2->click();
                EXPECT_EQ(Form_BD_Konfig->Gruppe_Messung_SpO2->isVisible(), usb == 1);
                jede_groesse(Form_BD_Konfig->AktFormular,
                             usb ? "configuration, USB" : "configuration, serial");
                gesehen = true;
                Form_BD_Konfig->Taste_Abbruch->click();
            });
            Groesse(kGross);
            (void)Form_BD_Konfig->Konfiguration_Waehlen(rekorder, {});
            EXPECT_TRUE(gesehen);
        }

        // the recordings list of the patient shown
        Patient_Waehlen(QStringLiteral("70417"));
        gesehen = false;
        Sobald(Form_AuswertungenBearbeiten->AktFormular, [&] {
            jede_groesse(Form_AuswertungenBearbeiten->AktFormular, "recordings list");
            gesehen = true;
            Form_AuswertungenBearbeiten->Taste_Abbruch->click();
        });
        Groesse(kGross);
        Form_Main->Taste_Auswerten->click();
        EXPECT_TRUE(gesehen);

        // the evaluation of each kind of recording, page by page
        for (const char* id : {"70417", "81", "82"}) {
            Groesse(kGross);
            Oeffnen(QLatin1String(id), [&] {
                TForm_Auswertung* f = Form_Auswertung;
                Jede_Seite(f->PageControl1, QString(), [&](const QString& seite) {
                    jede_groesse(f->AktFormular, std::string("evaluation ") + id + seite.toStdString());
                });
            });
        }
    }
    EXPECT_GT(gerollt, 0) << "the smallest window is lower than some panels need";
}
