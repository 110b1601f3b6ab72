#include "basis/core/Einstellungen_Modell.h"

#include "platform/core/Globaler_Zustand.h"

namespace Einstellungen_Modell {

namespace {

struct Modell_Zustand {
    Einstellungen_Speicher::Werte werte = Einstellungen_Speicher::Standardwerte(QString());
    In_Kraft_Satz in_kraft;
    QStringList anschluesse;
    bool geladen = false;
};

Modell_Zustand& Z() {
    static Modell_Zustand z;
    return z;
}

} // namespace

const Einstellungen_Speicher::Werte& Werte() {
    return Z().werte;
}

void Setzen(const Einstellungen_Speicher::Werte& w) {
    Z().werte = w;
}

Einstellungen_Speicher::Werte& Bearbeiten() {
    return Z().werte;
}

bool Geladen() {
    return Z().geladen;
}

void Geladen_Setzen(bool geladen) {
    Z().geladen = geladen;
}

const In_Kraft_Satz& In_Kraft() {
    return Z().in_kraft;
}

In_Kraft_Satz& In_Kraft_Bearbeiten() {
    return Z().in_kraft;
}

QStringList Anschluesse() {
    return Z().anschluesse;
}

void Anschluesse_Setzen(const QStringList& ports) {
    Z().anschluesse = ports;
}

QString Anschluss() {
    return Werte().Rekorder_Anschluss;
}

QString Anschluss_2() {
    return Werte().Rekorder_Anschluss_2;
}

QStringList Datumsformate() {
    return {QStringLiteral("DD.MM.YYYY"), QStringLiteral("MM.DD.YYYY"), QStringLiteral("YYYY.MM.DD")};
}

QStringList Zeitformate() {
    return {QStringLiteral("hh:mm"), QStringLiteral("hh:mm am/pm")};
}

QString Programm_Verzeichnis() {
    return In_Kraft().Programm_Verzeichnis;
}

QString Datenbank_Verzeichnis() {
    return In_Kraft().Datenbank_Verzeichnis;
}

QString Datenbank_Datei() {
    return In_Kraft().Datenbank_Verzeichnis + QStringLiteral("/KARDILON.DB");
}

QString PDF_Verzeichnis() {
    return In_Kraft().PDF_Verzeichnis;
}

QString Datumsformat_Text() {
    const QString& f = In_Kraft().Datumsformat;
    return f.isEmpty() ? Datumsformate().front() : f;
}

QString Zeitformat_Text() {
    const QString& f = In_Kraft().Zeitformat;
    return f.isEmpty() ? Zeitformate().front() : f;
}

Grenzwerte_Satz Grenzwerte() {
    const auto& w = Werte();
    return {static_cast<int>(w.Grenzwert_TagPhase_Von), static_cast<int>(w.Grenzwert_TagPhase_Bis),
            static_cast<int>(w.Grenzwert_NachtPhase_Von), static_cast<int>(w.Grenzwert_NachtPhase_Bis)};
}

int Tagphase_Von() {
    return static_cast<int>(Werte().TagPhase_Von);
}

int Tagphase_Bis() {
    return static_cast<int>(Werte().TagPhase_Bis);
}

int Oxi_Basislinie() {
    return static_cast<int>(Werte().Oxi_Basislinie);
}

int Oxi_Schwankung() {
    return static_cast<int>(Werte().Oxi_Schwankung);
}

int Oxi_Dauer() {
    return static_cast<int>(Werte().Oxi_Dauer_Entsaettigung);
}

bool Oxi_Waehrend_BD_Messung() {
    return Werte().Oxi_waehrend_BD_Messung;
}

Berichtsteile Ausdruck_Teile() {
    return Werte().Ausdruck_Teile;
}

Berichtsteile PDF_Export_Teile() {
    return Werte().PDF_Export_Teile;
}

bool PDF_Export_Aktiv() {
    return Werte().PDF_Export;
}

bool GDT_Aktiv() {
    return Werte().GDT_Betrieb_Aktiv;
}

bool Neuaufnahme_Erlaubt() {
    const auto& w = Werte();
    return w.GDT_Betrieb_Inaktiv || w.GDT_Manuelle_Pat_Neuaufnahme;
}

QString GDT_Verzeichnis() {
    return Werte().GDT_Daten_Verzeichnis;
}

std::array<QString, 6> Kopfzeilen() {
    return Werte().KopfZeile;
}

void Zuruecksetzen() {
    Z() = Modell_Zustand{};
}

namespace {
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Einstellungen_Modell"), &Zuruecksetzen);
} // namespace

} // namespace Einstellungen_Modell
