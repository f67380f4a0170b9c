// SPDX-License-Identifier: GPL-3.0-or-later
// The memory that one press of "Auswürfeln:" leaves behind in the main window.
//
// BM_PressMemory/N: the window on the sample catalogue (build/bin/suche.ini), its largest area
// (the most types), N typed into Text2, one click, the log painted. Counters, in MiB: `heap_MB`
// the heap in use afterwards less before the window was made (register, attempt list and roll
// log together), `rss_MB` the resident size of the process afterwards. Run one argument per
// process (--benchmark_filter=BM_PressMemory/32767) so that no earlier run's memory counts.
// Runs offscreen unless a platform is set.

#include <malloc.h>

#include <memory>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "tests/bench/process_memory.h"
#include "tests/bench/sample_program_folder.h"
#include "benchmark/benchmark.h"
#include "window/form1.h"
#include "window/testing/open_window.h"

namespace {

using bench::HeapInUseMiB;
using bench::ResidentMiB;

void BM_PressMemory(benchmark::State& state) {
  OpenWindow<Form1, SampleProgramFolder> opened;
  if (!opened.folder.HasCatalogue()) {
    state.SkipWithError("no sample catalogue in build/bin");
    return;
  }
  double heap = 0;
  double resident = 0;
  for (auto _ : state) {
    const double before = HeapInUseMiB();
    if (!opened.Open()) {
      state.SkipWithError("window not exposed");
      return;
    }
    Form1* form = opened.window.get();
    const int largest = LargestArea(form->Catalogue());
    form->findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(largest);
    form->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QString::number(state.range(0)));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    form->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->viewport()->repaint();
    QCoreApplication::processEvents();
    if (form->Register().AttemptCount != state.range(0)) {
      state.SkipWithError("the press rolled another number of attempts");
      return;
    }
    malloc_trim(0);
    heap = HeapInUseMiB() - before;
    resident = ResidentMiB();
  }
  state.counters["heap_MB"] = heap;
  state.counters["rss_MB"] = resident;
}
BENCHMARK(BM_PressMemory)->Arg(10000)->Arg(32767)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
