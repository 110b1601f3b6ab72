#include "basis/core/Einstellungen_Speicher.h"

#include "basis/core/Definition.h"
#include "basis/core/Sprache.h"

#include <optional>

namespace Einstellungen_Speicher {
namespace {

// What happens to a value: written on the first run, added when missing after a version change
// (with its first-run value, or off), saved by the settings window, saved at the end of the program and
// when the recorder configuration window or the print dialog ends (Druckwahl: a print choice).
enum Flag : unsigned { Erst = 1, Zusatz = 2, Zusatz_Aus = 4, Fenster = 8, Ende = 16, Druckwahl = 32 };

// Visits the report parts of one kind stored under `praefix` ("Ausdruck_" or "PDF_Export_"), in the order
// of the store: the six sections and the failed measurements with `flags` (the statistics with
// `flags_statistik`), the histogram boxes added as off. The colour and the preview are the caller's. T is
// Berichtsteile or const Berichtsteile.
template <typename T, typename F>
void Teile(T& t, const char* praefix, unsigned flags, unsigned flags_statistik, F&& f) {
    using B = Berichtsteile;
    enum Art { Teil, Statistik, Histogramm };
    static const struct {
        const char* name;
        bool B::*wert;
        Art art;
    } teile[] = {
        {"Zusammenfassung", &B::Zusammenfassung, Teil},
        {"Einzelwerte_Grafik", &B::Einzelwerte_Grafik, Teil},
        {"Einzelwerte_Tabelle", &B::Einzelwerte_Tabelle, Teil},
        {"Mit_Fehlermeldungen", &B::Mit_Fehlmessungen, Teil},
        {"Stundenmittelwerte_Grafik", &B::Stundenmittelwerte_Grafik, Teil},
        {"Stundenmittelwerte_Tabelle", &B::Stundenmittelwerte_Tabelle, Teil},
        {"Statistik", &B::Statistik, Statistik},
        {"Histogramme", &B::Histogramme, Histogramm},
        {"Histogramm_Gesamt", &B::Histogramm_Gesamt, Histogramm},
        {"Histogramm_Tagphase", &B::Histogramm_Tagphase, Histogramm},
        {"Histogramme_Nachtphase", &B::Histogramm_Nachtphase, Histogramm},
    };
    for (const auto& teil : teile) {
        const QByteArray name = QByteArray(praefix) + teil.name;
        const unsigned fl = teil.art == Histogramm  ? (Zusatz_Aus | Fenster)
                            : teil.art == Statistik ? flags_statistik
                                                    : flags;
        f(name.constData(), t.*teil.wert, fl);
    }
}

// Visits every stored value in the order of the store, with its name and flags. W is Werte or
// const Werte.
template <typename W, typename F> void Alle(W& w, F&& f) {
    f("Sprach_Datei", w.Sprach_Datei, Erst | Zusatz | Fenster);
    f("Sprache", w.Sprache, Erst | Zusatz | Fenster);
    f("Datumsformat", w.Datumsformat, Erst | Fenster);
    f("Zeitformat", w.Zeitformat, Erst | Fenster);
    f("Verzeichnis_Datenbank", w.Verzeichnis_Datenbank, Erst | Zusatz | Fenster);
    f("Rekorder_Anschluss", w.Rekorder_Anschluss, Erst | Fenster);
    f("Rekorder_Anschluss_2", w.Rekorder_Anschluss_2, Erst | Fenster);
    f("Rekorder_Anschluss2_Aktiv", w.Rekorder_Anschluss2_Aktiv, Erst | Zusatz | Fenster);
    f("Scan_Automatisch", w.Scan_Automatisch, Erst | Zusatz_Aus | Fenster);

    f("Grenzwert_TagPhase_Von", w.Grenzwert_TagPhase_Von, Erst | Fenster);
    f("Grenzwert_TagPhase_Bis", w.Grenzwert_TagPhase_Bis, Erst | Fenster);
    f("Grenzwert_NachtPhase_Von", w.Grenzwert_NachtPhase_Von, Erst | Fenster);
    f("Grenzwert_NachtPhase_Bis", w.Grenzwert_NachtPhase_Bis, Erst | Fenster);

    f("Ausdruck_Farbe", w.Ausdruck_Teile.Farbe, Erst | Zusatz | Fenster);
    f("Ausdruck_Vorschau", w.Ausdruck_Teile.Vorschau, Erst | Fenster);
    Teile(w.Ausdruck_Teile, "Ausdruck_", Erst | Fenster, Erst | Zusatz | Fenster, f);
    f("KopfZeile1", w.KopfZeile[0], Erst | Fenster);
    f("KopfZeile2", w.KopfZeile[1], Erst | Fenster);
    f("KopfZeile3", w.KopfZeile[2], Erst | Fenster);
    f("KopfZeile4", w.KopfZeile[3], Erst | Fenster);
    f("KopfZeile5", w.KopfZeile[4], Erst | Fenster);
    f("KopfZeile6", w.KopfZeile[5], Erst | Fenster);
    f("DruckerName", w.DruckerName, Erst | Zusatz | Ende | Druckwahl);
    f("PapierFormat", w.PapierFormat, Erst | Zusatz | Ende | Druckwahl);
    f("PapierZufuhr", w.PapierZufuhr, Erst | Zusatz | Ende | Druckwahl);
    f("PapierZufuhr_Name", w.PapierZufuhr_Name, Ende | Druckwahl);

    f("PDF_Export", w.PDF_Export, Erst | Zusatz | Fenster);
    f("PDF_Verzeichnis", w.PDF_Verzeichnis, Erst | Zusatz | Fenster);
    Teile(w.PDF_Export_Teile, "PDF_Export_", Erst | Zusatz | Fenster, Erst | Zusatz | Fenster, f);
    f("Text_Export", w.Text_Export, Erst | Zusatz);

    f("GDT_Betrieb_Aktiv", w.GDT_Betrieb_Aktiv, Erst | Zusatz | Fenster);
    f("GDT_Betrieb_Inaktiv", w.GDT_Betrieb_Inaktiv, Erst | Zusatz | Fenster);
    f("GDT_Manuelle_Pat_Neuaufnahme", w.GDT_Manuelle_Pat_Neuaufnahme, Erst | Zusatz | Fenster);
    f("GDT_Zeichensatz_ASCII", w.GDT_Zeichensatz_ASCII, Erst | Zusatz | Fenster);
    f("GDT_Zeichensatz_ANSI", w.GDT_Zeichensatz_ANSI, Erst | Zusatz | Fenster);
    f("GDT_ProgrammName", w.GDT_ProgrammName, Erst | Zusatz | Fenster);
    f("GDT_ID", w.GDT_ID, Erst | Zusatz | Fenster);
    f("GDT_Version", w.GDT_Version, Erst | Zusatz | Fenster);
    f("GDT_Geraete_Kuerzel", w.GDT_Geraete_Kuerzel, Erst | Zusatz | Fenster);
    f("GDT_EDV_Kuerzel", w.GDT_EDV_Kuerzel, Erst | Zusatz | Fenster);
    f("GDT_Dateiname_Empfangen", w.GDT_Dateiname_Empfangen, Erst | Zusatz | Fenster);
    f("GDT_Dateiname_Senden", w.GDT_Dateiname_Senden, Erst | Zusatz | Fenster);
    f("GDT_DateiTyp_GDT", w.GDT_DateiTyp_GDT, Erst | Zusatz | Fenster);
    f("GDT_DateiTyp_Laufend", w.GDT_DateiTyp_Laufend, Erst | Zusatz | Fenster);
    f("GDT_Daten_Verzeichnis", w.GDT_Daten_Verzeichnis, Erst | Zusatz | Fenster);
    f("GDT_Daten_Zusammenfassung", w.GDT_Daten_Zusammenfassung, Erst | Zusatz | Fenster);
    f("GDT_Daten_Tabelle", w.GDT_Daten_Tabelle, Erst | Zusatz | Fenster);
    f("GDT_Daten_Befund", w.GDT_Daten_Befund, Erst | Zusatz | Fenster);
    f("GDT_Daten_PDF_Export", w.GDT_Daten_PDF_Export, Erst | Zusatz | Fenster);

    static const char* const kMI[4][6] = {
        {"MI1", "MI1_Von", "MI1_Bis", "MI1_Genauigkeit", "MI1_Messabstand", "MI1_MaxPumpdruck"},
        {"MI2", "MI2_Von", "MI2_Bis", "MI2_Genauigkeit", "MI2_Messabstand", "MI2_MaxPumpdruck"},
        {"MI3", "MI3_Von", "MI3_Bis", "MI3_Genauigkeit", "MI3_Messabstand", "MI3_MaxPumpdruck"},
        {"MI4", "MI4_Von", "MI4_Bis", "MI4_Genauigkeit", "MI4_Messabstand", "MI4_MaxPumpdruck"}};
    for (int i = 0; i < 4; ++i) {
        auto& mi = w.Intervall[i];
        f(kMI[i][0], mi.MI, Erst | Ende);
        f(kMI[i][1], mi.Von, Erst | Ende);
        f(kMI[i][2], mi.Bis, Erst | Ende);
        f(kMI[i][3], mi.Genauigkeit, Erst | Ende);
        f(kMI[i][4], mi.Messabstand, Erst | Ende);
        f(kMI[i][5], mi.MaxPumpdruck, Erst | Ende);
    }
    f("Akku", w.Akku, Erst | Ende);
    f("Batterie", w.Batterie, Erst | Ende);
    f("Tastensperre", w.Tastensperre, Erst | Zusatz_Aus | Ende);
    f("Messung_nicht_Anzeigen", w.Messung_nicht_Anzeigen, Erst | Zusatz_Aus | Ende);
    f("SpO_Von", w.SpO_Von, Ende);
    f("SpO_Bis", w.SpO_Bis, Ende);
    f("SpO_Abtastrate", w.SpO_Abtastrate, Ende);
    f("Mit_BD", w.Mit_BD, Ende);
    f("Mit_SpO", w.Mit_SpO, Ende);

    f("Oxi_Basislinie", w.Oxi_Basislinie, Fenster);
    f("Oxi_Schwankung", w.Oxi_Schwankung, Fenster);
    f("Oxi_Dauer_Entsaettigung", w.Oxi_Dauer_Entsaettigung, Fenster);
    f("Oxi_waehrend_BD_Messung", w.Oxi_waehrend_BD_Messung, Fenster);
}

QVariant Speicherwert(const QString& v) {
    return v;
}
QVariant Speicherwert(uint32_t v) {
    return QVariant::fromValue<uint>(v);
}
QVariant Speicherwert(bool v) {
    return QVariant::fromValue<uint>(v ? 1u : 0u);
}

std::optional<uint32_t> Zahl_Lesen(const QSettings& s, const QString& name) {
    QVariant v = s.value(name);
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    uint32_t z = v.toString().trimmed().toUInt(&ok);
    if (!ok)
        return std::nullopt;
    return z;
}

void Lesen(const QSettings& s, const QString& name, QString& ziel) {
    QVariant v = s.value(name);
    if (v.isValid() && v.canConvert<QString>())
        ziel = v.toString();
}
void Lesen(const QSettings& s, const QString& name, uint32_t& ziel) {
    if (auto z = Zahl_Lesen(s, name))
        ziel = *z;
}
void Lesen(const QSettings& s, const QString& name, bool& ziel) {
    if (auto z = Zahl_Lesen(s, name))
        ziel = *z != 0;
}

void Pruefen(QSettings& s) {
    s.sync();
    if (s.status() != QSettings::NoError)
        throw Definition::Exception(
            Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Einstellungen_nicht_gespeichert")) +
            QStringLiteral("\r\n") + s.fileName());
}

template <typename Bedingung> void Schreiben_Wenn(QSettings& s, const Werte& w, Bedingung passt) {
    Alle(w, [&](const char* name, const auto& wert, unsigned flags) {
        if (passt(flags))
            s.setValue(QLatin1String(name), Speicherwert(wert));
    });
}

} // namespace

Werte Standardwerte(const QString& dir, const QString& port) {
    Werte w;
    w.Sprach_Datei = QStringLiteral("ENGLISH.TXT");
    w.Verzeichnis_Datenbank = dir + QStringLiteral("/DATEN");
    w.Rekorder_Anschluss = port;
    w.Rekorder_Anschluss_2 = port;
    w.KopfZeile = {QStringLiteral("Dr. med. Mustermann"),   QString::fromUtf8("FA für Allgemeinmedizin"),
                   QStringLiteral("Musterstr. 10"),         QStringLiteral("12345 Musterstadt"),
                   QStringLiteral("Tel.: 040 / 777 777 0"), QStringLiteral("Fax.: 040 / 888 888 8")};
    w.PapierFormat = QStringLiteral("A4");
    w.PDF_Verzeichnis = dir + QStringLiteral("/EXPORT");
    w.GDT_ProgrammName = QStringLiteral("KARDILON");
    w.GDT_ID = QStringLiteral("12345");
    w.GDT_Version = QStringLiteral("2.00");
    w.GDT_Geraete_Kuerzel = QStringLiteral("KARD");
    w.GDT_EDV_Kuerzel = QStringLiteral("EDV1");
    w.GDT_Dateiname_Empfangen = QStringLiteral("EDV1KARD.GDT");
    w.GDT_Dateiname_Senden = QStringLiteral("KARDEDV1.GDT");
    w.GDT_Daten_Verzeichnis = dir + QStringLiteral("/GDT");
    const uint32_t mi[4] = {0, 1, 0, 0}, von[4] = {6, 22, 6, 22}, bis[4] = {21, 5, 21, 5},
                   abstand[4] = {15, 30, 30, 30};
    for (int i = 0; i < 4; ++i)
        w.Intervall[i] = {mi[i], von[i], bis[i], 0, abstand[i], 200};
    return w;
}

bool Vorhanden(const QSettings& s) {
    return !s.allKeys().isEmpty();
}

std::unique_ptr<QSettings> Oeffnen() {
    auto s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                         QStringLiteral("KardilonWin"), QStringLiteral("KardilonWin"));
    if (Vorhanden(*s))
        return s;
    // Earlier versions kept the settings under "Software": taken over once, the old file stays as it is.
    const QSettings alt(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Software"),
                        QStringLiteral("KardilonWin"));
    const QStringList namen = alt.allKeys();
    if (namen.isEmpty())
        return s;
    for (const QString& name : namen)
        s->setValue(name, alt.value(name));
    s->sync();
    return s;
}

void Standardwerte_Schreiben(QSettings& s, const QString& dir, const QString& port) {
    s.setValue(QStringLiteral("Programm_Version"), kProgramm_Version);
    Schreiben_Wenn(s, Standardwerte(dir, port), [](unsigned f) { return (f & Erst) != 0; });
}

bool Tagphase_Gueltig(uint32_t von, uint32_t bis) {
    // the window never lets the day start at 00:00; the day may end at 23:59 at the latest
    return von >= 1 && von <= bis && bis <= 1439;
}

Werte Einstellungen_Lesen(const QSettings& s, const QString& dir, const QString& port) {
    Werte w = Standardwerte(dir, port);
    Alle(w, [&](const char* name, auto& wert, unsigned) { Lesen(s, QLatin1String(name), wert); });

    // The day phase is one pair: the current minutes, else the older values (below 24 they are hours),
    // else 06:00 to 21:59.
    auto von = Zahl_Lesen(s, QStringLiteral("TagPhase_Von_Neu"));
    auto bis = Zahl_Lesen(s, QStringLiteral("TagPhase_Bis_Neu"));
    if (von && bis && Tagphase_Gueltig(*von, *bis)) {
        w.TagPhase_Von = *von;
        w.TagPhase_Bis = *bis;
    } else {
        auto alt_von = Zahl_Lesen(s, QStringLiteral("TagPhase_Von"));
        auto alt_bis = Zahl_Lesen(s, QStringLiteral("TagPhase_Bis"));
        std::optional<uint32_t> v, b;
        if (alt_von)
            v = *alt_von < 24 ? *alt_von * 60 : *alt_von;
        if (alt_bis)
            b = *alt_bis < 24 ? *alt_bis * 60 + 59 : *alt_bis;
        if (v && b && Tagphase_Gueltig(*v, *b)) {
            w.TagPhase_Von = *v;
            w.TagPhase_Bis = *b;
        } else {
            w.TagPhase_Von = Vorgaben::Tagphase_Von;
            w.TagPhase_Bis = Vorgaben::Tagphase_Bis;
        }
    }
    return w;
}

Ergebnis Registry_Initialisieren(QSettings& s, const QString& dir, const QString& port) {
    Ergebnis e;
    if (!Vorhanden(s)) {
        Standardwerte_Schreiben(s, dir, port);
        e.erststart = true;
        e.sprachdatei = QStringLiteral("ENGLISH.TXT");
    } else {
        QString version = s.value(QStringLiteral("Programm_Version")).toString();
        e.sprachdatei = s.value(QStringLiteral("Sprach_Datei")).toString();
        if (e.sprachdatei.isEmpty())
            s.setValue(QStringLiteral("Sprach_Datei"), QStringLiteral("ENGLISH.TXT"));
        if (version != kProgramm_Version) {
            s.setValue(QStringLiteral("Programm_Version"), kProgramm_Version);
            Werte standard = Standardwerte(dir, port);
            Alle(standard, [&](const char* name, auto& wert, unsigned flags) {
                QString n = QLatin1String(name);
                if (!(flags & (Zusatz | Zusatz_Aus)) || s.contains(n))
                    return;
                if (flags & Zusatz_Aus)
                    s.setValue(n, Speicherwert(false));
                else
                    s.setValue(n, Speicherwert(wert));
                if (n == QLatin1String("Sprache"))
                    e.sprache_hinzugefuegt = true;
            });
        }
    }
    Pruefen(s);
    e.werte = Einstellungen_Lesen(s, dir, port);
    return e;
}

void Einstellungen_Speichern(QSettings& s, const Werte& w) {
    Schreiben_Wenn(s, w, [](unsigned f) { return (f & Fenster) != 0; });
    s.setValue(QStringLiteral("TagPhase_Von_Neu"), Speicherwert(w.TagPhase_Von));
    s.setValue(QStringLiteral("TagPhase_Bis_Neu"), Speicherwert(w.TagPhase_Bis));
    Pruefen(s);
}

void Rekorder_Einstellungen_Speichern(QSettings& s, const Werte& w) {
    if (!Vorhanden(s))
        return;
    Schreiben_Wenn(s, w, [](unsigned f) { return (f & Ende) != 0; });
    Pruefen(s);
}

void Messkonfiguration_Speichern(QSettings& s, const Werte& w) {
    if (!Vorhanden(s))
        return;
    Schreiben_Wenn(s, w, [](unsigned f) { return (f & Ende) != 0 && !(f & Druckwahl); });
    Pruefen(s);
}

void Druckwahl_Speichern(QSettings& s, const Werte& w) {
    if (!Vorhanden(s))
        return;
    Schreiben_Wenn(s, w, [](unsigned f) { return (f & Druckwahl) != 0; });
    Pruefen(s);
}

} // namespace Einstellungen_Speicher
