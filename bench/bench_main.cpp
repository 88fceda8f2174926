// The benchmarks' main: QApplication on the offscreen platform (unless the
// environment names another) with the program's style and fonts, then
// Google Benchmark.
#include "app/ApplicationSetup.h"
#include "bench/AppSetup.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char* argv[]) {
    bench::defaultToOffscreen();
    QApplication application(argc, argv);
    app::configureApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::AddCustomContext("qt_platform", QApplication::platformName().toStdString());
    benchmark::AddCustomContext("qt_version", qVersion());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
