// Rolling in the main window: from the click on "Auswürfeln:" until the roll log is painted.
//
// BM_RollInWindow/N: the window on the sample catalogue (build/bin/suche.ini), its first area,
// no type chosen, N typed into Text2. Each iteration empties the register with "Leeren"
// (untimed), seeds the random source and clicks "Auswürfeln:", then repaints the roll log and
// lets the window handle what the roll left to do. The baseline, timed in the same iteration
// with the same seed: the core rolls the same N attempts (AttemptRegister::Roll) and the logs
// go into a bare QPlainTextEdit of the roll log's size with one setPlainText, caret at the end,
// repainted the same way. `x_core` is the window's time over the baseline's, `roll_ms` the
// baseline's roll alone; `us_per_attempt` shows whether the window's time grows linearly. Runs offscreen unless a platform is set.

#include <chrono>
#include <memory>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "attempts/attempt_register.h"
#include "benchmark/benchmark.h"
#include "search/area_search.h"
#include "search/random_source.h"
#include "window/form1.h"
#include "search/testing/area_type_list.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 20240611;

// Repaints `edit` now and handles every pending event; returns the seconds since `start`.
double ShowLog(QPlainTextEdit* edit, Clock::time_point start) {
  edit->viewport()->repaint();
  QCoreApplication::processEvents();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_RollInWindow(benchmark::State& state) {
  const QString programDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
  if (!QFile::exists(programDir + QStringLiteral("/suche.ini"))) {
    state.SkipWithError("no sample catalogue in build/bin");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  Form1 form(programDir);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    state.SkipWithError("window not exposed");
    return;
  }
  auto* const log = form.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
  auto* const list3 = form.findChild<QListWidget*>(QStringLiteral("List3"));
  auto* const roll = form.findChild<QPushButton*>(QStringLiteral("Command1"));
  auto* const clear = form.findChild<QPushButton*>(QStringLiteral("Command2"));
  form.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QString::number(count));

  QPlainTextEdit bare;
  bare.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  bare.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  bare.setLineWrapMode(QPlainTextEdit::WidgetWidth);
  bare.resize(log->size());
  bare.show();
  if (!QTest::qWaitForWindowExposed(&bare)) {
    state.SkipWithError("bare text box not exposed");
    return;
  }
  const mArea::AreaTypeList types(form.Catalogue(), 0);

  double window = 0;
  double core = 0;
  double rolling = 0;  // the core's roll alone
  qsizetype logLength = 0;
  for (auto _ : state) {
    QTest::mouseClick(clear, Qt::LeftButton);
    QCoreApplication::processEvents();

    mArea::SeedRandomSource(kSeed);
    const Clock::time_point start = Clock::now();
    QTest::mouseClick(roll, Qt::LeftButton);
    const double seconds = ShowLog(log, start);
    state.SetIterationTime(seconds);
    window += seconds;

    mArea::SeedRandomSource(kSeed);
    const Clock::time_point coreStart = Clock::now();
    AttemptRegister reg;
    const QString logs = reg.Roll(form.Catalogue(), 0, types, count);
    rolling += std::chrono::duration<double>(Clock::now() - coreStart).count();
    bare.setPlainText(logs);
    bare.moveCursor(QTextCursor::End);
    core += ShowLog(&bare, coreStart);

    logLength = logs.size();
    if (list3->count() != count || form.Register().AttemptCount != count ||
        log->document()->characterCount() != bare.document()->characterCount()) {
      state.SkipWithError("the window rolled something else than the core");
      return;
    }
  }
  state.counters["x_core"] = window / core;
  state.counters["core_ms"] = core * 1e3 / state.iterations();
  state.counters["roll_ms"] = rolling * 1e3 / state.iterations();
  state.counters["us_per_attempt"] = window * 1e6 / state.iterations() / count;
  state.SetLabel(QStringLiteral("log %1 MB").arg(logLength * 2.0 / (1 << 20), 0, 'f', 1).toStdString());
}
BENCHMARK(BM_RollInWindow)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
