// SPDX-License-Identifier: GPL-3.0-or-later
// Attempts per second of SearchArea on a catalogue the size of the shipped sample: five areas
// of three to six types, a dozen items per type over several classes, every occurrence class.
#include <vector>

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include "catalogue/catalogue.h"
#include "search/area_search.h"
#include "search/dice.h"
#include "search/random_source.h"
#include "search/testing/area_type_list.h"

namespace {

using mArea::Catalogue;

Catalogue SampleSizedCatalogue() {
  const struct {
    const char* name;
    int types;
  } areas[] = {{"Wald", 5}, {"Heide", 3}, {"Moor", 4}, {"Küste", 6}, {"Gebirge", 4}};
  // A dozen items per type: 4 very common, 3 common, 2 occasional, and one of each rarer class.
  const int perClass[mArea::kClassCount] = {4, 3, 2, 1, 1, 1};
  Catalogue c;
  int typeNumber = 0;
  for (const auto& area : areas) {
    const int a = c.AddArea(QString::fromUtf8(area.name));
    for (int t = 0; t < area.types; ++t, ++typeNumber) {
      const int type = c.AddType(a, QStringLiteral("Typ %1").arg(typeNumber));
      c.SetOccurrence(a, type, typeNumber % mArea::kClassCount);
      for (int k = 0; k < mArea::kClassCount; ++k) {
        QStringList items;
        for (int i = 0; i < perClass[k]; ++i) {
          items.append(QStringLiteral("Fund %1-%2-%3").arg(typeNumber).arg(k).arg(i));
        }
        c.AddClassItems(a, type, items.join(QStringLiteral(", ")), k);
      }
    }
  }
  c.BuildRanges();
  return c;
}

// One attempt per iteration, going round the five areas, all types searched.
void BM_SearchArea(benchmark::State& state) {
  const Catalogue catalogue = SampleSizedCatalogue();
  std::vector<mArea::AreaTypeList> lists;
  for (const mArea::tArea& area : catalogue.Areas) lists.emplace_back(area);
  mArea::SetRandomSource(nullptr);
  mArea::SeedRandomSource(20240601);

  QString log;
  qint64 logChars = 0;
  int a = 0;
  for (auto _ : state) {
    mArea::tAttempt attempt = mArea::SearchArea(catalogue, a, lists[a], log, true);
    benchmark::DoNotOptimize(attempt);
    logChars += log.size();
    a = (a + 1) % catalogue.AreaCount;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["log_chars_per_attempt"] =
      benchmark::Counter(static_cast<double>(logChars) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SearchArea);

// One die roll per iteration from the default generator: the floor under every search.
void BM_RollDie(benchmark::State& state) {
  mArea::SetRandomSource(nullptr);
  mArea::SeedRandomSource(20240601);
  for (auto _ : state) benchmark::DoNotOptimize(mArea::RollDie(20, 0, 0));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RollDie);

}  // namespace

BENCHMARK_MAIN();
