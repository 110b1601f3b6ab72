// Esc in the panels of the main window: the Cancel of every panel that has one, through its question where
// there are edits (where Esc keeps them), and never instead of an open list or message box, which take it
// first.
#include "basis/core/Text.h"
#include "basis/ui/DlgForm.h"
#include "einstellungen/ui/Einstellungen.h"
#include "recorder/ui/BDKonfig.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "store/ui/PatientBearbeiten.h"
#include "store/ui/PatientNeu.h"
#include "store/ui/PatientSuchen.h"
#include "store/ui/Patientenfelder.h"
#include "tests/support/Eingabetaste.h"
#include "tests/support/Patientenfenster.h"
#include "tests/support/Tastatur.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using KwTest::Danach;
using KwTest::Druecken;
using KwTest::Im_Dialog;
using namespace Definition;

namespace {

class TastaturTest : public Patientenfenster {
protected:
    void SetUp() override {
        Patientenfenster::SetUp();
        ASSERT_NO_FATAL_FAILURE(KwTest::Hauptfenster_Aktivieren());
        gespeichert = Anfuegen(Patient(QStringLiteral("Sieben"), QStringLiteral("A"), QStringLiteral("7")));
    }

    // A panel of the main window: the window, its Cancel and its run (the run's result).
    struct Panel {
        const char* name;
        TEingebettetes_Formular* fenster;
        QPushButton* abbruch;
        std::function<int()> laufen;
    };
    std::vector<Panel> Panels() {
        TForm_BD_Konfig* k = Form_BD_Konfig;
        return {
            {"patient search", Form_PatientSuchen, Form_PatientSuchen->Taste_Abbruch,
             [] {
                 (void)Form_PatientSuchen->Patient_Waehlen();
                 return Form_PatientSuchen->ModalResult();
             }},
            {"recordings list", Form_AuswertungenBearbeiten, Form_AuswertungenBearbeiten->Taste_Abbruch,
             [this] {
                 return Form_AuswertungenBearbeiten->Patient_Zeigen(
                     gespeichert,
                     {QStringLiteral("%1Patient_7_1.VEX").arg(QStringLiteral("01.03.2024  (08:00)"), -40)},
                     [](const QStringList&, int) { ADD_FAILURE() << "nothing is chosen"; });
             }},
            {"new patient", Form_PatientNeu, Form_PatientNeu->Taste_Abbruch,
             [] { return Form_PatientNeu->Anzeigen(); }},
            {"edit patient", Form_PatientBearbeiten, Form_PatientBearbeiten->Taste_Abbruch,
             [this] {
                 Form_PatientBearbeiten->Patient_Setzen(gespeichert, 1);
                 Form_PatientBearbeiten->Nur_Lesen_Setzen(QString());
                 return Form_PatientBearbeiten->Anzeigen();
             }},
            {"settings", Form_Einstellungen, Form_Einstellungen->Taste_Abbruch,
             [] { return Form_Einstellungen->Anzeigen(); }},
            {"recorder configuration", k, k->Taste_Abbruch,
             [k] { return k->Konfiguration_Waehlen(Rekorder::TKennung{}, {}).Ergebnis; }},
        };
    }

    // Runs the panel; `schritte` act once it shows. A panel still open afterwards fails the test and is
    // ended.
    static int Laufen(const Panel& p, const std::function<void()>& schritte) {
        Sobald(p.fenster->AktFormular, [&p, schritte] {
            schritte();
            if (p.fenster->ModalResult() == 0) {
                ADD_FAILURE() << p.name << " is still open";
                p.fenster->ModalResult_Setzen(-1);
            }
        });
        return p.laufen();
    }

    Patient_Satz gespeichert;
};

} // namespace

// Each panel in turn, twice: Esc, wherever the panel put the focus, ends it as its Cancel does, and the
// panel is gone; the evaluation, which has no Cancel of its own, is no part of it.
TEST_F(TastaturTest, EscInEveryPanelDoesWhatItsCancelDoes) {
    for (int runde = 0; runde < 2; ++runde)
        for (const Panel& p : Panels()) {
            SCOPED_TRACE(std::string(p.name) + (runde ? ", again" : ""));
            QWidget* fokus = nullptr;
            const int ergebnis = Laufen(p, [&] {
                fokus = QApplication::focusWidget();
                Druecken(Qt::Key_Escape);
            });
            EXPECT_EQ(ergebnis, Oberflaeche::Ergebnis::Abbruch);
            EXPECT_TRUE(p.fenster->AktFormular->isHidden());
            EXPECT_TRUE(fokus && p.fenster->AktFormular->isAncestorOf(fokus)) << "the panel has the keyboard";
        }
    EXPECT_TRUE(dialog.Meldungen().empty());
}

// With edits, Esc asks as Cancel does. Esc on that question answers the question, not the panel: the
// panel stays with its edits. Only the answer that drops them ends it, and nothing is saved.
TEST_F(TastaturTest, EscWithEditsAsksAndEscOnTheQuestionKeepsThem) {
    struct Fall {
        const char* panel;
        QLineEdit* feld;
        const char* frage; // MELDUNG key
        int verwerfen;     // the button that drops the edits
    };
    const Fall faelle[] = {
        {"new patient", Form_PatientNeu->Panel_Eingabefelder->Name, "Aenderungen_verwerfen", 0},
        {"edit patient", Form_PatientBearbeiten->Panel_Eingabefelder->Vorname, "Aenderungen_verwerfen", 0},
        {"settings", Form_Einstellungen->Kopfzeile1, "Aenderungen_speichern", 1},
    };
    const std::vector<Panel> panels = Panels();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.panel);
        const Panel& p = *std::find_if(panels.begin(), panels.end(),
                                       [&](const Panel& x) { return std::string(x.name) == f.panel; });
        KwTest::Echter_Dialog echt;
        QStringList fragen;
        QString nach_esc;
        int offen_nach_esc = -1;
        const int ergebnis = Laufen(p, [&] {
            f.feld->setFocus();
            QTest::keyClicks(f.feld, QStringLiteral("Xy"));
            const QString getippt = f.feld->text();
            Im_Dialog([&](TDlgFrm* d) {
                fragen << d->Label1->text();
                Druecken(Qt::Key_Escape);
            });
            Druecken(Qt::Key_Escape);
            offen_nach_esc = p.fenster->ModalResult();
            nach_esc = f.feld->text();
            EXPECT_EQ(nach_esc, getippt);
            Im_Dialog([&](TDlgFrm* d) {
                fragen << d->Label1->text();
                d->BitBtn[size_t(f.verwerfen)]->click();
            });
            Druecken(Qt::Key_Escape);
        });
        EXPECT_EQ(offen_nach_esc, 0) << "Esc on the question keeps the panel";
        EXPECT_TRUE(nach_esc.endsWith(QStringLiteral("Xy")));
        EXPECT_EQ(ergebnis, Oberflaeche::Ergebnis::Abbruch);
        const QString frage = Text::Anzeige(Sprache::Text_Lesen("MELDUNG", f.frage));
        EXPECT_EQ(fragen, (QStringList{frage, frage}));
    }
    // nothing of it was saved
    Patient_Satz p;
    ASSERT_EQ(KwTest::Patient_Laden(Datenbank_Datei(), QStringLiteral("7"), p), 1);
    EXPECT_EQ(p.Bytes(), gespeichert.Bytes());
    EXPECT_EQ(Datenbank::Datenbank_Laden(Datenbank_Datei()).size(), 2u);
    EXPECT_FALSE(Form_Einstellungen->Kopfzeilen()[0].endsWith(QStringLiteral("Xy")));
}

// Esc in an open list closes the list only; the next Esc is the panel's. The key comes to the list's
// drop-down, which holds the keyboard, or, where it could not take the keyboard (another program holds it),
// to the main window, from where it is handed to the drop-down after the program's shortcuts are checked.
TEST_F(TastaturTest, EscInAnOpenListOnlyClosesTheList) {
    const std::vector<Panel> panels = Panels();
    struct Fall {
        size_t panel;
        QComboBox* liste;
    };
    const Fall faelle[] = {{4, Form_Einstellungen->Datumsformat}, {5, Form_BD_Konfig->Genauigkeit[0]}};
    for (const bool am_hauptfenster : {false, true})
        for (const Fall& f : faelle) {
            const Panel& p = panels[f.panel];
            SCOPED_TRACE(std::string(p.name) + (am_hauptfenster ? ", key at the main window" : ""));
            bool offen = false, zu = true;
            int nach_esc = -1;
            const int ergebnis = Laufen(p, [&] {
                f.liste->setFocus();
                f.liste->showPopup();
                offen = f.liste->view()->isVisible();
                if (am_hauptfenster)
                    QTest::keyClick(Form_Main->windowHandle(), Qt::Key_Escape);
                else
                    Druecken(Qt::Key_Escape);
                zu = !f.liste->view()->isVisible();
                nach_esc = p.fenster->ModalResult();
                Druecken(Qt::Key_Escape);
            });
            EXPECT_TRUE(offen);
            EXPECT_TRUE(zu);
            EXPECT_EQ(nach_esc, 0);
            EXPECT_EQ(ergebnis, Oberflaeche::Ergebnis::Abbruch);
        }
}
