// The settings window: the bootstrap against a fresh and an older store, the couplings of its controls, save
// and cancel, the directory chooser, and backup and restore through the window.
#include "platform/core/Schnittstellen.h"
#include "platform/ui/UpDown.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Einstellungen_Speicher.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/ui/Verzeichnis_Auswahl.h"
#include "platform/core/DateiSperre.h"
#include "basis/core/Sprache.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"
#include "store/core/Formate.h"
#include "store/ui/PatientSuchen.h"
#include "store/ui/Patientenliste.h"
#include "tests/support/Eingabetaste.h"
#include "tests/support/Programm.h"
#include "tests/support/Umgebung.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <memory>

namespace ES = Einstellungen_Speicher;
using KwTest::Danach;
using KwTest::Sobald;

namespace {

QByteArray Inhalt(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void Schreiben(const QString& datei, const QByteArray& inhalt) {
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << datei.toStdString();
    f.write(inhalt);
}

std::map<QString, QString> Alle_Werte(const QSettings& s) {
    std::map<QString, QString> m;
    for (const QString& k : s.allKeys())
        m[k] = s.value(k).toString();
    return m;
}

// The program's windows against a settings store and a user data directory of their own, with two serial
// ports found.
class EinstellungenTest : public KwTest::Programmfenster {
protected:
    void SetUp() override {
        KwTest::Benutzerdaten_Umleiten(konfig.Pfad(), benutzer.Pfad());
        Schreiben(ports.Datei("ttyFAKE2"), {});
        Schreiben(ports.Datei("ttyFAKE10"), {});
        vorher_ports_ = qgetenv("KARDILON_SERIAL_PORTS");
        qputenv("KARDILON_SERIAL_PORTS",
                (ports.Datei("ttyFAKE10") + ':' + ports.Datei("ttyFAKE2")).toLocal8Bit());
        Programmfenster::SetUp();
        f = Form_Einstellungen;
    }
    void TearDown() override {
        Programmfenster::TearDown();
        qputenv("KARDILON_SERIAL_PORTS", vorher_ports_);
        KwTest::Benutzerdaten_Abschirmen();
    }

    std::unique_ptr<QSettings> Speicher() const { return ES::Oeffnen(); }
    static QString Datenverzeichnis() {
        return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    }
    // The program ends (its end save runs), `dazwischen` acts while it is not running, and it starts again.
    void Neustart(const std::function<void()>& dazwischen = {}) {
        fenster.reset();
        if (dazwischen)
            dazwischen();
        fenster = std::make_unique<Start::Fensterliste>();
        Start::Fenster_Erzeugen(*fenster);
        KwTest::Sprachdateien_Aus_Quelle();
        f = Form_Einstellungen;
    }
    std::vector<QString> Phasen_Texte() const {
        return {f->TagPhase_Von->text(), f->TagPhase_Bis->text(), f->NachtPhase_Von->text(),
                f->NachtPhase_Bis->text()};
    }
    // A backup of the database directory `db` into `ziel` through the page's button and the directory
    // chooser; the text of the one message it gives, which is of the type `typ`.
    QString Sichern(const QString& db, const QString& ziel, int typ) {
        f->Verzeichnis_Datenbank->setText(db);
        Danach([&] {
            Form_Verzeichnis_Auswahl->Pfad_Oeffnen(ziel);
            Form_Verzeichnis_Auswahl->Taste_Ok->click();
        });
        dialog.Erwarten(typ);
        f->Taste_Export->click();
        EXPECT_EQ(dialog.Meldungen().size(), 1u);
        if (dialog.Meldungen().empty())
            return QString();
        EXPECT_EQ(dialog.Meldungen()[0].typ, typ);
        return dialog.Meldungen()[0].text;
    }
    // A restore of the first archive in `ablage` into the database directory `db` through the page's
    // button, its question answered Yes, and the directory chooser.
    void Wiederherstellen(const QString& ablage, const QString& db) {
        f->Verzeichnis_Datenbank->setText(db);
        dialog.Antworten({Oberflaeche::Ergebnis::Ja});
        Danach([&] {
            Form_Verzeichnis_Auswahl->Pfad_Oeffnen(ablage);
            Form_Verzeichnis_Auswahl->FileListBox->setCurrentRow(0);
            Form_Verzeichnis_Auswahl->Taste_Ok->click();
        });
        f->Taste_Import->click();
    }
    // Runs the settings page; `waehrenddessen` acts on it while it runs.
    int Anzeigen(std::function<void()> waehrenddessen) {
        Danach(std::move(waehrenddessen));
        return f->Anzeigen();
    }

    KwTest::TempDir konfig, benutzer, ports;
    TForm_Einstellungen* f = nullptr;

private:
    QByteArray vorher_ports_;
};

} // namespace

TEST_F(EinstellungenTest, FirstRunWritesExactlyTheDefaultsAndCreatesTheDirectories) {
    const QString dir = Datenverzeichnis();
    const QString erster_port = Schnittstellen::Auflisten().front().name;
    EXPECT_EQ(erster_port, ports.Datei("ttyFAKE2")); // natural order: 2 before 10

    // the store holds exactly what a first run writes, with the user data directory and the first port
    KwTest::TempDir ref;
    QSettings erwartet(ref.Datei("ref.conf"), QSettings::IniFormat);
    ES::Standardwerte_Schreiben(erwartet, dir, erster_port);
    EXPECT_EQ(Alle_Werte(*Speicher()), Alle_Werte(erwartet));
    EXPECT_EQ(f->Aktuelle_Werte(), ES::Standardwerte(dir, erster_port));

    EXPECT_TRUE(QFile::exists(dir + "/DATEN/KARDILON.DB"));
    EXPECT_TRUE(QFileInfo(dir + "/GDT").isDir());
    EXPECT_TRUE(QFileInfo(dir + "/EXPORT").isDir());
    EXPECT_EQ(f->Datenbank_Verzeichnis(), dir + "/DATEN");
    EXPECT_EQ(Einstellungen_Modell::PDF_Verzeichnis(), dir + "/EXPORT");
    EXPECT_EQ(Einstellungen_Modell::In_Kraft().Sprachdatei, "ENGLISH.TXT");

    // ports given by path (not under /dev) shown and stored by their path
    EXPECT_EQ(f->Rekorder_Anschluss->currentText(), erster_port);
    EXPECT_EQ(f->Anschluss(), erster_port);
    // automatic search hides the port choice; GDT and PDF export are off, so are their main buttons
    EXPECT_TRUE(f->Rekorder_Anschluss->isHidden());
    EXPECT_TRUE(Form_Main->Taste_GDT_Export->isHidden());
    EXPECT_TRUE(Form_Main->Taste_PDF_Export->isHidden());
    EXPECT_EQ(Phasen_Texte(), (std::vector<QString>{"06:00", "21:59", "22:00", "05:59"}));
    EXPECT_EQ(f->GDT_Dateiname_Empfangen->text(), "EDV1KARD.GDT");
    EXPECT_EQ(f->GDT_Dateiname_Senden->text(), "KARDEDV1.GDT");
    EXPECT_FALSE(f->Ausdruck_Boxen->Mit_Fehlmessungen->isEnabled());
    EXPECT_FALSE(f->GDT_Manuelle_Pat_Neuaufnahme->isEnabled());
}

TEST_F(EinstellungenTest, OlderStoreIsCompletedAndEveryReadableValueLoads) {
    Neustart([this] {
        auto s = Speicher();
        s->setValue("Programm_Version", "KardilonWin 7.0");
        s->remove("Ausdruck_Histogramme");              // added as off
        s->remove("Tastensperre");                      // added as off
        s->setValue("GDT_ID", "999");                   // kept
        s->remove("Grenzwert_TagPhase_Von");            // not added: its default loads
        s->setValue("Grenzwert_NachtPhase_Von", "abc"); // unreadable: its default loads
        s->setValue("Grenzwert_TagPhase_Bis", 150);
        s->setValue("Rekorder_Anschluss", "ttyGONE"); // no longer found: still offered
        s->setValue("TagPhase_Von_Neu", 1350);        // 22:30 to 23:39, the day start beyond the default end
        s->setValue("TagPhase_Bis_Neu", 1419);
        s->setValue("Scan_Automatisch", 0);
        s->setValue("GDT_Betrieb_Aktiv", 1);
        s->setValue("GDT_Betrieb_Inaktiv", 0);
    });

    auto s = Speicher();
    EXPECT_EQ(s->value("Programm_Version").toString(), ES::kProgramm_Version);
    EXPECT_EQ(s->value("Ausdruck_Histogramme").toString(), "0");
    EXPECT_EQ(s->value("Tastensperre").toString(), "0");
    EXPECT_FALSE(s->contains("Grenzwert_TagPhase_Von"));
    EXPECT_EQ(f->GDT_ID->text(), "999");
    EXPECT_EQ(f->Grenzwert_Tag_Diastole(), 90);
    EXPECT_EQ(f->Grenzwert_Tag_Systole(), 150);
    EXPECT_EQ(f->Grenzwert_Nacht_Diastole(), 80);
    EXPECT_EQ(f->Anschluss(), "ttyGONE");
    EXPECT_EQ(f->Rekorder_Anschluss_2->findData("ttyGONE") >= 0, true);
    EXPECT_EQ(f->Tagphase_Von(), 1350);
    EXPECT_EQ(f->Tagphase_Bis(), 1419);
    EXPECT_EQ(Phasen_Texte(), (std::vector<QString>{"22:30", "23:39", "23:40", "22:29"}));
    EXPECT_FALSE(f->Rekorder_Anschluss->isHidden());
    EXPECT_FALSE(Form_Main->Taste_GDT_Export->isHidden());
    EXPECT_TRUE(f->GDT_Manuelle_Pat_Neuaufnahme->isEnabled());

    // the next save writes the missing value; the day phase survives another restart
    EXPECT_EQ(Anzeigen([this] {
                  f->Taste_Speichern->setEnabled(true);
                  f->Taste_Speichern->click();
              }),
              1);
    EXPECT_EQ(Speicher()->value("Grenzwert_TagPhase_Von").toString(), "90");
    Neustart();
    EXPECT_EQ(f->Tagphase_Von(), 1350);
    EXPECT_EQ(f->Tagphase_Bis(), 1419);
}

TEST_F(EinstellungenTest, DayPhaseLoadsAsOnePair) {
    struct Fall {
        int neu_von, neu_bis, alt_von, alt_bis; // -1: not stored
        std::vector<QString> erwartet;          // day start, day end, night start, night end
    };
    const Fall faelle[] = {
        {1350, 1419, -1, -1, {"22:30", "23:39", "23:40", "22:29"}},
        {-1, -1, 7, 20, {"07:00", "20:59", "21:00", "06:59"}},
        {-1, -1, 7, 23, {"07:00", "23:59", "00:00", "06:59"}}, // below 24 are hours
        {1400, 1300, -1, -1, {"06:00", "21:59", "22:00", "05:59"}},
        {0, 600, -1, -1, {"06:00", "21:59", "22:00", "05:59"}}, // the day never starts at 00:00
    };
    for (const Fall& fall : faelle) {
        {
            auto s = Speicher();
            for (const char* k : {"TagPhase_Von_Neu", "TagPhase_Bis_Neu", "TagPhase_Von", "TagPhase_Bis"})
                s->remove(k);
            const std::pair<const char*, int> werte[] = {{"TagPhase_Von_Neu", fall.neu_von},
                                                         {"TagPhase_Bis_Neu", fall.neu_bis},
                                                         {"TagPhase_Von", fall.alt_von},
                                                         {"TagPhase_Bis", fall.alt_bis}};
            for (auto [k, v] : werte)
                if (v >= 0)
                    s->setValue(k, v);
        }
        f->Registry_Initialisieren();
        EXPECT_EQ(Phasen_Texte(), fall.erwartet) << fall.neu_von << " " << fall.alt_von;
        EXPECT_FALSE(f->Taste_Speichern->isEnabled());
    }
}

TEST_F(EinstellungenTest, PhaseSpinnersKeepDayAndNightAdjacent) {
    auto* tag = f->UpDown_TagPhase_Von;
    auto* nacht = f->UpDown_NachtPhase_Von;
    EXPECT_TRUE(nacht->Position_Setzen(1380));
    EXPECT_EQ(Phasen_Texte(), (std::vector<QString>{"06:00", "22:59", "23:00", "05:59"}));
    EXPECT_EQ(f->Tagphase_Bis(), 1379);
    tag->Hoch();
    EXPECT_EQ(Phasen_Texte(), (std::vector<QString>{"06:10", "22:59", "23:00", "06:09"}));
    EXPECT_EQ(f->Tagphase_Von(), 370);
    EXPECT_TRUE(f->Taste_Speichern->isEnabled());

    // refused: nothing changes
    struct Fall {
        Steuerelemente::TUpDown* spinner;
        int wert;
    };
    const Fall verweigert[] = {{tag, 1379}, {tag, 1400}, {tag, 0}, {nacht, 370}, {nacht, 300}, {nacht, 1440}};
    for (const Fall& v : verweigert) {
        EXPECT_FALSE(v.spinner->Position_Setzen(v.wert)) << v.wert;
        EXPECT_EQ(Phasen_Texte(), (std::vector<QString>{"06:10", "22:59", "23:00", "06:09"})) << v.wert;
    }
    EXPECT_EQ(f->Tagphase_Von(), 370);
    EXPECT_EQ(f->Tagphase_Bis(), 1379);
}

TEST_F(EinstellungenTest, LimitsSpO2ParametersBoxesAndCodes) {
    // limits: refused above 300, but saving is enabled all the same
    EXPECT_FALSE(f->UpDown_GWTagBis->Position_Setzen(301));
    EXPECT_TRUE(f->Taste_Speichern->isEnabled());
    EXPECT_TRUE(f->UpDown_GWTagBis->Position_Setzen(250));
    EXPECT_EQ(f->Grenzwert_Tagphase_Bis->text(), "250");
    EXPECT_EQ(f->Grenzwert_Tag_Systole(), 250);

    // SpO2 parameters within their ranges
    EXPECT_TRUE(f->UpDown_Oxi_Basislinie->Position_Setzen(90));
    EXPECT_FALSE(f->UpDown_Oxi_Basislinie->Position_Setzen(101));
    EXPECT_FALSE(f->UpDown_Oxi_Schwankung->Position_Setzen(21));
    EXPECT_TRUE(f->UpDown_Oxi_Dauer_Entsaettigung->Position_Setzen(30));
    EXPECT_EQ(f->Oxi_Dauer_Entsaettigung->text(), "30");

    // boxes and their dependants
    f->Ausdruck_Boxen->Einzelwerte_Tabelle->setChecked(true);
    EXPECT_TRUE(f->Ausdruck_Boxen->Mit_Fehlmessungen->isEnabled());
    f->PDF_Export_Boxen->Histogramme->setChecked(true);
    EXPECT_TRUE(f->PDF_Export_Boxen->Histogramm_Tagphase->isEnabled());
    EXPECT_FALSE(f->Ausdruck_Boxen->Histogramm_Tagphase->isEnabled());
    f->Scan_Automatisch->setChecked(false);
    EXPECT_FALSE(f->Rekorder_Anschluss->isHidden());
    EXPECT_FALSE(f->Rekorder_Anschluss_2->isEnabled());
    f->Rekorder_Anschluss2_Aktiv->setChecked(true);
    EXPECT_TRUE(f->Rekorder_Anschluss_2->isEnabled());

    // the GDT file names follow an edited code of four characters
    auto tippen = [](QLineEdit* e, const QString& text) {
        e->setText(text);
        emit e->textEdited(text);
    };
    tippen(f->GDT_Geraete_Kuerzel, "ABC");
    EXPECT_EQ(f->GDT_Dateiname_Empfangen->text(), "EDV1KARD.GDT");
    tippen(f->GDT_Geraete_Kuerzel, "ABCD");
    EXPECT_EQ(f->GDT_Dateiname_Empfangen->text(), "ABCDEDV1.GDT");
    EXPECT_EQ(f->GDT_Dateiname_Senden->text(), "EDV1ABCD.GDT");
    EXPECT_EQ(f->Aktuelle_Werte().GDT_Geraete_Kuerzel, "ABCD");
}

TEST_F(EinstellungenTest, SaveWritesAndAppliesAndAFailedSaveKeepsThePageOpen) {
    const QString anderes = benutzer.Pfad() + "/anders";
    // the new directory holds no database: one is made on the user's word
    dialog.Erwarten(Oberflaeche::Warnung);
    dialog.Antworten({Oberflaeche::Ergebnis::Ja});
    EXPECT_EQ(Anzeigen([&] {
                  f->UpDown_GWNachtBis->Position_Setzen(135);
                  f->PDF_Export_Aktiv->setChecked(true);
                  f->Datumsformat->setCurrentIndex(2);
                  f->Verzeichnis_Datenbank->setText(anderes);
                  Speicher()->clear(); // the key is created anew
                  f->Taste_Speichern->click();
              }),
              1);
    EXPECT_EQ(Speicher()->value("Grenzwert_NachtPhase_Bis").toString(), "135");
    EXPECT_EQ(Speicher()->value("Verzeichnis_Datenbank").toString(), anderes);
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_TRUE(dialog.Meldungen()[0].text.contains(anderes));
    EXPECT_TRUE(QFile::exists(anderes + "/KARDILON.DB"));
    EXPECT_EQ(Einstellungen_Modell::Datenbank_Verzeichnis(), anderes);
    EXPECT_EQ(Einstellungen_Modell::Datumsformat_Text(), "YYYY.MM.DD");
    EXPECT_FALSE(Form_Main->Taste_PDF_Export->isHidden());

    // a store that cannot be written: the failure is shown and the page stays open
    Schreiben(konfig.Datei("sperre"), "");
    int nach_fehler = -1;
    dialog.Erwarten(Oberflaeche::Fehler);
    const int ergebnis = Anzeigen([&] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, konfig.Datei("sperre"));
        f->UpDown_GWNachtBis->Position_Setzen(140);
        f->Taste_Speichern->click();
        nach_fehler = f->ModalResult();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, konfig.Pfad());
        dialog.Antworten({Oberflaeche::Ergebnis::Nein});
        f->Taste_Abbruch->click();
    });
    EXPECT_EQ(nach_fehler, 0);
    EXPECT_EQ(ergebnis, 2);
    ASSERT_GE(dialog.Meldungen().size(), 2u);
    EXPECT_TRUE(dialog.Meldungen()[1].text.startsWith("The settings could not be saved"))
        << dialog.Meldungen()[1].text.toStdString();
    EXPECT_EQ(dialog.Meldungen()[1].typ, Oberflaeche::Fehler);
    EXPECT_EQ(f->Grenzwert_Nacht_Systole(), 135);
}

TEST_F(EinstellungenTest, CancelPutsTheStoredValuesBackAtOnce) {
    f->Sprache->setCurrentIndex(1);
    const int ergebnis = Anzeigen([&] {
        f->UpDown_GWTagVon->Position_Setzen(100);
        f->UpDown_NachtPhase_Von->Position_Setzen(1380);
        f->UpDown_Oxi_Basislinie->Position_Setzen(90);
        f->PDF_Export_Aktiv->setChecked(true);
        f->Sprache->setCurrentIndex(0); // Deutsch
        emit f->Sprache->activated(0);
        EXPECT_EQ(Form_Main->Taste_Messung_starten->text(), "&Starten");
        dialog.Antworten({Oberflaeche::Ergebnis::Nein});
        f->Taste_Abbruch->click();
    });
    EXPECT_EQ(ergebnis, 2);
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    // asked in the language chosen on the page
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Bestaetigung);
    EXPECT_EQ(dialog.Meldungen()[0].tasten, Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein);
    EXPECT_EQ(f->Grenzwert_Tag_Diastole(), 90);
    EXPECT_EQ(f->Tagphase_Bis(), 1319);
    EXPECT_EQ(Phasen_Texte(), (std::vector<QString>{"06:00", "21:59", "22:00", "05:59"}));
    EXPECT_EQ(f->Oxi_Basislinie_Wert(), 96);
    EXPECT_FALSE(f->PDF_Export_Ist_Aktiv());
    EXPECT_EQ(Einstellungen_Modell::In_Kraft().Sprachdatei, "ENGLISH.TXT");
    EXPECT_EQ(Form_Main->Taste_Messung_starten->text(), "&Start");
    EXPECT_EQ(Speicher()->value("Grenzwert_TagPhase_Von").toString(), "90");

    // without a change, cancelling asks nothing
    EXPECT_EQ(Anzeigen([&] { f->Taste_Abbruch->click(); }), 2);
    EXPECT_EQ(dialog.Meldungen().size(), 1u);
}

// Esc on "Do you want to save the changes?" goes back to the page with its edits; only No drops them, and
// Yes then still saves.
TEST_F(EinstellungenTest, EscOnTheSaveQuestionKeepsThePageAndItsEdits) {
    int nach_esc = -1, grenzwert_nach_esc = 0;
    bool speichern_nach_esc = false;
    const int ergebnis = Anzeigen([&] {
        f->UpDown_GWTagVon->Position_Setzen(100);
        dialog.Antworten({Oberflaeche::Ergebnis::Abbruch});
        f->Taste_Abbruch->click();
        nach_esc = f->ModalResult();
        grenzwert_nach_esc = f->UpDown_GWTagVon->Position();
        speichern_nach_esc = f->Taste_Speichern->isEnabled();
        dialog.Antworten({Oberflaeche::Ergebnis::Ja});
        f->Taste_Abbruch->click();
    });
    EXPECT_EQ(nach_esc, 0);
    EXPECT_EQ(grenzwert_nach_esc, 100);
    EXPECT_TRUE(speichern_nach_esc);
    EXPECT_EQ(ergebnis, 1);
    EXPECT_EQ(dialog.Meldungen().size(), 2u);
    EXPECT_EQ(f->Grenzwert_Tag_Diastole(), 100);
    EXPECT_EQ(Speicher()->value("Grenzwert_TagPhase_Von").toString(), "100");
}

// The rest of the program reads the settings from the model, which follows every edit of the page at once
// and the stored values after a cancel.
TEST_F(EinstellungenTest, ModelFollowsTheEditsAndTheCancel) {
    namespace EM = Einstellungen_Modell;
    EXPECT_TRUE(EM::Geladen());
    EXPECT_EQ(EM::Anschluesse().mid(0, 2), (QStringList{ports.Datei("ttyFAKE2"), ports.Datei("ttyFAKE10")}));
    EXPECT_TRUE(EM::Neuaufnahme_Erlaubt());
    const QString kopf = EM::Kopfzeilen()[0];
    Anzeigen([&] {
        f->GDT_Betrieb_Aktiv->setChecked(true);
        f->UpDown_Oxi_Schwankung->Position_Setzen(7);
        f->Kopfzeile1->setText("Praxis");
        EXPECT_TRUE(EM::GDT_Aktiv());
        EXPECT_FALSE(EM::Neuaufnahme_Erlaubt());
        EXPECT_EQ(EM::Oxi_Schwankung(), 7);
        EXPECT_EQ(EM::Kopfzeilen()[0], "Praxis");
        EXPECT_EQ(EM::Werte(), f->Aktuelle_Werte());
        dialog.Antworten({Oberflaeche::Ergebnis::Nein});
        f->Taste_Abbruch->click();
    });
    EXPECT_FALSE(EM::GDT_Aktiv());
    EXPECT_EQ(EM::Oxi_Schwankung(), 4);
    EXPECT_EQ(EM::Kopfzeilen()[0], kopf);
}

TEST_F(EinstellungenTest, EndOfProgramSavesTheRecorderConfigurationWhileItsWindowExists) {
    f->Rekorder_Konfiguration().Intervall[1].MI = 0;
    f->Rekorder_Konfiguration().Intervall[2].MI = 1;
    f->Rekorder_Konfiguration().SpO_Von = 21;
    Einstellungen_Modell::Bearbeiten().DruckerName = "Praxisdrucker";
    bool konfiguration_da = false;
    QObject::connect(f, &QObject::destroyed, [&] { konfiguration_da = Form_BD_Konfig != nullptr; });
    fenster.reset();
    EXPECT_TRUE(konfiguration_da);
    auto s = Speicher();
    EXPECT_EQ(s->value("MI2").toString(), "0");
    EXPECT_EQ(s->value("MI3").toString(), "1");
    EXPECT_EQ(s->value("SpO_Von").toString(), "21");
    EXPECT_EQ(s->value("DruckerName").toString(), "Praxisdrucker");
}

TEST_F(EinstellungenTest, StoredGdtIdentifiersLongerThanTheirFieldsStayWhole) {
    // the fields limit typing to 20, 8 and 10 characters; what the store holds is shown and saved whole
    const QString name = QStringLiteral("Praxisverwaltung Nord-West"), id = QStringLiteral("ABCDEFGHIJ"),
                  version = QStringLiteral("2024.10.01-b");
    Neustart([&] {
        auto s = Speicher();
        s->setValue("GDT_ProgrammName", name);
        s->setValue("GDT_ID", id);
        s->setValue("GDT_Version", version);
    });
    const int ergebnis = Anzeigen([&] {
        EXPECT_EQ(f->GDT_Programmname->text(), name);
        EXPECT_EQ(f->GDT_ID->text(), id);
        EXPECT_EQ(f->GDT_Version->text(), version);
        f->Ausdruck_Boxen->Farbe->click();
        f->Taste_Speichern->click();
    });
    EXPECT_EQ(ergebnis, 1);
    auto s = Speicher();
    EXPECT_EQ(s->value("GDT_ProgrammName").toString(), name);
    EXPECT_EQ(s->value("GDT_ID").toString(), id);
    EXPECT_EQ(s->value("GDT_Version").toString(), version);
}

// The letterhead lines go onto every report page and the GDT identifiers into the GDT files, both in code
// page 1252: typed characters it cannot hold are left out, the others kept and saved.
TEST_F(EinstellungenTest, LetterheadAndGdtFieldsTakeOnlyWhatTheFilesCanKeep) {
    const QString getippt = QStringLiteral("Dr. \u03A9 M\u00FCller \u20AC"); // the Greek omega is not in it
    const QString behalten = QStringLiteral("Dr.  M\u00FCller \u20AC");
    const int ergebnis = Anzeigen([&] {
        for (QLineEdit* e : {f->Kopfzeile1, f->KopfZeile6, f->GDT_Programmname, f->GDT_Version}) {
            SCOPED_TRACE(e->objectName().toStdString());
            e->clear();
            for (const QChar c : getippt) {
                QKeyEvent taste(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(e, &taste);
            }
            EXPECT_EQ(e->text(), behalten.left(e->maxLength()));
        }
        f->Taste_Speichern->click();
    });
    EXPECT_EQ(ergebnis, 1);
    EXPECT_EQ(Einstellungen_Modell::Kopfzeilen()[0], behalten);
    EXPECT_EQ(Speicher()->value("GDT_ProgrammName").toString(), behalten);
}

// A value copied with its line end (from a mail, a document) and pasted into a GDT identifier loses its
// control characters, with the hint: in the answer a line break would end the field's line and start
// another.
TEST_F(EinstellungenTest, APastedLineBreakNeverReachesAGdtIdentifier) {
    const QString hinweis = Sprache::Text_Lesen("MELDUNG", "Zeichen_weggelassen");
    const int ergebnis = Anzeigen([&] {
        for (QLineEdit* e : {f->GDT_Programmname, f->GDT_ID, f->GDT_Version}) {
            SCOPED_TRACE(e->objectName().toStdString());
            e->setFocus();
            e->selectAll();
            QToolTip::showText(QPoint(), QStringLiteral("-"), e);
            QGuiApplication::clipboard()->setText(QStringLiteral("12\t34\r\n"));
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(e->text(), "1234");
            EXPECT_EQ(QToolTip::text(), hinweis);
        }
        f->Taste_Speichern->click();
    });
    EXPECT_EQ(ergebnis, 1);
    EXPECT_EQ(Speicher()->value("GDT_ID").toString(), "1234");
}

// A key that leaves a GDT code as it was (a letter after the fourth, characters the code refuses, pasted)
// neither renames the request and answer files nor counts as a change: saved, the program would wait for a
// file the practice software never writes. A letter that changes a code renames both.
TEST_F(EinstellungenTest, AKeyThatLeavesAGdtCodeAsItWasChangesNothing) {
    const int ergebnis = Anzeigen([&] {
        for (QLineEdit* e : {f->GDT_Geraete_Kuerzel, f->GDT_EDV_Kuerzel}) {
            SCOPED_TRACE(e->objectName().toStdString());
            const QString vorher = e->text();
            e->setFocus();
            QTest::keyClick(e, Qt::Key_End);
            QTest::keyClick(e, Qt::Key_X);
            QTest::keyClick(e, Qt::Key_Home);
            QGuiApplication::clipboard()->setText(QStringLiteral("-/"));
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(e->text(), vorher);
        }
        EXPECT_EQ(f->GDT_Dateiname_Empfangen->text(), "EDV1KARD.GDT");
        EXPECT_EQ(f->GDT_Dateiname_Senden->text(), "KARDEDV1.GDT");
        EXPECT_EQ(Einstellungen_Modell::Werte().GDT_Dateiname_Empfangen, "EDV1KARD.GDT");
        EXPECT_FALSE(f->Taste_Speichern->isEnabled());

        QTest::keyClick(f->GDT_Geraete_Kuerzel, Qt::Key_Home);
        QTest::keyClick(f->GDT_Geraete_Kuerzel, 'B');
        EXPECT_EQ(f->GDT_Dateiname_Empfangen->text(), "BARDEDV1.GDT");
        EXPECT_EQ(f->GDT_Dateiname_Senden->text(), "EDV1BARD.GDT");
        EXPECT_TRUE(f->Taste_Speichern->isEnabled());
        f->Taste_Speichern->click();
    });
    EXPECT_EQ(ergebnis, 1);
    EXPECT_EQ(Speicher()->value("GDT_Dateiname_Empfangen").toString(), "BARDEDV1.GDT");
    EXPECT_TRUE(dialog.Meldungen().empty());
}

// The GDT codes name the request and answer files: a letter, then three letters or digits, all of code
// page 1252, which the practice software's file names hold. Whatever else is typed or pasted is refused
// whole, with a hint that says the input was refused: the code stays as it was and so do the file names
// (a paste is never taken in part, its control characters or an emoji left out). A code with an empty
// place names no file either.
TEST_F(EinstellungenTest, GdtCodesTakeOnlyLettersAndDigitsOfCodePage1252WithTheHint) {
    struct Fall {
        const char* fall;
        int stelle; // the cursor's place; -1: the whole code selected
        QString eingabe;
        bool einfuegen; // pasted with Ctrl+V, else typed key by key
        QString bleibt;
        bool hinweis;
    };
    const Fall faelle[] = {
        {"a letter outside code page 1252", 0, QStringLiteral("\u0141"), false, "EDV1", true},
        {"a code outside code page 1252 pasted over the code", -1, QStringLiteral("\u0141\u00F312"), true,
         "EDV1", true},
        {"a digit first", 0, "1", false, "EDV1", true},
        {"a superscript two", 1, QStringLiteral("\u00B2"), false, "EDV1", true},
        {"a hyphen and a slash pasted", 1, "-/", true, "EDV1", true},
        {"a code with a tab and a line end pasted over the code", -1, QStringLiteral("K\tR\r\nD"), true, "EDV1",
         true},
        {"a code with an emoji pasted over the code", -1, QStringLiteral("AB\U0001F600C"), true, "EDV1", true},
        {"an emoji typed", 1, QStringLiteral("\U0001F600"), false, "EDV1", true},
        {"a city name outside code page 1252 pasted over the code", -1, QStringLiteral("\u0141\u00F3d\u017A"),
         true, "EDV1", true},
        {"five letters pasted over the code", -1, "ABCDE", true, "EDV1", true},
        {"a blank", 1, " ", false, "EDV1", true},
        {"a letter after the fourth", 4, "x", false, "EDV1", false},
        {"a letter of code page 1252", 2, QStringLiteral("\u00F3"), false, QStringLiteral("ED\u00F31"),
         false},
    };
    const QString hinweis = Sprache::Text_Lesen("MELDUNG", "GDT_Kuerzel_abgelehnt");
    const int ergebnis = Anzeigen([&] {
        QLineEdit* e = f->GDT_EDV_Kuerzel;
        e->setFocus();
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.fall);
            if (fall.stelle < 0)
                e->selectAll();
            else
                e->setCursorPosition(fall.stelle);
            QToolTip::showText(QPoint(), QStringLiteral("-"), e); // stays unless a hint replaces it
            if (fall.einfuegen) {
                QGuiApplication::clipboard()->setText(fall.eingabe);
                QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            } else {
                // one key brings one character (an emoji: both halves of its pair)
                for (const QString& c : fall.eingabe.size() == 2 && fall.eingabe[0].isHighSurrogate()
                                            ? QStringList{fall.eingabe}
                                            : fall.eingabe.split(QString(), Qt::SkipEmptyParts))
                    QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, c, Qt::NoModifier);
            }
            EXPECT_EQ(e->text(), fall.bleibt);
            EXPECT_EQ(QToolTip::text(), fall.hinweis ? hinweis : QStringLiteral("-"));
            EXPECT_EQ(Einstellungen_Modell::Werte().GDT_EDV_Kuerzel, fall.bleibt);
        }
        EXPECT_EQ(f->GDT_Dateiname_Empfangen->text(), QStringLiteral("KARDED\u00F31.GDT"));
        EXPECT_EQ(f->GDT_Dateiname_Senden->text(), QStringLiteral("ED\u00F31KARD.GDT"));

        // an empty place in one code: a new device code renames nothing
        e->setCursorPosition(1);
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClick(f->GDT_Geraete_Kuerzel, Qt::Key_Home);
        QTest::keyClick(f->GDT_Geraete_Kuerzel, 'B');
        EXPECT_EQ(f->GDT_Dateiname_Empfangen->text(), QStringLiteral("KARDED\u00F31.GDT"));
        // the code whole again
        QGuiApplication::clipboard()->setText(QStringLiteral("\u00C4\u00DF12"));
        e->selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f->GDT_Dateiname_Empfangen->text(), QStringLiteral("BARD\u00C4\u00DF12.GDT"));
        f->Taste_Speichern->click();
    });
    EXPECT_EQ(ergebnis, 1);
    auto s = Speicher();
    EXPECT_EQ(s->value("GDT_EDV_Kuerzel").toString(), QStringLiteral("\u00C4\u00DF12"));
    EXPECT_EQ(s->value("GDT_Dateiname_Empfangen").toString(), QStringLiteral("BARD\u00C4\u00DF12.GDT"));
    EXPECT_EQ(s->value("GDT_Dateiname_Senden").toString(), QStringLiteral("\u00C4\u00DF12BARD.GDT"));
}

// A code that ends as it was loaded, by whatever keys, gives back the file names as loaded and counts as
// no change: saved, the swapped names would make the program wait for a request file the practice
// software never writes. A code that ends as last accepted keeps the names that code gave.
TEST_F(EinstellungenTest, ACodeThatEndsAsItWasChangesNoFileNameAndNoSaveState) {
    dialog.Standard = Oberflaeche::Ergebnis::Nein; // a question to save would end the page all the same
    auto taste = [](QLineEdit* e, Qt::Key k) { QTest::keyClick(e, k); };
    auto tippen = [](QLineEdit* e, const QString& text) { QTest::keyClicks(e, text); };
    auto einfuegen = [](QLineEdit* e, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    };
    struct Fall {
        const char* was;
        std::function<void(QLineEdit* geraet, QLineEdit* edv)> tun;
    };
    const Fall faelle[] = {
        {"Backspace and the same letter",
         [&](QLineEdit* g, QLineEdit*) {
             taste(g, Qt::Key_End);
             taste(g, Qt::Key_Backspace);
             tippen(g, "D");
         }},
        {"Delete at the start and the same letter",
         [&](QLineEdit* g, QLineEdit*) {
             taste(g, Qt::Key_Home);
             taste(g, Qt::Key_Delete);
             tippen(g, "K");
         }},
        {"the whole code typed anew",
         [&](QLineEdit*, QLineEdit* e) {
             e->selectAll();
             tippen(e, "EDV1");
         }},
        {"the code pasted anew over itself", [&](QLineEdit*, QLineEdit* e) {
             e->selectAll();
             einfuegen(e, "EDV1");
         }},
        {"another code taken, then the one loaded again",
         [&](QLineEdit* g, QLineEdit*) {
             taste(g, Qt::Key_Home);
             tippen(g, "B");
             taste(g, Qt::Key_Home);
             tippen(g, "K");
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        EXPECT_EQ(Anzeigen([&] {
                      f->Seiten->setCurrentWidget(f->Seite_GDT);
                      f->GDT_Geraete_Kuerzel->setFocus();
                      fall.tun(f->GDT_Geraete_Kuerzel, f->GDT_EDV_Kuerzel);
                      EXPECT_EQ(f->GDT_Geraete_Kuerzel->text(), "KARD");
                      EXPECT_EQ(f->GDT_EDV_Kuerzel->text(), "EDV1");
                      EXPECT_EQ(f->GDT_Dateiname_Empfangen->text(), "EDV1KARD.GDT");
                      EXPECT_EQ(f->GDT_Dateiname_Senden->text(), "KARDEDV1.GDT");
                      EXPECT_EQ(Einstellungen_Modell::Werte().GDT_Dateiname_Empfangen, "EDV1KARD.GDT");
                      EXPECT_FALSE(f->Taste_Speichern->isEnabled());
                      f->Taste_Abbruch->click(); // nothing to ask about
                  }),
                  2);
    }

    // the last code accepted: Backspace and the same letter keep its names and the change
    const int ergebnis = Anzeigen([&] {
        QLineEdit* g = f->GDT_Geraete_Kuerzel;
        g->setFocus();
        taste(g, Qt::Key_Home);
        tippen(g, "B");
        EXPECT_EQ(f->GDT_Dateiname_Empfangen->text(), "BARDEDV1.GDT");
        taste(g, Qt::Key_End);
        taste(g, Qt::Key_Backspace);
        EXPECT_EQ(f->GDT_Dateiname_Empfangen->text(), "BARDEDV1.GDT"); // a code with a place empty
        tippen(g, "D");
        EXPECT_EQ(f->GDT_Dateiname_Empfangen->text(), "BARDEDV1.GDT");
        EXPECT_EQ(f->GDT_Dateiname_Senden->text(), "EDV1BARD.GDT");
        EXPECT_TRUE(f->Taste_Speichern->isEnabled());
        // a change of another setting keeps the save, whatever the codes do
        f->Kopfzeile1->setFocus();
        tippen(f->Kopfzeile1, "x");
        taste(g, Qt::Key_Home);
        tippen(g, "K");
        EXPECT_EQ(f->GDT_Dateiname_Empfangen->text(), "EDV1KARD.GDT");
        EXPECT_TRUE(f->Taste_Speichern->isEnabled());
        taste(g, Qt::Key_Home);
        tippen(g, "B");
        f->Taste_Speichern->click();
    });
    EXPECT_EQ(ergebnis, 1);
    auto s = Speicher();
    EXPECT_EQ(s->value("GDT_Geraete_Kuerzel").toString(), "BARD");
    EXPECT_EQ(s->value("GDT_Dateiname_Empfangen").toString(), "BARDEDV1.GDT");
    EXPECT_EQ(s->value("GDT_Dateiname_Senden").toString(), "EDV1BARD.GDT");
    EXPECT_TRUE(dialog.Meldungen().empty());
}

// Two equal codes would give the request and the answer file one name (letter case aside, as on a share):
// the program would read its own answer as a request and delete it. The edit that makes them equal is
// refused with a message that says so, also while the codes are not yet whole, and nothing equal is saved.
TEST_F(EinstellungenTest, EqualCodesAreRefusedAlsoBeforeTheyAreWhole) {
    const QString gleich = Sprache::Text_Lesen("MELDUNG", "GDT_Dateinamen_gleich");
    dialog.Erwarten(Oberflaeche::Warnung, 3);
    const int ergebnis = Anzeigen([&] {
        QLineEdit *g = f->GDT_Geraete_Kuerzel, *e = f->GDT_EDV_Kuerzel;
        g->setFocus();
        g->selectAll();
        QTest::keyClicks(g, "ABC");
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, "ABC"); // refused at its last letter
        EXPECT_EQ(e->text(), "AB");
        EXPECT_EQ(e->cursorPosition(), 2);
        QTest::keyClicks(e, "c"); // letter case aside, the same
        EXPECT_EQ(e->text(), "AB");
        QTest::keyClicks(e, "D");
        EXPECT_EQ(e->text(), "ABD");
        EXPECT_EQ(dialog.Meldungen().size(), 2u);

        // whole codes, the other one pasted over
        g->selectAll();
        QTest::keyClicks(g, "KARD");
        e->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("kard"));
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e->text(), "ABD");
        EXPECT_EQ(f->GDT_Dateiname_Empfangen->text(), "EDV1KARD.GDT");
        g->selectAll();
        QTest::keyClicks(g, "ABC");
        f->Taste_Speichern->click();
    });
    EXPECT_EQ(ergebnis, 1);
    ASSERT_EQ(dialog.Meldungen().size(), 3u);
    for (const auto& m : dialog.Meldungen())
        EXPECT_EQ(m.text, gleich);
    auto s = Speicher();
    EXPECT_EQ(s->value("GDT_Geraete_Kuerzel").toString(), "ABC");
    EXPECT_EQ(s->value("GDT_EDV_Kuerzel").toString(), "ABD");
    EXPECT_EQ(s->value("GDT_Dateiname_Empfangen").toString(), "EDV1KARD.GDT");
    EXPECT_EQ(s->value("GDT_Dateiname_Senden").toString(), "KARDEDV1.GDT");
}

// A stored code that holds a blank (an older program wrote it) is shown and kept as stored until the user
// changes it: a save of another setting leaves it and its file names alone.
TEST_F(EinstellungenTest, AStoredCodeWithABlankIsKeptUntilTheUserChangesIt) {
    Neustart([&] {
        auto s = Speicher();
        s->setValue("GDT_EDV_Kuerzel", "ed 1");
        s->setValue("GDT_Dateiname_Empfangen", "KARDed 1.GDT");
        s->setValue("GDT_Dateiname_Senden", "ed 1KARD.GDT");
    });
    EXPECT_EQ(Anzeigen([&] {
                  EXPECT_EQ(f->GDT_EDV_Kuerzel->text(), "ed 1");
                  f->UpDown_GWTagBis->Position_Setzen(145);
                  f->Taste_Speichern->click();
              }),
              1);
    auto s = Speicher();
    EXPECT_EQ(s->value("GDT_EDV_Kuerzel").toString(), "ed 1");
    EXPECT_EQ(s->value("GDT_Dateiname_Empfangen").toString(), "KARDed 1.GDT");
    EXPECT_EQ(s->value("Grenzwert_TagPhase_Bis").toString(), "145");

    // changed by the user: the blank taken out, the code names both files
    EXPECT_EQ(Anzeigen([&] {
                  QLineEdit* e = f->GDT_EDV_Kuerzel;
                  e->setFocus();
                  e->setCursorPosition(3);
                  QTest::keyClick(e, Qt::Key_Backspace);
                  QTest::keyClicks(e, "X");
                  EXPECT_EQ(e->text(), "edX1");
                  f->Taste_Speichern->click();
              }),
              1);
    s = Speicher();
    EXPECT_EQ(s->value("GDT_EDV_Kuerzel").toString(), "edX1");
    EXPECT_EQ(s->value("GDT_Dateiname_Empfangen").toString(), "KARDedX1.GDT");
    EXPECT_EQ(s->value("GDT_Dateiname_Senden").toString(), "edX1KARD.GDT");
}

// ---- directory chooser
// -------------------------------------------------------------------------------------

TEST_F(EinstellungenTest, ChooserOffersMountedFileSystemsAndRefusesTheExcludedDirectory) {
    TForm_Verzeichnis_Auswahl* w = Form_Verzeichnis_Auswahl;
    KwTest::TempDir baum;
    ASSERT_TRUE(QDir(baum.Pfad()).mkpath("DATEN/unter"));
    ASSERT_TRUE(QFile::link(baum.Datei("DATEN"), baum.Datei("verweis")));

    const QStringList wurzeln = TForm_Verzeichnis_Auswahl::Laufwerke(false);
    EXPECT_TRUE(wurzeln.contains("/")) << wurzeln.join(' ').toStdString();
    EXPECT_FALSE(wurzeln.contains("/proc"));

    w->Dateimodus_Setzen(false);
    w->Ausgeschlossenes_Verzeichnis = baum.Datei("verweis") + "/"; // the same directory, another spelling
    w->Laufwerke_Einlesen();
    struct Fall {
        QString pfad;
        bool ok;
    };
    const Fall faelle[] = {
        {baum.Datei("DATEN"), false}, {baum.Datei("DATEN/unter"), true}, {baum.Pfad(), true}};
    for (const Fall& fall : faelle) {
        ASSERT_NE(w->Pfad_Oeffnen(fall.pfad), nullptr) << fall.pfad.toStdString();
        EXPECT_EQ(w->Gewaehlter_Pfad, fall.pfad);
        EXPECT_EQ(w->Taste_Ok->isEnabled(), fall.ok) << fall.pfad.toStdString();
    }

    // a directory created meanwhile appears when its parent is opened again
    QTreeWidgetItem* daten = w->Pfad_Oeffnen(baum.Datei("DATEN"));
    ASSERT_TRUE(QDir(baum.Pfad()).mkpath("DATEN/neu"));
    daten->setExpanded(false);
    EXPECT_NE(w->Pfad_Oeffnen(baum.Datei("DATEN/neu")), nullptr);

    // file mode: only backup files, and OK only once one is chosen
    Schreiben(baum.Datei("DATEN/a.BAK"), "x");
    Schreiben(baum.Datei("DATEN/b.bak"), "x");
    Schreiben(baum.Datei("DATEN/c.DB"), "x");
    w->Dateimodus_Setzen(true);
    w->Laufwerke_Einlesen();
    w->Pfad_Oeffnen(baum.Datei("DATEN"));
    ASSERT_EQ(w->FileListBox->count(), 2);
    EXPECT_FALSE(w->Taste_Ok->isEnabled());
    w->FileListBox->setCurrentRow(1);
    EXPECT_TRUE(w->Taste_Ok->isEnabled());
    EXPECT_EQ(w->Gewaehlter_Pfad, baum.Datei("DATEN/b.bak"));
    w->Dateimodus_Setzen(false);
}

TEST_F(EinstellungenTest, ChooserOpensAtTheCurrentDirectoryAndEnterTakesIt) {
    KwTest::TempDir baum;
    ASSERT_TRUE(QDir(baum.Pfad()).mkpath("a/b/c"));
    ASSERT_TRUE(QDir(baum.Pfad()).mkpath("a/.verborgen/d"));
    struct Fall {
        QString aktuell, geoeffnet; // a directory that is gone opens at the nearest one above it
    };
    const Fall faelle[] = {{baum.Datei("a/b/c"), baum.Datei("a/b/c")},
                           {baum.Datei("a/b/weg/x"), baum.Datei("a/b")},
                           {baum.Datei("a/.verborgen/d"), baum.Datei("a/.verborgen/d")}}; // hidden on the way
    for (const Fall& fall : faelle) {
        f->Verzeichnis_Datenbank->setText(fall.aktuell);
        QString geoeffnet;
        Danach([&] {
            auto* w = Form_Verzeichnis_Auswahl;
            geoeffnet = TForm_Verzeichnis_Auswahl::Knoten_Pfad(w->Verzeichnis->currentItem());
            EXPECT_TRUE(w->Taste_Ok->isDefault());
            EXPECT_TRUE(w->Taste_Ok->isEnabled());
            // a usable window whose title is shown whole
            QFont fett = w->font();
            fett.setBold(true);
            EXPECT_GT(w->width(), QFontMetrics(fett).horizontalAdvance(w->windowTitle()) + 100);
            EXPECT_GE(w->height(), 362);
            EXPECT_LT(w->minimumWidth(), w->maximumWidth());
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(w->Verzeichnis, &enter);
        });
        f->Taste_Datenbank_Auswahl->click();
        EXPECT_EQ(geoeffnet, fall.geoeffnet);
        EXPECT_EQ(QDir::cleanPath(f->Verzeichnis_Datenbank->text()), fall.geoeffnet);
        EXPECT_FALSE(Form_Verzeichnis_Auswahl->isVisible());
    }
}

// ---- backup and restore
// --------------------------------------------------------------------------------------

namespace {

QString Quelle(const char* name) {
    return QStringLiteral(KW_SHARED_DATA_DIR "/abpm-hypnos/") + QLatin1String(name);
}

} // namespace

TEST_F(EinstellungenTest, BackupThenRestoreIntoAFreshDirectoryGivesTheSameFiles) {
    KwTest::TempDir db, ziel, neu;
    for (const char* n : {"KARDILON.DB", "Patient_70417_1.VEX", "Patient_70417_2.VEX"})
        ASSERT_TRUE(QFile::copy(Quelle(n), db.Datei(n)));
    f->Verzeichnis_Datenbank->setText(db.Pfad());

    bool db_abgelehnt = false;
    Danach([&] {
        auto* w = Form_Verzeichnis_Auswahl;
        w->Pfad_Oeffnen(db.Pfad());
        db_abgelehnt = !w->Taste_Ok->isEnabled();
        w->Pfad_Oeffnen(ziel.Pfad());
        w->Taste_Ok->click();
    });
    f->Taste_Export->click();
    EXPECT_TRUE(db_abgelehnt);
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Information);
    const QStringList archive = QDir(ziel.Pfad()).entryList({"*.BAK"}, QDir::Files);
    ASSERT_EQ(archive.size(), 1);

    Wiederherstellen(ziel.Pfad(), neu.Pfad());
    ASSERT_EQ(dialog.Meldungen().size(), 3u); // warning, success
    EXPECT_EQ(dialog.Meldungen()[1].typ, Oberflaeche::Bestaetigung);
    EXPECT_TRUE(dialog.Meldungen()[1].text.startsWith("Warning:\r\n"));
    EXPECT_EQ(dialog.Meldungen()[2].typ, Oberflaeche::Information);
    const QStringList dateien = QDir(db.Pfad()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(QDir(neu.Pfad()).entryList(QDir::Files, QDir::Name), dateien);
    for (const QString& n : dateien)
        EXPECT_EQ(Inhalt(neu.Datei(n)), Inhalt(db.Datei(n))) << n.toStdString();
}

// A backup of a database folder holding file names longer than an archive entry holds (two of them cut
// to the same 50 characters) names those files as left out and does not call itself successful; the
// archive it made restores every other file.
TEST_F(EinstellungenTest, BackupNamesTheFilesItLeftOutAndItsArchiveRestores) {
    KwTest::TempDir db, ziel, neu;
    ASSERT_NO_THROW(Datenbank::Datenbank_Anlegen(db.Pfad()));
    Schreiben(db.Datei("Patient_7_1.VEX"), "recording 7");
    const QString gekuerzt = "Patient_" + QString(42, 'L'); // 50 characters
    const QStringList lang = {gekuerzt + "_1.VEX", gekuerzt + "_2.VEX",
                              "Patient_" + QString(48, 'M') + "_1.VEX"};
    for (const QString& n : lang)
        Schreiben(db.Datei(n), n.toLatin1());

    const QString text = Sichern(db.Pfad(), ziel.Pfad(), Oberflaeche::Warnung);
    EXPECT_EQ(text, Sprache::Text_Lesen("MELDUNG", "Datenbank_Export_ohne_Dateien") + "\r\n" +
                        db.Datei(lang[0]) + "\r\n" + db.Datei(lang[1]) + "\r\n" + db.Datei(lang[2]));
    EXPECT_FALSE(
        text.contains(Sprache::Text_Lesen("MELDUNG", "Datenbank_Export_wurde_erfolgreich_durchgefuehrt")));
    ASSERT_EQ(QDir(ziel.Pfad()).entryList({"*.BAK"}, QDir::Files).size(), 1);

    Wiederherstellen(ziel.Pfad(), neu.Pfad());
    ASSERT_EQ(dialog.Meldungen().size(), 3u); // warning, success
    EXPECT_EQ(dialog.Meldungen()[2].typ, Oberflaeche::Information);
    EXPECT_EQ(QDir(neu.Pfad()).entryList(QDir::Files, QDir::Name),
              (QStringList{"KARDILON.DB", "Patient_7_1.VEX"}));
    EXPECT_EQ(Inhalt(neu.Datei("Patient_7_1.VEX")), "recording 7");
    EXPECT_EQ(Inhalt(neu.Datei("KARDILON.DB")), Inhalt(db.Datei("KARDILON.DB")));
}

// The restore replaces the database: Enter alone on its question goes no further (no backup is even
// asked for) and the database stays as it was.
TEST_F(EinstellungenTest, EnterOnTheRestoreQuestionReplacesNothing) {
    KwTest::TempDir db;
    Schreiben(db.Datei("KARDILON.DB"), "alt");
    f->Verzeichnis_Datenbank->setText(db.Pfad());
    bool gewaehlt = false;
    QTimer wache; // the directory chooser must not come up; should it, it is left at once
    QObject::connect(&wache, &QTimer::timeout, [&] {
        if (Form_Verzeichnis_Auswahl->isVisible()) {
            gewaehlt = true;
            Form_Verzeichnis_Auswahl->Taste_Abbruch->click();
        }
    });
    wache.start(20);
    {
        KwTest::Eingabetaste enter;
        f->Taste_Import->click();
        ASSERT_EQ(enter.Texte().size(), 1);
        EXPECT_TRUE(
            enter.Texte()[0].endsWith(Sprache::Text_Lesen("MELDUNG", "Datenbank_wird_ueberschrieben")));
        EXPECT_EQ(enter.Ergebnisse(), std::vector<int>{Oberflaeche::Ergebnis::Nein});
    }
    EXPECT_FALSE(gewaehlt);
    EXPECT_EQ(Inhalt(db.Datei("KARDILON.DB")), "alt");
}

TEST_F(EinstellungenTest, RestoreRefusesAnEntryOutsideTheDatabaseDirectory) {
    KwTest::TempDir wurzel;
    const QString db = wurzel.Datei("db"), ablage = wurzel.Datei("ablage");
    ASSERT_TRUE(QDir().mkpath(db));
    ASSERT_TRUE(QDir().mkpath(ablage));
    Schreiben(db + "/KARDILON.DB", "alt");
    // the program's header, then one entry named "../x" holding "boese"
    QByteArray bak = char(23) + QByteArray("KardilonWin 8.1 english").leftJustified(100, ' ') + char(3) +
                     QByteArray("1.0").leftJustified(10, '\0') + char(10) + QByteArray("06.07.2005");
    QByteArray eintrag(68, '\0');
    eintrag[0] = 4;
    eintrag.replace(1, 4, "../x");
    const QByteArray inhalt = "boese";
    eintrag[56] = static_cast<char>(inhalt.size());
    bak += eintrag + inhalt;
    Schreiben(ablage + "/KARDILON_1.BAK", bak);
    f->Verzeichnis_Datenbank->setText(db);

    dialog.Antworten({Oberflaeche::Ergebnis::Ja});
    Danach([&] {
        auto* w = Form_Verzeichnis_Auswahl;
        w->Pfad_Oeffnen(ablage);
        w->FileListBox->setCurrentRow(0);
        w->Taste_Ok->click();
    });
    dialog.Erwarten(Oberflaeche::Fehler);
    f->Taste_Import->click();
    ASSERT_EQ(dialog.Meldungen().size(), 2u);
    EXPECT_EQ(dialog.Meldungen()[1].typ, Oberflaeche::Fehler);
    EXPECT_TRUE(dialog.Meldungen()[1].text.contains("\r\n../x\r\n")); // the refused entry is named
    EXPECT_FALSE(QFile::exists(wurzel.Datei("x")));
    EXPECT_EQ(QDir(db).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"KARDILON.DB"});
    EXPECT_EQ(Inhalt(db + "/KARDILON.DB"), "alt");
}

// The database lies on a share that another workstation uses too. This workstation starts while the
// share is not reached: without the user's word no stand-in database appears at its path, so another
// workstation (a process of its own) cannot save into one, and the share can come back in its place.
TEST_F(EinstellungenTest, StartWhileTheDatabaseShareIsAwayCreatesNoStandInUnlessConfirmed) {
    KwTest::TempDir netz;
    const QString share = netz.Datei("praxis"), weg = netz.Datei("praxis.weg");
    ASSERT_TRUE(QDir().mkdir(share));
    ASSERT_NO_THROW(Datenbank::Datenbank_Anlegen(share));
    const QByteArray datenbank = Inhalt(share + "/KARDILON.DB");
    Speicher()->setValue("Verzeichnis_Datenbank", share);

    dialog.Erwarten(Oberflaeche::Warnung);
    dialog.Antworten({Oberflaeche::Ergebnis::Nein});
    Neustart([&] { ASSERT_TRUE(QDir().rename(share, weg)); });
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_TRUE(dialog.Meldungen()[0].text.contains(share)) << dialog.Meldungen()[0].text.toStdString();
    EXPECT_TRUE(
        dialog.Meldungen()[0].text.startsWith(Sprache::Text_Lesen("FEHLER", "Datenbankverzeichnis_nicht_erreichbar")));
    EXPECT_FALSE(QFileInfo::exists(share));

    // the other workstation's save finds nothing to write into
    EXPECT_NE(Im_Kind([&] {
                  Definition::Patient_Satz p = Datenbank::Musterpatient();
                  p.ID.Setzen_Aufgefuellt(QStringLiteral("4711"));
                  Datenbank::Patient_Anfuegen(share + "/KARDILON.DB", p);
              }),
              0);
    // the share is back, whole
    ASSERT_TRUE(QDir().rename(weg, share));
    EXPECT_EQ(Inhalt(share + "/KARDILON.DB"), datenbank);

    // a directory that is to be new indeed: made on the user's word
    ASSERT_TRUE(QDir(share).removeRecursively());
    dialog.Erwarten(Oberflaeche::Warnung);
    dialog.Antworten({Oberflaeche::Ergebnis::Ja});
    Neustart();
    EXPECT_EQ(dialog.Meldungen().size(), 2u);
    EXPECT_TRUE(QFile::exists(share + "/KARDILON.DB"));
}

// The share holding the database is unmounted while this workstation runs (a process of its own does
// it): its mount point, an empty directory, stands at the path. "Auswerten" says that the directory
// cannot be reached; a save of the settings asks before it creates a database there, naming the path,
// and on No creates nothing and keeps the settings saved. Once the share is mounted again, its database
// is the one the program works with, neither refused nor replaced.
TEST_F(EinstellungenTest, SaveWhileTheShareIsUnmountedCreatesNoDatabaseWithoutAskingAndNoKeepsTheShare) {
    KwTest::TempDir netz;
    const QString share = netz.Datei("praxis"), weg = netz.Datei("praxis.weg");
    const QString datei = share + "/KARDILON.DB";
    ASSERT_TRUE(QDir().mkdir(share));
    ASSERT_NO_THROW(Datenbank::Datenbank_Anlegen(share));
    Definition::Patient_Satz p = Datenbank::Musterpatient();
    p.ID.Setzen_Aufgefuellt(QStringLiteral("4711"));
    p.Dateiname.Setzen_Aufgefuellt(Datenbank::Patient_Praefix(QStringLiteral("4711")));
    ASSERT_NO_THROW(Datenbank::Patient_Anfuegen(datei, p));
    const QByteArray echt = Inhalt(datei);
    Neustart([&] { Speicher()->setValue("Verzeichnis_Datenbank", share); });
    ASSERT_EQ(Einstellungen_Modell::Datenbank_Verzeichnis(), share);

    ASSERT_EQ(Im_Kind([&] { ::_exit(QDir().rename(share, weg) && QDir().mkdir(share) ? 0 : 1); }), 0);
    dialog.Erwarten(Oberflaeche::Fehler);
    Form_Main->Taste_Auswerten->click();
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].text,
              Sprache::Text_Lesen("FEHLER", "Datenbankverzeichnis_nicht_erreichbar") + "\r\n" + share);

    dialog.Erwarten(Oberflaeche::Warnung);
    dialog.Antworten({Oberflaeche::Ergebnis::Nein});
    EXPECT_EQ(Anzeigen([&] {
                  f->UpDown_GWNachtBis->Position_Setzen(135);
                  f->Taste_Speichern->click();
              }),
              1);
    ASSERT_EQ(dialog.Meldungen().size(), 2u);
    EXPECT_EQ(dialog.Meldungen()[1].typ, Oberflaeche::Warnung);
    EXPECT_EQ(dialog.Meldungen()[1].text,
              Sprache::Text_Lesen("FEHLER", "Datenbankverzeichnis_nicht_erreichbar") + "\r\n" + share + "\r\n" +
                  Sprache::Text_Lesen("FEHLER", "Datenbankverzeichnis_anlegen_Frage"));
    EXPECT_EQ(Speicher()->value("Grenzwert_NachtPhase_Bis").toString(), "135");
    EXPECT_TRUE(QDir(share).isEmpty());

    ASSERT_EQ(Im_Kind([&] { ::_exit(QDir().rmdir(share) && QDir().rename(weg, share) ? 0 : 1); }), 0);
    int zeilen = -1;
    Danach([&] {
        zeilen = Form_PatientSuchen->Modell->rowCount();
        Form_PatientSuchen->Taste_Abbruch->click();
    });
    Form_Main->Taste_Auswerten->click();
    EXPECT_EQ(zeilen, 2);
    EXPECT_EQ(dialog.Meldungen().size(), 2u);
    EXPECT_EQ(Inhalt(datei), echt);
}

// A database is created where none is only on the user's word, at a start (but the first) and at a save,
// whether its directory is there or not; the question names the path. No creates nothing, and a save
// stays saved; Yes creates the database with the sample patient.
TEST_F(EinstellungenTest, ADatabaseIsCreatedWhereNoneIsOnlyOnTheUsersWord) {
    namespace E = Oberflaeche::Ergebnis;
    const struct {
        const char* was;
        bool beim_start, verzeichnis_da;
        int antwort;
    } faelle[] = {
        {"start, empty directory, no", true, true, E::Nein},
        {"start, no directory, yes", true, false, E::Ja},
        {"save, empty directory, yes", false, true, E::Ja},
        {"save, no directory, chosen just now, no", false, false, E::Nein},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        KwTest::TempDir netz;
        const QString dir = netz.Datei("daten");
        if (fall.verzeichnis_da) {
            ASSERT_TRUE(QDir().mkdir(dir));
        }
        const size_t vorher = dialog.Meldungen().size();
        dialog.Erwarten(Oberflaeche::Warnung);
        dialog.Antworten({fall.antwort});
        if (fall.beim_start) {
            Neustart([&] { Speicher()->setValue("Verzeichnis_Datenbank", dir); });
        } else {
            EXPECT_EQ(Anzeigen([&] {
                          f->Verzeichnis_Datenbank->setText(dir);
                          f->Taste_Speichern->setEnabled(true);
                          f->Taste_Speichern->click();
                      }),
                      1);
            EXPECT_EQ(Speicher()->value("Verzeichnis_Datenbank").toString(), dir);
        }
        ASSERT_EQ(dialog.Meldungen().size(), vorher + 1);
        EXPECT_EQ(dialog.Meldungen().back().typ, Oberflaeche::Warnung);
        EXPECT_EQ(dialog.Meldungen().back().text,
                  fall.verzeichnis_da
                      ? Sprache::Text_Lesen("MELDUNG", "Datenbank_nicht_vorhanden") + "\r\n" + dir +
                            "/KARDILON.DB\r\n" + Sprache::Text_Lesen("FEHLER", "Datenbank_anlegen_Frage")
                      : Sprache::Text_Lesen("FEHLER", "Datenbankverzeichnis_nicht_erreichbar") + "\r\n" + dir +
                            "\r\n" + Sprache::Text_Lesen("FEHLER", "Datenbankverzeichnis_anlegen_Frage"));
        EXPECT_EQ(QFile::exists(dir + "/KARDILON.DB"), fall.antwort == E::Ja);
        EXPECT_EQ(QFileInfo(dir).isDir(), fall.verzeichnis_da || fall.antwort == E::Ja);
        EXPECT_EQ(Einstellungen_Modell::Datenbank_Verzeichnis(), dir);
    }
}

TEST_F(EinstellungenTest, BackupWhileAPatientIsOpenAtAnotherWorkstationSaysSo) {
    KwTest::TempDir db, ziel;
    ASSERT_NO_THROW(Datenbank::Datenbank_Anlegen(db.Pfad()));
    // another workstation edits patient 4711: it holds the lock file open
    DateiSperre::Datei sperre =
        DateiSperre::Datei::Oeffnen(db.Datei("PQ_4711.tmp"), DateiSperre::Zugriff::Lesen,
                                    DateiSperre::Freigabe::Keine, DateiSperre::Anlegen::Falls_Fehlend);
    ASSERT_TRUE(sperre.Offen());
    Halter anderer(sperre);
    const QString text = Sichern(db.Pfad(), ziel.Pfad(), Oberflaeche::Fehler);
    EXPECT_TRUE(text.startsWith(Sprache::Text_Lesen("MELDUNG", "Datenbank_Export_fehlerhaft") + "\r\n" +
                                Sprache::Text_Lesen("FEHLER", "Sicherung_Patient_offen")))
        << text.toStdString();
    EXPECT_TRUE(text.contains("PQ_4711.tmp"));
    EXPECT_TRUE(QDir(ziel.Pfad()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The question before a database is made where none is: Enter answers No, at the start and at a save,
// whether the directory is there or not. One key never makes a stand-in where a share is not connected.
TEST_F(EinstellungenTest, EnterOnTheCreateDatabaseQuestionCreatesNothing) {
    const struct {
        const char* was;
        bool beim_start, verzeichnis_da;
    } faelle[] = {
        {"start, empty directory", true, true},
        {"start, no directory", true, false},
        {"save, empty directory", false, true},
        {"save, no directory", false, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        KwTest::TempDir netz;
        const QString dir = netz.Datei("daten");
        if (fall.verzeichnis_da) {
            ASSERT_TRUE(QDir().mkdir(dir));
        }
        KwTest::Eingabetaste enter;
        if (fall.beim_start) {
            Neustart([&] { Speicher()->setValue("Verzeichnis_Datenbank", dir); });
        } else {
            EXPECT_EQ(Anzeigen([&] {
                          f->Verzeichnis_Datenbank->setText(dir);
                          f->UpDown_GWTagVon->Position_Setzen(f->UpDown_GWTagVon->Position() - 1);
                          f->Taste_Speichern->click();
                      }),
                      1);
            EXPECT_EQ(Speicher()->value("Grenzwert_TagPhase_Von").toUInt(), uint(f->UpDown_GWTagVon->Position()));
        }
        ASSERT_EQ(enter.Texte().size(), 1u);
        EXPECT_TRUE(enter.Texte()[0].contains(dir)) << enter.Texte()[0].toStdString();
        EXPECT_EQ(enter.Ergebnisse()[0], Oberflaeche::Ergebnis::Nein);
        EXPECT_FALSE(QFileInfo::exists(dir + "/KARDILON.DB"));
        EXPECT_EQ(QFileInfo(dir).isDir(), fall.verzeichnis_da);
    }
}

// An empty KARDILON.DB in the database's place (a creation killed before its first byte, or one left on
// a share's mount point) is no database. At the start and at a save the program asks before it makes
// one there; a command says that the database does not exist, and neither that it was replaced nor that
// it is damaged. The database put back in its place (the very same file) is worked with at once, without
// being told replaced.
TEST_F(EinstellungenTest, AnEmptyDatabaseFileIsNoneAtTheStartAndAtASave) {
    KwTest::TempDir netz;
    const QString share = netz.Datei("praxis"), datei = share + "/KARDILON.DB",
                  beiseite = netz.Datei("beiseite.DB");
    const QString fehlt = Sprache::Text_Lesen("MELDUNG", "Datenbank_nicht_vorhanden") + "\r\n" + datei;
    const QString frage = fehlt + "\r\n" + Sprache::Text_Lesen("FEHLER", "Datenbank_anlegen_Frage");
    // another workstation: the database moved aside with an empty file in its place, and back
    auto Leer_Statt_Datenbank = [&] {
        return Im_Kind([&] {
            ::_exit(QFile::rename(datei, beiseite) && QFile(datei).open(QIODevice::WriteOnly) ? 0 : 1);
        });
    };
    auto Datenbank_Zurueck = [&] {
        return Im_Kind([&] { ::_exit(QFile::remove(datei) && QFile::rename(beiseite, datei) ? 0 : 1); });
    };
    auto Auswerten = [&] {
        int zeilen = -1;
        Sobald(Form_PatientSuchen->AktFormular, [&] {
            zeilen = Form_PatientSuchen->Modell->rowCount();
            Form_PatientSuchen->Taste_Abbruch->click();
        });
        Form_Main->Taste_Auswerten->click();
        return zeilen;
    };
    ASSERT_EQ(Im_Kind([&] { ::_exit(QDir().mkdir(share) && Datenbank::Datenbank_Anlegen(share) ? 0 : 1); }), 0);
    ASSERT_EQ(Leer_Statt_Datenbank(), 0);

    dialog.Erwarten(Oberflaeche::Warnung);
    dialog.Antworten({Oberflaeche::Ergebnis::Nein});
    Neustart([&] { Speicher()->setValue("Verzeichnis_Datenbank", share); });
    dialog.Erwarten(Oberflaeche::Fehler);
    EXPECT_EQ(Auswerten(), -1);
    ASSERT_EQ(Datenbank_Zurueck(), 0);
    EXPECT_EQ(Auswerten(), 1);

    ASSERT_EQ(Leer_Statt_Datenbank(), 0);
    dialog.Erwarten(Oberflaeche::Warnung);
    dialog.Antworten({Oberflaeche::Ergebnis::Nein});
    EXPECT_EQ(Anzeigen([&] {
                  f->UpDown_GWNachtBis->Position_Setzen(135);
                  f->Taste_Speichern->click();
              }),
              1);
    dialog.Erwarten(Oberflaeche::Fehler);
    EXPECT_EQ(Auswerten(), -1);
    ASSERT_EQ(Datenbank_Zurueck(), 0);
    EXPECT_EQ(Auswerten(), 1);

    std::vector<std::pair<int, QString>> gezeigt;
    for (const auto& m : dialog.Meldungen())
        gezeigt.emplace_back(m.typ, m.text);
    const std::vector<std::pair<int, QString>> erwartet = {{Oberflaeche::Warnung, frage},
                                                           {Oberflaeche::Fehler, fehlt},
                                                           {Oberflaeche::Warnung, frage},
                                                           {Oberflaeche::Fehler, fehlt}};
    EXPECT_EQ(gezeigt, erwartet);
    EXPECT_EQ(Speicher()->value("Grenzwert_NachtPhase_Bis").toString(), "135");
}
