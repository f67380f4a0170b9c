// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the attempt export: writing the CSV file beside replacing a file with the same
// bytes made beforehand, and the CSV of a register beside the report's inner table of the same
// register, the export's natural yardstick.
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "attempts/attempt_register.h"
#include "attempts/attempts_csv.h"
#include "attempts/report.h"
#include "files/write_text_file.h"

using attempts::AttemptsCsv;
using attempts::ReportInnerTable;

namespace {

// A register of `n` attempts over 15 types, 4 per attempt, one finding in three needing quotes.
AttemptRegister MakeRegister(int n) {
  const QStringList types = {"Beeren",   "Pilze",    "Kr\u00E4uter", "Steine",  "Treibgut",
                             "Muscheln", "Wild",     "Wurzeln",      "Erze",    "Schrott",
                             "Nester",   "Fallholz", "M\u00FCnzen",  "Knochen", "Moos"};
  AttemptRegister reg;
  reg.Attempts.reserve(n);
  for (int i = 0; i < n; ++i) {
    mArea::tAttempt attempt;
    attempt.AreaName = i % 7 == 0 ? QStringLiteral("K\u00FCste") : QStringLiteral("Heide");
    for (int t = 0; t < 4; ++t) {
      attempt.TypeNames.add(types.at((i + t * 3) % types.size()));
      attempt.Findings.add(i % 3 == 0   ? QStringLiteral("\"Großer\" Stein; Kiesel")
                           : i % 3 == 1 ? mArea::NothingFound()
                                        : QStringLiteral("Brombeere, Himbeere"));
    }
    reg.Attempts.append(attempt);
  }
  reg.AttemptCount = n;
  return reg;
}

void BM_AttemptsCsv(benchmark::State& state) {
  const AttemptRegister reg = MakeRegister(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(AttemptsCsv(reg));
}
BENCHMARK(BM_AttemptsCsv)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

// The scratch file of the export.
QString ExportPath() {
  static const QTemporaryDir dir;
  return dir.filePath(QStringLiteral("Versuche.csv"));
}

// What „Versuche exportieren…“ does once the file is chosen: the rows written into the file a
// block at a time.
void BM_ExportCsv(benchmark::State& state) {
  const AttemptRegister reg = MakeRegister(static_cast<int>(state.range(0)));
  const QString path = ExportPath();
  for (auto _ : state) {
    if (!attempts::WriteAttemptsCsv(reg, path)) {
      state.SkipWithError("write failed");
      break;
    }
  }
}
BENCHMARK(BM_ExportCsv)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

// The baseline: the same bytes, made beforehand, replacing the file the safe way (temporary
// file, synchronised to disk, renamed).
void BM_ReplaceSameCsvBytes(benchmark::State& state) {
  const QByteArray bytes = AttemptsCsv(MakeRegister(static_cast<int>(state.range(0))));
  const QString path = ExportPath();
  for (auto _ : state) {
    if (!mString::WriteBytesFile(path, bytes)) {
      state.SkipWithError("write failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReplaceSameCsvBytes)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_ReportInnerTableOfTheSameRegister(benchmark::State& state) {
  const AttemptRegister reg = MakeRegister(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReportInnerTable(reg));
}
BENCHMARK(BM_ReportInnerTableOfTheSameRegister)
    ->Arg(1000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
