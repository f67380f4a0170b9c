// SPDX-License-Identifier: GPL-3.0-or-later
// Rolling in the main window: from the click on "Auswürfeln:" until the roll log is painted.
//
// BM_RollInWindow/N: the window on the sample catalogue (build/bin/suche.ini), its largest area
// (the most types), no type chosen, N typed into Text2. Each iteration empties the register
// with "Leeren" (untimed), seeds the random source and clicks "Auswürfeln:", then repaints the
// roll log and lets the window handle what the roll left to do. The baseline, timed in the same
// iteration with the same seed: the core rolls the same N attempts and their joined CR LF logs
// go into a bare QPlainTextEdit of the roll log's size with one setPlainText, caret at the end,
// repainted the same way. `x_plain` is the window's time over the baseline's, `roll_ms` the
// core's roll alone; `doc_MB` and `plain_doc_MB` the heap that the window's roll log and the bare
// text box hold for the text (what clearing them gives back).
//
// BM_RollOneInWindow/H and BM_RollOneInCore/H: one attempt rolled into a register that holds H
// attempts already, through the window's button and through AttemptRegister::Roll.
//
// Runs offscreen unless a platform is set.

#include <chrono>
#include <memory>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "attempts/attempt_register.h"
#include "tests/bench/process_memory.h"
#include "tests/bench/sample_program_folder.h"
#include "benchmark/benchmark.h"
#include "catalogue/loader.h"
#include "search/area_search.h"
#include "search/random_source.h"
#include "search/testing/area_type_list.h"
#include "window/form1.h"
#include "window/testing/open_window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 20240611;

// Repaints `edit` now and handles every pending event; returns the seconds since `start`.
double ShowLog(QPlainTextEdit* edit, Clock::time_point start) {
  edit->viewport()->repaint();
  QCoreApplication::processEvents();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Returns the heap that `edit`'s text takes: what clearing it gives back (the text is gone then).
double DocumentBytes(QPlainTextEdit* edit) {
  const double before = bench::HeapInUseBytes();
  edit->clear();
  return before - bench::HeapInUseBytes();
}

// The window on the sample catalogue, shown, with its largest area chosen.
class SampleWindow {
 public:
  // Opens the window; false (and the benchmark skipped) when it cannot.
  bool Open(benchmark::State& state) {
    if (!opened_.folder.HasCatalogue()) {
      state.SkipWithError("no sample catalogue in build/bin");
      return false;
    }
    if (!opened_.Open()) {
      state.SkipWithError("window not exposed");
      return false;
    }
    form = opened_.window.get();
    log = form->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    list1 = form->findChild<QListWidget*>(QStringLiteral("List1"));
    list3 = form->findChild<QListWidget*>(QStringLiteral("List3"));
    roll = form->findChild<QPushButton*>(QStringLiteral("Command1"));
    clear = form->findChild<QPushButton*>(QStringLiteral("Command2"));
    count = form->findChild<QLineEdit*>(QStringLiteral("Text2"));
    area = LargestArea(form->Catalogue());
    list1->setCurrentRow(area);
    return true;
  }

  Form1* form = nullptr;
  QPlainTextEdit* log = nullptr;
  QListWidget* list1 = nullptr;
  QListWidget* list3 = nullptr;
  QPushButton* roll = nullptr;
  QPushButton* clear = nullptr;
  QLineEdit* count = nullptr;
  int area = 0;

 private:
  OpenWindow<Form1, SampleProgramFolder> opened_;
};

void BM_RollInWindow(benchmark::State& state) {
  SampleWindow w;
  if (!w.Open(state)) return;
  const int count = static_cast<int>(state.range(0));
  w.count->setText(QString::number(count));

  QPlainTextEdit bare;
  bare.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  bare.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  bare.setLineWrapMode(QPlainTextEdit::WidgetWidth);
  bare.resize(w.log->size());
  bare.show();
  if (!QTest::qWaitForWindowExposed(&bare)) {
    state.SkipWithError("bare text box not exposed");
    return;
  }
  const mArea::AreaTypeList types(w.form->Catalogue(), w.area);

  double window = 0;
  double plain = 0;
  double rolling = 0;  // the core's roll alone
  double document = 0;
  double plainDocument = 0;
  qsizetype logLength = 0;
  for (auto _ : state) {
    QTest::mouseClick(w.clear, Qt::LeftButton);
    w.log->clear();
    QCoreApplication::processEvents();

    mArea::SeedRandomSource(kSeed);
    const Clock::time_point start = Clock::now();
    QTest::mouseClick(w.roll, Qt::LeftButton);
    const double seconds = ShowLog(w.log, start);
    state.SetIterationTime(seconds);
    window += seconds;

    mArea::SeedRandomSource(kSeed);
    const Clock::time_point plainStart = Clock::now();
    AttemptRegister reg;
    const QString logs = reg.Roll(w.form->Catalogue(), w.area, types, count).Log();
    rolling += std::chrono::duration<double>(Clock::now() - plainStart).count();
    bare.setPlainText(logs);
    bare.moveCursor(QTextCursor::End);
    plain += ShowLog(&bare, plainStart);

    logLength = logs.size();
    if (w.list3->count() != count || w.form->Register().AttemptCount != count ||
        w.log->toPlainText() != bare.toPlainText()) {
      state.SkipWithError("the window shows something else than the core rolled");
      return;
    }
    document = DocumentBytes(w.log);
    plainDocument = DocumentBytes(&bare);
  }
  state.counters["x_plain"] = window / plain;
  state.counters["plain_ms"] = plain * 1e3 / state.iterations();
  state.counters["roll_ms"] = rolling * 1e3 / state.iterations();
  state.counters["doc_MB"] = document / bench::kMiB;
  state.counters["plain_doc_MB"] = plainDocument / bench::kMiB;
  state.SetLabel(QStringLiteral("log %1 MB").arg(logLength * 2.0 / bench::kMiB, 0, 'f', 1).toStdString());
}
BENCHMARK(BM_RollInWindow)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(32767)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// Each iteration rolls one attempt; the register starts with H attempts and a short log shown.
void BM_RollOneInWindow(benchmark::State& state) {
  SampleWindow w;
  if (!w.Open(state)) return;
  w.count->setText(QString::number(state.range(0)));
  QTest::mouseClick(w.roll, Qt::LeftButton);
  w.count->setText(QStringLiteral("1"));
  QTest::mouseClick(w.roll, Qt::LeftButton);
  QCoreApplication::processEvents();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    QTest::mouseClick(w.roll, Qt::LeftButton);
    state.SetIterationTime(ShowLog(w.log, start));
  }
  state.counters["held"] = w.form->Register().AttemptCount;
}
BENCHMARK(BM_RollOneInWindow)
    ->Arg(1000)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

void BM_RollOneInCore(benchmark::State& state) {
  mArea::Catalogue catalogue;
  mArea::LoadCatalogue(catalogue, SampleProgramFolder().Path() + QStringLiteral("/suche.ini"));
  if (catalogue.AreaCount == 0) {
    state.SkipWithError("no sample catalogue in build/bin");
    return;
  }
  const int area = LargestArea(catalogue);
  const mArea::AreaTypeList types(catalogue, area);
  AttemptRegister reg;
  reg.Roll(catalogue, area, types, static_cast<int>(state.range(0)));
  reg.Roll(catalogue, area, types, 1);
  for (auto _ : state) benchmark::DoNotOptimize(reg.Roll(catalogue, area, types, 1));
  state.counters["held"] = reg.AttemptCount;
}
BENCHMARK(BM_RollOneInCore)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
