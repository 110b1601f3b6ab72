// The settings window as the program's settings: the steps of the start that load them, the load into the
// controls, the saves, and what the other parts of the program read.
#include "einstellungen/ui/Einstellungen.h"

#include "platform/core/Schnittstellen.h"
#include "platform/ui/Eingabefeld.h"
#include "platform/ui/UpDown.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "basis/core/Vorgaben.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Uebersetzung.h"
#include "basis/ui/Teileboxen.h"
#include "basis/ui/Main.h"
#include "basis/core/Text.h"
#include "basis/ui/Verzeichnis_Auswahl.h"
#include "store/core/Datenbank.h"
#include "store/core/Datenbankort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <algorithm>

namespace ES = Einstellungen_Speicher;

namespace {

// The directory under which the first-run database, GDT and export directories lie: the program
// directory of an installed program cannot be written, so they go to the user's data directory.
QString Datenverzeichnis() {
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// A directory as the program keeps it: '/' separators, no trailing '/'.
QString Verzeichnis_Form(const QString& pfad) {
    if (pfad.trimmed().isEmpty())
        return QString();
    return QDir::cleanPath(QDir::fromNativeSeparators(pfad.trimmed()));
}

int Im_Bereich(uint32_t wert, int min, int max, int standard) {
    return wert >= static_cast<uint32_t>(min) && wert <= static_cast<uint32_t>(max) ? static_cast<int>(wert)
                                                                                    : standard;
}

int Listenindex(const QComboBox* liste, uint32_t wert, int standard) {
    const int n = liste->count();
    if (wert < static_cast<uint32_t>(n))
        return static_cast<int>(wert);
    return standard < n ? standard : (n > 0 ? 0 : -1);
}

// A port of /dev by its name ("ttyUSB0"); a port given by another path, such as a pseudo-terminal, by
// that path ("/dev/pts/0"), whose last part alone ("0") says nothing.
QString Anzeigename(const QString& port) {
    const QFileInfo info(port);
    return info.path() == QLatin1String("/dev") || !port.startsWith(QLatin1Char('/')) ? info.fileName()
                                                                                      : port;
}

QString Gespeicherter_Name(const QComboBox* liste) {
    const QVariant d = liste->currentData();
    return d.isValid() ? d.toString() : liste->currentText();
}

QStringList Gespeicherte_Namen(const QComboBox* liste) {
    QStringList l;
    for (int i = 0; i < liste->count(); ++i) {
        const QVariant d = liste->itemData(i);
        l << (d.isValid() ? d.toString() : liste->itemText(i));
    }
    return l;
}

} // namespace

TForm_Einstellungen::~TForm_Einstellungen() {
    modell_folgt_ = false; // the controls go with the window; the model keeps the last values
    // the end of the program: the configuration window still exists (it was created earlier)
    if (gestartet_)
        Fehlerschutz::Ausfuehren([this] { Rekorder_Einstellungen_Speichern(); });
}

void TForm_Einstellungen::FormCreate() {
    if (Form_Verzeichnis_Auswahl)
        Form_Verzeichnis_Auswahl->Ueber = AktFormular; // the directories are chosen over this page
}

void TForm_Einstellungen::Gespeicherte_Laden() {
    Registry_Initialisieren();
    gestartet_ = true;
    Einstellungen_Modell::Geladen_Setzen(true);
}

QPoint TForm_Einstellungen::Platz() const {
    return TEingebettetes_Formular::Platz() + QPoint(0, 4);
}

void TForm_Einstellungen::FormShow() {
    Seiten->setCurrentWidget(Seite_System);
    Sprache_Geaendert = false;
    Registry_Initialisieren();
    Sprache_Index_Bei_Anzeige = Sprache->currentIndex();
    Label_Info->setText(QStringLiteral("VELTRONA kardilon"));
    Unveraendert();
}

void TForm_Einstellungen::Schnittstellen_Suchen() {
    const QString vorher = Gespeicherter_Name(Rekorder_Anschluss),
                  vorher_2 = Gespeicherter_Name(Rekorder_Anschluss_2);
    const auto ports = Schnittstellen::Auflisten();
    for (QComboBox* liste : {Rekorder_Anschluss, Rekorder_Anschluss_2}) {
        liste->clear();
        for (const Schnittstellen::Port& p : ports)
            liste->addItem(Anzeigename(p.name), p.name);
    }
    if (int i = Rekorder_Anschluss->findData(vorher); i >= 0)
        Rekorder_Anschluss->setCurrentIndex(i);
    if (int i = Rekorder_Anschluss_2->findData(vorher_2); i >= 0)
        Rekorder_Anschluss_2->setCurrentIndex(i);
    Modell_Schreiben();
}

void TForm_Einstellungen::Anschluss_Angekommen(const QString& port) {
    for (QComboBox* liste : {Rekorder_Anschluss, Rekorder_Anschluss_2})
        if (liste->findData(port) < 0)
            liste->addItem(Anzeigename(port), port);
    Aenderung();
    Modell_Schreiben();
}

void TForm_Einstellungen::Registry_Initialisieren() {
    auto speicher = ES::Oeffnen();
    const QString dir = Datenverzeichnis();
    const QString port = Gespeicherte_Namen(Rekorder_Anschluss).value(0);
    Werte w;
    std::exception_ptr fehler;
    try {
        ES::Ergebnis e = ES::Registry_Initialisieren(*speicher, dir, port);
        if (!gestartet_)
            ohne_frage_anlegen_ = e.erststart;
        w = e.werte;
        Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = e.sprachdatei;
        if (e.sprache_hinzugefuegt)
            Sprache::Sprachdatei_Bestimmen(1);
    } catch (const Definition::Exception&) {
        // the store cannot be written: what it holds still loads
        fehler = std::current_exception();
        w = ES::Einstellungen_Lesen(*speicher, dir, port);
        Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = w.Sprach_Datei;
    }
    Einstellungen_Lesen(w);
    if (fehler)
        Fehlerschutz::Melden(fehler);
}

void TForm_Einstellungen::Einstellungen_Lesen(const Werte& w) {
    // the recorder configuration and the print choices are in force from the bootstrap on; the
    // configuration window and the print dialog change them during the run, and the end saves them
    if (!gestartet_)
        Einstellungen_Modell::Setzen(w);
    // a stored port that is no longer found is still offered, in both lists
    auto waehlen = [this](QComboBox* liste, const QString& name) {
        if (name.isEmpty())
            return;
        if (liste->findData(name) < 0)
            for (QComboBox* l : {Rekorder_Anschluss, Rekorder_Anschluss_2})
                l->addItem(Anzeigename(name), name);
        liste->setCurrentIndex(liste->findData(name));
    };
    waehlen(Rekorder_Anschluss, w.Rekorder_Anschluss);
    waehlen(Rekorder_Anschluss_2, w.Rekorder_Anschluss_2);

    Verzeichnis_Setzen(Verzeichnis_Datenbank, w.Verzeichnis_Datenbank);
    Sprache->clear();
    Sprache->addItems(Sprache::Sprachen_Auflisten());
    Sprache->setCurrentIndex(Listenindex(Sprache, w.Sprache, 1));
    sprache_geladen_ = w.Sprache;
    Datumsformat->setCurrentIndex(Listenindex(Datumsformat, w.Datumsformat, 0));
    Zeitformat->setCurrentIndex(Listenindex(Zeitformat, w.Zeitformat, 0));
    UpDown_GWTagVon->Position_Direkt(
        Im_Bereich(w.Grenzwert_TagPhase_Von, 0, Vorgaben::Grenzwert_Max, Vorgaben::Grenzwert_Tag_Diastole));
    UpDown_GWTagBis->Position_Direkt(
        Im_Bereich(w.Grenzwert_TagPhase_Bis, 0, Vorgaben::Grenzwert_Max, Vorgaben::Grenzwert_Tag_Systole));
    UpDown_GWNachtVon->Position_Direkt(Im_Bereich(w.Grenzwert_NachtPhase_Von, 0, Vorgaben::Grenzwert_Max,
                                                  Vorgaben::Grenzwert_Nacht_Diastole));
    UpDown_GWNachtBis->Position_Direkt(Im_Bereich(w.Grenzwert_NachtPhase_Bis, 0, Vorgaben::Grenzwert_Max,
                                                  Vorgaben::Grenzwert_Nacht_Systole));

    Ausdruck_Boxen->Setzen(w.Ausdruck_Teile);
    const std::array<QLineEdit*, 6> kopf = {Kopfzeile1, Kopfzeile2, KopfZeile3,
                                            KopfZeile4, KopfZeile5, KopfZeile6};
    for (size_t i = 0; i < kopf.size(); ++i)
        kopf[i]->setText(w.KopfZeile[i]);

    (w.GDT_Betrieb_Aktiv ? GDT_Betrieb_Aktiv : GDT_Betrieb_Inaktiv)->setChecked(true);
    GDT_Manuelle_Pat_Neuaufnahme->setChecked(w.GDT_Manuelle_Pat_Neuaufnahme);
    // a stored value is shown and kept whole; the limits hold for typing only
    Eingabefeld::Text_Setzen(GDT_Programmname, w.GDT_ProgrammName);
    Eingabefeld::Text_Setzen(GDT_ID, w.GDT_ID);
    Eingabefeld::Text_Setzen(GDT_Version, w.GDT_Version);
    Eingabefeld::Text_Setzen(GDT_Geraete_Kuerzel, w.GDT_Geraete_Kuerzel);
    Eingabefeld::Text_Setzen(GDT_EDV_Kuerzel, w.GDT_EDV_Kuerzel);
    kuerzel_geladen_ = kuerzel_bisher_ = {Kuerzel(GDT_Geraete_Kuerzel), Kuerzel(GDT_EDV_Kuerzel)};
    namen_geladen_ = {w.GDT_Dateiname_Empfangen, w.GDT_Dateiname_Senden};
    GDT_Dateiname_Empfangen->setText(w.GDT_Dateiname_Empfangen);
    GDT_Dateiname_Senden->setText(w.GDT_Dateiname_Senden);
    (w.GDT_DateiTyp_Laufend ? GDT_DateiTyp_Laufend : GDT_DateiTyp_GDT)->setChecked(true);
    Verzeichnis_Setzen(GDT_Daten_Verzeichnis, w.GDT_Daten_Verzeichnis);
    GDT_Daten_Zusammenfassung->setChecked(w.GDT_Daten_Zusammenfassung);
    GDT_Daten_Tabelle->setChecked(w.GDT_Daten_Tabelle);
    GDT_Daten_Befund->setChecked(w.GDT_Daten_Befund);
    GDT_Daten_PDF_Export->setChecked(w.GDT_Daten_PDF_Export);
    (w.GDT_Zeichensatz_ASCII ? GDT_Zeichensatz_ASCII : GDT_Zeichensatz_ANSI)->setChecked(true);

    (w.PDF_Export ? PDF_Export_Aktiv : PDF_Export_Inaktiv)->setChecked(true);
    Verzeichnis_Setzen(PDF_Verzeichnis, w.PDF_Verzeichnis);
    PDF_Export_Boxen->Setzen(w.PDF_Export_Teile);
    Scan_Automatisch->setChecked(w.Scan_Automatisch);
    Rekorder_Anschluss2_Aktiv->setChecked(w.Rekorder_Anschluss2_Aktiv);

    UpDown_Oxi_Basislinie->Position_Direkt(Im_Bereich(w.Oxi_Basislinie, Vorgaben::Oxi_Basislinie_Min,
                                                      Vorgaben::Oxi_Basislinie_Max,
                                                      Vorgaben::Oxi_Basislinie));
    UpDown_Oxi_Schwankung->Position_Direkt(Im_Bereich(w.Oxi_Schwankung, Vorgaben::Oxi_Schwankung_Min,
                                                      Vorgaben::Oxi_Schwankung_Max,
                                                      Vorgaben::Oxi_Schwankung));
    UpDown_Oxi_Dauer_Entsaettigung->Position_Direkt(
        Im_Bereich(w.Oxi_Dauer_Entsaettigung, Vorgaben::Oxi_Dauer_Min, Vorgaben::Oxi_Dauer_Max,
                   Vorgaben::Oxi_Dauer_Entsaettigung));
    Oxi_waehrend_BD_Messung->setChecked(w.Oxi_waehrend_BD_Messung);
    Tagphase_Setzen(static_cast<int>(w.TagPhase_Von), static_cast<int>(w.TagPhase_Bis));

    Abhaengige_Freigeben();
    Unveraendert();
    Modell_Schreiben();
}

void TForm_Einstellungen::Tagphase_Setzen(int von, int bis) {
    // one pair, set together: one spinner after the other would refuse a valid pair whose start lies
    // beyond the end still shown
    if (!ES::Tagphase_Gueltig(static_cast<uint32_t>(std::max(von, 0)),
                              static_cast<uint32_t>(std::max(bis, 0))) ||
        von > Vorgaben::Tagphase_Von_Max) {
        von = Vorgaben::Tagphase_Von;
        bis = Vorgaben::Tagphase_Bis;
    }
    UpDown_TagPhase_Von->Position_Direkt(von);
    UpDown_TagPhase_Von->Tag = von;
    UpDown_TagPhase_Bis->Position_Direkt(bis);
    UpDown_TagPhase_Bis->Tag = bis;
    UpDown_NachtPhase_Von->Position_Direkt(bis + 1);
    UpDown_NachtPhase_Bis->Position_Direkt(von - 1);
}

void TForm_Einstellungen::Abhaengige_Freigeben() {
    GDT_Manuelle_Pat_Neuaufnahme->setEnabled(GDT_Betrieb_Aktiv->isChecked());
    Anschluesse_Sichtbar();
}

void TForm_Einstellungen::Anschluesse_Sichtbar() {
    const bool sichtbar = !Scan_Automatisch->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Rekorder_Anschluss, Rekorder_Anschluss,
                                                      Rekorder_Anschluss2_Aktiv, Label_Rekorder_Anschluss_2,
                                                      Rekorder_Anschluss_2})
        w->setVisible(sichtbar);
    Label_Rekorder_Anschluss_2->setEnabled(Rekorder_Anschluss2_Aktiv->isChecked());
    Rekorder_Anschluss_2->setEnabled(Rekorder_Anschluss2_Aktiv->isChecked());
}

void TForm_Einstellungen::Verzeichnis_Setzen(QLabel* ziel, const QString& pfad) {
    const QString p = Verzeichnis_Form(pfad);
    ziel->setText(p);
    ziel->setToolTip(p);
    Modell_Schreiben();
}

void TForm_Einstellungen::Modell_Schreiben() {
    if (!modell_folgt_)
        return;
    Einstellungen_Modell::Anschluesse_Setzen(Gespeicherte_Namen(Rekorder_Anschluss));
    Einstellungen_Modell::Setzen(Aktuelle_Werte());
}

void TForm_Einstellungen::Werte_Uebernehmen() {
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = Datenbank_Verzeichnis();
    Einstellungen_Modell::In_Kraft_Bearbeiten().PDF_Verzeichnis = PDF_Export_Verzeichnis();
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datumsformat = Datumsformat->currentText();
    Einstellungen_Modell::In_Kraft_Bearbeiten().Zeitformat = Zeitformat->currentText();
    // the serial port of the recorder link is taken from Einstellungen_Modell::Anschluss() when the link
    // opens it; the report buttons follow the GDT and PDF switches
    if (Form_Main)
        Form_Main->Ausgaben_Anbieten(Form_Main->Ausgaben());
}

void TForm_Einstellungen::Einstellungen_Speichern() {
    auto speicher = ES::Oeffnen();
    ES::Einstellungen_Speichern(*speicher, Aktuelle_Werte());
}

void TForm_Einstellungen::Rekorder_Einstellungen_Speichern() {
    auto speicher = ES::Oeffnen();
    ES::Rekorder_Einstellungen_Speichern(*speicher, Aktuelle_Werte());
}

void TForm_Einstellungen::Datenbank_Anlegen() {
    // the permission to create without a question holds for this one call
    struct Erlaubnis_Zurueck {
        bool& ohne_frage;
        ~Erlaubnis_Zurueck() { ohne_frage = false; }
    } zurueck{ohne_frage_anlegen_};
    const QString dir = Datenbank_Verzeichnis();
    if (dir.isEmpty())
        return;
    const QString datei = Datenbank::Datenbank_Datei(dir);
    // Where no database is, after the first run, is mostly a share not reached or the empty mount point
    // of one: a new database there would silently take the place of the real one, for this workstation
    // and for every other one. It is made only on the user's word, and only while the path is as the
    // question named it.
    std::optional<Datenbank::Ort_Zustand> bestaetigt;
    for (;;) {
        const QFileInfo vorhanden(datei);
        if (vorhanden.exists() && vorhanden.size() > 0)
            break; // a database: taken as it is below
        // an empty file is no database (a creation killed before its first byte): it counts as none
        const Datenbank::Ort_Zustand ort = Datenbank::Ort_Pruefen(datei);
        const bool verzeichnis_da = ort == Datenbank::Ort_Zustand::Fehlt;
        if (ohne_frage_anlegen_ || bestaetigt == ort ||
            (!verzeichnis_da && ort != Datenbank::Ort_Zustand::Nicht_Erreichbar))
            break; // (or one came meanwhile)
        const QString frage = Datenbank::Ort_Meldung(ort, datei) + QStringLiteral("\r\n") +
                              (verzeichnis_da ? Text::T("FEHLER", "Datenbank_anlegen_Frage")
                                              : Text::T("FEHLER", "Datenbankverzeichnis_anlegen_Frage"));
        // Yes cannot be taken back (other workstations may save into the new database at once): Enter
        // answers No
        if (Oberflaeche::Dialog_Anzeigen(frage, Oberflaeche::Warnung,
                                         Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein |
                                             Oberflaeche::Tasten::Vorgabe_Nein) != Oberflaeche::Ergebnis::Ja)
            return;
        bestaetigt = ort;
    }
    QDir().mkpath(dir);
    try {
        Datenbank::Datenbank_Anlegen(dir);
    } catch (const Datenbank::EDatei_Fehler&) {
        // a database that cannot be created is reported where it is used
    }
}

void TForm_Einstellungen::Taste_SpeichernClick() {
    Modell_Schreiben();        // the values as the page shows them
    Einstellungen_Speichern(); // a failed write throws: the page stays open with its values
    Datenbank_Anlegen();       // asks first; a No keeps the settings saved
    Werte_Uebernehmen();
    ModalResult_Setzen(Oberflaeche::Ergebnis::OK);
}

bool TForm_Einstellungen::Aenderungen_Ausstehend() const {
    return !AktFormular->isHidden() && Taste_Speichern->isEnabled();
}

void TForm_Einstellungen::Taste_AbbruchClick() {
    if (Taste_Speichern->isEnabled()) {
        const int antwort = Oberflaeche::Dialog_Anzeigen(Text::T("MELDUNG", "Aenderungen_speichern"),
                                                         Oberflaeche::Bestaetigung,
                                                         Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein);
        if (antwort == Oberflaeche::Ergebnis::Ja) {
            Taste_SpeichernClick();
            return;
        }
        if (antwort != Oberflaeche::Ergebnis::Nein)
            return; // Esc or the frame's close box: back to the page with its edits
    }
    // nothing of the cancelled edits stays in force: the stored values are back in the controls, and the
    // language of the time the page was shown
    const bool sprache = Sprache_Geaendert;
    Registry_Initialisieren();
    if (sprache) {
        Sprache_Geaendert = false;
        InitForms::Texte_Alle_Formulare();
    }
    ModalResult_Setzen(Oberflaeche::Ergebnis::Abbruch);
}

// ---- what the other parts read ---------------------------------------------------------------------------

TForm_Einstellungen::Werte TForm_Einstellungen::Aktuelle_Werte() const {
    Werte w = Einstellungen_Modell::Werte();
    w.Sprach_Datei = Einstellungen_Modell::In_Kraft().Sprachdatei;
    w.Sprache =
        Sprache->currentIndex() >= 0 ? static_cast<uint32_t>(Sprache->currentIndex()) : sprache_geladen_;
    w.Datumsformat = static_cast<uint32_t>(std::max(Datumsformat->currentIndex(), 0));
    w.Zeitformat = static_cast<uint32_t>(std::max(Zeitformat->currentIndex(), 0));
    w.Verzeichnis_Datenbank = Verzeichnis_Datenbank->text();
    w.Rekorder_Anschluss = Gespeicherter_Name(Rekorder_Anschluss);
    w.Rekorder_Anschluss_2 = Gespeicherter_Name(Rekorder_Anschluss_2);
    w.Rekorder_Anschluss2_Aktiv = Rekorder_Anschluss2_Aktiv->isChecked();
    w.Scan_Automatisch = Scan_Automatisch->isChecked();
    w.Grenzwert_TagPhase_Von = static_cast<uint32_t>(UpDown_GWTagVon->Position());
    w.Grenzwert_TagPhase_Bis = static_cast<uint32_t>(UpDown_GWTagBis->Position());
    w.Grenzwert_NachtPhase_Von = static_cast<uint32_t>(UpDown_GWNachtVon->Position());
    w.Grenzwert_NachtPhase_Bis = static_cast<uint32_t>(UpDown_GWNachtBis->Position());
    w.TagPhase_Von = static_cast<uint32_t>(UpDown_TagPhase_Von->Tag);
    w.TagPhase_Bis = static_cast<uint32_t>(UpDown_TagPhase_Bis->Tag);

    w.Ausdruck_Teile = Ausdruck_Boxen->Ticks();
    w.KopfZeile = {Kopfzeile1->text(), Kopfzeile2->text(), KopfZeile3->text(),
                   KopfZeile4->text(), KopfZeile5->text(), KopfZeile6->text()};

    w.PDF_Export = PDF_Export_Aktiv->isChecked();
    w.PDF_Verzeichnis = PDF_Verzeichnis->text();
    w.PDF_Export_Teile = PDF_Export_Boxen->Ticks();

    w.GDT_Betrieb_Aktiv = GDT_Betrieb_Aktiv->isChecked();
    w.GDT_Betrieb_Inaktiv = GDT_Betrieb_Inaktiv->isChecked();
    w.GDT_Manuelle_Pat_Neuaufnahme = GDT_Manuelle_Pat_Neuaufnahme->isChecked();
    w.GDT_Zeichensatz_ASCII = GDT_Zeichensatz_ASCII->isChecked();
    w.GDT_Zeichensatz_ANSI = GDT_Zeichensatz_ANSI->isChecked();
    w.GDT_ProgrammName = GDT_Programmname->text();
    w.GDT_ID = GDT_ID->text();
    w.GDT_Version = GDT_Version->text();
    w.GDT_Geraete_Kuerzel = Kuerzel(GDT_Geraete_Kuerzel);
    w.GDT_EDV_Kuerzel = Kuerzel(GDT_EDV_Kuerzel);
    w.GDT_Dateiname_Empfangen = GDT_Dateiname_Empfangen->text();
    w.GDT_Dateiname_Senden = GDT_Dateiname_Senden->text();
    w.GDT_DateiTyp_GDT = GDT_DateiTyp_GDT->isChecked();
    w.GDT_DateiTyp_Laufend = GDT_DateiTyp_Laufend->isChecked();
    w.GDT_Daten_Verzeichnis = GDT_Daten_Verzeichnis->text();
    w.GDT_Daten_Zusammenfassung = GDT_Daten_Zusammenfassung->isChecked();
    w.GDT_Daten_Tabelle = GDT_Daten_Tabelle->isChecked();
    w.GDT_Daten_Befund = GDT_Daten_Befund->isChecked();
    w.GDT_Daten_PDF_Export = GDT_Daten_PDF_Export->isChecked();

    w.Oxi_Basislinie = static_cast<uint32_t>(UpDown_Oxi_Basislinie->Position());
    w.Oxi_Schwankung = static_cast<uint32_t>(UpDown_Oxi_Schwankung->Position());
    w.Oxi_Dauer_Entsaettigung = static_cast<uint32_t>(UpDown_Oxi_Dauer_Entsaettigung->Position());
    w.Oxi_waehrend_BD_Messung = Oxi_waehrend_BD_Messung->isChecked();
    return w;
}

namespace EM = Einstellungen_Modell;

int TForm_Einstellungen::Grenzwert_Tag_Diastole() const {
    return EM::Grenzwerte().Tag_Diastole;
}
int TForm_Einstellungen::Grenzwert_Tag_Systole() const {
    return EM::Grenzwerte().Tag_Systole;
}
int TForm_Einstellungen::Grenzwert_Nacht_Diastole() const {
    return EM::Grenzwerte().Nacht_Diastole;
}
int TForm_Einstellungen::Grenzwert_Nacht_Systole() const {
    return EM::Grenzwerte().Nacht_Systole;
}
int TForm_Einstellungen::Tagphase_Von() const {
    return EM::Tagphase_Von();
}
int TForm_Einstellungen::Tagphase_Bis() const {
    return EM::Tagphase_Bis();
}
int TForm_Einstellungen::Oxi_Basislinie_Wert() const {
    return EM::Oxi_Basislinie();
}
int TForm_Einstellungen::Oxi_Schwankung_Wert() const {
    return EM::Oxi_Schwankung();
}
int TForm_Einstellungen::Oxi_Dauer_Wert() const {
    return EM::Oxi_Dauer();
}
bool TForm_Einstellungen::Oxi_Waehrend_BD_Messung() const {
    return EM::Oxi_Waehrend_BD_Messung();
}
TForm_Einstellungen::Berichtsteile TForm_Einstellungen::Ausdruck_Teile() const {
    return EM::Ausdruck_Teile();
}
TForm_Einstellungen::Berichtsteile TForm_Einstellungen::PDF_Export_Teile() const {
    return EM::PDF_Export_Teile();
}
bool TForm_Einstellungen::PDF_Export_Ist_Aktiv() const {
    return EM::PDF_Export_Aktiv();
}
bool TForm_Einstellungen::GDT_Ist_Aktiv() const {
    return EM::GDT_Aktiv();
}
QString TForm_Einstellungen::Datenbank_Verzeichnis() const {
    return EM::Werte().Verzeichnis_Datenbank;
}
QString TForm_Einstellungen::PDF_Export_Verzeichnis() const {
    return EM::Werte().PDF_Verzeichnis;
}
QString TForm_Einstellungen::GDT_Verzeichnis() const {
    return EM::GDT_Verzeichnis();
}
QString TForm_Einstellungen::Anschluss() const {
    return EM::Anschluss();
}
QString TForm_Einstellungen::Anschluss_2() const {
    return EM::Anschluss_2();
}
QStringList TForm_Einstellungen::Anschluesse() const {
    return EM::Anschluesse();
}
std::array<QString, 6> TForm_Einstellungen::Kopfzeilen() const {
    return EM::Kopfzeilen();
}
