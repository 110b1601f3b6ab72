#include "tests/support/Support.h"

#include "platform/core/Globaler_Zustand.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"

#include <QFile>
#include <QSettings>
#include <stdexcept>

namespace KwTest {

TempDir::TempDir() {
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary directory");
}

void Programmdateien_Kopieren(const QString& ziel, bool sprachdateien) {
    const QDir z(ziel);
    if (sprachdateien)
        for (const char* n : {"Language.txt", "ENGLISH.TXT", "DEUTSCH.TXT"})
            QFile::copy(QStringLiteral(KW_SOURCE_DIR "/app/lang/") + n, z.filePath(QString::fromLatin1(n)));
    for (const char* n : {"Ausdruck.rav", "AusdruckMitOxi.rav", "AusdruckNurOxi.rav"})
        QFile::copy(QStringLiteral(KW_SOURCE_DIR "/reports/layouts/") + n, z.filePath(QString::fromLatin1(n)));
}

FakeClock::FakeClock(int64_t start_ms) : jetzt_(start_ms) {
    vorher_ = Uhr::Quelle_Setzen([this] { return jetzt_; });
}

FakeClock::~FakeClock() {
    Uhr::Quelle_Setzen(vorher_);
}

namespace {
const char* Art(int typ) {
    return typ == Oberflaeche::Fehler ? "error" : "warning";
}
bool Zu_Erklaeren(int typ) {
    return typ == Oberflaeche::Fehler || typ == Oberflaeche::Warnung;
}
} // namespace

int Unerwartete_Meldung(const QString& text, int typ, uint16_t) {
    if (Zu_Erklaeren(typ))
        ADD_FAILURE() << "undeclared " << Art(typ) << " message: " << text.toStdString();
    return Oberflaeche::Ergebnis::Abbruch;
}

ScriptedDialog::ScriptedDialog() {
    vorher_ = Oberflaeche::Dialog_Setzen([this](const QString& text, int typ, uint16_t tasten) {
        meldungen_.push_back({text, typ, tasten});
        if (Zu_Erklaeren(typ) && !alle_erwartet_) {
            if (erwartet_[typ] > 0)
                --erwartet_[typ];
            else
                ADD_FAILURE() << "undeclared " << Art(typ) << " message: " << text.toStdString();
        }
        if (antworten_.empty())
            return Standard;
        int a = antworten_.front();
        antworten_.pop_front();
        return a;
    });
}

ScriptedDialog::~ScriptedDialog() {
    Oberflaeche::Dialog_Setzen(vorher_);
}

void Benutzerdaten_Abschirmen() {
    static QTemporaryDir basis; // lives until the process ends
    if (!basis.isValid())
        throw std::runtime_error("cannot create a temporary directory");
    for (const char* name : {"config", "data", "cache", "runtime"})
        QDir(basis.path()).mkpath(QString::fromLatin1(name));
    qputenv("XDG_CONFIG_HOME", QDir(basis.path()).filePath("config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", QDir(basis.path()).filePath("cache").toLocal8Bit());
    QFile::setPermissions(QDir(basis.path()).filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QDir(basis.path()).filePath("runtime").toLocal8Bit());
    Benutzerdaten_Umleiten(QDir(basis.path()).filePath("config"), QDir(basis.path()).filePath("data"));
}

void Benutzerdaten_Umleiten(const QString& konfig, const QString& daten) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, konfig);
    qputenv("XDG_DATA_HOME", daten.toLocal8Bit());
}

namespace {
Zustand_Zuruecksetzer* installiert = nullptr;
} // namespace

void Zustand_Zuruecksetzer::Zuruecksetzen() {
    Globaler_Zustand::Alle_Zuruecksetzen();
    Oberflaeche::Dialog_Setzen(&Unerwartete_Meldung);
    if (Grundzustand)
        Grundzustand();
}

void Zustand_Zuruecksetzer::OnTestStart(const ::testing::TestInfo&) {
    Zuruecksetzen();
}

void Zustand_Zuruecksetzer::OnTestEnd(const ::testing::TestInfo&) {
    Zuruecksetzen();
}

void Zustand_Zuruecksetzer_Installieren(std::function<void()> grundzustand) {
    if (installiert)
        return;
    installiert = new Zustand_Zuruecksetzer; // owned by the listener list from here on
    installiert->Grundzustand = std::move(grundzustand);
    ::testing::UnitTest::GetInstance()->listeners().Append(installiert);
}

Zustand_Zuruecksetzer* Installierter_Zuruecksetzer() {
    return installiert;
}

void Sprachdateien_Aus_Quelle() {
    Einstellungen_Modell::In_Kraft_Bearbeiten().Programm_Verzeichnis =
        QStringLiteral(KW_SOURCE_DIR "/app/lang");
    Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = QStringLiteral("ENGLISH.TXT");
}

} // namespace KwTest
