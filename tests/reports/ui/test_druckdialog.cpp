// The print dialog against a simulated print service: the printer, paper and bin it opens with, the
// changes that follow into the settings and the job's options, the ticks; and the preview's zoom.
#include "platform/print/DruckSim.h"
#include "reports/ui/Drucken.h"
#include "reports/ui/PDF_Export.h"
#include "reports/ui/PrintDlg.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Text.h"
#include "basis/core/Einstellungen_Speicher.h"
#include "basis/ui/Formulare.h"
#include "tests/reports/ui/Sim_Drucker.h"
#include "tests/support/Programm.h"
#include "tests/support/Support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class Druckdialog : public ::testing::Test {
protected:
    void SetUp() override {
        Einstellungen_Modell::Zuruecksetzen();
        KwTest::Sprachdateien_Aus_Quelle();
        Druck::Dienst_Setzen(dienst);
    }
    void TearDown() override {
        Druck::Dienst_Setzen(nullptr);
        Einstellungen_Modell::Zuruecksetzen();
    }
    std::shared_ptr<Druck::TSim_Dienst> dienst = KwTest::Buero_Und_Etiketten();
};

TEST_F(Druckdialog, OpensWithThePrinterPaperAndBinChosenLast) {
    struct Fall {
        const char* name;
        QString drucker, format, zufuhr; // stored
        QString zeigt_drucker, zeigt_format, zeigt_zufuhr;
        bool zufuhr_sichtbar;
        Druck::TAuftrag_Optionen optionen;
        QString drucker_danach, format_danach, zufuhr_danach; // the settings afterwards
        QStringList hinweis;                                  // what the one message names; none: no message
    };
    const Fall faelle[] = {
        {"nothing stored: the default queue with its defaults",
         "",
         "",
         "",
         "Buero",
         "A4",
         "Schacht 2",
         true,
         {"iso_a4_210x297mm", "tray-2"},
         "Buero",
         "",
         "",
         {}},
        {"stored printer, paper and bin by their keywords",
         "Buero",
         "na_letter_8.5x11in",
         "tray-1",
         "Buero",
         "Letter",
         "Schacht 1",
         true,
         {"na_letter_8.5x11in", "tray-1"},
         "Buero",
         "na_letter_8.5x11in",
         "tray-1",
         {}},
        {"paper and bin stored by their names shown: kept by keyword from then on",
         "Buero",
         "Letter",
         "Schacht 1",
         "Buero",
         "Letter",
         "Schacht 1",
         true,
         {"na_letter_8.5x11in", "tray-1"},
         "Buero",
         "na_letter_8.5x11in",
         "tray-1",
         {}},
        {"names stored under another language are found by the queue's other names",
         "Buero",
         "US Letter",
         "Tray 1",
         "Buero",
         "Letter",
         "Schacht 1",
         true,
         {"na_letter_8.5x11in", "tray-1"},
         "Buero",
         "na_letter_8.5x11in",
         "tray-1",
         {}},
        {"the first-run paper \"A4\"",
         "Buero",
         "A4",
         "",
         "Buero",
         "A4",
         "Schacht 2",
         true,
         {"iso_a4_210x297mm", "tray-2"},
         "Buero",
         "iso_a4_210x297mm",
         "",
         {}},
        {"a queue without bins hides the bin list",
         "Etiketten",
         "A5",
         "Schacht 1",
         "Etiketten",
         "A5",
         "",
         false,
         {"iso_a5_148x210mm", ""},
         "Etiketten",
         "iso_a5_148x210mm",
         "",
         {}},
        {"a paper the queue no longer has leaves its default; a bin it no longer has is said and none taken",
         "Buero",
         "A3",
         "Manual Feed",
         "Buero",
         "A4",
         "",
         true,
         {"iso_a4_210x297mm", ""},
         "Buero",
         "A3",
         "Manual Feed",
         {"\"Buero\"", "\"Manual Feed\""}},
        {"a queue that offers no paper says why nothing can be printed on it; paper and bin are kept",
         "Formlos",
         "na_letter_8.5x11in",
         "tray-1",
         "Formlos",
         "",
         "",
         false,
         {"", ""},
         "Formlos",
         "na_letter_8.5x11in",
         "tray-1",
         {"\"Formlos\""}},
        {"a printer that is gone gives way to the default queue, said aloud",
         "Alt",
         "Letter",
         "Schacht 1",
         "Buero",
         "Letter",
         "Schacht 1",
         true,
         {"na_letter_8.5x11in", "tray-1"},
         "Buero",
         "na_letter_8.5x11in",
         "tray-1",
         {"\"Alt\"", "\"Buero\""}},
    };
    dienst->Katalog.push_back({"Formlos", {}}); // a queue stating no paper formats (nor bins)
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
        w.DruckerName = f.drucker;
        w.PapierFormat = f.format;
        w.PapierZufuhr = f.zufuhr;
        KwTest::ScriptedDialog meldungen;
        TForm_PrintDlg d;
        d.FormShow(true);
        EXPECT_EQ(d.ListeDrucker->currentText(), f.zeigt_drucker);
        EXPECT_EQ(d.PapierFormat->currentText(), f.zeigt_format);
        EXPECT_EQ(d.Papierzufuhr->currentText(), f.zeigt_zufuhr);
        EXPECT_EQ(d.Papierzufuhr->isVisibleTo(&d), f.zufuhr_sichtbar);
        EXPECT_EQ(d.Label_Zufuhr->isVisibleTo(&d), f.zufuhr_sichtbar);
        EXPECT_EQ(d.Drucker(), f.zeigt_drucker);
        EXPECT_EQ(d.Optionen().Format, f.optionen.Format);
        EXPECT_EQ(d.Optionen().Zufuhr, f.optionen.Zufuhr);
        EXPECT_EQ(Einstellungen_Modell::Werte().DruckerName, f.drucker_danach);
        EXPECT_EQ(Einstellungen_Modell::Werte().PapierFormat, f.format_danach);
        EXPECT_EQ(Einstellungen_Modell::Werte().PapierZufuhr, f.zufuhr_danach);
        EXPECT_EQ(Einstellungen_Modell::Werte().PapierZufuhr, f.zufuhr_danach);
        ASSERT_EQ(meldungen.Meldungen().size(), f.hinweis.isEmpty() ? 0u : 1u);
        if (!f.hinweis.isEmpty()) {
            EXPECT_EQ(meldungen.Meldungen()[0].typ, Oberflaeche::Information);
            for (const QString& h : f.hinweis)
                EXPECT_TRUE(meldungen.Meldungen()[0].text.contains(h))
                    << meldungen.Meldungen()[0].text.toStdString();
        }
    }
}

TEST_F(Druckdialog, ChangesFollowIntoTheSettingsAndTheJobOptions) {
    dienst->Katalog.push_back({"Formlos", {}}); // a queue stating no paper formats (nor bins)
    KwTest::ScriptedDialog meldungen;
    TForm_PrintDlg d;
    d.FormShow(true);
    d.PapierFormat->setCurrentIndex(d.PapierFormat->findText("Letter"));
    d.PapierFormatChange();
    d.Papierzufuhr->setCurrentIndex(d.Papierzufuhr->findText("Schacht 1"));
    d.PapierzufuhrChange();
    // kept by keyword, not by the name shown, which follows the system's language
    EXPECT_EQ(Einstellungen_Modell::Werte().PapierFormat, "na_letter_8.5x11in");
    EXPECT_EQ(Einstellungen_Modell::Werte().PapierZufuhr, "tray-1");
    EXPECT_EQ(Einstellungen_Modell::Werte().PapierFormat, "na_letter_8.5x11in");
    EXPECT_EQ(Einstellungen_Modell::Werte().PapierZufuhr, "tray-1");
    EXPECT_EQ(d.Optionen().Format, "na_letter_8.5x11in");
    EXPECT_EQ(d.Optionen().Zufuhr, "tray-1");

    // a queue offering no paper: said, and the paper and bin stay for the printer chosen next
    d.ListeDrucker->setCurrentIndex(d.ListeDrucker->findText("Formlos"));
    d.ListeDruckerChange();
    EXPECT_FALSE(d.Taste_Drucken->isEnabled());
    ASSERT_EQ(meldungen.Meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.Meldungen()[0].text.contains("\"Formlos\""));
    EXPECT_EQ(Einstellungen_Modell::Werte().PapierFormat, "na_letter_8.5x11in");
    EXPECT_EQ(Einstellungen_Modell::Werte().PapierZufuhr, "tray-1");
    d.ListeDrucker->setCurrentIndex(d.ListeDrucker->findText("Buero"));
    d.ListeDruckerChange();
    EXPECT_EQ(d.PapierFormat->currentText(), "Letter");
    EXPECT_EQ(d.Papierzufuhr->currentText(), "Schacht 1");
    EXPECT_EQ(meldungen.Meldungen().size(), 1u);

    // the label printer has no Letter: the paper setting is emptied, its own default shown, no bin
    d.ListeDrucker->setCurrentIndex(d.ListeDrucker->findText("Etiketten"));
    d.ListeDruckerChange();
    EXPECT_EQ(Einstellungen_Modell::Werte().DruckerName, "Etiketten");
    EXPECT_EQ(Einstellungen_Modell::Werte().PapierFormat, "");
    EXPECT_EQ(Einstellungen_Modell::Werte().PapierZufuhr, "");
    EXPECT_EQ(d.PapierFormat->currentText(), "A5");
    EXPECT_FALSE(d.Papierzufuhr->isVisibleTo(&d));
    EXPECT_TRUE(d.Taste_Drucken->isEnabled());
    EXPECT_EQ(d.Optionen().Zufuhr, "");

    // a queue set up meanwhile shows at the next opening
    dienst->Katalog.push_back({"Neu", {}});
    d.FormShow(true);
    EXPECT_GE(d.ListeDrucker->findText("Neu"), 0);
    EXPECT_EQ(d.ListeDrucker->currentText(), "Etiketten");
}

// A bin the queue no longer offers is not swapped for another without a word: the dialog, which reads the
// queue's offer at every opening, says so each time, naming the bin as the user saw it, and prints only
// once a bin is chosen, which is kept from then on.
TEST_F(Druckdialog, ABinTheQueueNoLongerOffersIsSaidAndPrintingWaitsForAChoice) {
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    w.Ausdruck_Teile.Vorschau = false;
    w.Ausdruck_Teile.Zusammenfassung = true;
    w.DruckerName = "Buero";
    w.PapierFormat = "iso_a4_210x297mm";
    w.PapierZufuhr = "tray-1";
    KwTest::ScriptedDialog meldungen;
    TForm_PrintDlg d;
    d.FormShow(true);
    EXPECT_EQ(d.Papierzufuhr->currentText(), "Schacht 1");
    d.Taste_Abbruch->click();

    auto& zufuhren = dienst->Katalog[0].Angaben.Zufuhren;
    zufuhren.erase(zufuhren.begin()); // the office printer's first bin is taken out
    for (int oeffnung = 1; oeffnung <= 2; ++oeffnung) {
        SCOPED_TRACE(oeffnung);
        d.FormShow(true);
        ASSERT_EQ(meldungen.Meldungen().size(), size_t(oeffnung));
        EXPECT_TRUE(meldungen.Meldungen().back().text.contains("\"Schacht 1\""))
            << meldungen.Meldungen().back().text.toStdString();
        EXPECT_TRUE(meldungen.Meldungen().back().text.contains("\"Buero\""));
        EXPECT_EQ(d.Papierzufuhr->count(), 1);
        EXPECT_EQ(d.Papierzufuhr->currentIndex(), -1);
        EXPECT_TRUE(d.Papierzufuhr->isVisibleTo(&d));
        EXPECT_EQ(d.Optionen().Zufuhr, "");
        EXPECT_FALSE(d.Taste_Drucken->isEnabled());
        EXPECT_EQ(Einstellungen_Modell::Werte().PapierZufuhr, "tray-1");
        d.Taste_Abbruch->click();
    }
    d.Papierzufuhr->setCurrentIndex(d.Papierzufuhr->findText("Schacht 2"));
    d.PapierzufuhrChange();
    EXPECT_TRUE(d.Taste_Drucken->isEnabled());
    EXPECT_EQ(Einstellungen_Modell::Werte().PapierZufuhr, "tray-2");
    d.Taste_Drucken->click();
    d.FormShow(true);
    EXPECT_EQ(d.Papierzufuhr->currentText(), "Schacht 2");
    EXPECT_EQ(meldungen.Meldungen().size(), 2u);
}

// The queue's list no longer names a bin it dropped: the message names it as it was shown when it was
// chosen, kept beside its keyword; settings of an older version hold no name, and the stored value is
// named as it stands.
TEST_F(Druckdialog, ABinNoLongerOfferedIsNamedAsTheUserSawIt) {
    struct Fall {
        const char* name;
        QString zufuhr, zufuhr_name; // stored
        QString genannt;
    };
    const Fall faelle[] = {
        {"keyword with the name shown", "tray-1", "Schacht 1", "\"Schacht 1\""},
        {"keyword of an older version, no name", "tray-1", "", "\"tray-1\""},
        {"a name stored by an older version", "Lower Tray", "", "\"Lower Tray\""},
    };
    auto& zufuhren = dienst->Katalog[0].Angaben.Zufuhren;
    zufuhren.erase(zufuhren.begin()); // the office printer no longer has "Schacht 1" (tray-1)
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
        w.DruckerName = "Buero";
        w.PapierZufuhr = f.zufuhr;
        w.PapierZufuhr_Name = f.zufuhr_name;
        KwTest::ScriptedDialog meldungen;
        TForm_PrintDlg d;
        d.FormShow(true);
        ASSERT_EQ(meldungen.Meldungen().size(), 1u);
        EXPECT_TRUE(meldungen.Meldungen()[0].text.contains(f.genannt))
            << meldungen.Meldungen()[0].text.toStdString();
        // the bin waits for the user's choice; what is stored stays until then
        EXPECT_EQ(Einstellungen_Modell::Werte().PapierZufuhr, f.zufuhr);
        EXPECT_EQ(Einstellungen_Modell::Werte().PapierZufuhr_Name, f.zufuhr_name);
        d.Papierzufuhr->setCurrentIndex(d.Papierzufuhr->findText("Schacht 2"));
        d.PapierzufuhrChange();
        EXPECT_EQ(Einstellungen_Modell::Werte().PapierZufuhr, "tray-2");
        EXPECT_EQ(Einstellungen_Modell::Werte().PapierZufuhr_Name, "Schacht 2");
    }
}

// Cancel writes back the printer, paper and bin as they were stored when the dialog opened: a printer
// that is gone is replaced only for the dialog, and a choice made in it and cancelled is not kept.
TEST_F(Druckdialog, CancelWritesBackThePrinterPaperAndBinAsStored) {
    struct Fall {
        const char* name;
        std::function<void(Druck::TSim_Dienst&)> vorher;
        std::function<void(TForm_PrintDlg&)> im_dialog;
    };
    const auto waehle = [](QComboBox* TForm_PrintDlg::*liste, void (TForm_PrintDlg::*change)(),
                           const char* t) {
        return [=](TForm_PrintDlg& d) {
            (d.*liste)->setCurrentIndex((d.*liste)->findText(t));
            (d.*change)();
        };
    };
    const Fall faelle[] = {
        {"the stored printer removed: another queue shown",
         [](Druck::TSim_Dienst& s) { s.Katalog.erase(s.Katalog.begin()); }, [](TForm_PrintDlg&) {}},
        {"the stored bin no longer offered",
         [](Druck::TSim_Dienst& s) {
             s.Katalog[0].Angaben.Zufuhren.erase(s.Katalog[0].Angaben.Zufuhren.begin());
         },
         waehle(&TForm_PrintDlg::Papierzufuhr, &TForm_PrintDlg::PapierzufuhrChange, "Schacht 2")},
        {"another printer chosen", [](Druck::TSim_Dienst&) {},
         waehle(&TForm_PrintDlg::ListeDrucker, &TForm_PrintDlg::ListeDruckerChange, "Etiketten")},
        {"another paper and bin chosen", [](Druck::TSim_Dienst&) {},
         [=](TForm_PrintDlg& d) {
             waehle(&TForm_PrintDlg::PapierFormat, &TForm_PrintDlg::PapierFormatChange, "A4")(d);
             waehle(&TForm_PrintDlg::Papierzufuhr, &TForm_PrintDlg::PapierzufuhrChange, "Schacht 2")(d);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        *dienst = *KwTest::Buero_Und_Etiketten();
        f.vorher(*dienst);
        Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
        w.DruckerName = "Buero";
        w.PapierFormat = "na_letter_8.5x11in";
        w.PapierZufuhr = "tray-1";
        w.PapierZufuhr_Name = "Schacht 1";
        const Einstellungen_Speicher::Werte vorher = Einstellungen_Modell::Werte();
        KwTest::ScriptedDialog meldungen;
        TForm_PrintDlg d;
        KwTest::Danach([&] {
            f.im_dialog(d);
            d.Taste_Abbruch->click();
        });
        EXPECT_EQ(d.Anzeigen(true), Oberflaeche::Ergebnis::Abbruch);
        EXPECT_EQ(Einstellungen_Modell::Werte(), vorher);
    }
    // back again, the printer is found with its paper and bin, without a word
    *dienst = *KwTest::Buero_Und_Etiketten();
    KwTest::ScriptedDialog meldungen;
    TForm_PrintDlg d;
    d.FormShow(true);
    EXPECT_EQ(d.ListeDrucker->currentText(), "Buero");
    EXPECT_EQ(d.PapierFormat->currentText(), "Letter");
    EXPECT_EQ(d.Papierzufuhr->currentText(), "Schacht 1");
    EXPECT_TRUE(meldungen.Meldungen().empty());
}

// One dialog opened again and again while the queues change: each opening reads them afresh, a queue
// deleted meanwhile is gone from the list (the chosen one replaced, said aloud), and with none left the
// user is told the report can only be shown in the preview, which is then all the button allows; the
// dialogs were cancelled, so the printer chosen last is shown once it is set up again.
TEST_F(Druckdialog, EveryOpeningReadsTheQueuesAgain) {
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    w.Ausdruck_Teile.Vorschau = w.Ausdruck_Teile.Zusammenfassung = true;
    KwTest::ScriptedDialog meldungen;
    TForm_PrintDlg d;
    d.FormShow(true);
    d.ListeDrucker->setCurrentIndex(d.ListeDrucker->findText("Etiketten"));
    d.ListeDruckerChange();
    d.Taste_Drucken->click();

    dienst->Katalog.erase(dienst->Katalog.begin() + 1); // "Etiketten" deleted
    d.FormShow(true);
    EXPECT_EQ(d.ListeDrucker->count(), 1);
    EXPECT_EQ(d.ListeDrucker->currentText(), "Buero");
    EXPECT_EQ(d.PapierFormat->currentText(), "A4");
    ASSERT_EQ(meldungen.Meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.Meldungen()[0].text.contains("\"Etiketten\""));
    d.Taste_Abbruch->click();

    dienst->Katalog.clear(); // every queue deleted
    dienst->Standard.clear();
    d.FormShow(true);
    EXPECT_EQ(d.ListeDrucker->count(), 0);
    EXPECT_EQ(d.PapierFormat->count(), 0);
    EXPECT_FALSE(d.Papierzufuhr->isVisibleTo(&d));
    ASSERT_EQ(meldungen.Meldungen().size(), 2u);
    EXPECT_EQ(meldungen.Meldungen()[1].text, Text::T("MELDUNG", "Kein_Drucker_Eingerichtet"));
    EXPECT_TRUE(d.Taste_Drucken->isEnabled()); // the preview is ticked
    d.Ausdruck_Boxen->Vorschau->click();
    EXPECT_FALSE(d.Taste_Drucken->isEnabled());
    d.Ausdruck_Boxen->Vorschau->click();
    d.Taste_Abbruch->click();

    *dienst = *KwTest::Buero_Und_Etiketten(); // set up again: the printer chosen last is back
    d.FormShow(true);
    EXPECT_EQ(d.ListeDrucker->count(), 2);
    EXPECT_EQ(d.ListeDrucker->currentText(), "Etiketten");
    EXPECT_TRUE(d.Taste_Drucken->isEnabled());
    EXPECT_EQ(meldungen.Meldungen().size(), 2u);
}

TEST_F(Druckdialog, WithoutAnyPrinterNothingIsChosen) {
    dienst->Katalog.clear();
    dienst->Standard.clear();
    TForm_PrintDlg d;
    d.FormShow(true);
    EXPECT_EQ(d.ListeDrucker->currentIndex(), -1);
    EXPECT_EQ(d.PapierFormat->count(), 0);
    EXPECT_FALSE(d.Papierzufuhr->isVisibleTo(&d));
    EXPECT_EQ(d.Drucker(), "");
    // the preview needs no printer: the parts alone decide the button
    EXPECT_TRUE(d.Taste_Drucken->isEnabled());
}

TEST_F(Druckdialog, WithoutQueuesItSaysSoAndWithoutADefaultTheFirstQueueIsChosen) {
    struct Fall {
        const char* name;
        bool queues; // else none at all
        QString stored;
        QString zeigt, drucker_danach;
        const char* meldung; // MELDUNG key, nullptr: none
    };
    const Fall faelle[] = {
        {"no queue: said, the stored printer stays", false, "Buero", "", "Buero",
         "Kein_Drucker_Eingerichtet"},
        {"no queue and none stored: said", false, "", "", "", "Kein_Drucker_Eingerichtet"},
        {"no default queue: the first", true, "", "Buero", "Buero", nullptr},
        {"no default queue, the stored one gone: the first, said", true, "Alt", "Buero", "Buero",
         "Drucker_Ersetzt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        *dienst = *KwTest::Buero_Und_Etiketten();
        dienst->Standard.clear();
        if (!f.queues)
            dienst->Katalog.clear();
        Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
        w.DruckerName = f.stored;
        w.PapierFormat = "iso_a4_210x297mm";
        w.PapierZufuhr = "tray-2";
        KwTest::ScriptedDialog meldungen;
        TForm_PrintDlg d;
        d.FormShow(true);
        EXPECT_EQ(d.ListeDrucker->currentText(), f.zeigt);
        EXPECT_EQ(d.Drucker(), f.zeigt);
        EXPECT_EQ(Einstellungen_Modell::Werte().DruckerName, f.drucker_danach);
        // with no queue to offer them, the paper and bin chosen last stay for when one is back
        EXPECT_EQ(Einstellungen_Modell::Werte().PapierFormat, "iso_a4_210x297mm");
        EXPECT_EQ(Einstellungen_Modell::Werte().PapierZufuhr, "tray-2");
        if (f.queues) { // the first queue's defaults with it
            EXPECT_EQ(d.Optionen().Zufuhr, "tray-2");
        }
        ASSERT_EQ(meldungen.Meldungen().size(), f.meldung ? 1u : 0u);
        if (f.meldung) {
            const QString anfang = Text::T("MELDUNG", f.meldung).section("%s", 0, 0);
            EXPECT_TRUE(meldungen.Meldungen()[0].text.startsWith(anfang))
                << meldungen.Meldungen()[0].text.toStdString();
            EXPECT_EQ(meldungen.Meldungen()[0].typ, Oberflaeche::Information);
        }
    }
}

// The print button after each event of a sequence: it weighs every condition each time, not the last
// event's alone.
TEST_F(Druckdialog, ThePrintButtonWeighsEveryConditionAtEveryChange) {
    using D = TForm_PrintDlg;
    struct Schritt {
        const char* was;
        std::function<void(D&)> tun;
        bool frei;
    };
    const auto waehle = [](QComboBox* D::*liste, void (D::*change)(), const char* text) {
        return [liste, change, text](D& d) {
            (d.*liste)->setCurrentIndex((d.*liste)->findText(text));
            (d.*change)();
        };
    };
    const auto klick = [](QCheckBox* TTeileboxen::*box) {
        return [box](D& d) { (d.Ausdruck_Boxen->*box)->click(); };
    };
    const auto drucker = [&](const char* t) { return waehle(&D::ListeDrucker, &D::ListeDruckerChange, t); };
    const auto format = [&](const char* t) { return waehle(&D::PapierFormat, &D::PapierFormatChange, t); };
    const auto zufuhr = [&](const char* t) { return waehle(&D::Papierzufuhr, &D::PapierzufuhrChange, t); };
    struct Fall {
        const char* name;
        bool vorschau, histogrammseite, zusammenfassung, histogramme;
        std::vector<Schritt> schritte;
    };
    const Fall faelle[] = {
        {"no part chosen stays off whatever the paper does",
         false,
         true,
         true,
         false,
         {{"open", [](D&) {}, true},
          {"untick the summary", klick(&TTeileboxen::Zusammenfassung), false},
          {"choose a bin", zufuhr("Schacht 1"), false},
          {"choose a paper", format("Letter"), false},
          {"choose the other printer", drucker("Etiketten"), false},
          {"tick the statistics", klick(&TTeileboxen::Statistik), true}}},
        {"printing straight needs printer, paper and bin",
         false,
         true,
         true,
         false,
         {{"open", [](D&) {}, true},
          {"a queue without defaults", drucker("Ohne"), false},
          {"choose a paper", format("A3"), false},
          {"choose a bin", zufuhr("Fach B"), true},
          {"untick the summary", klick(&TTeileboxen::Zusammenfassung), false},
          {"tick it again", klick(&TTeileboxen::Zusammenfassung), true}}},
        {"the preview prints on the queue's paper and bin: it needs them as well",
         true,
         true,
         true,
         false,
         {{"open", [](D&) {}, true},
          {"a queue without defaults", drucker("Ohne"), false},
          {"choose a paper", format("A3"), false},
          {"choose a bin", zufuhr("Fach B"), true},
          {"untick the preview", klick(&TTeileboxen::Vorschau), true},
          {"tick it again", klick(&TTeileboxen::Vorschau), true}}},
        {"a queue without paper formats is never printed to",
         true,
         true,
         true,
         false,
         {{"open", [](D&) {}, true},
          {"the queue without formats", drucker("Formlos"), false},
          {"untick the preview", klick(&TTeileboxen::Vorschau), false},
          {"tick the statistics", klick(&TTeileboxen::Statistik), false},
          {"back to the office printer", drucker("Buero"), true}}},
        {"a disabled histogram box chooses nothing",
         false,
         false,
         false,
         true,
         {{"open", [](D&) {}, false},
          {"tick the statistics", klick(&TTeileboxen::Statistik), true},
          {"untick it", klick(&TTeileboxen::Statistik), false}}},
        {"the histogram parts count once their box is ticked",
         false,
         true,
         false,
         false,
         {{"open", [](D&) {}, false},
          {"tick the histograms (their parts are ticked)", klick(&TTeileboxen::Histogramme), true},
          {"untick the whole-time part", klick(&TTeileboxen::Histogramm_Gesamt), false},
          {"untick the histograms", klick(&TTeileboxen::Histogramme), false}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Einstellungen_Modell::Zuruecksetzen();
        *dienst = *KwTest::Buero_Und_Etiketten();
        Druck::TDrucker_Angaben ohne; // neither default paper nor default bin
        ohne.Formate = {{"iso_a3_297x420mm", "A3"}};
        ohne.Zufuhren = {{"a", "Fach A"}, {"b", "Fach B"}};
        dienst->Katalog.push_back({"Ohne", ohne});
        dienst->Katalog.push_back({"Formlos", {}}); // a queue stating no paper formats (nor bins)
        Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
        w.Ausdruck_Teile.Vorschau = f.vorschau;
        w.Ausdruck_Teile.Zusammenfassung = f.zusammenfassung;
        w.Ausdruck_Teile.Einzelwerte_Grafik = w.Ausdruck_Teile.Einzelwerte_Tabelle =
            w.Ausdruck_Teile.Statistik = false;
        w.Ausdruck_Teile.Stundenmittelwerte_Grafik = w.Ausdruck_Teile.Stundenmittelwerte_Tabelle = false;
        w.Ausdruck_Teile.Histogramme = f.histogramme;
        w.Ausdruck_Teile.Histogramm_Gesamt = true;
        w.Ausdruck_Teile.Histogramm_Tagphase = w.Ausdruck_Teile.Histogramm_Nachtphase = false;
        TForm_PrintDlg d;
        d.FormShow(f.histogrammseite);
        for (const Schritt& s : f.schritte) {
            s.tun(d);
            EXPECT_EQ(d.Taste_Drucken->isEnabled(), s.frei) << s.was;
        }
    }
}

TEST_F(Druckdialog, TicksComeFromTheSettingsAndOkCopiesThemBack) {
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    w.Ausdruck_Teile.Zusammenfassung = false;
    w.Ausdruck_Teile.Vorschau = false;
    w.Ausdruck_Teile.Statistik = true;
    w.Ausdruck_Teile.Histogramme = true;
    w.Ausdruck_Teile.Histogramm_Tagphase = true;
    TForm_PrintDlg d;
    // without the histogram page the histogram boxes are off and keep their ticks
    d.FormShow(false);
    EXPECT_TRUE(d.Ausdruck_Boxen->Statistik->isChecked());
    EXPECT_TRUE(d.Ausdruck_Boxen->Histogramme->isChecked());
    EXPECT_FALSE(d.Ausdruck_Boxen->Histogramme->isEnabled());
    EXPECT_FALSE(d.Ausdruck_Boxen->Histogramm_Tagphase->isChecked());
    EXPECT_FALSE(d.Ausdruck_Boxen->Mit_Fehlmessungen->isEnabled());
    d.FormShow(true);
    EXPECT_TRUE(d.Ausdruck_Boxen->Histogramm_Tagphase->isChecked());
    EXPECT_TRUE(d.Ausdruck_Boxen->Histogramm_Gesamt->isEnabled());

    d.Ausdruck_Boxen->Statistik->click();
    d.Ausdruck_Boxen->Einzelwerte_Tabelle->click();
    EXPECT_TRUE(d.Ausdruck_Boxen->Mit_Fehlmessungen->isEnabled());
    d.Ausdruck_Boxen->Mit_Fehlmessungen->click();
    QTimer::singleShot(0, &d, [&d] { d.Taste_Drucken->click(); });
    EXPECT_EQ(d.exec(), Oberflaeche::Ergebnis::OK);
    EXPECT_FALSE(Einstellungen_Modell::Werte().Ausdruck_Teile.Statistik);
    EXPECT_TRUE(Einstellungen_Modell::Werte().Ausdruck_Teile.Einzelwerte_Tabelle);
    EXPECT_TRUE(Einstellungen_Modell::Werte().Ausdruck_Teile.Mit_Fehlmessungen);
    EXPECT_TRUE(Einstellungen_Modell::Werte().Ausdruck_Teile.Histogramm_Tagphase);
}

TEST(Vorschau_Zoom, FollowsTheScreenWidth) {
    const std::pair<int, int> faelle[] = {{800, 95}, {1024, 125}, {1280, 155}, {1366, 100}, {1920, 100}};
    for (auto [breite, zoom] : faelle)
        EXPECT_EQ(Berichte_Fenster::Vorschau_Zoom(breite), zoom) << breite;
}

} // namespace
