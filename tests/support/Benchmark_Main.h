#pragma once
// The main of a benchmark program: the Qt application it needs (QCoreApplication, or QGuiApplication or
// QApplication for one that draws), then every benchmark registered, with Google Benchmark's own options
// (an option it does not know ends the program with 1). One that draws runs on the offscreen platform
// unless QT_QPA_PLATFORM names another. `vorher` runs once the application exists, before the first
// benchmark; `nachher` after the last, while the application still exists (the windows built go then).
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <type_traits>

namespace KwTest {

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
