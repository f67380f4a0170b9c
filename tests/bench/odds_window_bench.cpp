// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the odds window for an area of 10,000 items, against filling a plain table model with
// the same rows and showing it in a table view.
//
// `open_odds_window` computes the odds from the catalogue, fills the window's model and shows
// the window; `plain_model` fills a QStandardItemModel with the rows' finished texts (made
// before the timing) and shows it in a bare QTableView. Both are painted once. The window is
// meant to take at most 1.5 times as long as the plain model (about 0.4 times on this machine).
// `longest_wait_of_the_window` switches the area to and fro and reports the longest time one
// turn of the event loop took meanwhile. `largest_odds_window` opens the window over each of the
// largest catalogues of tests/bench/largest_catalogues.h and reports when its first rows were
// shown (shown_ms, from opening) and when the table was filled (filled_ms) and the longest turn of the event loop until then (longest_wait_ms);
// then when the rows were sorted after a click on the header „Chance je Versuch“ (sorted_ms) and
// the longest turn meanwhile (sort_wait_ms), and when they were replaced by those of a refresh
// (refilled_ms) and the longest turn meanwhile (refill_wait_ms).
// Runs offscreen unless a platform is set.
#include <algorithm>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>

#include "benchmark/benchmark.h"
#include "search/odds.h"
#include "search/odds_table.h"
#include "search/testing/area_type_list.h"
#include "tests/bench/largest_catalogues.h"
#include "window/form1.h"
#include "window/odds_window.h"
#include "window/testing/open_window.h"

namespace {

constexpr int kTypes = 20;
constexpr int kItemsPerType = 500;  // 10,000 items in the area

// A shown main window over one area of kTypes types of kItemsPerType items each, spread over
// the six classes, with every occurrence class.
class LargeArea {
 public:
  LargeArea() {
    QString text = QStringLiteral("GEBIET=Großes Gebiet\n");
    const char* occurrences[] = {"Sehr häufig", "Häufig", "Gelegentlich", "Selten",
                                 "Sehr selten"};
    const char* classes[] = {"SEHR HÄUFIG", "HÄUFIG", "GELEGENTLICH", "SELTEN", "SEHR SELTEN",
                             "WEITERE"};
    for (int t = 0; t < kTypes; ++t) {
      text += QStringLiteral("TYP=Typ %1\nVORKOMMEN=%2\n")
                  .arg(t)
                  .arg(QString::fromUtf8(occurrences[t % 5]));
      for (int i = 0; i < kItemsPerType; ++i) {
        text += QStringLiteral("%1=Fund %2-%3\n")
                    .arg(QString::fromUtf8(classes[i % 6]))
                    .arg(t)
                    .arg(i);
      }
    }
    const bool written = window_.folder.WriteCatalogue(text);
    ok_ = window_.Open() && written && form().Catalogue().AreaCount == 1;
  }

  bool ok() const { return ok_; }
  Form1& form() const { return *window_.window; }

  // Returns the texts of the odds window's rows, as it shows them.
  std::vector<QStringList> RowTexts() const {
    const mArea::AreaTypeList list(form().Catalogue(), 0);
    const mArea::AreaOdds odds = mArea::ComputeAreaOdds(form().Catalogue(), 0, list, true);
    std::vector<QStringList> rows;
    for (const mArea::OddsRow& row : mArea::OddsRows(odds, 5)) {
      QStringList cells;
      for (int c = 0; c < mArea::kOddsColumnCount; ++c) cells.append(mArea::OddsCell(row, c));
      rows.push_back(cells);
    }
    return rows;
  }

 private:
  OpenWindow<Form1> window_;
  bool ok_ = false;
};

void BM_OpenOddsWindow(benchmark::State& state) {
  // Made for each run, not kept in a static: a window left for the exit would outlive the
  // QApplication and crash the program on its way out.
  const LargeArea area;
  if (!area.ok()) {
    state.SkipWithError("window or catalogue not set up");
    return;
  }
  Form1& form = area.form();
  int rows = 0;
  for (auto _ : state) {
    auto window = std::make_unique<OddsWindow>(
        form, [&form] { return form.SharedCatalogue(); });
    window->show();
    while (window->Busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    rows = window->Table()->model()->rowCount();
  }
  if (rows != kTypes * (kItemsPerType + 1)) state.SkipWithError("rows missing");
  state.counters["rows"] = rows;
}

void BM_PlainModel(benchmark::State& state) {
  const LargeArea area;
  if (!area.ok()) {
    state.SkipWithError("window or catalogue not set up");
    return;
  }
  const std::vector<QStringList> texts = area.RowTexts();
  int rows = 0;
  for (auto _ : state) {
    auto view = std::make_unique<QTableView>();
    auto* model = new QStandardItemModel(static_cast<int>(texts.size()), mArea::kOddsColumnCount,
                                         view.get());
    for (int r = 0; r < static_cast<int>(texts.size()); ++r) {
      for (int c = 0; c < mArea::kOddsColumnCount; ++c) {
        model->setItem(r, c, new QStandardItem(texts[static_cast<size_t>(r)].at(c)));
      }
    }
    view->setModel(model);
    view->resize(860, 560);
    view->show();
    QCoreApplication::processEvents();
    rows = model->rowCount();
  }
  state.counters["rows"] = rows;
}

// The window thread's longest stretch in one event while the odds window follows switches of
// the area back and forth (every switch computes the odds anew): its longest wait.
void BM_LongestWaitOfTheWindow(benchmark::State& state) {
  const LargeArea area;
  if (!area.ok()) {
    state.SkipWithError("window or catalogue not set up");
    return;
  }
  Form1& form = area.form();
  OddsWindow* odds = window::ShowOddsWindow(form);
  auto* list1 = form.findChild<QListWidget*>(QStringLiteral("List1"));
  QElapsedTimer clock;
  qint64 longest = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      list1->setCurrentRow(-1);
      list1->setCurrentRow(0);
      do {
        clock.start();
        QCoreApplication::processEvents();
        longest = std::max(longest, clock.nsecsElapsed());
        QThread::usleep(200);
      } while (odds->Busy());
    }
  }
  odds->close();  // deleted on close, before the next repetition looks for it
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  state.counters["longest_wait_ms"] = static_cast<double>(longest) / 1e6;
}

// Handles the events of `window` until it is no longer busy, then once more; returns the time
// from `clock`'s start and sets `longest` to the longest turn of the event loop if longer.
qint64 WaitIdle(const OddsWindow& window, const QElapsedTimer& clock, qint64& longest,
               qint64* firstRows = nullptr) {
  QElapsedTimer turn;
  do {
    turn.start();
    QCoreApplication::processEvents();
    longest = std::max(longest, turn.nsecsElapsed());
    if (firstRows != nullptr && *firstRows == 0 && window.Table()->model()->rowCount() > 0) {
      *firstRows = clock.nsecsElapsed();
    }
    QThread::usleep(200);
  } while (window.Busy());
  turn.start();
  QCoreApplication::processEvents();
  longest = std::max(longest, turn.nsecsElapsed());
  return clock.nsecsElapsed();
}

void BM_LargestOddsWindow(benchmark::State& state) {
  state.SetLabel(largest::kShapeNames[state.range(0)]);
  OpenWindow<Form1> main;
  if (!main.folder.WriteFile(QStringLiteral("suche.ini"), largest::ShapeText(static_cast<int>(state.range(0)))) ||
      !main.Open() || main.window->Catalogue().AreaCount != 1) {
    state.SkipWithError("window or catalogue not set up");
    return;
  }
  Form1& form = *main.window;
  QElapsedTimer clock;
  qint64 longest = 0;
  qint64 filled = 0;
  qint64 shown = 0;
  qint64 sortWait = 0;
  qint64 sorted = 0;
  qint64 refillWait = 0;
  qint64 refilled = 0;
  int rows = 0;
  for (auto _ : state) {
    clock.start();
    auto window = std::make_unique<OddsWindow>(form, [&form] { return form.SharedCatalogue(); });
    window->show();
    shown = 0;
    filled = WaitIdle(*window, clock, longest, &shown);
    rows = window->Table()->model()->rowCount();
    clock.start();
    window->Table()->horizontalHeader()->setSortIndicator(mArea::kOddsPerAttempt, Qt::DescendingOrder);
    sortWait = clock.nsecsElapsed();
    sorted = WaitIdle(*window, clock, sortWait);
    clock.start();
    window->Refresh();
    refillWait = clock.nsecsElapsed();
    refilled = WaitIdle(*window, clock, refillWait);
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["shown_ms"] = static_cast<double>(shown) / 1e6;
  state.counters["filled_ms"] = static_cast<double>(filled) / 1e6;
  state.counters["longest_wait_ms"] = static_cast<double>(longest) / 1e6;
  state.counters["sorted_ms"] = static_cast<double>(sorted) / 1e6;
  state.counters["sort_wait_ms"] = static_cast<double>(sortWait) / 1e6;
  state.counters["refilled_ms"] = static_cast<double>(refilled) / 1e6;
  state.counters["refill_wait_ms"] = static_cast<double>(refillWait) / 1e6;
}

BENCHMARK(BM_OpenOddsWindow)->Name("open_odds_window")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainModel)->Name("plain_model")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestWaitOfTheWindow)->Name("longest_wait_of_the_window")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestOddsWindow)->Name("largest_odds_window")->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
