// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the benchmarks that need Qt Widgets: a QApplication on the offscreen platform
// unless one is set, then Google Benchmark's command line and runs.
#include "tests/bench/qt_benchmark_main.h"

#include <vector>

#include <QApplication>
#include <QtGlobal>

#include "benchmark/benchmark.h"

namespace bench {
namespace {

// Returns the warm-ups registered so far; made at the first call, whatever the order of
// the files' static initialisation.
std::vector<void (*)()>& WarmUps() {
  static std::vector<void (*)()> warmUps;
  return warmUps;
}

}  // namespace

bool RunBeforeBenchmarks(void (*warmUp)()) {
  WarmUps().push_back(warmUp);
  return true;
}

}  // namespace bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (void (*warmUp)() : bench::WarmUps()) warmUp();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
