// A simulated recorder on a pseudo-terminal: prints the device path and serves the program until it is
// stopped (Ctrl+C). Start the program with KARDILON_SERIAL_PORTS set to that path and choose the port in
// the settings.
//
//   kardilon-simulator [--messwerte N] [--baud B] [--leer] [--usb PFAD] [--stumm CODE] [--spaet CODE:MS]
//     --messwerte N  measurements in the recorder's memory (default 60, one every 15 minutes)
//     --baud B       pace the replies like a line of B baud (default 9600; 0: as fast as possible)
//     --leer         an erased recorder: no measurements, no patient
//     --usb PFAD     also be the USB recorder (with SpO2 samples over the measuring period), served on the
//                    local socket PFAD; start the program with KARDILON_USB_SIMULATOR=PFAD
//     --stumm CODE   never answer this command (e.g. 0x12, the battery query; 0x0B, the USB identity);
//                    may be given more than once
//     --spaet CODE:MS  answer this serial command MS milliseconds late (e.g. 0x12:3500), the replies to
//                    later commands behind it; may be given more than once
#include "platform/hid/HidSocket.h"
#include "recorder/sim/Seriell_Simulator.h"
#include "recorder/sim/Sim_HID.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
int g_signal_pipe[2] = {-1, -1};
void Signal(int) {
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(g_signal_pipe[1], &c, 1);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Simulated blood-pressure recorder on a pseudo-terminal."));
    p.addHelpOption();
    QCommandLineOption messwerte(QStringLiteral("messwerte"), QStringLiteral("Measurements in memory."),
                                 QStringLiteral("N"), QStringLiteral("60"));
    QCommandLineOption baud(QStringLiteral("baud"), QStringLiteral("Line rate of the replies (0: unpaced)."),
                            QStringLiteral("B"), QStringLiteral("9600"));
    QCommandLineOption leer(QStringLiteral("leer"), QStringLiteral("An erased recorder."));
    QCommandLineOption usb(QStringLiteral("usb"), QStringLiteral("Also serve the USB recorder on this socket."),
                           QStringLiteral("PFAD"));
    QCommandLineOption stumm(QStringLiteral("stumm"), QStringLiteral("Never answer this command code."),
                             QStringLiteral("CODE"));
    QCommandLineOption spaet(QStringLiteral("spaet"),
                             QStringLiteral("Answer this serial command late, e.g. 0x12:3500 (ms)."),
                             QStringLiteral("CODE:MS"));
    p.addOptions({messwerte, baud, leer, usb, stumm, spaet});
    p.process(app);
    std::vector<uint8_t> stumme;
    for (const QString& c : p.values(stumm)) {
        bool ok = false;
        const uint code = c.toUInt(&ok, 0);
        if (!ok || code > 0xFF) {
            std::fprintf(stderr, "--stumm: not a command code: %s\n", qPrintable(c));
            return 1;
        }
        stumme.push_back(uint8_t(code));
    }
    std::vector<std::pair<uint8_t, int>> spaete;
    for (const QString& c : p.values(spaet)) {
        const QStringList teile = c.split(QLatin1Char(':'));
        bool ok_code = false, ok_ms = false;
        const uint code = teile.value(0).toUInt(&ok_code, 0);
        const int ms = teile.value(1).toInt(&ok_ms);
        if (teile.size() != 2 || !ok_code || code > 0xFF || !ok_ms || ms < 0) {
            std::fprintf(stderr, "--spaet: not CODE:MS: %s\n", qPrintable(c));
            return 1;
        }
        spaete.emplace_back(uint8_t(code), ms);
    }

    Simulator::TRekorder_Modell modell;
    if (!p.isSet(leer)) {
        modell.Stammdaten_Feld_Setzen(0, "SIM-0001");
        modell.Stammdaten_Feld_Setzen(1, "Simulation");
        modell.Stammdaten_Feld_Setzen(2, "Eva");
        modell.Stammdaten_Feld_Setzen(3, "01.02.1950");
        modell.Stammdaten_Feld_Setzen(4, "2");
        modell.Stammdaten_Feld_Setzen(5, "168");
        modell.Stammdaten_Feld_Setzen(6, "72");
        int n = p.value(messwerte).toInt();
        if (n > 0)
            modell.Messreihe_Erzeugen(QDateTime::currentDateTime().addSecs(-60LL * 15 * n), n, 15);
    }
    Simulator::TSeriell_Simulator sim(modell);
    sim.Baud = p.value(baud).toInt();
    sim.Stoerung.Stumm = stumme;
    sim.Stoerung.Verspaetet = spaete;

    // the USB recorder: its front end on a simulated bus, served to the program over a local socket
    // (the program talks to one recorder at a time, so the model is never used from both sides at once)
    auto bus = std::make_shared<Hid::TSim_Bus>();
    std::shared_ptr<Simulator::TSim_HID_Rekorder> usb_rekorder;
    std::unique_ptr<Hid::TSocket_Bruecke> bruecke;
    if (p.isSet(usb)) {
        usb_rekorder = std::make_shared<Simulator::TSim_HID_Rekorder>(modell, *bus);
        usb_rekorder->Stoerung.Stumm = stumme;
        const int n = p.isSet(leer) ? 0 : p.value(messwerte).toInt();
        if (n > 0 && modell.Abtastrate > 0)
            usb_rekorder->SpO2_Reihe_Erzeugen(QDateTime::currentDateTime().addSecs(-60LL * 15 * n),
                                              60 * 15 * n / modell.Abtastrate);
        bus->Anschliessen(usb_rekorder);
        try {
            bruecke = std::make_unique<Hid::TSocket_Bruecke>(bus, usb_rekorder->Beschreibung(), p.value(usb));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        std::fprintf(stderr, "USB recorder on %s: start the program with KARDILON_USB_SIMULATOR=%s.\n",
                     qPrintable(p.value(usb)), qPrintable(p.value(usb)));
    }

    if (::pipe(g_signal_pipe) != 0)
        return 1;
    QSocketNotifier stopp(g_signal_pipe[0], QSocketNotifier::Read);
    QObject::connect(&stopp, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, Signal);
    std::signal(SIGTERM, Signal);

    std::printf("%s\n", qPrintable(sim.Pfad()));
    std::fprintf(stderr,
                 "Simulated recorder on %s. Start the program with KARDILON_SERIAL_PORTS=%s and choose "
                 "this port in the settings. Stop with Ctrl+C.\n",
                 qPrintable(sim.Pfad()), qPrintable(sim.Pfad()));
    std::fflush(stdout);
    return app.exec();
}
