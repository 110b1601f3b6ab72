// Typing a comment into the single-values table of a combined recording, in the evaluation window as the
// program's main window shows it: the editor holds the comment alone, the row grows to what it shows, the
// time column stays in view, and the save writes the comments alone.
#include "evaluation/ui/Auswertung.h"
#include "basis/core/Sprache.h"
#include "basis/ui/Main.h"
#include "store/core/Formate.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "tests/support/Aufnahme_Bauer.h"
#include "tests/support/Patientenfenster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace Definition;
using KwTest::Z;

namespace {

class Einzelwerte_Bemerkung : public Patientenfenster {
protected:
    void SetUp() override {
        Patientenfenster::SetUp();
        Anfuegen(Patient(QStringLiteral("Sieben"), QStringLiteral("A"), QStringLiteral("7")));
        // four measurements five minutes apart, the second failed; samples every 2 s beside them whose
        // module codes land in the intervals of the first three
        KwTest::Aufnahme_Bauer a;
        a.Messung(Z(9, 0), 120, 80)
            .Fehlmessung(Z(9, 5), 3)
            .Messung(Z(9, 10), 124, 82)
            .Messung(Z(9, 15), 118, 78);
        for (int k = 0; k < 600; ++k) {
            const int status = k == 10    ? 0x0001
                               : k == 20  ? 0x0100
                               : k == 160 ? 0x0002
                               : k == 310 ? 0x0001
                                          : 0;
            a.Probe(Z(9, 0, 0) + k * 2 / 86400.0, 96, 70, status);
        }
        a.bd.Messwerte[2].Bemerkung.Setzen_Aufgefuellt(QStringLiteral("alt"));
        a.bd.Versions_Zeile.Setzen_Aufgefuellt(QStringLiteral("3.0"));
        Datenbank::Aufnahme_Daten d;
        d.Patient = Patient(QStringLiteral("Sieben"), QStringLiteral("A"), QStringLiteral("7"));
        d.Aufnahme = a.bd;
        vex = Datenbank::Aufnahme_Speichern(
                  daten.Datei(Datenbank::Patient_Praefix(QStringLiteral("7")) + QStringLiteral("_1.VEX")), d)
                  .Pfad;
        Datenbank::Aufnahme_Schliessen();
        QFile spo(Datenbank::SpO2_Pfad(vex));
        ASSERT_TRUE(spo.open(QIODevice::WriteOnly));
        spo.write(Datenbank::SpO2_Kodieren(a.oxi));
    }

    // "Auswerten" for patient 7 opens the recording; pruefen runs while the evaluation is shown.
    void Oeffnen(const std::function<void()>& pruefen) { Auswertung_Pruefen(QStringLiteral("7"), pruefen); }

    // A click into the comment of a data row (0-based), as the user does it; returns the editor it opens.
    static QLineEdit* Klicken(QTableView* t, int zeile, int spalte) {
        const QRect r = t->visualRect(t->model()->index(zeile, spalte));
        const QPoint punkt(r.left() + 10, r.center().y());
        for (QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(art, punkt, t->viewport()->mapToGlobal(punkt), Qt::LeftButton,
                          art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(t->viewport(), &e);
        }
        // the view follows a pressed cell a moment after the click
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < QApplication::doubleClickInterval() + 300)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    static void Taste(QWidget* w, int taste, const QString& text = {}) {
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, text);
        QApplication::sendEvent(w, &druck);
        QApplication::processEvents();
    }
    static QString C(const char* schluessel) {
        return Sprache::Text_Lesen(QStringLiteral("Fehlermeldung_SpO2"), QLatin1String(schluessel));
    }

    QString vex;
};

} // namespace

TEST_F(Einzelwerte_Bemerkung, TheCommentAloneIsEditedStoredAndSaved) {
    Form_Main->show();
    Oeffnen([&] {
        TForm_Auswertung* f = Form_Auswertung;
        f->AktFormular->resize(1150, 680); // the comments begin in view and reach beyond the table's edge
        f->PageControl1->setCurrentWidget(f->Seite_Einzelwerte);
        f->PageControl2->setCurrentWidget(f->Seite_Tabelle_Einzelwerte);
        QApplication::processEvents();
        QTableView* t = f->Tabelle_EinzelWerte;
        const int spalte = f->Einzelwerte().Spalten().Bemerkungen;
        const int zeile_hoch = QFontMetrics(t->font()).height();
        const QString crlf = QStringLiteral("\r\n");
        ASSERT_EQ(f->Einzelwerte().Cells(spalte, 1), C("C01") + crlf + C("C256"));
        ASSERT_EQ(f->Einzelwerte().Cells(spalte, 2),
                  Sprache::Text_Lesen(QStringLiteral("Fehlermeldung"), QStringLiteral("E03")) + crlf +
                      C("C02"));
        // the comments begin inside the view and reach beyond it
        const int links = t->columnViewportPosition(spalte);
        ASSERT_GT(links, 0);
        ASSERT_LT(links + 20, t->viewport()->width());
        ASSERT_GT(links + t->columnWidth(spalte), t->viewport()->width());

        // first row: the editor opens empty and the time column stays in view
        QLineEdit* feld = Klicken(t, 0, spalte);
        ASSERT_NE(feld, nullptr);
        EXPECT_EQ(feld->text(), QString());
        EXPECT_EQ(t->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(t->columnViewportPosition(0), 0);
        Taste(feld, 0, QStringLiteral("Husten"));
        Taste(feld, Qt::Key_Return);
        EXPECT_EQ(f->Aufnahme().Aufnahme.Messwerte[0].Bemerkung.Text().trimmed(), QStringLiteral("Husten"));
        EXPECT_EQ(f->Einzelwerte().Cells(spalte, 1),
                  QStringLiteral("Husten") + crlf + C("C01") + crlf + C("C256"));
        EXPECT_EQ(t->rowHeight(0), 3 * zeile_hoch + 10); // as many lines as it shows
        EXPECT_EQ(t->columnViewportPosition(0), 0);

        // the failed measurement: neither its error text nor the module text goes into the editor, and
        // closing it unchanged changes nothing
        feld = Klicken(t, 1, spalte);
        ASSERT_NE(feld, nullptr);
        EXPECT_EQ(feld->text(), QString());
        Taste(feld, Qt::Key_Return);
        EXPECT_EQ(f->Aufnahme().Aufnahme.Messwerte[1].Bemerkung.Text().trimmed(), QString());
        EXPECT_EQ(f->Einzelwerte().Cells(spalte, 2),
                  Sprache::Text_Lesen(QStringLiteral("Fehlermeldung"), QStringLiteral("E03")) + crlf +
                      C("C02"));

        // a stored comment opens as it is; its row already shows it above the module text
        EXPECT_EQ(t->rowHeight(2), 2 * zeile_hoch + 10);
        feld = Klicken(t, 2, spalte);
        ASSERT_NE(feld, nullptr);
        EXPECT_EQ(feld->text(), QStringLiteral("alt"));
        Taste(feld, Qt::Key_Escape);

        f->Taste_Speichern->click();
        QApplication::processEvents();
        QFile datei(vex);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const auto gespeichert = Datenbank::Aufnahme_Dekodieren(datei.readAll(), 0).Aufnahme.Messwerte;
        ASSERT_EQ(gespeichert.size(), 4u);
        const QStringList erwartet = {QStringLiteral("Husten"), {}, QStringLiteral("alt"), {}};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(gespeichert[i].Bemerkung.Text().trimmed(), erwartet[qsizetype(i)]) << i;
    });
}
