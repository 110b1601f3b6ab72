// A simulated recorder on a pseudo-terminal: prints the device path and serves the program until it is
// stopped (Ctrl+C). Start the program with KARDILON_SERIAL_PORTS set to that path and choose the port in
// the settings.
//
//   kardilon-simulator [--messwerte N] [--baud B] [--leer]
//     --messwerte N  measurements in the recorder's memory (default 60, one every 15 minutes)
//     --baud B       pace the replies like a line of B baud (default 9600; 0: as fast as possible)
//     --leer         an erased recorder: no measurements, no patient
#include "recorder/sim/Seriell_Simulator.h"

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
    p.addOptions({messwerte, baud, leer});
    p.process(app);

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
