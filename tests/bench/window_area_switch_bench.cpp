// SPDX-License-Identifier: GPL-3.0-or-later
// Switching area in the main window with many types selected.
//
// The catalogue has two areas with the same N type names; half of the types are selected,
// so every switch refills the type list with N entries and keeps N/2 of them selected. The
// selection is every second entry (the most ranges for Qt's selection model) or one block.
// `switch` times the area list's Click alone; `switch_and_paint` also lets the window repaint.
// Runs offscreen unless a platform is set.

#include <memory>

#include <QCoreApplication>
#include <QItemSelection>
#include <QListWidget>

#include "benchmark/benchmark.h"
#include "window/form1.h"
#include "window/testing/open_window.h"

namespace {

// A shown window over two areas of `types` equally named types, with half of them selected.
class SwitchFixture {
 public:
  SwitchFixture(int types, bool alternate) {
    QString text;
    for (const char* area : {"Heide", "Moor"}) {
      text += QStringLiteral("GEBIET=%1\n").arg(QString::fromLatin1(area));
      for (int t = 0; t < types; ++t) {
        text += QStringLiteral("TYP=Typ %1\nVORKOMMEN=Häufig\nHÄUFIG=Fund %1\n").arg(t);
      }
    }
    const bool written = window_.folder.WriteCatalogue(text);
    ok_ = window_.Open() && written;
    list1_ = window_.window->findChild<QListWidget*>(QStringLiteral("List1"));
    list2_ = window_.window->findChild<QListWidget*>(QStringLiteral("List2"));
    ok_ = ok_ && list1_ != nullptr && list2_ != nullptr && list2_->count() == types;
    if (!ok_) return;

    // As a user leaves it: Ctrl-clicks on every second entry, or one Shift-click range.
    QItemSelection selection;
    const QAbstractItemModel* model = list2_->model();
    if (alternate) {
      for (int t = 0; t < types / 2; ++t) {
        selection.select(model->index(2 * t, 0), model->index(2 * t, 0));
      }
    } else {
      selection.select(model->index(0, 0), model->index(types / 2 - 1, 0));
    }
    list2_->selectionModel()->select(selection, QItemSelectionModel::Select);
    QCoreApplication::processEvents();
  }

  bool ok() const { return ok_; }

  // Moves to the other area, as the arrow keys do; returns the number of types kept selected.
  int Switch() {
    list1_->setCurrentRow(1 - list1_->currentRow());
    // Counted from the ranges: Qt's selectedRows() is itself quadratic in the number of ranges.
    int selected = 0;
    for (const QItemSelectionRange& range : list2_->selectionModel()->selection()) {
      selected += range.height();
    }
    return selected;
  }

 private:
  OpenWindow<Form1> window_;
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  bool ok_ = false;
};

void RunSwitch(benchmark::State& state, bool paint) {
  const int types = static_cast<int>(state.range(0));
  const bool alternate = state.range(1) != 0;
  SwitchFixture fixture(types, alternate);
  if (!fixture.ok()) {
    state.SkipWithError("window or catalogue not set up");
    return;
  }
  int kept = 0;
  for (auto _ : state) {
    kept = fixture.Switch();
    if (paint) QCoreApplication::processEvents();
  }
  if (kept != types / 2) state.SkipWithError("selection not kept");
  state.SetLabel(alternate ? "every second selected" : "one block selected");
}

void BM_Switch(benchmark::State& state) { RunSwitch(state, false); }
void BM_SwitchAndPaint(benchmark::State& state) { RunSwitch(state, true); }

BENCHMARK(BM_Switch)
    ->ArgsProduct({{1000, 16000}, {1, 0}})
    ->ArgNames({"types", "alternate"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchAndPaint)
    ->ArgsProduct({{1000}, {1, 0}})
    ->ArgNames({"types", "alternate"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
