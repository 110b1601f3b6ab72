#pragma once
// The main of a benchmark program: the Qt application it needs (QCoreApplication, or QGuiApplication or
// QApplication for one that draws), then every benchmark registered, with Google Benchmark's own options
// (an option it does not know ends the program with 1). One that draws runs on the offscreen platform
// unless QT_QPA_PLATFORM names another. `vorher` runs once the application exists, before the first
// benchmark; `nachher` after the last, while the application still exists (the windows built go then).
// Resident_MB: the resident memory of the process, for the benchmarks that report it.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <type_traits>
#include <unistd.h>

namespace KwTest {

// Resident memory of the process in MB (0 where /proc cannot be read).
inline double Resident_MB() {
    long seiten = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &seiten, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

template <typename Anwendung>
int Benchmarks_Ausfuehren(int argc, char** argv, const std::function<void()>& vorher = {},
                          const std::function<void()>& nachher = {}) {
    if (!std::is_same_v<Anwendung, QCoreApplication> && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Anwendung anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (vorher)
        vorher();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (nachher)
        nachher();
    return 0;
}

} // namespace KwTest
