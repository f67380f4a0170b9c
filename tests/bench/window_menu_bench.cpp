// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with its menu bar: its start against the form alone, and „Katalog neu laden“
// (reading the catalogue again and checking it) on the sample and on a large catalogue.
// Runs offscreen unless a platform is set.

#include <chrono>
#include <memory>
#include <random>

#include <QCoreApplication>

#include "tests/bench/sample_program_folder.h"
#include "benchmark/benchmark.h"
#include "catalogue/mstring.h"
#include "window/form1.h"
#include "window/main_window.h"
#include "window/testing/open_window.h"
#include "window/testing/stand_in_controls.h"

namespace {

using Clock = std::chrono::steady_clock;

// A program directory holding a generated catalogue of about `bytes` bytes, made once.
QString GeneratedProgramDir(qsizetype bytes) {
  static ProgramFolder dir;
  static qsizetype made = 0;
  if (made != bytes) {
    std::mt19937 random(7);
    QString text;
    for (int a = 0; text.size() < bytes; ++a) {
      text += QStringLiteral("GEBIET=Gebiet %1\r\n").arg(random() % 100000);
      for (int t = 0; t < 40; ++t) {
        text += QStringLiteral("TYP=Typ %1\r\nVORKOMMEN=Häufig\r\nSEHR HÄUFIG=").arg(t);
        for (int i = 0; i < 24; ++i) text += QStringLiteral("Fund%1, ").arg(random() % 1000);
        text += QStringLiteral("Rest\r\n");
      }
    }
    if (!dir.WriteFile(QStringLiteral("suche.ini"), mString::EncodeAnsi(text))) return QString();
    made = bytes;
  }
  return dir.Path();
}

// Times creating and showing a window made by `make`, until it is exposed.
template <typename Make>
void RunStarts(benchmark::State& state, Make make) {
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    auto window = make();
    if (!ShowExposed(*window)) {
      state.SkipWithError("window not exposed");
      return;
    }
    QCoreApplication::processEvents();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    window.reset();
    QCoreApplication::processEvents();
  }
}

void BM_StartFormAlone(benchmark::State& state) {
  toolkit::StandInMessageBox messages;
  RunStarts(state,
            [&] { return std::make_unique<Form1>(SampleProgramFolder().Path(), &messages); });
}
BENCHMARK(BM_StartFormAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartMainWindow(benchmark::State& state) {
  toolkit::StandInMessageBox messages;
  RunStarts(state,
            [&] { return std::make_unique<MainWindow>(SampleProgramFolder().Path(), &messages); });
}
BENCHMARK(BM_StartMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// „Katalog neu laden“ in a shown window over the catalogue of `programDir`.
void RunReloads(benchmark::State& state, const QString& programDir) {
  toolkit::StandInMessageBox messages;
  MainWindow window(programDir, &messages);
  if (!ShowExposed(window)) {
    state.SkipWithError("window not exposed");
    return;
  }
  for (auto _ : state) {
    window.ReloadCatalogue();
    QCoreApplication::processEvents();
  }
  state.SetLabel(QStringLiteral("%1 areas").arg(window.Form().Catalogue().AreaCount).toStdString());
}

void BM_ReloadSampleCatalogue(benchmark::State& state) {
  RunReloads(state, SampleProgramFolder().Path());
}
BENCHMARK(BM_ReloadSampleCatalogue)->Unit(benchmark::kMillisecond);

void BM_ReloadGeneratedCatalogue(benchmark::State& state) {
  RunReloads(state, GeneratedProgramDir(state.range(0) << 20));
}
BENCHMARK(BM_ReloadGeneratedCatalogue)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
