// The print dialog's choice in the whole program: kept by the program's end and over a new start, and the
// report parts shared between the settings page, the print dialog and the PDF dialog.
#include "platform/print/DruckSim.h"
#include "reports/ui/PDF_Export.h"
#include "reports/ui/PrintDlg.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Einstellungen_Speicher.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Text.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "tests/reports/ui/Sim_Drucker.h"
#include "tests/support/Programm.h"
#include "tests/support/Support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The whole program: what is chosen in its print dialog is what the program's end stores and what the
// dialog opens with after a new start; a cancelled dialog leaves what was stored.
class Druckwahl : public KwTest::Programmfenster {
protected:
    void SetUp() override {
        KwTest::Benutzerdaten_Umleiten(konfig.Pfad(), benutzer.Pfad());
        Druck::Dienst_Setzen(KwTest::Buero_Und_Etiketten());
        Programmfenster::SetUp();
    }
    void TearDown() override {
        Programmfenster::TearDown();
        Druck::Dienst_Setzen(nullptr);
        KwTest::Benutzerdaten_Abschirmen();
    }
    KwTest::TempDir konfig, benutzer;
};

TEST_F(Druckwahl, TheChoiceSurvivesTheEndOfTheProgram) {
    TForm_PrintDlg& d = *Form_PrintDlg;
    KwTest::Danach([&d] {
        for (auto [liste, text] : {std::pair{d.ListeDrucker, "Etiketten"},
                                   {d.ListeDrucker, "Buero"},
                                   {d.PapierFormat, "Letter"},
                                   {d.Papierzufuhr, "Schacht 1"}}) {
            liste->setCurrentIndex(liste->findText(text));
            emit liste->activated(liste->currentIndex());
        }
        d.Taste_Drucken->click();
    });
    EXPECT_EQ(d.Anzeigen(true), Oberflaeche::Ergebnis::OK);

    fenster.reset();
    const auto speicher = Einstellungen_Speicher::Oeffnen();
    EXPECT_EQ(speicher->value("DruckerName").toString(), "Buero");
    EXPECT_EQ(speicher->value("PapierFormat").toString(), "na_letter_8.5x11in");
    EXPECT_EQ(speicher->value("PapierZufuhr").toString(), "tray-1");
    EXPECT_EQ(speicher->value("PapierZufuhr_Name").toString(), "Schacht 1");

    fenster = std::make_unique<Start::Fensterliste>();
    Start::Fenster_Erzeugen(*fenster);
    Form_PrintDlg->FormShow(true);
    EXPECT_EQ(Form_PrintDlg->Optionen().Format, "na_letter_8.5x11in");
    EXPECT_EQ(Form_PrintDlg->Optionen().Zufuhr, "tray-1");
    EXPECT_TRUE(dialog.Meldungen().empty());

    // the bin taken out of the printer after the new start is named as the user chose it
    auto dienst = KwTest::Buero_Und_Etiketten();
    dienst->Katalog[0].Angaben.Zufuhren.erase(dienst->Katalog[0].Angaben.Zufuhren.begin());
    Druck::Dienst_Setzen(dienst);
    Form_PrintDlg->FormShow(true);
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_TRUE(dialog.Meldungen()[0].text.contains("\"Schacht 1\""))
        << dialog.Meldungen()[0].text.toStdString();
}

// "Drucken" of the main window while the printer chosen last cannot be reached: the print server down (no
// queue at all), or the printer removed (another queue shown in its place). The dialog says so; cancelled,
// the run's end stores the printer, paper and bin as they were, so that with the printer back the next
// job goes to it, on the same paper from the same bin, unasked.
TEST_F(Druckwahl, ACancelWhileThePrinterIsUnreachableKeepsThePrinterPaperAndBinStored) {
    struct Fall {
        const char* name;
        std::function<void(Druck::TSim_Dienst&)> stoerung;
        QString gezeigt; // the printer the dialog shows
        QString meldung; // the start of its one message
        QString genannt; // what the message names
    };
    const Fall faelle[] = {
        {"the print server down",
         [](Druck::TSim_Dienst& s) {
             s.Katalog.clear();
             s.Standard.clear();
         },
         "", Text::T("MELDUNG", "Kein_Drucker_Eingerichtet"), ""},
        {"the printer removed", [](Druck::TSim_Dienst& s) { s.Katalog.erase(s.Katalog.begin()); },
         "Etiketten", Text::T("MELDUNG", "Drucker_Ersetzt").section("%s", 0, 0), "\"Buero\""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto dienst = KwTest::Buero_Und_Etiketten();
        Druck::Dienst_Setzen(dienst);
        Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
        w.DruckerName = "Buero";
        w.PapierFormat = "na_letter_8.5x11in";
        w.PapierZufuhr = "tray-1";
        w.PapierZufuhr_Name = "Schacht 1";
        f.stoerung(*dienst);
        Form_Main->Taste_Drucken->setEnabled(true);
        KwTest::Danach([&f] {
            EXPECT_EQ(Form_PrintDlg->ListeDrucker->currentText(), f.gezeigt);
            Form_PrintDlg->Taste_Abbruch->click();
        });
        const size_t vorher = dialog.Meldungen().size();
        Form_Main->Taste_Drucken->click();
        ASSERT_EQ(dialog.Meldungen().size(), vorher + 1);
        const QString meldung = dialog.Meldungen().back().text;
        EXPECT_TRUE(meldung.startsWith(f.meldung)) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(f.genannt)) << meldung.toStdString();
        const auto speicher = Einstellungen_Speicher::Oeffnen();
        for (const auto& [name, wert] : {std::pair{"DruckerName", "Buero"},
                                         {"PapierFormat", "na_letter_8.5x11in"},
                                         {"PapierZufuhr", "tray-1"},
                                         {"PapierZufuhr_Name", "Schacht 1"}})
            EXPECT_EQ(speicher->value(name).toString(), wert) << name;

        *dienst = *KwTest::Buero_Und_Etiketten(); // the printer is back
        KwTest::Danach([] { Form_PrintDlg->Taste_Drucken->click(); });
        EXPECT_EQ(Form_PrintDlg->Anzeigen(true), Oberflaeche::Ergebnis::OK);
        EXPECT_EQ(Form_PrintDlg->Drucker(), "Buero");
        EXPECT_EQ(Form_PrintDlg->PapierFormat->currentText(), "Letter");
        EXPECT_EQ(Form_PrintDlg->Papierzufuhr->currentText(), "Schacht 1");
        EXPECT_EQ(Form_PrintDlg->Optionen().Format, "na_letter_8.5x11in");
        EXPECT_EQ(Form_PrintDlg->Optionen().Zufuhr, "tray-1");
        EXPECT_EQ(dialog.Meldungen().size(), vorher + 1);
    }
}

// The settings page and the two dialogs show the same boxes under the same names and texts; a saved tick
// reaches a dialog, the dialog's OK is what the run keeps, and the page shown again starts from the store.
TEST_F(Druckwahl, TheSettingsPageAndBothDialogsShareTheReportParts) {
    TForm_Einstellungen& e = *Form_Einstellungen;
    QWidget* seite = e.AktFormular; // the page lives in the main window
    TForm_PrintDlg& druck = *Form_PrintDlg;
    TForm_PDF_Export& pdf = *Form_PDF_Export;
    const char* const teile[] = {"Zusammenfassung",
                                 "Einzelwerte_Grafik",
                                 "Einzelwerte_Tabelle",
                                 "mit_Fehlmessungen",
                                 "Stundenmittelwerte_Grafik",
                                 "Stundenmittelwerte_Tabelle",
                                 "Statistik",
                                 "Histogramme",
                                 "Histogramm_Gesamt",
                                 "Histogramm_Tagphase",
                                 "Histogramm_Nachtphase"};
    const auto box = [](QWidget* w, const QString& name) {
        const QList<QCheckBox*> b = w->findChildren<QCheckBox*>(name);
        return b.size() == 1 ? b.front() : nullptr;
    };
    for (const char* t : teile) {
        SCOPED_TRACE(t);
        const QString a = QStringLiteral("Ausdruck_") + t, p = QStringLiteral("PDF_Export_") + t;
        ASSERT_TRUE(box(seite, a) && box(&druck, a) && box(seite, p) && box(&pdf, p));
        EXPECT_FALSE(box(seite, a)->text().isEmpty());
        EXPECT_EQ(box(&druck, a)->text(), box(seite, a)->text());
        EXPECT_EQ(box(&pdf, p)->text(), box(seite, a)->text());
        EXPECT_EQ(box(seite, p)->text(), box(seite, a)->text());
    }
    for (const char* nur_druck : {"Ausdruck_mit_Farbe", "Ausdruck_mit_Vorschau"})
        EXPECT_TRUE(box(seite, nur_druck) && box(&druck, nur_druck) && !box(&pdf, nur_druck)) << nur_druck;

    // saved on the page: the print statistics and the PDF day-phase histogram
    KwTest::Danach([&e] {
        e.Ausdruck_Boxen->Statistik->click();
        e.PDF_Export_Boxen->Histogramme->click();
        EXPECT_TRUE(e.PDF_Export_Boxen->Histogramm_Tagphase->isEnabled());
        e.PDF_Export_Boxen->Histogramm_Tagphase->click();
        e.Taste_Speichern->click();
    });
    ASSERT_EQ(e.Anzeigen(), 1);

    KwTest::Danach([&pdf] {
        EXPECT_TRUE(pdf.PDF_Export_Boxen->Histogramm_Tagphase->isChecked());
        EXPECT_TRUE(pdf.PDF_Export_Boxen->Histogramm_Tagphase->isEnabled());
        pdf.PDF_Export_Boxen->Zusammenfassung->click();
        EXPECT_TRUE(pdf.Taste_Drucken->isEnabled());
        pdf.Taste_Drucken->click();
    });
    ASSERT_EQ(pdf.Anzeigen(), Oberflaeche::Ergebnis::OK);
    KwTest::Danach([&druck] {
        EXPECT_TRUE(druck.Ausdruck_Boxen->Statistik->isChecked());
        druck.Ausdruck_Boxen->Zusammenfassung->click();
        druck.Taste_Drucken->click();
    });
    ASSERT_EQ(druck.Anzeigen(false), Oberflaeche::Ergebnis::OK);
    Einstellungen_Modell::Berichtsteile p = Einstellungen_Modell::PDF_Export_Teile();
    EXPECT_FALSE(p.Zusammenfassung);
    EXPECT_TRUE(p.Histogramme && p.Histogramm_Tagphase);
    EXPECT_FALSE(Einstellungen_Modell::Ausdruck_Teile().Zusammenfassung);
    EXPECT_TRUE(Einstellungen_Modell::Ausdruck_Teile().Statistik);

    // shown again, the page holds the stored ticks with their dependants enabled to match
    KwTest::Danach([&e] {
        EXPECT_TRUE(e.PDF_Export_Boxen->Zusammenfassung->isChecked());
        EXPECT_TRUE(e.Ausdruck_Boxen->Zusammenfassung->isChecked());
        EXPECT_TRUE(e.PDF_Export_Boxen->Histogramm_Gesamt->isEnabled());
        EXPECT_FALSE(e.Ausdruck_Boxen->Histogramm_Gesamt->isEnabled());
        EXPECT_FALSE(e.Ausdruck_Boxen->Mit_Fehlmessungen->isEnabled());
        EXPECT_FALSE(e.Taste_Speichern->isEnabled());
        e.Taste_Abbruch->click();
    });
    EXPECT_EQ(e.Anzeigen(), 2);
    EXPECT_TRUE(Einstellungen_Modell::PDF_Export_Teile().Zusammenfassung);
}

} // namespace
