#include "tests/support/Support.h"

#include "shell/core/Definition.h"

#include <stdexcept>

namespace KwTest {

TempDir::TempDir() {
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary directory");
}

FakeClock::FakeClock(int64_t start_ms) : jetzt_(start_ms) {
    vorher_ = Uhr::Quelle_Setzen([this] { return jetzt_; });
}

FakeClock::~FakeClock() {
    Uhr::Quelle_Setzen(vorher_);
}

ScriptedDialog::ScriptedDialog() {
    vorher_ = Oberflaeche::Dialog_Setzen([this](const QString& text, int typ, uint16_t tasten) {
        meldungen_.push_back({text, typ, tasten});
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

void Sprachdateien_Aus_Quelle() {
    Definition::Programm_Pfad = QStringLiteral(KW_SOURCE_DIR "/shell/lang");
    Definition::Sprachdatei_Name = QStringLiteral("ENGLISH.TXT");
}

} // namespace KwTest
