// The component's error texts, translated through gettext (text domain "cport").
#include "serial/CPort.h"
#include "platform/core/Programmdaten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <array>
#include <cstring>
#include <libintl.h>
#include <mutex>

// glibc's catalogue generation counter: raising it makes gettext look at the language settings anew
extern "C" int _nl_msg_cat_cntr;

namespace CPort {
namespace {

constexpr std::array<const char*, 23> kTexte = {
    "Unable to open com port",
    "WriteFile function failed",
    "ReadFile function failed",
    "Invalid Async parameter",
    "PurgeComm function failed",
    "Unable to get async status",
    "SetCommState function failed",
    "SetCommTimeouts failed",
    "SetupComm function failed",
    "ClearCommError function failed",
    "GetCommModemStatus function failed",
    "EscapeCommFunction function failed",
    "TransmitCommChar function failed",
    "Cannot set property while connected",
    "EnumPorts function failed",
    "Failed to store settings",
    "Failed to load settings",
    "Link (un)registration failed",
    "Cannot change led state if ComPort is selected",
    "Cannot wait for event if event thread is created",
    "WaitForEvent method failed",
    "A component is linked to OnRxBuf event",
    "Registry error",
};

std::mutex& Sperre() {
    static std::mutex m;
    return m;
}
std::array<QString, 23>& Texte() {
    static std::array<QString, 23> t;
    return t;
}
bool& Geladen() {
    static bool g = false;
    return g;
}

void Laden_Gesperrt(const QString& verzeichnis) {
    QString dir = verzeichnis;
    if (dir.isEmpty())
        dir = Programmdaten::Verzeichnis() + QStringLiteral("/locale");
    ::bindtextdomain("cport", QFile::encodeName(dir).constData());
    ::bind_textdomain_codeset("cport", "UTF-8");
    ++_nl_msg_cat_cntr;
    for (size_t i = 0; i < kTexte.size(); ++i)
        Texte()[i] = QString::fromUtf8(::dgettext("cport", kTexte[i]));
    Geladen() = true;
}

} // namespace

void ComErrorTexts_Laden(const QString& katalog_verzeichnis) {
    std::lock_guard<std::mutex> l(Sperre());
    Laden_Gesperrt(katalog_verzeichnis);
}

QString ComErrorText(int code) {
    std::lock_guard<std::mutex> l(Sperre());
    if (!Geladen())
        Laden_Gesperrt({});
    if (code < 1 || code > int(kTexte.size()))
        return {};
    return Texte()[size_t(code - 1)];
}

namespace {
QString Meldung(int code, int systemFehler, const QString& zusatz) {
    QString m = ComErrorText(code);
    if (!zusatz.isEmpty())
        m += QStringLiteral(" ") + zusatz;
    if (systemFehler >= 0)
        m += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(systemFehler));
    return m;
}
} // namespace

EComPort::EComPort(int code, int systemFehler, const QString& zusatz, bool getrennt)
    : std::runtime_error(Meldung(code, systemFehler, zusatz).toStdString()), code_(code),
      system_(systemFehler), meldung_(QString::fromStdString(what())), getrennt_(getrennt) {}

} // namespace CPort
