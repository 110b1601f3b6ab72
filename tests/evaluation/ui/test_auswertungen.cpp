#include "evaluation/ui/Auswertung.h"
#include "platform/core/DateiSperre.h"
#include "basis/ui/Main.h"
#include "store/core/Sperrdatei.h"
#include "store/core/Aufnahmeliste.h"
#include "store/core/Aufnahmen.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "store/ui/PatientSuchen.h"
#include "store/ui/Patientenliste.h"
#include "store/ui/Patientenfelder.h"
#include "tests/store/core/Golden.h"
#include "tests/support/Eingabetaste.h"
#include "tests/support/Patientenfenster.h"
#include "basis/core/Einstellungen_Modell.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

using namespace Definition;
using KwTest::Danach;
using Z = Definition::Zustand;

namespace {

class AuswertungenTest : public Auswertungenfenster {
protected:
    QStringList Eintraege() const {
        QStringList l;
        for (int i = 0; i < L()->ListeAuswertungen->count(); ++i)
            l.append(L()->ListeAuswertungen->item(i)->text());
        return l;
    }
    void Nur_Waehlen(const QList<int>& zeilen) {
        L()->ListeAuswertungen->clearSelection();
        for (int z : zeilen)
            L()->ListeAuswertungen->item(z)->setSelected(true);
    }
    void Patient_Im_Status() { Patient_Waehlen(QStringLiteral("7")); }
    static QString E(const char* titel, const char* datei) {
        return QString::fromLatin1(titel).leftJustified(40) + QString::fromLatin1(datei);
    }
};

} // namespace

TEST(Aufnahmeliste, NewestFirstAndEqualStartsByTheHigherNumber) {
    struct Fall {
        const char* datumsformat;
        QStringList ein, aus;
    };
    auto e = [](const char* t, const char* d) { return QString::fromLatin1(t).leftJustified(40) + d; };
    const Fall faelle[] = {
        {"DD.MM.YYYY",
         {e("01.03.2024  (08:00)", "Patient_7_1.VEX"), e("02.03.2024  (08:00)", "Patient_7_2.VEX"),
          e("02.03.2024  (08:00)", "Patient_7_10.VEX"), e("28.02.2024  (23:59)", "Patient_7_3.VEX")},
         {e("02.03.2024  (08:00)", "Patient_7_10.VEX"), e("02.03.2024  (08:00)", "Patient_7_2.VEX"),
          e("01.03.2024  (08:00)", "Patient_7_1.VEX"), e("28.02.2024  (23:59)", "Patient_7_3.VEX")}},
        {"MM.DD.YYYY",
         {e("03.01.2024  (09:00 am)", "Patient_7_1.VEX"), e("02.28.2024  (11:00 pm)", "Patient_7_2.VEX"),
          e("03.01.2024  (01:00 pm)", "Patient_7_3.VEX")},
         {e("03.01.2024  (01:00 pm)", "Patient_7_3.VEX"), e("03.01.2024  (09:00 am)", "Patient_7_1.VEX"),
          e("02.28.2024  (11:00 pm)", "Patient_7_2.VEX")}},
    };
    for (const Fall& f : faelle) {
        Einstellungen_Modell::In_Kraft_Bearbeiten().Datumsformat = QString::fromLatin1(f.datumsformat);
        QStringList l = f.ein;
        Aufnahmeliste::Auswertungen_Sortieren(l);
        EXPECT_EQ(l, f.aus) << f.datumsformat;
    }
    const QString eintrag = e("02.03.2024  (08:00)", "Patient_7_10.VEX");
    EXPECT_EQ(Aufnahmeliste::Titel(eintrag), "02.03.2024  (08:00)");
    EXPECT_EQ(Aufnahmeliste::Datei(eintrag), "Patient_7_10.VEX");
}

TEST_F(AuswertungenTest, EvaluateForThePatientShownListsOnlyThatPatientsRecordings) {
    Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    Aufnahme(QStringLiteral("7"), 2, Zeit(2, 8));
    Aufnahme(QStringLiteral("7"), 3, Zeit(2, 8, 0));
    Aufnahme(QStringLiteral("7_2"), 1, Zeit(5, 8)); // Patient_7_2_1.VEX belongs to patient 7_2
    Patient_Im_Status();
    Sobald(L()->AktFormular, [&] {
        EXPECT_EQ(Programmzustand, Z::Auswerten_Patient);
        EXPECT_FALSE(L()->AktFormular->isHidden());
        EXPECT_TRUE(Form_PatientSuchen->AktFormular->isHidden());
        EXPECT_EQ(Eintraege(), (QStringList{E("02.03.2024  (08:00)", "Patient_7_3.VEX"),
                                            E("02.03.2024  (08:00)", "Patient_7_2.VEX"),
                                            E("01.03.2024  (08:00)", "Patient_7_1.VEX")}));
        EXPECT_EQ(L()->Felder->Name->text(), "Sieben");
        EXPECT_EQ(L()->Felder->ID->text(), "7");
        EXPECT_FALSE(L()->Felder->Name->isEnabled());
        EXPECT_TRUE(L()->ListeAuswertungen->item(0)->isSelected());
        EXPECT_TRUE(L()->Taste_Auswaehlen->isEnabled());
        EXPECT_FALSE(warten_offen);
        EXPECT_TRUE(Datenbank::Sperre_Gehalten()); // the patient is ours while the list runs
        L()->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    EXPECT_TRUE(L()->AktFormular->isHidden());
    EXPECT_EQ(Form_Main->Status(0), "");
    EXPECT_EQ(Form_Main->Status(1), "");
    EXPECT_FALSE(Form_Main->Auswahl()) << "the list cancelled, no patient is selected";
    EXPECT_FALSE(Datenbank::Sperre_Gehalten());
    EXPECT_FALSE(QFileInfo::exists(Datenbank::Sperrdatei_Name(QStringLiteral("7"))));
    EXPECT_EQ(Programmzustand, Z::Leerlauf);
    EXPECT_TRUE(dialog.Meldungen().empty());
}

TEST_F(AuswertungenTest, EvaluateWithoutPatientGoesThroughTheSearch) {
    Aufnahme(QStringLiteral("7_2"), 1, Zeit(5, 8));
    Danach([&] {
        EXPECT_EQ(Programmzustand, Z::Auswerten_Suche);
        TForm_PatientSuchen* s = Form_PatientSuchen;
        s->ID->setText(QStringLiteral("7_"));
        ASSERT_EQ(s->Modell->rowCount(), 1);
        Sobald(L()->AktFormular, [&] {
            EXPECT_TRUE(s->AktFormular->isHidden());
            EXPECT_EQ(Eintraege(), QStringList{E("05.03.2024  (08:00)", "Patient_7_2_1.VEX")});
            EXPECT_EQ(Form_Main->Status(0), "Sieben, B");
            L()->Taste_Abbruch->click();
        });
        s->Taste_Auswaehlen->click();
        EXPECT_FALSE(s->AktFormular->isHidden()); // back in the search
        EXPECT_TRUE(s->Taste_Auswaehlen->isEnabled());
        s->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    EXPECT_TRUE(Form_PatientSuchen->AktFormular->isHidden());
    EXPECT_EQ(Programmzustand, Z::Leerlauf);
}

TEST_F(AuswertungenTest, OpeningARecordingKeepsItOpenOnlyDuringTheEvaluation) {
    const QString r1 = Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    Aufnahme(QStringLiteral("7"), 2, Zeit(2, 8));
    // held from an earlier command: the recording opened gives the main window its own
    BD_Konfiguration frueher;
    frueher.Eintrag[0].Messabstand = 42;
    Form_Main->Konfiguration_Halten(frueher);
    Patient_Im_Status();
    Sobald(L()->AktFormular, [&] {
        Nur_Waehlen({1});
        Sobald(Form_Auswertung->AktFormular, [&] {
            EXPECT_FALSE(Form_Auswertung->AktFormular->isHidden());
            EXPECT_TRUE(L()->AktFormular->isHidden());
            EXPECT_EQ(Datenbank::Aufnahme_Pfad(), r1);
            EXPECT_TRUE(Datenbank::Aufnahme_Schreibbar());
            const Datenbank::Offene_Aufnahme& offen = Form_Auswertung->Aufnahme();
            EXPECT_EQ(offen.Vex, r1);
            EXPECT_TRUE(offen.Schreibbar);
            EXPECT_EQ(offen.Pdf, "Patient_7_1.PDF");
            EXPECT_EQ(Form_Main->Gehaltene_Konfiguration(), offen.Konfiguration);
            ASSERT_EQ(offen.Aufnahme.Anzahl(), 1);
            EXPECT_EQ(offen.Aufnahme.Messwerte[0].Zeit, Zeit(1, 8));
            EXPECT_EQ(Form_Auswertung->Beschriftung(QStringLiteral("Aufnahme_Beginn")),
                      "01.03.2024  (08:00)");
            EXPECT_EQ(Form_Auswertung->Tag, 1);
            EXPECT_TRUE(Form_Main->Taste_Drucken->isEnabled());
            EXPECT_FALSE(Form_Auswertung->Taste_Speichern->isHidden());
            EXPECT_FALSE(Form_Auswertung->Taste_Speichern->isEnabled());
            EXPECT_FALSE(Form_Auswertung->Taste_Loeschen->isHidden());
            EXPECT_TRUE(Form_Auswertung->Befund->isEnabled());
            EXPECT_FALSE(warten_offen);
            Form_Auswertung->Taste_Abbruch->click();
        });
        L()->Taste_Auswaehlen->click();
        EXPECT_FALSE(Datenbank::Aufnahme_Offen());
        EXPECT_FALSE(Ausgaben());
        EXPECT_FALSE(L()->AktFormular->isHidden());
        L()->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    EXPECT_TRUE(dialog.Meldungen().empty());
}

// The list of a patient chosen in the search waits behind each evaluation opened from it and comes back as
// it was: its rows (a recording deleted in it gone), the row chosen, the activity panel, no firmware and no
// output offered. Each evaluation compares with the list as it stands, holds the patient locked and
// selected, and offers the exports switched on; a recording deleted at another workstation meanwhile is
// told and the list stays; a choice after that opens as the first did.
TEST_F(AuswertungenTest, TheListWaitsBehindEachEvaluationAndComesBackAsItWas) {
    Einstellungen_Modell::Bearbeiten().GDT_Betrieb_Aktiv = true;
    Einstellungen_Modell::Bearbeiten().PDF_Export = true;
    const QString r1 = Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    Aufnahme(QStringLiteral("7"), 2, Zeit(2, 8), QStringLiteral("3.0 14 lithium"));
    Aufnahme(QStringLiteral("7"), 3, Zeit(3, 8));
    const QStringList zwei = {E("02.03.2024  (08:00)", "Patient_7_2.VEX"),
                              E("01.03.2024  (08:00)", "Patient_7_1.VEX")};
    dialog.Erwarten(Oberflaeche::Fehler);
    int gezeigt = 0;
    // the evaluation of the newest listed recording, which is the list's chosen row
    auto auswerten = [&] {
        Sobald(Form_Auswertung->AktFormular, [&] {
            ++gezeigt;
            EXPECT_TRUE(L()->AktFormular->isHidden());
            EXPECT_TRUE(Form_PatientSuchen->AktFormular->isHidden());
            EXPECT_EQ(Form_Auswertung->Aufnahme().Vex, daten.Datei(QStringLiteral("Patient_7_2.VEX")));
            EXPECT_EQ(Form_Auswertung->Tag, 1);
            EXPECT_TRUE(Datenbank::Sperre_Gehalten());
            EXPECT_EQ(Form_Main->Status(Statusfeld::Patient_Name), "Sieben, A");
            EXPECT_EQ(Form_Main->Status(Statusfeld::Firmware), "FW: 14");
            EXPECT_TRUE(Form_Main->Taste_GDT_Export->isEnabled());
            EXPECT_TRUE(Form_Main->Taste_PDF_Export->isEnabled());
            QStringList vergleich;
            for (int i = 0; i < Form_Auswertung->Datum_Vergleich_1->count(); ++i)
                vergleich << Form_Auswertung->Datum_Vergleich_1->itemText(i);
            EXPECT_EQ(vergleich, zwei);
            EXPECT_EQ(Form_Auswertung->Datum_Vergleich_1->currentIndex(), 0);
            Form_Auswertung->Taste_Abbruch->click();
        });
        Nur_Waehlen({0});
        L()->Taste_Auswaehlen->click();
    };
    // the list as the evaluation left it
    auto wie_vorher = [&] {
        EXPECT_FALSE(L()->AktFormular->isHidden());
        EXPECT_EQ(Eintraege(), zwei);
        EXPECT_EQ(L()->ListeAuswertungen->selectedItems().size(), 1);
        EXPECT_TRUE(L()->ListeAuswertungen->item(0)->isSelected());
        EXPECT_EQ(Form_Main->Status(Statusfeld::Taetigkeit),
                  Sprache::Text_Lesen("MELDUNG", "Auswertung_Auswaehlen"));
        EXPECT_EQ(Form_Main->Status(Statusfeld::Firmware), "");
        EXPECT_EQ(Form_Main->Status(Statusfeld::Patient_Name), "Sieben, A");
        EXPECT_FALSE(Ausgaben());
        EXPECT_FALSE(Datenbank::Aufnahme_Offen());
        EXPECT_TRUE(Datenbank::Sperre_Gehalten());
    };
    Danach([&] {
        TForm_PatientSuchen* s = Form_PatientSuchen;
        s->ID->setText(QStringLiteral("7"));
        Sobald(L()->AktFormular, [&] {
            Nur_Waehlen({0});
            dialog.Antworten({Oberflaeche::Ergebnis::Ja});
            L()->Taste_Loeschen->click(); // the newest goes
            ASSERT_EQ(Eintraege(), zwei);
            auswerten();
            wie_vorher();

            // deleted at another workstation after it was listed
            ASSERT_TRUE(QFile::remove(r1));
            Nur_Waehlen({1});
            L()->Taste_Auswaehlen->click();
            ASSERT_EQ(dialog.Meldungen().size(), 2u); // the question and the failed opening
            EXPECT_EQ(dialog.Meldungen()[1].typ, Oberflaeche::Fehler);
            EXPECT_TRUE(Form_Auswertung->AktFormular->isHidden());
            EXPECT_FALSE(L()->AktFormular->isHidden());
            EXPECT_EQ(Eintraege(), zwei);
            EXPECT_FALSE(Ausgaben());
            EXPECT_FALSE(warten_offen);

            auswerten();
            wie_vorher();
            L()->Taste_Abbruch->click();
        });
        s->Taste_Auswaehlen->click();
        EXPECT_FALSE(s->AktFormular->isHidden()); // back in the search
        s->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    EXPECT_EQ(gezeigt, 2);
    EXPECT_FALSE(Form_Main->Auswahl());
    EXPECT_FALSE(Datenbank::Sperre_Gehalten());
    EXPECT_EQ(Programmzustand, Z::Leerlauf);
}

TEST_F(AuswertungenTest, ARecordingOpenElsewhereIsListedAndShownReadOnly) {
    const QString r1 = Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    DateiSperre::Datei offen = DateiSperre::Datei::Oeffnen(r1, DateiSperre::Zugriff::Lesen_Schreiben,
                                                           DateiSperre::Freigabe::Nur_Lesen);
    ASSERT_TRUE(offen.Offen());
    Halter anderer(offen);
    Patient_Im_Status();
    Sobald(L()->AktFormular, [&] {
        ASSERT_EQ(Eintraege().size(), 1);
        Sobald(Form_Auswertung->AktFormular, [&] {
            EXPECT_FALSE(Datenbank::Aufnahme_Schreibbar());
            EXPECT_TRUE(Form_Auswertung->Taste_Speichern->isHidden());
            EXPECT_TRUE(Form_Auswertung->Taste_Loeschen->isHidden());
            EXPECT_FALSE(Form_Auswertung->Befund->isEnabled());
            EXPECT_TRUE(Form_Main->Taste_Drucken->isEnabled());
            EXPECT_FALSE(Form_Main->Taste_PDF_Export->isEnabled());
            EXPECT_FALSE(Form_Main->Taste_GDT_Export->isEnabled());
            Form_Auswertung->Taste_Abbruch->click();
        });
        L()->Taste_Auswaehlen->click();
        L()->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].text, Sprache::Text_Lesen("MELDUNG", "Auswertung_schreibgeschuetzt"));
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Information);
}

TEST_F(AuswertungenTest, ADamagedRecordingIsReportedAndClosedOnEveryPath) {
    const QString r1 = Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    const QString r2 = Aufnahme(QStringLiteral("7"), 2, Zeit(2, 8));
    QFile::resize(r1, 700); // ends inside the measurements
    dialog.Erwarten(Oberflaeche::Fehler, 2);
    Patient_Im_Status();
    Sobald(L()->AktFormular, [&] {
        // the list names the damaged file and shows the readable one
        EXPECT_EQ(Eintraege(), QStringList{E("02.03.2024  (08:00)", "Patient_7_2.VEX")});
        EXPECT_TRUE(Meldungstexte().join(' ').contains(r1));
        // the failed opening leaves the held configuration as it was
        BD_Konfiguration gehalten;
        gehalten.Eintrag[0].Messabstand = 42;
        Form_Main->Konfiguration_Halten(gehalten);
        auto stand = [] { return Form_Main->Gehaltene_Konfiguration(); };
        const auto vorher = stand();
        QFile::resize(r2, 700); // damaged after it was listed
        L()->Taste_Auswaehlen->click();
        EXPECT_TRUE(stand() == vorher);
        EXPECT_FALSE(L()->AktFormular->isHidden()) << "the list stays";
        EXPECT_EQ(Eintraege().size(), 1);
        EXPECT_FALSE(Datenbank::Aufnahme_Offen());
        EXPECT_FALSE(Ausgaben());
        EXPECT_FALSE(warten_offen);
        EXPECT_TRUE(Form_Auswertung->AktFormular->isHidden());
        L()->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    EXPECT_EQ(dialog.Meldungen().size(), 2u); // the list's report and the failed opening
}

// A file under the patient's file names whose patient copy carries another patient's ID (copied there by
// hand, say) is left out of the list, and every opening of the list says so once, together with the
// damaged files: its path and why.
TEST_F(AuswertungenTest, AFileCarryingAnotherPatientsIdIsLeftOutAndSaidWithTheDamagedOnes) {
    Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    const QString beschaedigt = Aufnahme(QStringLiteral("7"), 2, Zeit(2, 8));
    QFile::resize(beschaedigt, 700); // ends inside the measurements
    const QString fremd = daten.Datei(QStringLiteral("Patient_7_3.VEX"));
    ASSERT_TRUE(QFile::rename(Aufnahme(QStringLiteral("8"), 1, Zeit(3, 8)), fremd));
    dialog.Erwarten(Oberflaeche::Fehler, 2);
    for (int oeffnung = 1; oeffnung <= 2; ++oeffnung) {
        SCOPED_TRACE(oeffnung);
        Patient_Im_Status();
        Sobald(L()->AktFormular, [&] {
            EXPECT_EQ(Eintraege(), QStringList{E("01.03.2024  (08:00)", "Patient_7_1.VEX")});
            ASSERT_EQ(dialog.Meldungen().size(), size_t(oeffnung)); // said before the list shows
            const QString text = dialog.Meldungen().back().text;
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(beschaedigt))) << text.toStdString();
            EXPECT_TRUE(text.contains(
                Sprache::Text_Lesen("MELDUNG", "Aufnahme_ausgelassen") + QStringLiteral("\r\n") +
                QDir::toNativeSeparators(fremd) + QStringLiteral("\r\n") +
                Sprache::Text_Lesen("MELDUNG", "Grund_Anderer_Patient") + QStringLiteral(" 8")))
                << text.toStdString();
            L()->Taste_Abbruch->click();
        });
        Form_Main->Taste_Auswerten->click();
    }
    EXPECT_EQ(dialog.Meldungen().size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(fremd)); // nothing of it was changed
}

// A damaged .SPO beside a good .VEX: the opening says so and shows the blood pressure without samples.
TEST_F(AuswertungenTest, ADamagedSpO2FileIsReportedAndTheRecordingShownWithoutIt) {
    const QString r1 = Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    const QString spo = SpO2_Datei(r1); // one byte: ends inside its header
    dialog.Erwarten(Oberflaeche::Fehler);
    Patient_Im_Status();
    Sobald(L()->AktFormular, [&] {
        Nur_Waehlen({0});
        Sobald(Form_Auswertung->AktFormular, [&] {
            EXPECT_EQ(Datenbank::Aufnahme_Pfad(), r1);
            EXPECT_EQ(Form_Auswertung->Aufnahme().Aufnahme.Anzahl(), 1);
            EXPECT_EQ(Form_Auswertung->Aufnahme().Proben.Anzahl(), 0);
            ASSERT_EQ(dialog.Meldungen().size(), 1u);
            EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Fehler);
            EXPECT_TRUE(dialog.Meldungen()[0].text.contains(QDir::toNativeSeparators(spo)))
                << dialog.Meldungen()[0].text.toStdString();
            Form_Auswertung->Taste_Abbruch->click();
        });
        L()->Taste_Auswaehlen->click();
        L()->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    EXPECT_EQ(dialog.Meldungen().size(), 1u);
}

// The .VEX goes but its .SPO cannot: the entry leaves the list and the message names the file that
// stays, not the one that went.
TEST_F(AuswertungenTest, DeletingNamesTheSpO2FileThatStaysBehind) {
    const QString r1 = Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    const QString spo = Datenbank::SpO2_Pfad(r1);
    ASSERT_TRUE(QDir().mkpath(spo + QStringLiteral("/x"))); // a directory in its name cannot be unlinked
    dialog.Erwarten(Oberflaeche::Fehler);
    Patient_Im_Status();
    Sobald(L()->AktFormular, [&] {
        Nur_Waehlen({0});
        dialog.Antworten({Oberflaeche::Ergebnis::Ja});
        L()->Taste_Loeschen->click();
        EXPECT_TRUE(Eintraege().isEmpty());
        L()->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    EXPECT_FALSE(QFileInfo::exists(r1));
    ASSERT_EQ(dialog.Meldungen().size(), 2u); // the question and the report
    EXPECT_EQ(dialog.Meldungen()[1].typ, Oberflaeche::Fehler);
    EXPECT_EQ(dialog.Meldungen()[1].text,
              Sprache::Text_Lesen("MELDUNG", "Auswertung_kann_nicht_geloescht_werden") +
                  QStringLiteral("\r\nPatient_7_1.SPO"));
}

TEST_F(AuswertungenTest, DeletingRecordingsSparesOnesOpenElsewhere) {
    const QString r1 = Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    const QString r2 = Aufnahme(QStringLiteral("7"), 2, Zeit(2, 8));
    const QString r3 = Aufnahme(QStringLiteral("7"), 3, Zeit(3, 8));
    const QString spo3 = SpO2_Datei(r3);
    const QString fremd = Aufnahme(QStringLiteral("7_2"), 1, Zeit(4, 8));
    DateiSperre::Datei offen = DateiSperre::Datei::Oeffnen(r2, DateiSperre::Zugriff::Lesen_Schreiben,
                                                           DateiSperre::Freigabe::Nur_Lesen);
    ASSERT_TRUE(offen.Offen());
    auto anderer = std::make_unique<Halter>(offen);
    dialog.Erwarten(Oberflaeche::Fehler, 2); // r2 alone, and r2 among all three
    Patient_Im_Status();
    Sobald(L()->AktFormular, [&] {
        ASSERT_EQ(Eintraege().size(), 3); // 3, 2, 1
        // one entry, open at another workstation
        Nur_Waehlen({1});
        dialog.Antworten({Oberflaeche::Ergebnis::Ja});
        L()->Taste_Loeschen->click();
        EXPECT_TRUE(QFileInfo::exists(r2));
        EXPECT_EQ(Eintraege().size(), 3);
        ASSERT_EQ(dialog.Meldungen().size(), 2u);
        EXPECT_EQ(dialog.Meldungen()[1].typ, Oberflaeche::Fehler);
        EXPECT_TRUE(dialog.Meldungen()[1].text.endsWith(QStringLiteral("Patient_7_2.VEX")));
        EXPECT_FALSE(L()->Taste_Loeschen->isEnabled());

        // all three: cancel deletes nothing; "all" stops at the one still open
        Nur_Waehlen({0, 1, 2});
        dialog.Antworten({Oberflaeche::Ergebnis::Abbrechen});
        L()->Taste_Loeschen->click();
        EXPECT_EQ(dialog.Meldungen().back().tasten, Oberflaeche::Tasten::Abbrechen |
                                                        Oberflaeche::Tasten::Alle |
                                                        Oberflaeche::Tasten::Vorgabe_Abbruch);
        EXPECT_TRUE(QFileInfo::exists(r3));
        Nur_Waehlen({0, 1, 2});
        dialog.Antworten({Oberflaeche::Ergebnis::Alle});
        L()->Taste_Loeschen->click();
        EXPECT_FALSE(QFileInfo::exists(r3));
        EXPECT_FALSE(QFileInfo::exists(spo3));
        EXPECT_TRUE(QFileInfo::exists(r2));
        EXPECT_TRUE(QFileInfo::exists(r1)); // after the refused one nothing more goes
        EXPECT_EQ(Eintraege().size(), 2);

        anderer.reset();
        Nur_Waehlen({0, 1});
        dialog.Antworten({Oberflaeche::Ergebnis::Alle});
        L()->Taste_Loeschen->click();
        EXPECT_TRUE(Eintraege().isEmpty());
        L()->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    EXPECT_FALSE(QFileInfo::exists(r1));
    EXPECT_FALSE(QFileInfo::exists(r2));
    EXPECT_TRUE(QFileInfo::exists(fremd));
}

// A user who only presses Enter on the delete question, for one recording and for several, deletes
// nothing.
TEST_F(AuswertungenTest, EnterOnTheDeleteQuestionKeepsTheRecordings) {
    const QString r1 = Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    const QString r2 = Aufnahme(QStringLiteral("7"), 2, Zeit(2, 8));
    Patient_Im_Status();
    Sobald(L()->AktFormular, [&] {
        for (const QList<int>& zeilen : {QList<int>{0}, QList<int>{0, 1}}) {
            Nur_Waehlen(zeilen);
            KwTest::Eingabetaste enter;
            L()->Taste_Loeschen->click();
            EXPECT_EQ(enter.Texte(),
                      QStringList{Sprache::Text_Lesen("MELDUNG", "Auswertung_wird_geloescht")});
            EXPECT_EQ(Eintraege().size(), 2) << zeilen.size();
        }
        L()->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    EXPECT_TRUE(QFileInfo::exists(r1));
    EXPECT_TRUE(QFileInfo::exists(r2));
}

// Listing reads each recording's header only: the configuration the program holds from the recording
// last opened stays as it was while the list is shown, no recording is open, and one another workstation
// writes is listed all the same.
TEST_F(AuswertungenTest, ListingLeavesTheCurrentRecordingAlone) {
    Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    const QString zwei = Aufnahme(QStringLiteral("7"), 2, Zeit(2, 8));
    DateiSperre::Datei fremd =
        DateiSperre::Datei::Oeffnen(zwei, DateiSperre::Zugriff::Lesen_Schreiben, DateiSperre::Freigabe::Nur_Lesen);
    ASSERT_TRUE(fremd.Offen());
    Patient_Im_Status();
    BD_Konfiguration gehalten;
    gehalten.Eintrag[0].Messabstand = 42;
    Form_Main->Konfiguration_Halten(gehalten);
    const auto stand = [] { return Form_Main->Gehaltene_Konfiguration(); };
    const auto vorher = stand();
    bool gleich = false;
    Sobald(L()->AktFormular, [&] {
        EXPECT_EQ(Eintraege().size(), 2);
        gleich = stand() == vorher;
        EXPECT_FALSE(Datenbank::Aufnahme_Offen());
        L()->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    EXPECT_TRUE(gleich);
    EXPECT_TRUE(stand() == vorher);
    EXPECT_TRUE(dialog.Meldungen().empty());
}

TEST_F(AuswertungenTest, AnUnreadableDatabaseEndsEvaluateInTheIdleState) {
    // the database ends inside a record: the search cannot be filled, nor the shown patient found
    QFile::resize(Datenbank_Datei(), QFileInfo(Datenbank_Datei()).size() - 100);
    for (bool patient_gezeigt : {false, true}) {
        SCOPED_TRACE(patient_gezeigt);
        const size_t vorher = dialog.Meldungen().size();
        if (patient_gezeigt)
            Form_Main->Auswahl_Setzen(
                Patient(QStringLiteral("Sieben"), QStringLiteral("A"), QStringLiteral("7")));
        dialog.Erwarten(Oberflaeche::Fehler);
        Form_Main->Taste_Auswerten->click();
        ASSERT_EQ(dialog.Meldungen().size(), vorher + 1);
        EXPECT_EQ(dialog.Meldungen().back().typ, Oberflaeche::Fehler);
        EXPECT_TRUE(dialog.Meldungen().back().text.contains(Datenbank_Datei()));
        // no panel left on screen, the commands as after any command, the program idle
        EXPECT_TRUE(Form_PatientSuchen->AktFormular->isHidden());
        EXPECT_TRUE(L()->AktFormular->isHidden());
        EXPECT_EQ(Programmzustand, Z::Leerlauf);
        EXPECT_TRUE(Form_Main->Taste_Auswerten->isEnabled());
        EXPECT_TRUE(Form_Main->Taste_Einstellungen->isEnabled());
        EXPECT_FALSE(Ausgaben());
        EXPECT_EQ(Form_Main->Status(2), "");
        EXPECT_FALSE(Datenbank::Sperre_Gehalten());
    }
}

// A database that already holds two patients whose IDs differ only in characters a file name drops:
// both store under "Patient_A-173". Each sees, opens and compares only the recordings made for them; the
// list says which file it left out for the other patient.
TEST_F(AuswertungenTest, PatientsSharingAFilePrefixSeeOnlyTheirOwnRecordings) {
    Golden::Schreiben(Datenbank_Datei(),
                      Golden::Lesen(Datenbank_Datei()) +
                          Patient(QStringLiteral("Er"), QStringLiteral("Adam"), QStringLiteral("A-173")).Bytes() +
                          Patient(QStringLiteral("Sie"), QStringLiteral("Eva"), QStringLiteral("A-17/3")).Bytes());
    Aufnahme(QStringLiteral("A-173"), 1, Zeit(1, 8));
    Aufnahme(QStringLiteral("A-17/3"), 2, Zeit(2, 8));
    Aufnahme(QStringLiteral("A-17/3"), 3, Zeit(3, 8));
    Patient_Waehlen(QStringLiteral("A-17/3"));
    dialog.Erwarten(Oberflaeche::Warnung);
    Sobald(L()->AktFormular, [&] {
        EXPECT_EQ(Eintraege(), (QStringList{E("03.03.2024  (08:00)", "Patient_A-173_3.VEX"),
                                            E("02.03.2024  (08:00)", "Patient_A-173_2.VEX")}));
        Sobald(Form_Auswertung->AktFormular, [&] {
            EXPECT_EQ(Form_Auswertung->Aufnahme().Patient.ID.Getrimmt(), "A-17/3");
            QStringList vergleich;
            for (int i = 0; i < Form_Auswertung->Datum_Vergleich_1->count(); ++i)
                vergleich << Form_Auswertung->Datum_Vergleich_1->itemText(i);
            EXPECT_EQ(vergleich, QStringList{E("02.03.2024  (08:00)", "Patient_A-173_2.VEX")});
            Form_Auswertung->Taste_Abbruch->click();
        });
        L()->Taste_Auswaehlen->click();
        L()->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Warnung);
    EXPECT_EQ(dialog.Meldungen()[0].text,
              Sprache::Text_Lesen("MELDUNG", "Aufnahme_ausgelassen") + QStringLiteral("\r\n") +
                  QDir::toNativeSeparators(daten.Datei(QStringLiteral("Patient_A-173_1.VEX"))) +
                  QStringLiteral("\r\n") + Sprache::Text_Lesen("MELDUNG", "Grund_Anderer_Patient") +
                  QStringLiteral(" A-173"));
}
