// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of a session: what writing it costs, and what of that the window waits for.
//
// Every case journals N attempts rolled over the sample catalogue's largest area (all types)
// with one seed, and the roll log of that press.
//
// BM_JournalBytes/N: the journal's bytes made in memory.
// BM_WriteJournalFile/N: the whole write as the writer's thread does it: bytes, a temporary file
// beside the path, fsync, rename. This is also the plain baseline: what the window would wait
// for if it wrote the journal itself.
// BM_WindowWaitsForJournal/N: what the window's thread pays per change instead: the snapshot
// handed to the JournalWriter, plus the next change to the register while the writer still
// holds it (the register then copies its list of records, sharing their texts). The writer is
// waited for untimed.
// BM_ReadJournal/N: reading the file back (restoring a session), checks included.
// BM_PressInWindow/N/J: a press of N attempts through "Auswürfeln:" until the window has handled
// all it left to do (the roll log painted): J=1 in the main window, which journals the press,
// J=0 in the form alone, which does not (the baseline). The state folder is a temporary one.

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <functional>

#include "attempts/attempt_register.h"
#include "attempts/journal.h"
#include "attempts/journal_writer.h"
#include "benchmark/benchmark.h"
#include "catalogue/loader.h"
#include "search/random_source.h"
#include "search/testing/area_type_list.h"
#include "tests/bench/qt_benchmark_main.h"
#include "tests/bench/sample_program_folder.h"
#include "window/form1.h"
#include "window/main_window.h"
#include "window/session_actions.h"
#include "window/testing/open_window.h"

namespace {

// Returns a journal of `count` attempts rolled over the sample catalogue's largest area.
attempts::Journal Rolled(int count) {
  mArea::Catalogue catalogue;
  mArea::LoadCatalogue(catalogue, QStringLiteral(FUNDWURF_SOURCE_DIR "/data/suche.ini"));
  const int a = LargestArea(catalogue);
  mArea::SeedRandomSource(20240611);
  AttemptRegister reg;
  const RollResult rolled = reg.Roll(catalogue, a, mArea::AreaTypeList(catalogue, a), count);
  return attempts::Journal{20240611, rolled.logs, reg.Attempts};
}

void SetCounters(benchmark::State& state, const attempts::Journal& journal) {
  state.counters["attempts"] = static_cast<double>(journal.attempts.size());
  state.counters["file_MB"] =
      static_cast<double>(attempts::JournalBytes(journal).size()) / (1024.0 * 1024.0);
}

void BM_JournalBytes(benchmark::State& state) {
  const attempts::Journal journal = Rolled(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(attempts::JournalBytes(journal));
  SetCounters(state, journal);
}

void BM_WriteJournalFile(benchmark::State& state) {
  const attempts::Journal journal = Rolled(static_cast<int>(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("letzte-sitzung.fwj"));
  for (auto _ : state) {
    QString reason;
    if (!attempts::WriteJournalFile(path, journal, &reason)) state.SkipWithError("write failed");
  }
  SetCounters(state, journal);
}

void BM_WindowWaitsForJournal(benchmark::State& state) {
  const attempts::Journal journal = Rolled(static_cast<int>(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("letzte-sitzung.fwj"));
  attempts::JournalWriter writer;
  AttemptRegister reg;
  for (auto _ : state) {
    state.PauseTiming();
    writer.Wait();
    reg.Attempts = journal.attempts;
    reg.Attempts.detach();
    state.ResumeTiming();
    writer.Submit(path, attempts::Journal{journal.seed, journal.rollLog, reg.Attempts});
    reg.Attempts.append(journal.attempts.constFirst());
  }
  writer.Wait();
  SetCounters(state, journal);
}

void BM_ReadJournal(benchmark::State& state) {
  const attempts::Journal journal = Rolled(static_cast<int>(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("letzte-sitzung.fwj"));
  QString reason;
  if (!attempts::WriteJournalFile(path, journal, &reason)) state.SkipWithError("write failed");
  for (auto _ : state) {
    attempts::Journal read;
    if (!attempts::ReadJournalFile(path, &read, &reason)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(read);
  }
  SetCounters(state, journal);
}

// Clicks "Auswürfeln:" of `form` with `count` typed and returns the seconds until the window has
// handled every event the press left.
double Press(Form1& form, int count) {
  form.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QString::number(count));
  mArea::SeedRandomSource(20240611);
  const auto start = std::chrono::steady_clock::now();
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
  form.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->viewport()->repaint();
  QCoreApplication::processEvents();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename W>
void PressIn(benchmark::State& state, OpenWindow<W, SampleProgramFolder>& opened,
             const std::function<Form1&()>& form, const std::function<void()>& wait) {
  if (!opened.folder.HasCatalogue()) {
    state.SkipWithError("no sample catalogue in build/bin");
    return;
  }
  if (!opened.Open()) {
    state.SkipWithError("window not exposed");
    return;
  }
  Form1& f = form();
  QListWidget* areas = f.findChild<QListWidget*>(QStringLiteral("List1"));
  areas->setCurrentRow(LargestArea(f.Catalogue()));
  for (auto _ : state) {
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    wait();
    state.SetIterationTime(Press(f, static_cast<int>(state.range(0))));
    wait();
  }
}

void BM_PressInWindow(benchmark::State& state) {
  QTemporaryDir dir;
  qputenv("XDG_STATE_HOME", dir.path().toLocal8Bit());
  if (state.range(1) == 1) {
    OpenWindow<MainWindow, SampleProgramFolder> opened;
    PressIn<MainWindow>(
        state, opened, [&]() -> Form1& { return opened.window->Form(); },
        [&] { opened.window->Session().WaitForJournal(); });
  } else {
    OpenWindow<Form1, SampleProgramFolder> opened;
    PressIn<Form1>(
        state, opened, [&]() -> Form1& { return *opened.window; }, [] {});
  }
}

BENCHMARK(BM_PressInWindow)
    ->Args({32767, 0})
    ->Args({32767, 1})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalBytes)->Arg(100)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteJournalFile)->Arg(100)->Arg(32767)->Unit(benchmark::kMillisecond);
// A fixed number of rounds: the untimed wait for the writer is much longer than the timed part.
BENCHMARK(BM_WindowWaitsForJournal)
    ->Arg(100)
    ->Arg(32767)
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadJournal)->Arg(100)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
