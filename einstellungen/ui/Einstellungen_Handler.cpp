// The settings window's handlers and their binding: the couplings of the phase, limit and SpO2 spinners, the
// boxes' dependants, the language, the GDT file names, the directory choices and the database backup and
// restore.
#include "platform/core/Cp1252.h"
#include "platform/core/Format.h"
#include "platform/ui/Eingabefeld.h"
#include "platform/ui/UpDown.h"
#include "gdt/GDT_Satz.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "basis/core/Vorgaben.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Uebersetzung.h"
#include "basis/ui/Teileboxen.h"
#include "basis/core/Text.h"
#include "basis/ui/Verzeichnis_Auswahl.h"
#include "store/core/Archiv.h"
#include "store/core/Datenbank.h"
#include "store/core/Datenbankort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using Steuerelemente::TUpDown;
using Text::T;

// Binds every handler to its control.
void TForm_Einstellungen::Verbinden() {
    auto klick = [this](QPushButton* t, void (TForm_Einstellungen::*f)()) {
        connect(t, &QPushButton::clicked, this, Fehlerschutz::Geschuetzt([this, f] { (this->*f)(); }));
    };
    klick(Taste_Speichern, &TForm_Einstellungen::Taste_SpeichernClick);
    klick(Taste_Abbruch, &TForm_Einstellungen::Taste_AbbruchClick);
    klick(Taste_Datenbank_Auswahl, &TForm_Einstellungen::Taste_Datenbank_AuswahlClick);
    klick(Taste_Verzeichnis_GDT_Daten, &TForm_Einstellungen::Taste_Verzeichnis_GDT_DatenClick);
    klick(Taste_PDF_Verzeichnis, &TForm_Einstellungen::Taste_PDF_VerzeichnisClick);
    klick(Taste_Export, &TForm_Einstellungen::Taste_ExportClick);
    klick(Taste_Import, &TForm_Einstellungen::Taste_ImportClick);

    // check boxes and radio buttons: their logic follows every change of state, by the user or by the
    // load, as the boxes' dependants must
    auto box = [this](QAbstractButton* b, void (TForm_Einstellungen::*f)()) {
        connect(b, &QAbstractButton::toggled, this, Fehlerschutz::Geschuetzt([this, f] { (this->*f)(); }));
    };
    box(Scan_Automatisch, &TForm_Einstellungen::Scan_AutomatischClick);
    box(Rekorder_Anschluss2_Aktiv, &TForm_Einstellungen::Rekorder_Anschluss2_AktivClick);
    box(GDT_Betrieb_Aktiv, &TForm_Einstellungen::GDT_BetriebClick);
    box(GDT_Betrieb_Inaktiv, &TForm_Einstellungen::GDT_BetriebClick);
    // the report-part boxes enable their dependants themselves
    for (TTeileboxen* t : {Ausdruck_Boxen, PDF_Export_Boxen})
        connect(t, &TTeileboxen::Geaendert, this, Fehlerschutz::Geschuetzt([this] { Aenderung(); }));
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             PDF_Export_Aktiv, PDF_Export_Inaktiv, GDT_Manuelle_Pat_Neuaufnahme, GDT_DateiTyp_GDT,
             GDT_DateiTyp_Laufend, GDT_Daten_Zusammenfassung, GDT_Daten_Tabelle, GDT_Daten_Befund,
             GDT_Daten_PDF_Export, GDT_Zeichensatz_ASCII, GDT_Zeichensatz_ANSI, Oxi_waehrend_BD_Messung})
        box(b, &TForm_Einstellungen::Aenderung);

    // lists: only the user's choice counts as a change
    connect(Sprache, &QComboBox::activated, this, Fehlerschutz::Geschuetzt([this] { SpracheChange(); }));
    for (QComboBox* c : {Rekorder_Anschluss, Rekorder_Anschluss_2, Datumsformat, Zeitformat})
        connect(c, &QComboBox::activated, this, Fehlerschutz::Geschuetzt([this] { Aenderung(); }));

    // edits: only the user's typing; the load sets texts without touching the derived file names
    for (QLineEdit* e : {GDT_Geraete_Kuerzel, GDT_EDV_Kuerzel})
        connect(e, &QLineEdit::textEdited, this,
                Fehlerschutz::Geschuetzt([this, e] { GDT_KuerzelChange(e); }));
    for (QLineEdit* e : {GDT_Programmname, GDT_ID, GDT_Version, Kopfzeile1, Kopfzeile2, KopfZeile3,
                         KopfZeile4, KopfZeile5, KopfZeile6})
        connect(e, &QLineEdit::textEdited, this, Fehlerschutz::Geschuetzt([this] { Aenderung(); }));

    // spinners: the changing handler decides; the shown value follows the position
    UpDown_TagPhase_Von->OnChangingEx = [this](int v) { return UpDown_TagPhase_VonChangingEx(v); };
    UpDown_TagPhase_Bis->OnChangingEx = [this](int v) { return UpDown_TagPhase_BisChangingEx(v); };
    UpDown_NachtPhase_Von->OnChangingEx = [this](int v) { return UpDown_NachtPhase_VonChangingEx(v); };
    UpDown_NachtPhase_Bis->OnChangingEx = [this](int v) { return UpDown_NachtPhase_BisChangingEx(v); };
    for (TUpDown* u : {UpDown_GWTagVon, UpDown_GWTagBis, UpDown_GWNachtVon, UpDown_GWNachtBis})
        u->OnChangingEx = [this](int v) { return UpDown_GrenzwertChangingEx(v); };
    UpDown_Oxi_Basislinie->OnChangingEx = [this](int v) { return UpDown_Oxi_BasislinieChangingEx(v); };
    UpDown_Oxi_Schwankung->OnChangingEx = [this](int v) { return UpDown_Oxi_SchwankungChangingEx(v); };
    UpDown_Oxi_Dauer_Entsaettigung->OnChangingEx = [this](int v) {
        return UpDown_Oxi_Dauer_EntsaettigungChangingEx(v);
    };
    const std::pair<TUpDown*, QLabel*> zeiten[] = {{UpDown_TagPhase_Von, TagPhase_Von},
                                                   {UpDown_TagPhase_Bis, TagPhase_Bis},
                                                   {UpDown_NachtPhase_Von, NachtPhase_Von},
                                                   {UpDown_NachtPhase_Bis, NachtPhase_Bis}};
    for (auto [u, l] : zeiten) {
        connect(u, &TUpDown::Geaendert, l, [l](int v) { l->setText(Zeit_Text(v)); });
        l->setText(Zeit_Text(u->Position()));
    }
    const std::pair<TUpDown*, QLabel*> zahlen[] = {{UpDown_GWTagVon, Grenzwert_TagPhase_Von},
                                                   {UpDown_GWTagBis, Grenzwert_Tagphase_Bis},
                                                   {UpDown_GWNachtVon, Grenzwert_Nachtphase_Von},
                                                   {UpDown_GWNachtBis, Grenzwert_NachtPhase_Bis},
                                                   {UpDown_Oxi_Basislinie, Oxi_Basislinie},
                                                   {UpDown_Oxi_Schwankung, Oxi_Schwankung},
                                                   {UpDown_Oxi_Dauer_Entsaettigung, Oxi_Dauer_Entsaettigung}};
    for (auto [u, l] : zahlen) {
        connect(u, &TUpDown::Geaendert, l, [l](int v) { l->setText(QString::number(v)); });
        l->setText(QString::number(u->Position()));
    }
    // every change of a control goes into the settings model at once
    const auto modell = [this] { Modell_Schreiben(); };
    for (QAbstractButton* b : AktFormular->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            connect(b, &QAbstractButton::toggled, this, modell);
    for (QComboBox* c : AktFormular->findChildren<QComboBox*>())
        connect(c, &QComboBox::currentIndexChanged, this, modell);
    for (QLineEdit* e : AktFormular->findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, modell);
    for (TUpDown* u : AktFormular->findChildren<TUpDown*>())
        connect(u, &TUpDown::Geaendert, this, modell);
    modell_folgt_ = true;
}

void TForm_Einstellungen::Aenderung() {
    andere_aenderungen_ = true;
    Taste_Speichern->setEnabled(true);
}

void TForm_Einstellungen::Unveraendert() {
    andere_aenderungen_ = false;
    Taste_Speichern->setEnabled(false);
}

QString TForm_Einstellungen::Zeit_Text(int minuten) {
    const int m = ((minuten % 1440) + 1440) % 1440;
    return Formatierung::Format(QStringLiteral("%2.2d:%2.2d"), {m / 60, m % 60});
}

QString TForm_Einstellungen::Kuerzel(const QLineEdit* edit) {
    return edit->text();
}

bool TForm_Einstellungen::Kuerzel_Zeichen(QChar c, qsizetype stelle) {
    if (!Cp1252::Darstellbar(QString(c)))
        return false;
    return c.isLetter() || (stelle > 0 && c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool TForm_Einstellungen::Kuerzel_Vollstaendig(const QString& kuerzel) {
    if (kuerzel.size() != 4)
        return false;
    for (qsizetype i = 0; i < kuerzel.size(); ++i)
        if (!Kuerzel_Zeichen(kuerzel[i], i))
            return false;
    return true;
}

TForm_Einstellungen::Kuerzel_Pruefung TForm_Einstellungen::Kuerzel_Aenderung(const QString& vorher,
                                                                          QString& nachher, int stelle) {
    if (nachher == vorher)
        return Kuerzel_Pruefung::Genommen;
    // one character typed into a full code: before its end it takes the place of the one it stands in
    // front of; after the end the code is only full
    const qsizetype p = stelle - 1;
    const bool getippt = vorher.size() >= 4 && nachher.size() == vorher.size() + 1 && p >= 0 &&
                         p <= vorher.size() && QStringView(nachher).left(p) == QStringView(vorher).left(p) &&
                         QStringView(nachher).mid(p + 1) == QStringView(vorher).mid(p);
    if (getippt && p < vorher.size())
        nachher.remove(p + 1, 1);
    QString vorher_fremd; // the characters the code held already where it does not take them
    for (qsizetype i = 0; i < vorher.size(); ++i)
        if (!Kuerzel_Zeichen(vorher[i], i))
            vorher_fremd.append(vorher[i]);
    for (qsizetype i = 0; i < nachher.size(); ++i) {
        if (Kuerzel_Zeichen(nachher[i], i))
            continue;
        const qsizetype gehalten = vorher_fremd.indexOf(nachher[i]);
        if (gehalten < 0)
            return Kuerzel_Pruefung::Abgelehnt;
        vorher_fremd.remove(gehalten, 1);
    }
    if (nachher.size() > std::max<qsizetype>(4, vorher.size()))
        return getippt ? Kuerzel_Pruefung::Voll : Kuerzel_Pruefung::Abgelehnt;
    return Kuerzel_Pruefung::Genommen;
}

namespace {
const QString kGDT_Dateiname = QStringLiteral("%4.4s%4.4s.GDT"); // the receiver's code first
}

bool TForm_Einstellungen::Kuerzel_Gleich(const QString& geraet, const QString& edv) {
    return !geraet.isEmpty() && !edv.isEmpty() &&
           GDT::Dateinamen_Gleich(Formatierung::Format(kGDT_Dateiname, {geraet, edv}),
                                  Formatierung::Format(kGDT_Dateiname, {edv, geraet}));
}

// ---- day and night phase ----------------------------------------------------------------------------------
// The visible spinners are the day start and the night start; the day ends one minute before the night
// starts and the night one minute before the day starts.

bool TForm_Einstellungen::UpDown_TagPhase_VonChangingEx(int v) {
    Aenderung();
    if (v < 1 || v > Vorgaben::Tagphase_Von_Max || v >= UpDown_TagPhase_Bis->Position())
        return false;
    UpDown_TagPhase_Von->Tag = v;
    UpDown_NachtPhase_Bis->Position_Setzen(v - 1);
    return true;
}

bool TForm_Einstellungen::UpDown_NachtPhase_VonChangingEx(int v) {
    Aenderung();
    if (v < 0 || v > 1430 || v <= UpDown_TagPhase_Von->Position())
        return false;
    UpDown_TagPhase_Bis->Position_Setzen(v - 1);
    return true;
}

bool TForm_Einstellungen::UpDown_TagPhase_BisChangingEx(int v) {
    UpDown_TagPhase_Bis->Tag = v <= 1440 ? v : 0;
    return true;
}

bool TForm_Einstellungen::UpDown_NachtPhase_BisChangingEx(int) {
    return true;
}

// ---- limits and SpO2 parameters ---------------------------------------------------------------------------

bool TForm_Einstellungen::UpDown_GrenzwertChangingEx(int v) {
    Aenderung();
    return v >= 0 && v <= Vorgaben::Grenzwert_Max;
}

namespace {
bool Im_Bereich(const Steuerelemente::TUpDown* u, int v) {
    return v >= u->Min() && v <= u->Max();
}
} // namespace

// The SpO2 parameters within their ranges.
bool TForm_Einstellungen::UpDown_Oxi_BasislinieChangingEx(int v) {
    if (!Im_Bereich(UpDown_Oxi_Basislinie, v))
        return false;
    Aenderung();
    return true;
}

bool TForm_Einstellungen::UpDown_Oxi_SchwankungChangingEx(int v) {
    if (!Im_Bereich(UpDown_Oxi_Schwankung, v))
        return false;
    Aenderung();
    return true;
}

bool TForm_Einstellungen::UpDown_Oxi_Dauer_EntsaettigungChangingEx(int v) {
    if (!Im_Bereich(UpDown_Oxi_Dauer_Entsaettigung, v))
        return false;
    Aenderung();
    return true;
}

// ---- boxes and lists
// ----------------------------------------------------------------------------------------

void TForm_Einstellungen::SpracheChange() {
    Aenderung();
    Sprache_Geaendert = true;
    const int i = Sprache->currentIndex();
    Sprache::Sprachdatei_Bestimmen(i);
    Sprache->clear();
    Sprache->addItems(Sprache::Sprachen_Auflisten());
    InitForms::Texte_Alle_Formulare();
    Sprache->setCurrentIndex(i);
}

void TForm_Einstellungen::Scan_AutomatischClick() {
    Anschluesse_Sichtbar();
    Aenderung();
}

void TForm_Einstellungen::Rekorder_Anschluss2_AktivClick() {
    Anschluesse_Sichtbar();
    Aenderung();
}

void TForm_Einstellungen::GDT_BetriebClick() {
    GDT_Manuelle_Pat_Neuaufnahme->setEnabled(GDT_Betrieb_Aktiv->isChecked());
    Aenderung();
}

void TForm_Einstellungen::GDT_KuerzelChange(QLineEdit* bearbeitet) {
    QString& bisher = kuerzel_bisher_[bearbeitet == GDT_Geraete_Kuerzel ? 0 : 1];
    // equal codes would make the program read its own answer as a request and delete it: the edit that
    // makes them equal is refused, also while the codes are not yet whole (they would be saved so)
    if (Kuerzel_Gleich(Kuerzel(GDT_Geraete_Kuerzel), Kuerzel(GDT_EDV_Kuerzel))) {
        const QString neu = Kuerzel(bearbeitet);
        qsizetype stelle = 0;
        while (stelle < neu.size() && stelle < bisher.size() && neu[stelle] == bisher[stelle])
            ++stelle;
        Eingabefeld::Text_Setzen(bearbeitet, bisher);
        bearbeitet->setCursorPosition(int(stelle));
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "GDT_Dateinamen_gleich"), Oberflaeche::Warnung,
                                     Oberflaeche::Tasten::OK);
        return;
    }
    bisher = Kuerzel(bearbeitet);
    Kuerzel_Folgen();
}

void TForm_Einstellungen::Kuerzel_Folgen() {
    const QString geraet = Kuerzel(GDT_Geraete_Kuerzel), edv = Kuerzel(GDT_EDV_Kuerzel);
    const bool wie_geladen = geraet == kuerzel_geladen_[0] && edv == kuerzel_geladen_[1];
    if (wie_geladen) {
        // the names as loaded (the first-run names hold the codes in the other order)
        GDT_Dateiname_Empfangen->setText(namen_geladen_[0]);
        GDT_Dateiname_Senden->setText(namen_geladen_[1]);
    } else if (Kuerzel_Vollstaendig(geraet) && Kuerzel_Vollstaendig(edv)) {
        // the names follow two codes that name files, never one with a place still empty
        GDT_Dateiname_Empfangen->setText(Formatierung::Format(kGDT_Dateiname, {geraet, edv}));
        GDT_Dateiname_Senden->setText(Formatierung::Format(kGDT_Dateiname, {edv, geraet}));
    }
    Taste_Speichern->setEnabled(andere_aenderungen_ || !wie_geladen);
    Modell_Schreiben();
}

// ---- directories
// -------------------------------------------------------------------------------------------

bool TForm_Einstellungen::Verzeichnis_Waehlen(const QString& titel, bool dateien,
                                              const QString& ausgeschlossen, QString& pfad) {
    TForm_Verzeichnis_Auswahl* wahl = Form_Verzeichnis_Auswahl;
    if (!wahl)
        return false;
    wahl->setWindowTitle(Text::Anzeige(titel));
    wahl->Ausgeschlossenes_Verzeichnis = ausgeschlossen;
    wahl->Startverzeichnis = pfad;
    wahl->Dateimodus_Setzen(dateien);
    if (wahl->exec() != Oberflaeche::Ergebnis::OK || wahl->Gewaehlter_Pfad.isEmpty())
        return false;
    pfad = wahl->Gewaehlter_Pfad;
    return true;
}

void TForm_Einstellungen::Taste_Datenbank_AuswahlClick() {
    QString pfad = Verzeichnis_Datenbank->text();
    if (Verzeichnis_Waehlen(T("Form_Einstellungen", "Label_Verzeichnis_Datenbank"), false, QString(), pfad)) {
        Verzeichnis_Setzen(Verzeichnis_Datenbank, pfad);
        Aenderung();
    }
}

void TForm_Einstellungen::Taste_Verzeichnis_GDT_DatenClick() {
    QString pfad = GDT_Daten_Verzeichnis->text();
    if (Verzeichnis_Waehlen(T("Form_Einstellungen", "Gruppe_GDT_Verzeichnis"), false, QString(), pfad)) {
        Verzeichnis_Setzen(GDT_Daten_Verzeichnis, pfad);
        Aenderung();
    }
}

void TForm_Einstellungen::Taste_PDF_VerzeichnisClick() {
    QString pfad = PDF_Verzeichnis->text();
    if (Verzeichnis_Waehlen(Gruppe_PDF_Verzeichnis->title(), false, QString(), pfad)) {
        Verzeichnis_Setzen(PDF_Verzeichnis, pfad);
        Aenderung();
    }
}

// ---- database backup and restore
// ---------------------------------------------------------------------------

void TForm_Einstellungen::Taste_ExportClick() {
    Modell_Schreiben(); // the directory as the page shows it
    const QString datenbank = Datenbank_Verzeichnis();
    Datenbank::Ort_Fuer_Befehl(Datenbank::Datenbank_Datei(datenbank)); // one replaced elsewhere is taken
    QString ziel = datenbank; // shown there, though it cannot be chosen
    // the database directory itself is no place for its backup
    if (!Verzeichnis_Waehlen(T("MELDUNG", "Datenbank_Export"), false, datenbank, ziel))
        return;
    Datenbank::Sicherung sicherung;
    try {
        sicherung = Datenbank::Datenbank_Exportieren(datenbank, ziel);
    } catch (const Definition::Exception& e) {
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Datenbank_Export_fehlerhaft") + QStringLiteral("\r\n") +
                                         e.Message(),
                                     Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
        return;
    }
    if (!sicherung.Ausgelassen.isEmpty()) { // successful only with every file in the archive
        QString text = T("MELDUNG", "Datenbank_Export_ohne_Dateien");
        for (const QString& pfad : sicherung.Ausgelassen)
            text += QStringLiteral("\r\n") + QDir::toNativeSeparators(pfad);
        Oberflaeche::Dialog_Anzeigen(text, Oberflaeche::Warnung, Oberflaeche::Tasten::OK);
        return;
    }
    Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Datenbank_Export_wurde_erfolgreich_durchgefuehrt"),
                                 Oberflaeche::Information, Oberflaeche::Tasten::OK);
}

void TForm_Einstellungen::Taste_ImportClick() {
    Modell_Schreiben(); // the directory as the page shows it
    Datenbank::Ort_Fuer_Befehl(Datenbank::Datenbank_Datei(Datenbank_Verzeichnis())); // as for the backup
    const QString frage =
        T("DIALOG", "ID_WARNING") + QStringLiteral(":\r\n") + T("MELDUNG", "Datenbank_wird_ueberschrieben");
    if (Oberflaeche::Dialog_Anzeigen(frage, Oberflaeche::Bestaetigung,
                                     Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein |
                                         Oberflaeche::Tasten::Vorgabe_Nein) != Oberflaeche::Ergebnis::Ja)
        return;
    QString archiv = Datenbank_Verzeichnis();
    if (!Verzeichnis_Waehlen(T("MELDUNG", "Datenbank_Import"), true, QString(), archiv))
        return;
    try {
        Datenbank::Datenbank_Importieren(archiv, Datenbank_Verzeichnis());
    } catch (const Definition::Exception& e) {
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Datenbank_Import_fehlerhaft") + QStringLiteral("\r\n") +
                                         e.Message(),
                                     Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
        return;
    }
    Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Datenbank_Import_wurde_erfolgreich_durchgefuehrt"),
                                 Oberflaeche::Information, Oberflaeche::Tasten::OK);
}
