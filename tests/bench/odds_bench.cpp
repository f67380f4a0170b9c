// SPDX-License-Identifier: GPL-3.0-or-later
// The odds of the shipped sample catalogue: every area with all its types, and the chance of
// every item in a number of attempts, which sums over all subsets of each type's items; and
// catalogues of the largest size the loader reads, in the shapes that cost the odds most.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "catalogue/catalogue.h"
#include "catalogue/loader.h"
#include "search/odds.h"
#include "search/odds_table.h"
#include "search/testing/area_type_list.h"
#include "tests/bench/largest_catalogues.h"

namespace {

const mArea::Catalogue& Sample() {
  static const mArea::Catalogue catalogue = [] {
    mArea::Catalogue c;
    mArea::LoadCatalogue(c, QStringLiteral(FUNDWURF_SOURCE_DIR "/data/suche.ini"));
    return c;
  }();
  return catalogue;
}

// The odds of every area of the sample, all types.
void BM_SampleAreaOdds(benchmark::State& state) {
  const mArea::Catalogue& catalogue = Sample();
  for (auto _ : state) {
    for (int a = 0; a < catalogue.AreaCount; ++a) {
      const mArea::AreaOdds odds =
          mArea::ComputeAreaOdds(catalogue, a, mArea::AreaTypeList(catalogue, a), true);
      benchmark::DoNotOptimize(odds.Nothing);
    }
  }
  state.counters["areas"] = catalogue.AreaCount;
}

// The same with the table's rows and the chance of every item in 100 attempts.
void BM_SampleOddsTable(benchmark::State& state) {
  const mArea::Catalogue& catalogue = Sample();
  for (auto _ : state) {
    for (int a = 0; a < catalogue.AreaCount; ++a) {
      const mArea::AreaOdds odds =
          mArea::ComputeAreaOdds(catalogue, a, mArea::AreaTypeList(catalogue, a), true);
      benchmark::DoNotOptimize(mArea::OddsRows(odds, 100));
      benchmark::DoNotOptimize(mArea::AllItemsChance(odds, 100).Low);
    }
  }
}

// The exact chance of every item of a type with the most items that get it, round the classes,
// in `attempts` attempts: in many, most terms of the sum over subsets are far below 1e-300.
void BM_AllItemsAtTheLimit(benchmark::State& state) {
  mArea::Catalogue catalogue;
  const int a = catalogue.AddArea(QStringLiteral("Gebiet"));
  const int t = catalogue.AddType(a, QStringLiteral("Typ"));
  for (int i = 0; i < mArea::kExactCollectionItems; ++i) {
    catalogue.AddClassItems(a, t, QStringLiteral("Fund %1").arg(i), i % mArea::kClassCount);
  }
  catalogue.BuildRanges();
  const mArea::TypeOdds odds = mArea::ComputeTypeOdds(catalogue, a, t, QStringLiteral("Typ"));
  for (auto _ : state) {
    const mArea::ChanceRange all = mArea::AllItemsChance(odds, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(all.Low);
  }
}

// The largest catalogues, loaded.
mArea::Catalogue Loaded(const QByteArray& text) {
  mArea::Catalogue catalogue;
  mArea::LoadCatalogueBytes(catalogue, text);
  return catalogue;
}

// The exact chance of every item of a type of the largest catalogue's shape at the limit: 16
// items, each of its own chance, so 2^16 terms, in `attempts` attempts.
void BM_AllItemsOfOwnChancesAtTheLimit(benchmark::State& state) {
  QByteArray text = "GEBIET=Gebiet\n";
  largest::AppendType(text, "Typ", mArea::kExactCollectionItems, [](int i) { return (i + 1) % 63; });
  const mArea::Catalogue catalogue = Loaded(text);
  const mArea::TypeOdds odds = mArea::ComputeTypeOdds(catalogue, 0, 0, QStringLiteral("Typ"));
  for (auto _ : state) {
    const mArea::ChanceRange all = mArea::AllItemsChance(odds, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(all.Low);
  }
  state.counters["terms"] = static_cast<double>(mArea::CollectionTerms(odds));
}

mArea::Catalogue ManyTypes(int items) { return Loaded(largest::ManyTypes(items)); }

mArea::Catalogue OneType(int classes) { return Loaded(largest::OneType(classes)); }

// The odds of the one area with the chance of every item in `attempts` attempts, as the window
// and --odds compute them (without the table's texts).
void AreaOddsOf(benchmark::State& state, const mArea::Catalogue& catalogue, int attempts) {
  for (auto _ : state) {
    const mArea::AreaOdds odds =
        mArea::ComputeAreaOdds(catalogue, 0, mArea::AreaTypeList(catalogue, 0), true);
    benchmark::DoNotOptimize(mArea::AllItemsChance(odds, attempts).Low);
  }
  state.counters["types"] = catalogue.Areas.at(0).TypeCount;
  state.counters["items"] = catalogue.RangeLength(0, 0, mArea::kClassCount - 1);
}

// Types of 16 items, each of its own chance: the most types at the exact limit.
void BM_LargestManyTypesAtTheLimit(benchmark::State& state) {
  static const mArea::Catalogue catalogue = ManyTypes(mArea::kExactCollectionItems);
  AreaOddsOf(state, catalogue, static_cast<int>(state.range(0)));
}

// Types of 17 items: just above the exact limit.
void BM_LargestManyTypesAboveTheLimit(benchmark::State& state) {
  static const mArea::Catalogue catalogue = ManyTypes(mArea::kExactCollectionItems + 1);
  AreaOddsOf(state, catalogue, static_cast<int>(state.range(0)));
}

// Types of 4 items: the most types.
void BM_LargestManySmallTypes(benchmark::State& state) {
  static const mArea::Catalogue catalogue = ManyTypes(4);
  AreaOddsOf(state, catalogue, static_cast<int>(state.range(0)));
}

// One type of very many items, each listed once.
void BM_LargestOneType(benchmark::State& state) {
  static const mArea::Catalogue catalogue = OneType(1);
  AreaOddsOf(state, catalogue, static_cast<int>(state.range(0)));
}

// One type of very many items, each listed under all six classes.
void BM_LargestOneTypeInEveryClass(benchmark::State& state) {
  static const mArea::Catalogue catalogue = OneType(63);
  AreaOddsOf(state, catalogue, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_SampleAreaOdds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleOddsTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllItemsAtTheLimit)->Arg(50)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllItemsOfOwnChancesAtTheLimit)->Arg(50)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_LargestManyTypesAtTheLimit)->Arg(1)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LargestManyTypesAboveTheLimit)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LargestManySmallTypes)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LargestOneType)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LargestOneTypeInEveryClass)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
