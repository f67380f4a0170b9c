// SPDX-License-Identifier: GPL-3.0-or-later
// The memory that one press of "Auswürfeln:" leaves behind in the main window.
//
// BM_PressMemory/N: the window on the sample catalogue (build/bin/suche.ini), its largest area
// (the most types), N typed into Text2, one click, the log painted. Counters, in MiB: `heap_MB`
// the heap in use afterwards less before the window was made (register, attempt list and roll
// log together), `rss_MB` the resident size of the process afterwards. Run one argument per
// process (--benchmark_filter=BM_PressMemory/32767) so that no earlier run's memory counts.
//
// BM_PressMemoryOfShape/S/N: the same press of N attempts on a catalogue made up of one area of
// many types (shape S of kShapes: 100,000 types in 2.5 MB, 1,000,000 types in 32 MB), all
// types searched. Counters as above, and `attempts` the number that the press rolled (0 when
// it was refused). Run it under `ulimit -v` in a subshell to see that a press never aborts.
//
// BM_PressBound/S: the time that the bound of one attempt over all types of shape S takes
// before a press; counters `bound_MB` (the bound) and `fits` (the attempts one press may roll).
// Runs offscreen unless a platform is set.

#include <malloc.h>

#include <memory>

#include <QByteArray>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "attempts/attempt_limits.h"
#include "catalogue/loader.h"
#include "tests/bench/process_memory.h"
#include "tests/bench/sample_program_folder.h"
#include "benchmark/benchmark.h"
#include "window/form1.h"
#include "window/testing/open_window.h"
#include "window/testing/stand_in_controls.h"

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

// A catalogue of one area "Weite" with `types` types, each of the occurrence "Sehr häufig"
// (up to six finds) and with one item of `itemLength` letters.
struct Shape {
  int types;
  int itemLength;
};
constexpr Shape kShapes[] = {{100000, 8}, {1000000, 14}};

QByteArray ShapeCatalogue(const Shape& shape) {
  QByteArray bytes = "GEBIET=Weite\r\n";
  const QByteArray item(shape.itemLength, 'x');
  for (int t = 0; t < shape.types; ++t) {
    bytes += "TYP=T" + QByteArray::number(t) + "\r\nSEHR H\xC4UFIG=" + item + "\r\n";
  }
  return bytes;
}

void BM_PressMemoryOfShape(benchmark::State& state) {
  OpenWindow<Form1> opened;
  opened.folder.WriteFile(QStringLiteral("suche.ini"), ShapeCatalogue(kShapes[state.range(0)]));
  double heap = 0;
  double resident = 0;
  int rolled = 0;
  for (auto _ : state) {
    const double before = HeapInUseMiB();
    if (!opened.Open()) {
      state.SkipWithError("window not exposed");
      return;
    }
    Form1* form = opened.window.get();
    form->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QString::number(state.range(1)));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    form->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->viewport()->repaint();
    QCoreApplication::processEvents();
    rolled = form->Register().AttemptCount;
    malloc_trim(0);
    heap = HeapInUseMiB() - before;
    resident = ResidentMiB();
  }
  state.counters["heap_MB"] = heap;
  state.counters["rss_MB"] = resident;
  state.counters["attempts"] = rolled;
}
BENCHMARK(BM_PressMemoryOfShape)
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({0, 5})
    ->Args({1, 1})
    ->Args({1, 10})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// All types of the one area of a catalogue, none selected.
class AllTypes : public mArea::TypeList {
 public:
  explicit AllTypes(const mArea::tArea& area) : area_(area) {}
  int Count() const override { return area_.TypeCount; }
  QString Text(int i) const override { return area_.Types.at(i).Name; }
  bool Selected(int) const override { return false; }

 private:
  const mArea::tArea& area_;
};

void BM_PressBound(benchmark::State& state) {
  ProgramFolder folder;
  folder.WriteFile(QStringLiteral("suche.ini"), ShapeCatalogue(kShapes[state.range(0)]));
  mArea::Catalogue catalogue;
  mArea::LoadCatalogue(catalogue, folder.File(QStringLiteral("suche.ini")));
  const AllTypes types(catalogue.Areas.at(0));
  qint64 bound = 0;
  for (auto _ : state) {
    bound = attempts::AttemptBytesBound(catalogue, 0, types);
    benchmark::DoNotOptimize(bound);
  }
  state.counters["bound_MB"] = static_cast<double>(bound) / (1 << 20);
  state.counters["fits"] = static_cast<double>(attempts::kMaxPressBytes / bound);
}
BENCHMARK(BM_PressBound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
