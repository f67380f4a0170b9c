// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window: from creating Form1 to the window shown and exposed.
//
// Each benchmark reports `x_bare`: its time as a multiple of showing a bare window with the
// same thirteen widgets and no catalogue at all, started alternately with it. Runs offscreen
// unless a platform is set.

#include <chrono>
#include <functional>
#include <memory>
#include <random>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "tests/bench/qt_benchmark_main.h"
#include "tests/bench/sample_program_folder.h"
#include "benchmark/benchmark.h"
#include "catalogue/loader.h"
#include "catalogue/mstring.h"
#include "window/form1.h"
#include "window/form_design.h"
#include "window/testing/open_window.h"

namespace {

using Clock = std::chrono::steady_clock;

// A window with the same widgets, set up the same way and at the same places as Form1, and
// nothing else: no catalogue, no handlers, no icon, no layout.
std::unique_ptr<QWidget> NewBareWindow() {
  auto window = std::make_unique<QWidget>();
  QWidget* parent = window.get();
  const auto place = [](QWidget* w, const design::Rect& r) {
    w->setGeometry(int(r.left / 15), int(r.top / 15), int(r.width / 15), int(r.height / 15));
  };
  const auto list = [&](const design::Rect& r, QAbstractItemView::SelectionMode mode) {
    auto* l = new QListWidget(parent);
    l->setSelectionMode(mode);
    l->setUniformItemSizes(true);
    place(l, r);
  };
  const auto label = [&](const design::Rect& r, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setTextFormat(Qt::PlainText);
    place(l, r);
  };
  const auto button = [&](const design::Rect& r, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setAutoDefault(false);
    place(b, r);
  };
  list(design::kList1, QAbstractItemView::SingleSelection);
  list(design::kList2, QAbstractItemView::ExtendedSelection);
  label(design::kLabel1, "");
  auto* log = new QPlainTextEdit(parent);
  log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  log->setTabChangesFocus(true);
  place(log, design::kText1);
  button(design::kCommand1, "Auswürfeln:");
  place(new QLineEdit(QStringLiteral("5"), parent), design::kText2);
  label(design::kLabel2, "Versuche");
  list(design::kList3, QAbstractItemView::ExtendedSelection);
  button(design::kCommand2, "Leeren");
  button(design::kCommand3, "Löschen");
  button(design::kCommand4, "Druckansicht");
  label(design::kLabel3, "Gebiet:");
  label(design::kLabel4, "Typ:");
  window->setWindowTitle(QStringLiteral("Fundwurf"));
  window->resize(951, 509);
  return window;
}

// Shows `window` and waits until it is exposed; returns the seconds from `start`.
double ShowAndTime(QWidget& window, Clock::time_point start) {
  if (!ShowExposed(window)) return -1;
  QCoreApplication::processEvents();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds to create and show one window with `make`.
double TimeOneStart(const std::function<std::unique_ptr<QWidget>()>& make) {
  const Clock::time_point start = Clock::now();
  std::unique_ptr<QWidget> window = make();
  const double seconds = ShowAndTime(*window, start);
  window.reset();
  QCoreApplication::processEvents();
  return seconds;
}

// A program directory holding a generated catalogue of about `bytes` bytes, made once.
QString GeneratedProgramDir(qsizetype bytes) {
  static ProgramFolder dir;
  static qsizetype made = 0;
  if (made != bytes) {
    std::mt19937 random(7);
    const char* const words[] = {"Beere", "Pilz", "Moos", "Stein", "Kraut", "Wurzel", "Rinde",
                                 "Feder", "Erz",  "Harz", "Nuss",  "Blüte", "Zapfen", "Fährte"};
    const char* const keys[] = {"SEHR HÄUFIG", "HÄUFIG", "GELEGENTLICH", "SELTEN",
                                "SEHR SELTEN", "WEITERE"};
    QString text;
    for (int a = 0; text.size() < bytes; ++a) {
      text += QStringLiteral("GEBIET=Gebiet %1\r\n").arg(random() % 100000);
      for (int t = 0; t < 40; ++t) {
        text += QStringLiteral("TYP=%1 %2\r\nVORKOMMEN=Häufig\r\n")
                    .arg(QString::fromUtf8(words[random() % std::size(words)]))
                    .arg(t);
        for (const char* key : keys) {
          text += QString::fromUtf8(key) + QStringLiteral("=");
          for (int i = 0; i < 4; ++i) {
            text += QStringLiteral("%1%2, ")
                        .arg(QString::fromUtf8(words[random() % std::size(words)]))
                        .arg(random() % 1000);
          }
          text += QStringLiteral("Rest\r\n");
        }
      }
    }
    if (!dir.WriteFile(QStringLiteral("suche.ini"), mString::EncodeAnsi(text))) return QString();
    made = bytes;
  }
  return dir.Path();
}

// Times window starts with `make`. Each iteration also starts a bare window, untimed, so that
// `x_bare` compares starts made under the same machine load.
void RunStarts(benchmark::State& state, const std::function<std::unique_ptr<QWidget>()>& make) {
  double total = 0;
  double bare = 0;
  for (auto _ : state) {
    bare += TimeOneStart(NewBareWindow);
    const double seconds = TimeOneStart(make);
    if (seconds < 0) {
      state.SkipWithError("window not exposed");
      return;
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.counters["x_bare"] = total / bare;
  state.counters["bare_ms"] = bare * 1e3 / state.iterations();
}

void BM_StartBareWindow(benchmark::State& state) { RunStarts(state, NewBareWindow); }
BENCHMARK(BM_StartBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartWithoutCatalogue(benchmark::State& state) {
  QTemporaryDir empty;
  RunStarts(state, [&] { return std::make_unique<Form1>(empty.path()); });
}
BENCHMARK(BM_StartWithoutCatalogue)->UseManualTime()->Unit(benchmark::kMillisecond);

// The sample catalogue that the build puts next to the program (build/bin/suche.ini).
void BM_StartWithSampleCatalogue(benchmark::State& state) {
  const SampleProgramFolder sample;
  const QString programDir = sample.Path();
  if (!sample.HasCatalogue()) {
    state.SkipWithError("no sample catalogue in build/bin");
    return;
  }
  RunStarts(state, [&] { return std::make_unique<Form1>(programDir); });
}
BENCHMARK(BM_StartWithSampleCatalogue)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartWithGeneratedCatalogue(benchmark::State& state) {
  const QString programDir = GeneratedProgramDir(state.range(0) << 20);
  state.SetLabel(QStringLiteral("%1 MB").arg(state.range(0)).toStdString());
  RunStarts(state, [&] { return std::make_unique<Form1>(programDir); });
}
BENCHMARK(BM_StartWithGeneratedCatalogue)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The catalogue alone, without a window: how much of the start above is reading the file.
void BM_LoadGeneratedCatalogueOnly(benchmark::State& state) {
  const QString file = GeneratedProgramDir(state.range(0) << 20) + QStringLiteral("/suche.ini");
  int areas = 0;
  for (auto _ : state) {
    mArea::Catalogue catalogue;
    mArea::LoadCatalogue(catalogue, file);
    areas = catalogue.AreaCount;
  }
  state.SetLabel(QStringLiteral("%1 MB, %2 areas").arg(state.range(0)).arg(areas).toStdString());
}
BENCHMARK(BM_LoadGeneratedCatalogueOnly)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first window of a process pays for fonts and style; keep that out of every figure.
const bool kWarmedUp = bench::RunBeforeBenchmarks([] { TimeOneStart(NewBareWindow); });

}  // namespace
