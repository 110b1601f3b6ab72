#include "store/core/Archiv.h"
#include "store/core/Sperrdatei.h"
#include "store/ui/PatientBearbeiten.h"
#include "store/ui/PatientNeu.h"
#include "store/ui/PatientSuchen.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "store/ui/Patientenfelder.h"
#include "store/ui/Patientenliste.h"
#include "tests/store/core/Golden.h"
#include "tests/support/Eingabetaste.h"
#include "tests/support/Patientenfenster.h"
#include "tests/support/Tastatur.h"

#include "platform/core/DateiSperre.h"
#include "basis/ui/DlgForm.h"
#include "basis/ui/Main.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>

using namespace Definition;
using KwTest::Danach;

namespace {

class PatientenTest : public Patientenfenster {
protected:
    TForm_PatientSuchen* S() const { return Form_PatientSuchen; }
    QStringList Liste() const {
        QStringList l;
        for (int i = 0; i < S()->Modell->rowCount(); ++i)
            l.append(S()->Modell->Spalte(i, 0).trimmed() + QChar('|') + S()->Modell->ID(i).trimmed());
        return l;
    }
    // Selects the row of a patient ID in the search list.
    void Waehlen(const QString& id) {
        for (int i = 0; i < S()->Modell->rowCount(); ++i)
            if (S()->Modell->ID(i).trimmed() == id) {
                S()->PatientenListe->selectRow(i);
                return;
            }
        ADD_FAILURE() << "not listed: " << id.toStdString();
    }
    // Another workstation (a process of its own) marks the patient with this ID deleted.
    void Anderswo_Loeschen(const QString& id) {
        const QString db = Datenbank_Datei();
        ASSERT_EQ(Im_Kind([&] {
                      Patient_Satz p;
                      const int i = KwTest::Patient_Laden(db, id, p);
                      p.Geloescht = 1;
                      Datenbank::Patient_Aendern(db, i, p);
                  }),
                  0);
    }
    // Fills the new-patient panel with the patient "Neu, Nora", ID 4711, born 01.02.1990, female.
    static void Nora_Neu_Eingeben() {
        TPatientenfelder* p = Form_PatientNeu->Panel_Eingabefelder;
        p->Name->setText(QStringLiteral("Neu"));
        p->Vorname->setText(QStringLiteral("Nora"));
        p->ID->setText(QStringLiteral("4711"));
        p->Geburtsdatum->setText(QStringLiteral("01.02.1990"));
        p->Frau->click();
    }
    // Runs the search panel as a command asks for a patient; `schritte` act on it while it runs, then it
    // is cancelled.
    void In_Der_Suche(std::function<void()> schritte) {
        Danach([this, schritte] {
            schritte();
            S()->Taste_Abbruch->click();
        });
        S()->Patient_Waehlen();
    }
};

struct Eingabe {
    const char* fall;
    QString name, vorname, id, geboren;
    int geschlecht;                   // 0 none, 1 male, 2 female
    std::function<QString()> meldung; // empty: saved
    const char* feld = nullptr;       // the field that has the focus after the message
};

} // namespace

TEST_F(PatientenTest, NewPatientIsValidatedInOrderAndSaved) {
    ASSERT_NO_FATAL_FAILURE(KwTest::Hauptfenster_Aktivieren());
    const QString kein;
    const Eingabe faelle[] = {
        {"surname", " ", "Eva", "100", "01.02.1990", 2, [] { return ENachnameError::Neu().Message(); },
         "Name"},
        {"first name", "Adam", "", "100", "01.02.1990", 2, [] { return EVornameError::Neu().Message(); },
         "Vorname"},
        {"ID", "Adam", "Eva", "", "01.02.1990", 2, [] { return EIDMissingError::Neu().Message(); }, "ID"},
        {"ID exists", "Adam", "Eva", "Muster1", "01.02.1990", 2,
         [] { return EIDExistError::Neu().Message(); }, "ID"},
        {"birth date missing", "Adam", "Eva", "100", "", 2,
         [] { return EGeburtsdatumError::Neu(true).Message(); }, "Geburtsdatum"},
        {"birth date invalid", "Adam", "Eva", "100", "31.02.1990", 2,
         [] { return EGeburtsdatumError::Neu(false).Message(); }, "Geburtsdatum"},
        {"sex", "Adam", "Eva", "100", "01.02.1990", 0, [] { return EGeschlechtError::Neu().Message(); },
         "Mann"},
        // IDs compare with letter case, but on a case-insensitive share their recordings would meet
        {"ID differs in letter case only", "Adam", "Eva", "muster1", "01.02.1990", 2,
         [] {
             return Sprache::Text_Lesen("FEHLER", "Praefix_belegt_Gross_Klein") +
                    "\r\nMustermann, Muster (ID Muster1)\r\n" +
                    Sprache::Text_Lesen("FEHLER", "EIDExistError2");
         },
         "ID"},
        {"saved", "Möller", "Jörg", "m100", "01.02.1990", 1, nullptr},
    };
    for (const Eingabe& f : faelle) {
        SCOPED_TRACE(f.fall);
        const size_t vorher = dialog.Meldungen().size();
        if (f.meldung)
            dialog.Erwarten(Oberflaeche::Fehler);
        int ergebnis = -1;
        Danach([&] {
            TForm_PatientNeu* n = Form_PatientNeu;
            EXPECT_FALSE(n->Taste_Speichern->isEnabled());
            EXPECT_EQ(Form_Main->Status(2), Sprache::Text_Lesen("MELDUNG", "Patient_Neu"));
            n->Panel_Eingabefelder->Name->setText(f.name);
            n->Panel_Eingabefelder->Vorname->setText(f.vorname);
            n->Panel_Eingabefelder->ID->setText(f.id);
            n->Panel_Eingabefelder->Geburtsdatum->setText(f.geboren);
            if (f.geschlecht)
                (f.geschlecht == 1 ? n->Panel_Eingabefelder->Mann : n->Panel_Eingabefelder->Frau)->click();
            n->Panel_Eingabefelder->Groesse->setText(QStringLiteral("180,5"));
            n->Taste_Speichern->click();
            if (f.meldung) {
                ASSERT_EQ(dialog.Meldungen().size(), vorher + 1);
                EXPECT_EQ(dialog.Meldungen().back().text, f.meldung());
                EXPECT_EQ(dialog.Meldungen().back().typ, Oberflaeche::Fehler);
                EXPECT_EQ(n->ModalResult(), 0); // the panel stays with its input
                // where the user goes on: the field the message is about
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                EXPECT_EQ(QApplication::focusWidget()->objectName(), f.feld);
                dialog.Antworten({Oberflaeche::Ergebnis::Ja}); // discard the changes
                n->Taste_Abbruch->click();
            }
        });
        ergebnis = Form_PatientNeu->Anzeigen();
        EXPECT_EQ(ergebnis, f.meldung ? 2 : 1);
    }
    // the panel hands back the saved patient as stored
    ASSERT_TRUE(Form_PatientNeu->Gespeichert);
    EXPECT_EQ(Form_PatientNeu->Gespeichert->Bytes(), Golden::Lesen(Datenbank_Datei()).mid(253 + 338));
    Patient_Satz p;
    ASSERT_EQ(KwTest::Patient_Laden(Datenbank_Datei(), QStringLiteral("m100"), p), 1);
    EXPECT_EQ(p.Name.Text(), QStringLiteral("Möller").leftJustified(28));
    EXPECT_EQ(p.Geburtsdatum.Getrimmt(), "01.02.1990");
    EXPECT_EQ(p.Geschlecht.Text(), "1");
    EXPECT_EQ(p.Groesse.Text(), "180,5     ");
    EXPECT_EQ(p.Dateiname.Getrimmt(), "Patient_m100");
    EXPECT_EQ(Aktive_Mit_ID("100"), 0);
    EXPECT_EQ(Aktive_Mit_ID("muster1"), 0);
}

TEST_F(PatientenTest, CancelAsksOnlyAfterInput) {
    for (bool getippt : {false, true}) {
        const size_t vorher = dialog.Meldungen().size();
        if (getippt)
            dialog.Antworten({Oberflaeche::Ergebnis::Nein, Oberflaeche::Ergebnis::Ja});
        Danach([&] {
            if (getippt)
                Form_PatientNeu->Panel_Eingabefelder->Vorname->setText(QStringLiteral("x"));
            Form_PatientNeu->Taste_Abbruch->click(); // untouched: ends at once; typed: "no" keeps it
            if (getippt) {
                EXPECT_EQ(Form_PatientNeu->ModalResult(), 0);
                Form_PatientNeu->Taste_Abbruch->click();
            }
        });
        EXPECT_EQ(Form_PatientNeu->Anzeigen(), 2);
        EXPECT_EQ(dialog.Meldungen().size(), vorher + (getippt ? 2 : 0)) << getippt;
    }
}

TEST_F(PatientenTest, NameFilterFoldsCaseAndIdFilterKeepsIt) {
    Anfuegen(Patient(QStringLiteral("MÜLLER"), QStringLiteral("Hans"), QStringLiteral("12A")));
    Anfuegen(Patient(QStringLiteral("müller"), QStringLiteral("Anna"), QStringLiteral("55")));
    Anfuegen(Patient(QStringLiteral("Mueller"), QStringLiteral("Udo"), QStringLiteral("56")));
    Anfuegen(Patient(QStringLiteral("Maier"), QStringLiteral("Eva"), QStringLiteral("123")));
    Anfuegen(Patient(QStringLiteral("mAx"), QStringLiteral("Tom"), QStringLiteral("12b")));
    struct Fall {
        QString name, id;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"mü", "", {"müller|55", "MÜLLER|12A"}},
        {"MÜ", "", {"müller|55", "MÜLLER|12A"}},
        {"mu", "", {"Mueller|56", "Mustermann|Muster1"}},
        {"Ma", "12", {"Maier|123", "mAx|12b"}},
        {"ma", "12A", {}},
        {"MÜ", "12A", {"MÜLLER|12A"}},
        {"*", "zz", {"Maier|123", "mAx|12b", "Mueller|56", "müller|55", "MÜLLER|12A", "Mustermann|Muster1"}},
    };
    In_Der_Suche([&] {
        EXPECT_EQ(Liste().size(), 6); // all active patients at the start
        for (const Fall& f : faelle) {
            S()->ID->setText(f.id);
            S()->Name->setText(f.name);
            EXPECT_EQ(Liste(), f.erwartet) << f.name.toStdString() << " / " << f.id.toStdString();
            EXPECT_EQ(S()->Taste_Auswaehlen->isEnabled(), !f.erwartet.isEmpty());
        }
        S()->Name->setText(QStringLiteral("m"));
        S()->ID->setText(QStringLiteral("12"));
        EXPECT_EQ(Liste(), (QStringList{"Maier|123", "mAx|12b", "MÜLLER|12A"}));
        S()->ID->clear(); // clearing the ID empties the list
        EXPECT_TRUE(Liste().isEmpty());
        EXPECT_FALSE(S()->Taste_Auswaehlen->isEnabled());
    });
}

TEST_F(PatientenTest, EditChangesTheRecordInPlaceAndFiltersForIt) {
    Anfuegen(Patient(QStringLiteral("Alt"), QStringLiteral("Eva"), QStringLiteral("42")));
    In_Der_Suche([&] {
        Waehlen(QStringLiteral("42"));
        Danach([&] {
            TForm_PatientBearbeiten* b = Form_PatientBearbeiten;
            EXPECT_TRUE(S()->AktFormular->isHidden());
            EXPECT_EQ(b->Panel_Eingabefelder->Name->text(), "Alt");
            EXPECT_EQ(b->Panel_Eingabefelder->Geburtsdatum->text(), "24.12.1960");
            EXPECT_TRUE(b->Panel_Eingabefelder->Frau->isChecked());
            EXPECT_FALSE(b->Panel_Eingabefelder->ID->isEnabled());
            EXPECT_FALSE(b->Taste_Speichern->isEnabled());
            b->Panel_Eingabefelder->Name->setText(QStringLiteral("Neu"));
            b->Taste_Speichern->click();
        });
        S()->Taste_Bearbeiten->click();
        EXPECT_FALSE(S()->AktFormular->isHidden());
        EXPECT_EQ(S()->Name->text(), "Neu");
        EXPECT_EQ(Liste(), QStringList{"Neu|42"});
    });
    Patient_Satz gespeichert;
    ASSERT_EQ(KwTest::Patient_Laden(Datenbank_Datei(), QStringLiteral("42"), gespeichert), 1); // same record
    EXPECT_EQ(gespeichert.Name.Getrimmt(), "Neu");
    EXPECT_EQ(gespeichert.Vorname.Getrimmt(), "Eva");
}

TEST_F(PatientenTest, EditOfAPatientLockedElsewhereIsReadOnly) {
    Anfuegen(Patient(QStringLiteral("Alt"), QStringLiteral("Eva"), QStringLiteral("42")));
    DateiSperre::Datei fremd = DateiSperre::Datei::Oeffnen(
        Datenbank::Sperrdatei_Name(QStringLiteral("42")), DateiSperre::Zugriff::Lesen,
        DateiSperre::Freigabe::Keine, DateiSperre::Anlegen::Falls_Fehlend);
    ASSERT_TRUE(fremd.Offen());
    Halter anderer(fremd);
    In_Der_Suche([&] {
        Waehlen(QStringLiteral("42"));
        Danach([&] {
            TForm_PatientBearbeiten* b = Form_PatientBearbeiten;
            EXPECT_FALSE(b->Panel_Eingabefelder->isEnabled());
            EXPECT_FALSE(b->Panel_Eingabefelder->Name->isEnabled());
            EXPECT_FALSE(b->Taste_Speichern->isEnabled());
            b->Taste_Abbruch->click();
        });
        S()->Taste_Bearbeiten->click();
    });
    EXPECT_TRUE(dialog.Meldungen().empty());
}

TEST_F(PatientenTest, DeletingRemovesOnlyThePatientsOwnRecordingsFirst) {
    Anfuegen(Patient(QStringLiteral("Sieben"), QStringLiteral("A"), QStringLiteral("7")));
    Anfuegen(Patient(QStringLiteral("Sieben"), QStringLiteral("B"), QStringLiteral("7_2")));
    const QString r1 = Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    const QString spo1 = SpO2_Datei(r1);
    const QString r2 = Aufnahme(QStringLiteral("7"), 2, Zeit(2, 8));
    const QString fremd = Aufnahme(QStringLiteral("7_2"), 1, Zeit(3, 8)); // Patient_7_2_1.VEX

    // a recording open at another workstation: nothing is deleted from the database
    DateiSperre::Datei offen = DateiSperre::Datei::Oeffnen(r2, DateiSperre::Zugriff::Lesen_Schreiben,
                                                           DateiSperre::Freigabe::Nur_Lesen);
    ASSERT_TRUE(offen.Offen());
    auto anderer = std::make_unique<Halter>(offen);
    dialog.Antworten({Oberflaeche::Ergebnis::Ja});
    dialog.Erwarten(Oberflaeche::Fehler);
    In_Der_Suche([&] {
        Waehlen(QStringLiteral("7"));
        S()->Taste_Loeschen->click();
    });
    ASSERT_EQ(dialog.Meldungen().size(), 2u);
    EXPECT_TRUE(dialog.Meldungen()[1].text.contains(QStringLiteral("Patient_7_2.VEX")));
    EXPECT_EQ(dialog.Meldungen()[1].typ, Oberflaeche::Fehler);
    EXPECT_TRUE(QFileInfo::exists(r2));
    EXPECT_EQ(Aktive_Mit_ID("7"), 1);

    anderer.reset();
    dialog.Antworten({Oberflaeche::Ergebnis::Ja});
    In_Der_Suche([&] {
        Waehlen(QStringLiteral("7"));
        S()->Taste_Loeschen->click();
        EXPECT_EQ(Liste(), (QStringList{"Mustermann|Muster1", "Sieben|7_2"}));
    });
    EXPECT_EQ(dialog.Meldungen().size(), 3u); // the question only
    for (const QString& weg : {r1, spo1, r2})
        EXPECT_FALSE(QFileInfo::exists(weg)) << weg.toStdString();
    EXPECT_TRUE(QFileInfo::exists(fremd));
    EXPECT_EQ(Aktive_Mit_ID("7"), 0);
    EXPECT_EQ(Aktive_Mit_ID("7_2"), 1);
    EXPECT_FALSE(QFileInfo::exists(Datenbank::Sperrdatei_Name(QStringLiteral("7"))));

    // the ID may be given again and starts without recordings
    Anfuegen(Patient(QStringLiteral("Neu"), QStringLiteral("C"), QStringLiteral("7")));
    EXPECT_TRUE(Datenbank::Aufnahmen_Auflisten(daten.Pfad(), Datenbank::Patient_Praefix(QStringLiteral("7")))
                    .empty());
}

// A user who only presses Enter: the question whose yes deletes the patient, or discards what was typed,
// keeps everything.
TEST_F(PatientenTest, EnterOnTheDeleteAndDiscardQuestionsKeepsEverything) {
    Anfuegen(Patient(QStringLiteral("Sieben"), QStringLiteral("A"), QStringLiteral("7")));
    const QString r1 = Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    QStringList gefragt;
    In_Der_Suche([&] {
        Waehlen(QStringLiteral("7"));
        KwTest::Eingabetaste enter;
        S()->Taste_Loeschen->click();
        gefragt = enter.Texte();
        EXPECT_EQ(enter.Ergebnisse(), std::vector<int>{Oberflaeche::Ergebnis::Nein});
    });
    EXPECT_EQ(gefragt,
              QStringList{"Sieben, A (ID 7)\r\n" + Sprache::Text_Lesen("MELDUNG", "Patient_wird_geloescht")});
    EXPECT_EQ(Aktive_Mit_ID("7"), 1);
    EXPECT_TRUE(QFileInfo::exists(r1));

    dialog.Antworten({Oberflaeche::Ergebnis::Ja});
    Danach([&] {
        TPatientenfelder* f = Form_PatientNeu->Panel_Eingabefelder;
        f->Name->setText(QStringLiteral("Acht"));
        {
            KwTest::Eingabetaste enter;
            Form_PatientNeu->Taste_Abbruch->click();
            EXPECT_EQ(enter.Texte(), QStringList{Sprache::Text_Lesen("MELDUNG", "Aenderungen_verwerfen")});
        }
        EXPECT_EQ(Form_PatientNeu->ModalResult(), 0); // still open, with what was typed
        EXPECT_EQ(f->Name->text(), "Acht");
        Form_PatientNeu->Taste_Abbruch->click(); // the script's yes discards
    });
    EXPECT_EQ(Form_PatientNeu->Anzeigen(), 2);
}

TEST_F(PatientenTest, DeletingAPatientLockedElsewhereIsRefused) {
    Anfuegen(Patient(QStringLiteral("Sieben"), QStringLiteral("A"), QStringLiteral("7")));
    const QString r1 = Aufnahme(QStringLiteral("7"), 1, Zeit(1, 8));
    DateiSperre::Datei fremd = DateiSperre::Datei::Oeffnen(
        Datenbank::Sperrdatei_Name(QStringLiteral("7")), DateiSperre::Zugriff::Lesen,
        DateiSperre::Freigabe::Keine, DateiSperre::Anlegen::Falls_Fehlend);
    Halter anderer(fremd);
    dialog.Antworten({Oberflaeche::Ergebnis::Ja});
    dialog.Erwarten(Oberflaeche::Fehler);
    In_Der_Suche([&] {
        Waehlen(QStringLiteral("7"));
        S()->Taste_Loeschen->click();
    });
    ASSERT_EQ(dialog.Meldungen().size(), 2u);
    EXPECT_EQ(dialog.Meldungen()[1].text,
              Sprache::Text_Lesen("MELDUNG", "Patient_kann_nicht_geloescht_werden"));
    EXPECT_TRUE(QFileInfo::exists(r1));
    EXPECT_EQ(Aktive_Mit_ID("7"), 1);
}

TEST_F(PatientenTest, ChoosingForTheRecorderPutsThePatientInTheStatusBar) {
    Anfuegen(Patient(QStringLiteral("Sieben"), QStringLiteral("A"), QStringLiteral("7")));
    Danach([&] {
        S()->Name->setText(QStringLiteral("sie"));
        S()->Taste_Auswaehlen->click();
    });
    const std::optional<Patient_Satz> gewaehlt = Form_Main->Patient_Auswaehlen();
    ASSERT_TRUE(gewaehlt);
    EXPECT_EQ(gewaehlt->ID.Getrimmt(), "7");
    EXPECT_EQ(Form_Main->Status(0), "Sieben, A");
    EXPECT_EQ(Form_Main->Status(1), "7");
    EXPECT_EQ(Form_Main->Status(2), "");
    ASSERT_TRUE(Form_Main->Auswahl());
    EXPECT_EQ(*Form_Main->Auswahl(), *gewaehlt) << "the patient shown is the selected record";
}

namespace {

// A database of the sample patient and these records, written byte for byte.
void Datenbank_Schreiben(const QString& datei, const QList<QByteArray>& patienten) {
    QByteArray inhalt = Golden::DB_Kopf() + Golden::Muster();
    for (const QByteArray& p : patienten)
        inhalt += p;
    Golden::Schreiben(datei, inhalt);
}

} // namespace

TEST_F(PatientenTest, EditKeepsTheStoredIdAndEveryStoredFieldWhole) {
    // IDs from the practice software may hold any character; the edit shows them as stored and keeps
    // their bytes, and a value longer than a field's typing limit is shown and saved whole
    const QByteArray ids[] = {"12-34", "7_2", "AB 12", "x/y"};
    QList<QByteArray> patienten{Golden::Patient(0, "Patient_72", "Zwei", "Z", "72", "01.01.1970")};
    for (const QByteArray& id : ids)
        patienten.append(Golden::Patient(0, Datenbank::Patient_Praefix(QString::fromLatin1(id)).toLatin1(),
                                         "Alt", "Eva", id, "24.12.1960", "2", "180,55", "100,125"));
    Datenbank_Schreiben(Datenbank_Datei(), patienten);
    for (int i = 0; i < int(std::size(ids)); ++i) {
        const QString id = QString::fromLatin1(ids[i]);
        SCOPED_TRACE(ids[i].toStdString());
        In_Der_Suche([&] {
            Waehlen(id);
            Danach([&] {
                TForm_PatientBearbeiten* b = Form_PatientBearbeiten;
                EXPECT_EQ(b->Panel_Eingabefelder->ID->text(), id);
                EXPECT_EQ(b->Panel_Eingabefelder->Groesse->text(), "180,55");
                EXPECT_EQ(b->Panel_Eingabefelder->Gewicht->text(), "100,125");
                b->Panel_Eingabefelder->Vorname->setText(QStringLiteral("Neu"));
                b->Taste_Speichern->click();
            });
            S()->Taste_Bearbeiten->click();
        });
        const qsizetype platz = 253 + (2 + i) * 338;
        QByteArray erwartet = patienten[1 + i];
        erwartet.replace(62, 29, Golden::Voll(28, "Neu"));
        EXPECT_EQ(QString::fromLatin1(Golden::Lesen(Datenbank_Datei()).mid(platz, 338)),
                  QString::fromLatin1(erwartet));
    }
    EXPECT_EQ(Aktive_Mit_ID("72"), 1);
    EXPECT_TRUE(dialog.Meldungen().empty());

    // the recordings list shows the patient as stored, too
    Aufnahme(QStringLiteral("12-34"), 1, Zeit(1, 8));
    Sobald(Form_AuswertungenBearbeiten->AktFormular, [&] {
        TForm_AuswertungenBearbeiten* l = Form_AuswertungenBearbeiten;
        EXPECT_EQ(l->Felder->ID->text(), "12-34");
        EXPECT_EQ(l->Felder->Groesse->text(), "180,55");
        l->Taste_Abbruch->click();
    });
    // "Auswerten" for the patient selected by its ID alone: the list reads the stored record
    Patient_Satz gewaehlt;
    gewaehlt.ID.Setzen_Aufgefuellt(QStringLiteral("12-34"));
    Form_Main->Auswahl_Setzen(gewaehlt);
    Form_Main->Taste_Auswerten->click();
}

TEST_F(PatientenTest, TypingKeepsEveryStorableCharacterAndSaysWhenOneIsLeftOut) {
    struct Fall {
        const char* feld;
        QString getippt, bleibt;
        const char* hinweis; // MELDUNG key, or none
    };
    const Fall faelle[] = {
        {"ID", QStringLiteral("α1"), QStringLiteral("1"), "Nur_Buchstaben_und_Ziffern"},
        {"ID", QStringLiteral("Ł7"), QStringLiteral("7"), "Nur_Buchstaben_und_Ziffern"},
        {"ID", QStringLiteral("12-34"), QStringLiteral("1234"), "Nur_Buchstaben_und_Ziffern"},
        {"ID", QStringLiteral("ü5Ä"), QStringLiteral("ü5Ä"), nullptr},
        {"Name", QStringLiteral("KŁosŐ-Weiß"), QStringLiteral("Kos-Weiß"), "Zeichen_weggelassen"},
        {"Vorname", QStringLiteral("Zoë 😀"), QStringLiteral("Zoë "), "Zeichen_weggelassen"},
        {"Groesse", QStringLiteral("180,55"), QStringLiteral("180,5"), nullptr}, // typing stops at 5
    };
    // typed on a keyboard (one key may bring several characters), pasted with Ctrl+V, inserted
    const std::function<void(QLineEdit*, const QString&)> wege[] = {
        [](QLineEdit* feld, const QString& text) {
            QKeyEvent taste(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QApplication::sendEvent(feld, &taste);
        },
        [](QLineEdit* feld, const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            QKeyEvent taste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            QApplication::sendEvent(feld, &taste);
        },
        [](QLineEdit* feld, const QString& text) { feld->insert(text); },
    };
    Danach([&] {
        TForm_PatientNeu* n = Form_PatientNeu;
        for (size_t weg = 0; weg < std::size(wege); ++weg)
            for (const Fall& f : faelle) {
                SCOPED_TRACE(f.getippt.toStdString() + " way " + std::to_string(weg));
                auto* feld = n->AktFormular->findChild<QLineEdit*>(QLatin1String(f.feld));
                ASSERT_NE(feld, nullptr);
                feld->clear();
                feld->setFocus();
                QToolTip::showText(QPoint(), QStringLiteral("-"), feld); // stays unless a hint replaces it
                wege[weg](feld, f.getippt);
                EXPECT_EQ(feld->text(), f.bleibt);
                EXPECT_EQ(QToolTip::text(), f.hinweis ? Sprache::Text_Lesen("MELDUNG", f.hinweis) : "-");
            }
        n->Panel_Eingabefelder->Name->setText(QStringLiteral("Neu"));
        n->Panel_Eingabefelder->Vorname->setText(QStringLiteral("Nora"));
        n->Panel_Eingabefelder->ID->clear();
        n->Panel_Eingabefelder->ID->insert(QStringLiteral("Ωü7"));
        n->Panel_Eingabefelder->Geburtsdatum->setText(QStringLiteral("01.02.1990"));
        n->Panel_Eingabefelder->Frau->click();
        n->Taste_Speichern->click();
    });
    EXPECT_EQ(Form_PatientNeu->Anzeigen(), 1);
    Patient_Satz gespeichert;
    ASSERT_EQ(KwTest::Patient_Laden(Datenbank_Datei(), QStringLiteral("ü7"), gespeichert), 1);
    EXPECT_EQ(gespeichert.Dateiname.Getrimmt(), "Patient_ü7");
    EXPECT_EQ(gespeichert.Groesse.Getrimmt(), "180,5");
    EXPECT_TRUE(dialog.Meldungen().empty());
}

TEST_F(PatientenTest, APatientWithAnUnreadableStoredBirthDateCanBeDeleted) {
    const QByteArray kaputt = Golden::Patient(0, "Patient_2", "Zwei", "Z", "2", "31.02.1960");
    Datenbank_Schreiben(Datenbank_Datei(), {kaputt});
    const QString r1 = Aufnahme(QStringLiteral("2"), 1, Zeit(1, 8));
    dialog.Antworten({Oberflaeche::Ergebnis::Ja});
    In_Der_Suche([&] {
        Waehlen(QStringLiteral("2"));
        S()->Taste_Loeschen->click();
    });
    EXPECT_EQ(Meldungstexte(),
              QStringList{"Zwei, Z (ID 2)\r\n" + Sprache::Text_Lesen("MELDUNG", "Patient_wird_geloescht")});
    QByteArray erwartet = kaputt;
    erwartet[1] = 1; // marked deleted, the stored bytes kept
    EXPECT_EQ(QString::fromLatin1(Golden::Lesen(Datenbank_Datei()).mid(253 + 338)),
              QString::fromLatin1(erwartet));
    EXPECT_FALSE(QFileInfo::exists(r1));
}

TEST_F(PatientenTest, TabFollowsTheFieldsInTheOrderShown) {
    TPatientenfelder* f = Form_PatientNeu->Panel_Eingabefelder;
    const QList<QWidget*> erwartet{f->Name, f->Vorname, f->ID,      f->Geburtsdatum,
                                   f->Mann, f->Frau,    f->Groesse, f->Gewicht};
    QList<QWidget*> folge;
    QWidget* w = f->Name;
    do {
        if (erwartet.contains(w))
            folge.append(w);
        w = w->nextInFocusChain();
    } while (w != f->Name && folge.size() < erwartet.size());
    EXPECT_EQ(folge, erwartet);
}

TEST_F(PatientenTest, AfterAnEditTheListShowsTheEditedPatientSelected) {
    Anfuegen(Patient(QStringLiteral("Alt"), QStringLiteral("Eva"), QStringLiteral("42")));
    Anfuegen(Patient(QStringLiteral("Alt"), QStringLiteral("Ada"), QStringLiteral("420"))); // listed first
    // the filters already hold the patient's values, so saving changes neither filter text
    In_Der_Suche([&] {
        S()->Name->setText(QStringLiteral("Alt"));
        S()->ID->setText(QStringLiteral("42"));
        Waehlen(QStringLiteral("42"));
        Danach([&] {
            Form_PatientBearbeiten->Panel_Eingabefelder->Vorname->setText(QStringLiteral("Eve"));
            Form_PatientBearbeiten->Taste_Speichern->click();
        });
        S()->Taste_Bearbeiten->click();
        EXPECT_EQ(Liste(), (QStringList{"Alt|420", "Alt|42"}));
        EXPECT_EQ(S()->ID_Aus_Zelle().trimmed(), "42"); // the edited patient is the one selected
        EXPECT_TRUE(S()->Taste_Bearbeiten->isEnabled());
        // the commands on a patient need a selected row
        S()->PatientenListe->clearSelection();
        EXPECT_FALSE(S()->Taste_Bearbeiten->isEnabled());
        EXPECT_FALSE(S()->Taste_Auswaehlen->isEnabled());
        EXPECT_FALSE(S()->Taste_Loeschen->isEnabled());
        Waehlen(QStringLiteral("42"));
        EXPECT_TRUE(S()->Taste_Loeschen->isEnabled());
    });
}

// A patient from the practice software has the ID "17/3"; a new patient "173" would store recordings
// under the same file names.
TEST_F(PatientenTest, NewPatientWhoseRecordingsWouldShareAnotherPatientsFileNamesIsRefused) {
    Anfuegen(Patient(QStringLiteral("Alt"), QStringLiteral("Eva"), QStringLiteral("17/3")));
    const QByteArray vorher = Golden::Lesen(Datenbank_Datei());
    dialog.Erwarten(Oberflaeche::Fehler);
    Danach([&] {
        TForm_PatientNeu* n = Form_PatientNeu;
        n->Panel_Eingabefelder->Name->setText(QStringLiteral("Neu"));
        n->Panel_Eingabefelder->Vorname->setText(QStringLiteral("Adam"));
        n->Panel_Eingabefelder->ID->setText(QStringLiteral("173"));
        n->Panel_Eingabefelder->Geburtsdatum->setText(QStringLiteral("01.02.1990"));
        n->Panel_Eingabefelder->Mann->click();
        n->Taste_Speichern->click();
        EXPECT_EQ(n->ModalResult(), 0); // the panel stays with its input
        dialog.Antworten({Oberflaeche::Ergebnis::Ja});
        n->Taste_Abbruch->click();
    });
    EXPECT_EQ(Form_PatientNeu->Anzeigen(), 2);
    ASSERT_EQ(dialog.Meldungen().size(), 2u);
    EXPECT_TRUE(dialog.Meldungen()[0].text.contains(QStringLiteral("Alt, Eva (ID 17/3)")))
        << dialog.Meldungen()[0].text.toStdString();
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Fehler);
    EXPECT_EQ(Golden::Lesen(Datenbank_Datei()), vorher);
}

TEST_F(PatientenTest, ReadOnlyEditPanelSaysWhy) {
    Anfuegen(Patient(QStringLiteral("Alt"), QStringLiteral("Eva"), QStringLiteral("42")));
    const QString sperrdatei = Datenbank::Sperrdatei_Name(QStringLiteral("42"));
    struct Fall {
        const char* was;
        std::function<std::unique_ptr<Halter>()> vorher; // what holds or blocks the lock meanwhile
        QString grund;
    };
    const Fall faelle[] = {
        {"locked at another workstation",
         [&] {
             DateiSperre::Datei fremd = DateiSperre::Datei::Oeffnen(sperrdatei, DateiSperre::Zugriff::Lesen,
                                                                    DateiSperre::Freigabe::Keine,
                                                                    DateiSperre::Anlegen::Falls_Fehlend);
             EXPECT_TRUE(fremd.Offen());
             return std::make_unique<Halter>(fremd);
         },
         Sprache::Text_Lesen("FEHLER", "Patient_wird_anderswo_bearbeitet")},
        // the lock file's name leads nowhere, as on a write-protected share: no lock can be made
        {"no lock file can be made",
         [&] {
             QFile::remove(sperrdatei); // the other workstation let go
             Golden::Schreiben(daten.Datei("datei"), "x");
             EXPECT_EQ(::symlink(QFile::encodeName(daten.Datei("datei") + "/x").constData(),
                                 QFile::encodeName(sperrdatei).constData()),
                       0);
             return std::unique_ptr<Halter>();
         },
         Sprache::Text_Lesen("FEHLER", "Sperrdatei_nicht_anlegbar")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::unique_ptr<Halter> anderer = f.vorher();
        In_Der_Suche([&] {
            Waehlen(QStringLiteral("42"));
            Danach([&] {
                TForm_PatientBearbeiten* b = Form_PatientBearbeiten;
                EXPECT_FALSE(b->Panel_Eingabefelder->isEnabled());
                EXPECT_FALSE(b->Taste_Speichern->isEnabled());
                EXPECT_FALSE(b->Label_Nur_Lesen->isHidden());
                EXPECT_TRUE(b->Label_Nur_Lesen->text().startsWith(f.grund))
                    << b->Label_Nur_Lesen->text().toStdString();
                b->Taste_Abbruch->click();
            });
            S()->Taste_Bearbeiten->click();
        });
    }
    QFile::remove(sperrdatei);
    // free again: editable, and no reason shown
    In_Der_Suche([&] {
        Waehlen(QStringLiteral("42"));
        Danach([&] {
            TForm_PatientBearbeiten* b = Form_PatientBearbeiten;
            EXPECT_TRUE(b->Panel_Eingabefelder->isEnabled());
            EXPECT_TRUE(b->Label_Nur_Lesen->isHidden());
            b->Taste_Abbruch->click();
        });
        S()->Taste_Bearbeiten->click();
    });
    EXPECT_TRUE(dialog.Meldungen().empty());
}

// What another workstation (a process of its own) did after this one listed the patients.
TEST_F(PatientenTest, EditAfterAnotherWorkstationChangedThePatientSaysSoAndWritesNothing) {
    const QString db = Datenbank_Datei();
    // "Bearbeiten" or "Auswählen" on a row whose patient was deleted there meanwhile
    for (QPushButton* taste : {S()->Taste_Bearbeiten, S()->Taste_Auswaehlen}) {
        SCOPED_TRACE(taste->objectName().toStdString());
        Anfuegen(Patient(QStringLiteral("Alt"), QStringLiteral("Eva"), QStringLiteral("42")));
        dialog.Erwarten(Oberflaeche::Warnung);
        const size_t vorher = dialog.Meldungen().size();
        In_Der_Suche([&] {
            Waehlen(QStringLiteral("42"));
            ASSERT_NO_FATAL_FAILURE(Anderswo_Loeschen(QStringLiteral("42")));
            taste->click();
            EXPECT_TRUE(Form_PatientBearbeiten->AktFormular->isHidden());
            EXPECT_EQ(S()->ModalResult(), 0); // still in the search
            EXPECT_EQ(Liste(), QStringList{"Mustermann|Muster1"});
        });
        ASSERT_EQ(dialog.Meldungen().size(), vorher + 1);
        EXPECT_EQ(dialog.Meldungen().back().text,
                  Sprache::Text_Lesen("FEHLER", "Patient_nicht_mehr_vorhanden"));
    }

    // the edit panel is open while a backup is restored there and somebody else lands at its place
    Anfuegen(Patient(QStringLiteral("Neu"), QStringLiteral("Ida"), QStringLiteral("43")));
    QByteArray nachher;
    dialog.Erwarten(Oberflaeche::Fehler);
    In_Der_Suche([&] {
        Waehlen(QStringLiteral("43"));
        Danach([&] {
            TForm_PatientBearbeiten* b = Form_PatientBearbeiten;
            ASSERT_EQ(Im_Kind([&] {
                          Golden::Schreiben(db, Golden::DB_Kopf() + Golden::Muster());
                          for (int n = 1; n <= b->Tag; ++n) { // the last lands at the panel's place
                              Datenbank::Patient_Anfuegen(db, Patient(QStringLiteral("Fremd"),
                                                                      QStringLiteral("Udo"),
                                                                      QString::number(800 + n)));
                          }
                      }),
                      0);
            nachher = Golden::Lesen(db);
            b->Panel_Eingabefelder->Name->setText(QStringLiteral("Umbenannt"));
            b->Taste_Speichern->click();
            EXPECT_EQ(b->ModalResult(), 0); // the panel stays with its input
            dialog.Antworten({Oberflaeche::Ergebnis::Ja});
            b->Taste_Abbruch->click();
        });
        S()->Taste_Bearbeiten->click();
    });
    ASSERT_EQ(dialog.Meldungen().size(), 4u);
    EXPECT_EQ(dialog.Meldungen()[2].text, Sprache::Text_Lesen("FEHLER", "Patient_anderswo_geaendert"));
    EXPECT_EQ(Golden::Lesen(db), nachher);
}

// The database share goes away while the patient list is shown, and another workstation (a process of
// its own) starts and creates a new database at its path. A new patient typed here is not saved into
// that stand-in and no patient of it is shown or edited, each time with the reason; once the share is
// back, the same input is saved into the real database.
TEST_F(PatientenTest, AStandInDatabaseNeitherTakesNorShowsAPatient) {
    const QString db = Datenbank_Datei(), share = daten.Pfad(), weg = daten.Pfad() + QStringLiteral(".weg");
    Anfuegen(Patient(QStringLiteral("Alt"), QStringLiteral("Eva"), QStringLiteral("42")));
    const QByteArray echt = Golden::Lesen(db);
    QByteArray ersatz;
    dialog.Erwarten(Oberflaeche::Fehler, 3);
    In_Der_Suche([&] {
        EXPECT_EQ(Liste(), (QStringList{"Alt|42", "Mustermann|Muster1"}));
        ASSERT_EQ(Im_Kind([&] {
                      if (!QDir().rename(share, weg) || !QDir().mkdir(share) ||
                          !Datenbank::Datenbank_Anlegen(share))
                          ::_exit(1);
                  }),
                  0);
        ersatz = Golden::Lesen(db);
        Danach([&] {
            TForm_PatientNeu* n = Form_PatientNeu;
            Nora_Neu_Eingeben();
            n->Taste_Speichern->click();
            EXPECT_EQ(n->ModalResult(), 0); // the panel stays with its input
            ASSERT_EQ(Im_Kind([&] {
                          if (!QDir(share).removeRecursively() || !QDir().rename(weg, share))
                              ::_exit(1);
                      }),
                      0);
            n->Taste_Speichern->click(); // the share is back
        });
        S()->Taste_Neu->click();
        EXPECT_EQ(Liste(), QStringList{"Neu|4711"}); // the saved patient, as after every save
        S()->ID->clear();
        S()->Name->setText(QStringLiteral("Alt"));

        // once more away, with a stand-in: choosing and editing show nothing of it
        ASSERT_EQ(Im_Kind([&] {
                      if (!QDir().rename(share, weg) || !QDir().mkdir(share) ||
                          !Datenbank::Datenbank_Anlegen(share))
                          ::_exit(1);
                  }),
                  0);
        Waehlen(QStringLiteral("42"));
        S()->Taste_Bearbeiten->click();
        EXPECT_TRUE(Form_PatientBearbeiten->AktFormular->isHidden());
        S()->Taste_Auswaehlen->click();
        EXPECT_EQ(S()->ModalResult(), 0);
        ASSERT_EQ(Im_Kind([&] {
                      if (!QDir(share).removeRecursively() || !QDir().rename(weg, share))
                          ::_exit(1);
                  }),
                  0);
    });
    ASSERT_EQ(ersatz, Golden::DB_Kopf() + Golden::Muster()); // the stand-in stayed as it was made
    const QString ersetzt = Sprache::Text_Lesen("FEHLER", "Datenbank_ersetzt1") + "\r\n" + db + "\r\n" +
                            Sprache::Text_Lesen("FEHLER", "Datenbank_ersetzt2");
    EXPECT_EQ(Meldungstexte(), (QStringList{ersetzt, ersetzt, ersetzt}));
    const QByteArray jetzt = Golden::Lesen(db);
    EXPECT_EQ(jetzt.left(echt.size()), echt);
    EXPECT_EQ(jetzt.size(), echt.size() + 338);
    Patient_Satz gespeichert;
    EXPECT_EQ(KwTest::Patient_Laden(db, QStringLiteral("4711"), gespeichert), 2);
    EXPECT_EQ(gespeichert.Name.Getrimmt(), "Neu");
}

// Another workstation (a process of its own) restores a backup while this one has a patient open for
// editing. The save says that the database was replaced at another workstation, the panel stays with its
// input, and nothing of it is written into the restored database. The next command says that it now
// works with the database there, and it does, without a restart.
TEST_F(PatientenTest, ARestoreAtAnotherWorkstationIsToldAndTheNextCommandWorksWithTheRestoredDatabase) {
    const QString db = Datenbank_Datei();
    Anfuegen(Patient(QStringLiteral("Alt"), QStringLiteral("Eva"), QStringLiteral("42")));
    KwTest::TempDir ablage;
    QString archiv;
    ASSERT_NO_THROW(archiv = Datenbank::Datenbank_Exportieren(daten.Pfad(), ablage.Pfad()).Archiv);
    Anfuegen(Patient(QStringLiteral("Neu"), QStringLiteral("Ida"), QStringLiteral("43"))); // after the backup

    QByteArray wiederhergestellt;
    dialog.Erwarten(Oberflaeche::Fehler);
    Danach([&] {
        Waehlen(QStringLiteral("42"));
        Danach([&] {
            TForm_PatientBearbeiten* b = Form_PatientBearbeiten;
            b->Panel_Eingabefelder->Name->setText(QStringLiteral("Umbenannt"));
            ASSERT_EQ(Im_Kind([&] { Datenbank::Datenbank_Importieren(archiv, daten.Pfad()); }), 0);
            wiederhergestellt = Golden::Lesen(db);
            b->Taste_Speichern->click();
            EXPECT_EQ(b->ModalResult(), 0);
            EXPECT_FALSE(b->AktFormular->isHidden());
            EXPECT_EQ(b->Panel_Eingabefelder->Name->text(), "Umbenannt");
            dialog.Antworten({Oberflaeche::Ergebnis::Ja}); // the input is discarded
            b->Taste_Abbruch->click();
        });
        S()->Taste_Bearbeiten->click();
        S()->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    ASSERT_EQ(dialog.Meldungen().size(), 2u);
    EXPECT_EQ(dialog.Meldungen()[0].text, Sprache::Text_Lesen("FEHLER", "Datenbank_ersetzt1") + "\r\n" + db +
                                              "\r\n" + Sprache::Text_Lesen("FEHLER", "Datenbank_ersetzt2"));
    EXPECT_EQ(wiederhergestellt.size(), 253 + 2 * 338);
    EXPECT_EQ(Golden::Lesen(db), wiederhergestellt);

    Danach([&] {
        EXPECT_EQ(Liste(), (QStringList{"Alt|42", "Mustermann|Muster1"}));
        Waehlen(QStringLiteral("42"));
        Danach([&] {
            TForm_PatientBearbeiten* b = Form_PatientBearbeiten;
            b->Panel_Eingabefelder->Name->setText(QStringLiteral("Spaeter"));
            b->Taste_Speichern->click();
        });
        S()->Taste_Bearbeiten->click();
        S()->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    ASSERT_EQ(dialog.Meldungen().size(), 3u);
    EXPECT_EQ(dialog.Meldungen()[2].typ, Oberflaeche::Information);
    EXPECT_EQ(dialog.Meldungen()[2].text,
              Sprache::Text_Lesen("MELDUNG", "Datenbank_ersetzt_uebernommen") + "\r\n" + db);
    EXPECT_EQ(Golden::Lesen(db).size(), 253 + 2 * 338);
    Patient_Satz gespeichert;
    ASSERT_EQ(KwTest::Patient_Laden(db, QStringLiteral("42"), gespeichert), 1);
    EXPECT_EQ(gespeichert.Name.Getrimmt(), "Spaeter");
}

namespace {

// Runs the search as a command asks for a patient; `waehlen` chooses one while it runs. A search still open
// afterwards (nothing was chosen) fails the test and is cancelled.
std::optional<Patient_Satz> Gewaehlt_Durch(TForm_PatientSuchen* s, const std::function<void()>& waehlen) {
    Danach([s, waehlen] {
        waehlen();
        if (s->ModalResult() == 0) {
            ADD_FAILURE() << "nothing was chosen";
            s->Taste_Abbruch->click();
        }
    });
    return s->Patient_Waehlen();
}

} // namespace

// IDs that begin with another's are common in a practice ("123" and "1234"). The list is sorted by surname,
// so the longer ID may stand first; the ID typed whole is the patient chosen, whichever way the user
// chooses, and a name narrowed down chooses as well.
TEST_F(PatientenTest, TheIdTypedWholeIsThePatientChosenWhicheverWayItIsChosen) {
    ASSERT_NO_FATAL_FAILURE(KwTest::Hauptfenster_Aktivieren());
    Anfuegen(Patient(QStringLiteral("Aaron"), QStringLiteral("Abel"), QStringLiteral("1234")));
    Anfuegen(Patient(QStringLiteral("Zimmer"), QStringLiteral("Zoe"), QStringLiteral("123")));
    Anfuegen(Patient(QStringLiteral("Anders"), QStringLiteral("Ada"), QStringLiteral("LONGNAME")));
    Anfuegen(Patient(QStringLiteral("Zander"), QStringLiteral("Zeno"), QStringLiteral("LONG")));
    struct Weg {
        const char* wie;
        std::function<void()> waehlen;
    };
    const Weg wege[] = {
        {"Choose", [&] { S()->Taste_Auswaehlen->click(); }},
        {"double click on the selected row",
         [&] {
             // as the system sends a double click: press, release, double click, release
             QTableView* l = S()->PatientenListe;
             const QPoint p = l->visualRect(l->currentIndex()).center();
             QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
             QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
             QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, p);
         }},
        {"Enter in the list",
         [&] {
             S()->PatientenListe->setFocus();
             KwTest::Druecken(Qt::Key_Return);
         }},
        {"Enter in the ID field", [&] { KwTest::Druecken(Qt::Key_Return); }},
    };
    for (const Weg& w : wege)
        for (const QString& getippt :
             {QStringLiteral("123"), QStringLiteral("LONG"), QStringLiteral(" 123 ")}) {
            SCOPED_TRACE(std::string(w.wie) + " / " + getippt.toStdString());
            const std::optional<Patient_Satz> gewaehlt = Gewaehlt_Durch(S(), [&] {
                S()->ID->setFocus();
                QTest::keyClicks(S()->ID, getippt);
                ASSERT_EQ(Liste().size(), 2); // the one typed and the one whose ID it begins
                w.waehlen();
            });
            ASSERT_TRUE(gewaehlt);
            EXPECT_EQ(gewaehlt->ID.Getrimmt(), getippt.trimmed());
        }

    // Enter in the name field chooses as Choose does, and only while Choose is offered
    const std::optional<Patient_Satz> gewaehlt = Gewaehlt_Durch(S(), [&] {
        S()->Name->setFocus();
        QTest::keyClicks(S()->Name, QStringLiteral("xyz"));
        EXPECT_FALSE(S()->Taste_Auswaehlen->isEnabled());
        KwTest::Druecken(Qt::Key_Return);
        EXPECT_EQ(S()->ModalResult(), 0); // nobody listed: the search stays
        S()->Name->clear();
        QTest::keyClicks(S()->Name, QStringLiteral("zim"));
        KwTest::Druecken(Qt::Key_Return);
    });
    ASSERT_TRUE(gewaehlt);
    EXPECT_EQ(gewaehlt->ID.Getrimmt(), "123");
}

// The question before a deletion names the patient it is about. Afterwards, and after a patient deleted at
// another workstation was chosen, the filter fields say what the list shows: emptied, every patient listed.
TEST_F(PatientenTest, TheDeleteQuestionNamesThePatientAndAfterwardsFiltersAndListAgree) {
    Anfuegen(Patient(QStringLiteral("Sieben"), QStringLiteral("A"), QStringLiteral("7")));
    Anfuegen(Patient(QStringLiteral("Sieben"), QStringLiteral("B"), QStringLiteral("70")));
    Anfuegen(Patient(QStringLiteral("Acht"), QStringLiteral("C"), QStringLiteral("8")));
    dialog.Antworten({Oberflaeche::Ergebnis::Ja});
    dialog.Erwarten(Oberflaeche::Warnung);
    In_Der_Suche([&] {
        S()->Name->setText(QStringLiteral("sieben"));
        S()->ID->setText(QStringLiteral("7"));
        ASSERT_EQ(S()->ID_Aus_Zelle().trimmed(), "7");
        S()->Taste_Loeschen->click();
        EXPECT_EQ(S()->Name->text(), "");
        EXPECT_EQ(S()->ID->text(), "");
        EXPECT_EQ(Liste(), (QStringList{"Acht|8", "Mustermann|Muster1", "Sieben|70"}));
        EXPECT_EQ(S()->ID_Aus_Zelle().trimmed(), "8"); // the first row, as when the search opens

        // another workstation deletes the patient filtered for here; choosing it says so
        S()->Name->setText(QStringLiteral("sieben"));
        ASSERT_EQ(Liste(), QStringList{"Sieben|70"});
        ASSERT_NO_FATAL_FAILURE(Anderswo_Loeschen(QStringLiteral("70")));
        S()->Taste_Auswaehlen->click();
        EXPECT_EQ(S()->ModalResult(), 0);
        EXPECT_EQ(S()->Name->text(), "");
        EXPECT_EQ(Liste(), (QStringList{"Acht|8", "Mustermann|Muster1"}));
    });
    EXPECT_EQ(Meldungstexte(),
              (QStringList{"Sieben, A (ID 7)\r\n" + Sprache::Text_Lesen("MELDUNG", "Patient_wird_geloescht"),
                           Sprache::Text_Lesen("FEHLER", "Patient_nicht_mehr_vorhanden")}));
    EXPECT_EQ(Aktive_Mit_ID("7"), 0);
}

// The refusal of an ID that differs from another patient's in letter case alone is a long message: it is
// shown in lines that can be read, and afterwards the ID field has the focus, where the user corrects it.
TEST_F(PatientenTest, AnIdRefusedForItsLetterCaseIsToldReadablyAndGetsTheFocus) {
    ASSERT_NO_FATAL_FAILURE(KwTest::Hauptfenster_Aktivieren());
    auto echt = std::make_unique<KwTest::Echter_Dialog>();
    QStringList zeilen;
    int lesbar = 0, breiteste = 0;
    Danach([&] {
        TPatientenfelder* f = Form_PatientNeu->Panel_Eingabefelder;
        f->Name->setText(QStringLiteral("Neu"));
        f->Vorname->setText(QStringLiteral("Adam"));
        f->ID->setText(QStringLiteral("muster1"));
        f->Geburtsdatum->setText(QStringLiteral("01.02.1990"));
        f->Mann->click();
        Form_PatientNeu->Taste_Speichern->setFocus();
        KwTest::Im_Dialog([&](TDlgFrm* d) {
            zeilen = d->Label1->text().split(QLatin1Char('\n'));
            lesbar = d->Lesbare_Breite();
            for (const QString& z : zeilen)
                breiteste = std::max(breiteste, d->Label1->fontMetrics().horizontalAdvance(z));
            KwTest::Druecken(Qt::Key_Return);
        });
        KwTest::Druecken(Qt::Key_Space); // "Save"
        EXPECT_EQ(Form_PatientNeu->ModalResult(), 0);
        KwTest::Hauptfenster_Aktivieren(); // the main window is active again, as the window manager does
        EXPECT_EQ(QApplication::focusWidget(), f->ID);
        echt.reset();
        dialog.Antworten({Oberflaeche::Ergebnis::Ja}); // discard
        Form_PatientNeu->Taste_Abbruch->click();
    });
    EXPECT_EQ(Form_PatientNeu->Anzeigen(), 2);
    EXPECT_GT(zeilen.size(), 3) << "the message's own three lines, broken further";
    EXPECT_LE(breiteste, lesbar);
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Mustermann, Muster (ID Muster1)")));
}

// Keyboard only: the search, a new patient opened from it and left with Esc, and the search again, with the
// focus where the user left it, so the next keys go on in the same field.
TEST_F(PatientenTest, BackFromANewPatientTheSearchHasTheKeyboardWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(KwTest::Hauptfenster_Aktivieren());
    Anfuegen(Patient(QStringLiteral("Zimmer"), QStringLiteral("Zoe"), QStringLiteral("123")));
    QWidget* neu_fokus = nullptr;
    const std::optional<Patient_Satz> gewaehlt = Gewaehlt_Durch(S(), [&] {
        S()->ID->setFocus();
        QTest::keyClicks(S()->ID, QStringLiteral("12"));
        Sobald(Form_PatientNeu->AktFormular, [&] {
            neu_fokus = Form_Main->focusWidget();
            KwTest::Druecken(Qt::Key_Escape); // nothing typed: no question
        });
        S()->Taste_Neu->click(); // as its access key does: the focus stays in the field
        EXPECT_TRUE(Form_PatientNeu->AktFormular->isHidden());
        EXPECT_EQ(QApplication::focusWidget(), S()->ID);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        KwTest::Druecken(Qt::Key_Return);
    });
    EXPECT_EQ(neu_fokus, Form_PatientNeu->Panel_Eingabefelder->Name);
    ASSERT_TRUE(gewaehlt);
    EXPECT_EQ(gewaehlt->ID.Getrimmt(), "123");
}

// While the search and the new-patient panel are open, another workstation (a process of its own) moves
// the database aside and leaves an empty KARDILON.DB in its place: that is no database, so the save says
// the database does not exist (neither "replaced" nor "damaged") and the panel keeps its input. Once the
// very same database is back, the save goes into it, and nothing says it was replaced.
TEST_F(PatientenTest, AnEmptyDatabaseFileWhileAPanelIsOpenIsNoneAndTheDatabaseBackIsTheSame) {
    const QString db = Datenbank_Datei(), beiseite = daten.Pfad() + QStringLiteral(".beiseite");
    const QByteArray echt = Golden::Lesen(db);
    dialog.Erwarten(Oberflaeche::Fehler);
    In_Der_Suche([&] {
        ASSERT_EQ(Im_Kind([&] { ::_exit(QFile::rename(db, beiseite) && QFile(db).open(QIODevice::WriteOnly) ? 0 : 1); }),
                  0);
        Danach([&] {
            TForm_PatientNeu* n = Form_PatientNeu;
            Nora_Neu_Eingeben();
            n->Taste_Speichern->click();
            EXPECT_EQ(n->ModalResult(), 0); // the panel stays with its input
            EXPECT_EQ(n->Panel_Eingabefelder->Name->text(), "Neu");
            ASSERT_EQ(Im_Kind([&] { ::_exit(QFile::remove(db) && QFile::rename(beiseite, db) ? 0 : 1); }), 0);
            n->Taste_Speichern->click(); // the database is back
        });
        S()->Taste_Neu->click();
        EXPECT_EQ(Liste(), QStringList{"Neu|4711"});
    });
    EXPECT_EQ(Meldungstexte(),
              QStringList{Sprache::Text_Lesen("MELDUNG", "Datenbank_nicht_vorhanden") + "\r\n" + db});
    const QByteArray jetzt = Golden::Lesen(db);
    EXPECT_EQ(jetzt.left(echt.size()), echt);
    EXPECT_EQ(jetzt.size(), echt.size() + 338);
}

// Alt with a letter that is no access key of the panel shown types nothing into the field with the focus
// (it typed "Testwq" into the surname, which was saved, and "COMBINEDw" into the search); a character
// typed with AltGr still arrives, and the access keys still press their buttons. In both languages, in
// the search of "Auswerten" and in the new-patient panel opened from it, hosted in the main window.
TEST_F(PatientenTest, AltWithALetterTypesNothingWhileAccessKeysAndAltGrStillWork) {
    auto Alt = [](QWidget* w, char taste) { QTest::keyClick(w, taste, Qt::AltModifier); };
    auto AltGr = [](QWidget* w, Qt::Key taste, const QString& text) {
        QTest::sendKeyEvent(QTest::Click, w, taste, text, Qt::GroupSwitchModifier);
    };
    const struct {
        const char* sprachdatei;
        QString id;
        int index; // of the patient saved
    } sprachen[] = {{"ENGLISH.TXT", QStringLiteral("E1"), 1}, {"DEUTSCH.TXT", QStringLiteral("D1"), 2}};
    // the access keys are those of the window the user sees
    Form_Main->show();
    QApplication::setActiveWindow(Form_Main);
    for (const auto& sprache : sprachen) {
        SCOPED_TRACE(sprache.sprachdatei);
        Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = QLatin1String(sprache.sprachdatei);
        InitForms::Texte_Alle_Formulare();
        Sobald(S()->AktFormular, [&] {
            QLineEdit* suche = S()->Name;
            suche->setFocus();
            QTest::keyClicks(suche, QStringLiteral("COMBINED"));
            Alt(suche, 'w');
            EXPECT_EQ(suche->text(), "COMBINED");
            AltGr(suche, Qt::Key_At, QStringLiteral("@"));
            EXPECT_EQ(suche->text(), "COMBINED@");
            suche->clear();

            Sobald(Form_PatientNeu->AktFormular, [&] {
                TForm_PatientNeu* n = Form_PatientNeu;
                QLineEdit* name = n->Panel_Eingabefelder->Name;
                name->setFocus();
                QTest::keyClicks(name, QStringLiteral("Test"));
                Alt(name, 'w');
                Alt(name, 'q');
                QTest::keyClick(name, 'Q', Qt::AltModifier | Qt::ShiftModifier);
                EXPECT_EQ(name->text(), "Test");
                AltGr(name, Qt::Key(0x20AC), QStringLiteral("\u20AC"));
                EXPECT_EQ(name->text(), QStringLiteral("Test\u20AC"));
                QTest::keyClick(name, Qt::Key_Backspace);
                n->Panel_Eingabefelder->Vorname->setText(QStringLiteral("Tina"));
                n->Panel_Eingabefelder->ID->setText(sprache.id);
                n->Panel_Eingabefelder->Geburtsdatum->setText(QStringLiteral("01.02.1990"));
                n->Panel_Eingabefelder->Frau->click();
                QLineEdit* groesse = n->Panel_Eingabefelder->Groesse;
                groesse->setFocus();
                Alt(groesse, '1');
                EXPECT_EQ(groesse->text(), "");
                Alt(groesse, 's'); // "Save" / "Speichern"
            });
            // a button pressed by its access key shows itself pressed for a moment, then acts
            Alt(S()->PatientenListe, 'n'); // "New" / "Neu"
            EXPECT_TRUE(QTest::qWaitFor([&] { return Liste() == QStringList{"Test|" + sprache.id}; }));
            EXPECT_TRUE(Form_PatientNeu->AktFormular->isHidden());
            Alt(S()->PatientenListe, 'c'); // "Cancel" / "Abbrechen"
        });
        Form_Main->Taste_Auswerten->click(); // the search as the command shows it
        EXPECT_TRUE(S()->AktFormular->isHidden());
        Patient_Satz gespeichert;
        ASSERT_EQ(KwTest::Patient_Laden(Datenbank_Datei(), sprache.id, gespeichert), sprache.index);
        EXPECT_EQ(gespeichert.Name.Getrimmt(), "Test");
    }
    Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = QStringLiteral("ENGLISH.TXT");
    InitForms::Texte_Alle_Formulare();
    EXPECT_TRUE(dialog.Meldungen().empty());
}
