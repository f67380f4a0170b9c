// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the attempt register and the HTML report.
//
// BM_Report reads the template, writes the inner table straight into the report's bytes and
// writes "output.html" (10,000 and 32,767 attempts, the most a register holds);
// BM_WriteSameBytes writes the very same bytes with one plain QFile write, the baseline of the
// report's ratio, and BM_ReplaceSameBytes writes them the safe way WriteTextFile does.
// BM_ReportManyPlaceholders writes a template of 100 KB of placeholders, the table streamed
// into the file once per placeholder (10 attempts: about 10 MB), or refused before writing
// beyond 1 GiB (10,000 attempts: about 12 GB); its counter peak_rss_mib is the process's peak.
// BM_WriteInnerTable and BM_ReportColumns are the table and its columns alone, and
// BM_ReadRegisterTexts the floor under both on one core: reading every record's lists and texts
// once; the table reads the records in slices side by side, one per core up to four. A
// register of 10,000 attempts (about 7 MB) stays in the caches from one iteration to the next,
// one of 32,767 (about 24 MB) does not, so each record's lists are a trip to memory there: all
// three take about ten times as long for 3.3 times the records. BM_Roll rolls attempts into a
// register on a catalogue shaped like the sample.
#include <sys/resource.h>

#include <random>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "attempts/attempt_register.h"
#include "attempts/report.h"
#include "attempts/report_columns.h"
#include "files/write_text_file.h"
#include "catalogue/catalogue.h"
#include "catalogue/mstring.h"
#include "search/area_search.h"
#include "search/random_source.h"
#include "search/testing/area_type_list.h"

using attempts::MergeReport;
using attempts::ReportInnerTable;
using attempts::WriteReport;

namespace {

const QStringList kAreas = {"Heide", "Moor", "K\u00FCste", "Laubwald", "Gebirge", "Ruine"};
const QStringList kTypes = {"Beeren", "Pilze", "Kr\u00E4uter", "Steine", "Treibgut",
                            "Muscheln", "Wild", "Wurzeln", "Erze", "Schrott",
                            "Nester", "Fallholz", "M\u00FCnzen", "Knochen", "Moos"};
const QStringList kItems = {"Brombeere", "Himbeere", "Pfifferling", "Steinpilz", "Feuerstein",
                            "Achat", "Kiesel", "Bernstein", "Salbei", "Thymian", "Eisenerz",
                            "alte Kupferm\u00FCnze", "Hirschgeweih", "Vogelnest", "Birkenrinde"};

// A register of `n` attempts like those of a real evening: runs of one area, 3 to 5 types per
// attempt, about a third of them finding nothing, the others one to three items.
AttemptRegister MakeRegister(int n) {
  std::mt19937 random(4711);
  auto pick = [&](int size) { return static_cast<int>(random() % static_cast<unsigned>(size)); };
  AttemptRegister reg;
  reg.Attempts.reserve(n);
  int area = 0;
  for (int i = 0; i < n; ++i) {
    if (pick(4) == 0) area = pick(kAreas.size());
    mArea::tAttempt attempt;
    attempt.AreaName = kAreas.at(area);
    const int types = 3 + pick(3);
    const int first = (area * 2) % kTypes.size();
    for (int t = 0; t < types; ++t) {
      attempt.TypeNames.add(kTypes.at((first + t) % kTypes.size()));
      if (pick(3) == 0) {
        attempt.Findings.add(mArea::NothingFound());
      } else {
        QStringList finds;
        for (int f = 1 + pick(3); f > 0; --f) finds.append(kItems.at(pick(kItems.size())));
        attempt.Findings.add(finds.join(QStringLiteral(", ")));
      }
    }
    attempt.Caption = attempt.AreaName + QStringLiteral(" (") +
                      attempt.TypeNames.ToString(QStringLiteral(", ")) + QStringLiteral(")");
    reg.Attempts.append(std::move(attempt));
  }
  reg.AttemptCount = n;
  return reg;
}

// A template of the size of the shipped one, about 2.5 KB around the placeholder.
QString Template() {
  QString style;
  for (int i = 0; i < 40; ++i) style += QStringLiteral("  td.c%1 { color: #333; }\r\n").arg(i);
  return QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>\r\n<meta charset=\"windows-1252\">\r\n"
                        "<title>Fundwurf \u2013 Suchergebnisse</title>\r\n<style>\r\n") +
         style +
         QStringLiteral("</style>\r\n</head>\r\n<body>\r\n<table>\r\n%innertable%</table>\r\n"
                        "</body>\r\n</html>\r\n");
}

// The scratch directory of the report and its template.
const QTemporaryDir& Scratch() {
  static const QTemporaryDir dir;
  return dir;
}

QString ReportPath() { return Scratch().filePath(QStringLiteral("output.html")); }

// Writes the template next to the report once and returns its path.
QString TemplatePath() {
  static const QString path = [] {
    const QString p = Scratch().filePath(QStringLiteral("output.html.template"));
    QFile file(p);
    if (file.open(QIODevice::WriteOnly)) file.write(mString::EncodeAnsi(Template()));
    return p;
  }();
  return path;
}

// The bytes that the report of `reg` consists of.
QByteArray ReportBytes(const AttemptRegister& reg) {
  return mString::EncodeAnsi(MergeReport(Template(), ReportInnerTable(reg)));
}

// What "Druckansicht" does: read the template, build the table, merge and write the report.
void BM_Report(benchmark::State& state) {
  const AttemptRegister reg = MakeRegister(static_cast<int>(state.range(0)));
  const QString templ = TemplatePath();
  const QString path = ReportPath();
  for (auto _ : state) {
    if (!WriteReport(reg, templ, path)) {
      state.SkipWithError("write failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_Report)->Arg(10000)->Arg(32767)->Arg(100000)->Unit(benchmark::kMillisecond);

// A template of nothing but "%innertable%", 100 KB of it.
void BM_ReportManyPlaceholders(benchmark::State& state) {
  const AttemptRegister reg = MakeRegister(static_cast<int>(state.range(0)));
  const QString templ = Scratch().filePath(QStringLiteral("placeholders.template"));
  {
    QByteArray bytes;
    while (bytes.size() < 100000) bytes += "%innertable%";
    QFile file(templ);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      state.SkipWithError("template not written");
      return;
    }
  }
  const QString path = ReportPath();
  bool written = false;
  for (auto _ : state) written = WriteReport(reg, templ, path).written;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["written"] = written ? 1 : 0;
  state.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ReportManyPlaceholders)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// The baseline: the same bytes, made beforehand, written with one plain QFile write.
void BM_WriteSameBytes(benchmark::State& state) {
  const QByteArray bytes = ReportBytes(MakeRegister(static_cast<int>(state.range(0))));
  const QString path = ReportPath();
  for (auto _ : state) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
      state.SkipWithError("write failed");
      break;
    }
    file.close();
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_WriteSameBytes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same bytes replacing the old file through a temporary file (synchronised to disk, then
// renamed), as WriteTextFile does: the part of the report's time that keeps the old report
// intact when a write fails.
void BM_ReplaceSameBytes(benchmark::State& state) {
  const QByteArray bytes = ReportBytes(MakeRegister(static_cast<int>(state.range(0))));
  const QString path = ReportPath();
  for (auto _ : state) {
    if (!mString::WriteBytesFile(path, bytes)) {
      state.SkipWithError("write failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReplaceSameBytes)->Arg(10000)->Arg(32767)->Arg(100000)->Unit(benchmark::kMillisecond);

// The parts of the report on their own, to see where its time goes.
void BM_ReportInnerTable(benchmark::State& state) {
  const AttemptRegister reg = MakeRegister(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReportInnerTable(reg));
}
BENCHMARK(BM_ReportInnerTable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The table alone, written straight into Windows-1252 bytes as the report writes it, in as many
// slices as the report takes (0) or in one.
void BM_WriteInnerTable(benchmark::State& state) {
  const AttemptRegister reg = MakeRegister(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    attempts::InnerTable table;
    table.Write(reg, attempts::TextWay::kAnsi, -1, static_cast<int>(state.range(1)));
    benchmark::DoNotOptimize(table.Size());
  }
}
BENCHMARK(BM_WriteInnerTable)
    ->Args({10000, 0})
    ->Args({32767, 0})
    ->Args({10000, 1})
    ->Args({32767, 1})
    ->Unit(benchmark::kMillisecond);

// The columns alone: a hash lookup for every type name of every record, noted per entry.
void BM_ReportColumns(benchmark::State& state) {
  const AttemptRegister reg = MakeRegister(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(attempts::FindTableColumns(reg));
}
BENCHMARK(BM_ReportColumns)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

// The floor of the table: every record's lists and every findings text read once, nothing
// written.
void BM_ReadRegisterTexts(benchmark::State& state) {
  const AttemptRegister reg = MakeRegister(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    unsigned sum = 0;
    for (const mArea::tAttempt& attempt : reg.Attempts) {
      for (const QString& name : attempt.TypeNames.Items()) {
        sum += static_cast<unsigned>(name.size());
      }
      for (const QString& cell : attempt.Findings.Items()) {
        for (const QChar c : cell) sum += c.unicode();
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReadRegisterTexts)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

// An area like those of the sample catalogue: four types of different occurrence, each with a
// dozen items spread over the frequency classes.
mArea::Catalogue SampleLikeCatalogue() {
  mArea::Catalogue catalogue;
  const int a = catalogue.AddArea(QStringLiteral("Laubwald"));
  const char* const types[] = {"Beeren", "Pilze", "Kr\u00E4uter", "Wild"};
  for (int t = 0; t < 4; ++t) {
    const int type = catalogue.AddType(a, QString::fromUtf8(types[t]));
    catalogue.SetOccurrence(a, type, t);  // Sehr häufig, Häufig, Gelegentlich, Selten
    for (int k = 0; k < mArea::kClassCount; ++k) {
      QStringList items;
      for (int i = 0; i < 2; ++i) items.append(kItems.at((t * 5 + k * 2 + i) % kItems.size()));
      catalogue.AddClassItems(a, type, items.join(QStringLiteral(", ")), k);
    }
  }
  catalogue.BuildRanges();
  return catalogue;
}

void BM_Roll(benchmark::State& state) {
  const mArea::Catalogue catalogue = SampleLikeCatalogue();
  const mArea::AreaTypeList types(catalogue.Areas.at(0));
  const int count = static_cast<int>(state.range(0));
  mArea::SeedRandomSource(42);
  qsizetype logLength = 0;
  for (auto _ : state) {
    AttemptRegister reg;
    const QString logs = reg.Roll(catalogue, 0, types, count).Log();
    logLength = logs.size();
    benchmark::DoNotOptimize(logs);
  }
  state.counters["log_MB"] = static_cast<double>(logLength) * 2 / 1e6;
}
BENCHMARK(BM_Roll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
