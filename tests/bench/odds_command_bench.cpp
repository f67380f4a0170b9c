// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of `fundwurf --odds Gebiet` on the largest catalogues against a plain write of the
// same bytes.
//
// Each shape of tests/bench/largest_catalogues.h is written once into a catalogue file of a
// temporary folder. BM_OddsCommand runs the command on it, the table going through a QTextStream
// into a file, as the program's goes to standard output; BM_WriteSameBytes writes the very same
// bytes into the same file with one plain QFile write, the baseline; BM_LoadOnly reads the
// catalogue and BM_OddsOnly computes the odds and the chance of every item from it, the shares of
// the loader and of the odds; BM_OddsCommandWithoutOutput does both, all that comes before the
// command's first byte. The rest of BM_OddsCommand is making the table's text: millions of
// rows, every chance a German number; BM_TableOnly makes it from the odds and writes it into the
// file as the command does, to be held against BM_WriteSameBytes (BM_CsvTableOnly the same for
// --csv), BM_TableToNothing only makes it, and BM_AllItemsOnly is the share of the odds in it.
// Counter output_mb: the size of the table.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include "app/odds_command.h"
#include "catalogue/catalogue.h"
#include "catalogue/loader.h"
#include "search/odds.h"
#include "search/odds_table.h"
#include "search/testing/area_type_list.h"
#include "tests/bench/largest_catalogues.h"

namespace {

// A temporary folder with the catalogue of one shape and room for the table.
class ShapeFolder {
 public:
  explicit ShapeFolder(int shape) {
    QFile file(Catalogue());
    ok_ = file.open(QIODevice::WriteOnly) && file.write(largest::ShapeText(shape)) > 0;
  }
  bool ok() const { return ok_; }
  QString Catalogue() const { return dir_.filePath(QStringLiteral("suche.ini")); }
  QString Output() const { return dir_.filePath(QStringLiteral("chancen.txt")); }

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
};

const QStringList kArguments = {QStringLiteral("--odds"), QStringLiteral("Gebiet")};

// Runs the command into `out`; returns its exit code.
int RunInto(QTextStream& out, const ShapeFolder& folder) {
  QString err;
  QTextStream errStream(&err);
  return commandline::RunOddsCommand(kArguments, out, errStream, folder.Catalogue());
}

void BM_OddsCommand(benchmark::State& state) {
  const ShapeFolder folder(static_cast<int>(state.range(0)));
  state.SetLabel(largest::kShapeNames[state.range(0)]);
  if (!folder.ok()) return state.SkipWithError("catalogue not written");
  qint64 size = 0;
  for (auto _ : state) {
    QFile sink(folder.Output());
    sink.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream out(&sink);
    if (RunInto(out, folder) != 0) state.SkipWithError("--odds failed");
    out.flush();
    size = sink.size();
  }
  state.counters["output_mb"] = static_cast<double>(size) / 1e6;
}

void BM_WriteSameBytes(benchmark::State& state) {
  const ShapeFolder folder(static_cast<int>(state.range(0)));
  state.SetLabel(largest::kShapeNames[state.range(0)]);
  QByteArray bytes;
  {
    QTextStream out(&bytes);
    RunInto(out, folder);
  }
  for (auto _ : state) {
    QFile sink(folder.Output());
    sink.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (sink.write(bytes) != bytes.size()) state.SkipWithError("write failed");
  }
  state.counters["output_mb"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_LoadOnly(benchmark::State& state) {
  const ShapeFolder folder(static_cast<int>(state.range(0)));
  state.SetLabel(largest::kShapeNames[state.range(0)]);
  for (auto _ : state) {
    mArea::Catalogue catalogue;
    benchmark::DoNotOptimize(mArea::LoadCatalogue(catalogue, folder.Catalogue()));
  }
}

void BM_OddsOnly(benchmark::State& state) {
  const ShapeFolder folder(static_cast<int>(state.range(0)));
  state.SetLabel(largest::kShapeNames[state.range(0)]);
  mArea::Catalogue catalogue;
  mArea::LoadCatalogue(catalogue, folder.Catalogue());
  for (auto _ : state) {
    const mArea::AreaOdds odds =
        mArea::ComputeAreaOdds(catalogue, 0, mArea::AreaTypeList(catalogue, 0), true);
    benchmark::DoNotOptimize(mArea::AllItemsChance(odds, 5).Low);
  }
}

// What the command does before its first byte of output: reads the catalogue, then computes
// the odds of the one area and the chance of every item that its summary shows. To be held
// against the goal of a second; the rest of BM_OddsCommand is its output (BM_TableOnly).
void BM_OddsCommandWithoutOutput(benchmark::State& state) {
  const ShapeFolder folder(static_cast<int>(state.range(0)));
  state.SetLabel(largest::kShapeNames[state.range(0)]);
  for (auto _ : state) {
    mArea::Catalogue catalogue;
    mArea::LoadCatalogue(catalogue, folder.Catalogue());
    const mArea::AreaOdds odds =
        mArea::ComputeAreaOdds(catalogue, 0, mArea::AreaTypeList(catalogue, 0), true);
    benchmark::DoNotOptimize(mArea::AllItemsChance(odds, 5).Low);
  }
}

// The catalogue of a shape and the odds of its one area, all types, which view its items.
struct ShapeOdds {
  // Labels the benchmark with the shape and computes the odds.
  ShapeOdds(benchmark::State& state, const ShapeFolder& folder) {
    state.SetLabel(largest::kShapeNames[state.range(0)]);
    mArea::LoadCatalogue(catalogue, folder.Catalogue());
    odds = mArea::ComputeAreaOdds(catalogue, 0, mArea::AreaTypeList(catalogue, 0), true);
  }
  mArea::Catalogue catalogue;
  mArea::AreaOdds odds;
};

// Writes the table of the shape's odds, as text or as CSV, into the file again and again.
void TableOnly(benchmark::State& state, bool csv) {
  const ShapeFolder folder(static_cast<int>(state.range(0)));
  const ShapeOdds shape(state, folder);
  const mArea::AreaOdds& odds = shape.odds;
  qint64 size = 0;
  for (auto _ : state) {
    QFile sink(folder.Output());
    sink.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream out(&sink);
    const bool written = csv ? mArea::WriteOddsCsv(out, odds, 5) : mArea::WriteOddsText(out, odds, 5);
    if (!written) state.SkipWithError("table not written");
    out.flush();
    size = sink.size();
  }
  state.counters["output_mb"] = static_cast<double>(size) / 1e6;
}

void BM_TableOnly(benchmark::State& state) { TableOnly(state, false); }
void BM_CsvTableOnly(benchmark::State& state) { TableOnly(state, true); }

// Makes the text of the table from the odds and drops it: BM_TableOnly without the write.
void BM_TableToNothing(benchmark::State& state) {
  const ShapeFolder folder(static_cast<int>(state.range(0)));
  const ShapeOdds shape(state, folder);
  const mArea::AreaOdds& odds = shape.odds;
  qint64 size = 0;
  for (auto _ : state) {
    size = 0;
    mArea::WriteOddsText([&size](QByteArrayView bytes) { size += bytes.size(); return true; }, odds, 5);
  }
  state.counters["output_mb"] = static_cast<double>(size) / 1e6;
}

// The chance of every item, which the summary below the table holds: a share of BM_TableOnly
// that is the odds' work, not the text's.
void BM_AllItemsOnly(benchmark::State& state) {
  const ShapeFolder folder(static_cast<int>(state.range(0)));
  const ShapeOdds shape(state, folder);
  const mArea::AreaOdds& odds = shape.odds;
  for (auto _ : state) benchmark::DoNotOptimize(mArea::AllItemsChance(odds, 5).Low);
}

BENCHMARK(BM_OddsCommand)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WriteSameBytes)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadOnly)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OddsOnly)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OddsCommandWithoutOutput)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TableOnly)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CsvTableOnly)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TableToNothing)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AllItemsOnly)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
