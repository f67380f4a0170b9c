// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue check against loading the same catalogue.
//
// Each check benchmark runs on a generated 10 MB catalogue held in memory and also reports
// `x_load`: its time as a multiple of loading the same bytes (LoadCatalogueBytes), measured
// beforehand. The check should take at most twice the load. BM_StartLoadThenCheck and
// BM_StartLoadAndCheck time what the window does at start and on F5 with a catalogue file:
// a load and then a check, each reading the file, against both in one pass.

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "benchmark/benchmark.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_check.h"
#include "catalogue/loader.h"
#include "catalogue/mstring.h"

namespace {

const char* const kWords[] = {"Beere", "Pilz",  "Moos", "Stein", "Kraut", "Wurzel",
                              "Rinde", "Feder", "Harz", "Blüte", "Nuss",  "Fährte"};
const char* const kPrefixes[] = {"Rote ", "Alte ", "Große ", "Kleine ", "", "Weiße "};
const char* const kOccurrences[] = {"Sehr häufig", "Häufig",      "Gelegentlich",
                                    "Selten",      "Sehr selten", "Weitere"};
const char* const kClassKeys[] = {"SEHR HÄUFIG", "HÄUFIG",      "GELEGENTLICH",
                                  "SELTEN",      "SEHR SELTEN", "WEITERE"};

// A catalogue of about `bytes` bytes with CR LF, as a game master writes it: five types per
// area, each with an occurrence and items in every class, notes between, and now and then a
// line that the check has something to say about (an unknown key, an empty item, a repeated
// area name). Windows-1252, or UTF-8 when `utf8` is set.
QByteArray Generate(qsizetype bytes, bool utf8, unsigned seed) {
  std::mt19937 random(seed);
  auto pick = [&](auto& array) { return QString::fromUtf8(array[random() % std::size(array)]); };
  QString text;
  for (int a = 0; text.size() < bytes; ++a) {
    text += QStringLiteral("[Gebiet %1]\r\n; Notizen zum Gebiet, bitte ergänzen.\r\n").arg(a);
    text += QStringLiteral("GEBIET=%1%2\r\n").arg(pick(kPrefixes)).arg(random() % 100000);
    for (int t = 0; t < 5; ++t) {
      text += QStringLiteral("TYP = %1%2\r\n").arg(pick(kWords)).arg(t);
      text += QStringLiteral("\tVORKOMMEN = %1\r\n").arg(pick(kOccurrences));
      for (int k = 0; k < 6; ++k) {
        text += QStringLiteral("\t") + QString::fromUtf8(kClassKeys[k]) + u'=';
        const int n = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < n; ++i) {
          if (i > 0) text += QStringLiteral(", ");
          text += pick(kPrefixes) + pick(kWords);
        }
        text += QStringLiteral("\r\n");
      }
      if (random() % 20 == 0) text += QStringLiteral("\tHÄUFG=Tippfehler\r\n");
      if (random() % 20 == 0) text += QStringLiteral("\tSELTEN=a,,b\r\n");
      text += QStringLiteral("\r\n");
    }
  }
  return utf8 ? text.toUtf8() : mString::EncodeAnsi(text);
}

// The generated catalogues, made once.
const QByteArray& Catalogue(int which) {
  static const QByteArray catalogues[] = {Generate(10 * 1000 * 1000, false, 1),
                                          Generate(10 * 1000 * 1000, true, 2)};
  return catalogues[which];
}

// Median seconds of five loads of `bytes`.
double LoadSeconds(const QByteArray& bytes) {
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) {
    auto catalogue = std::make_unique<mArea::Catalogue>();
    QElapsedTimer timer;
    timer.start();
    mArea::LoadCatalogueBytes(*catalogue, bytes);
    times.push_back(timer.nsecsElapsed() * 1e-9);
  }
  std::sort(times.begin(), times.end());
  return times[2];
}

void BM_LoadCatalogueBytes(benchmark::State& state) {
  const QByteArray& bytes = Catalogue(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto catalogue = std::make_unique<mArea::Catalogue>();
    mArea::LoadCatalogueBytes(*catalogue, bytes);
    benchmark::DoNotOptimize(catalogue->Areas.data());
    state.PauseTiming();
    catalogue.reset();  // freeing the catalogue is not part of loading
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_CheckCatalogueBytes(benchmark::State& state) {
  const QByteArray& bytes = Catalogue(static_cast<int>(state.range(0)));
  const double load = LoadSeconds(bytes);
  double total = 0;
  qsizetype findings = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    const QList<mArea::Finding> found = mArea::CheckCatalogueBytes(bytes);
    total += timer.nsecsElapsed() * 1e-9;
    findings = found.size();
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
  state.counters["MB"] = bytes.size() / 1e6;
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["load_ms"] = load * 1e3;
  state.counters["x_load"] = total / state.iterations() / load;
}

// utf8 = 0: a Windows-1252 file, read in the byte path; utf8 = 1: a UTF-8 file, decoded first.
BENCHMARK(BM_LoadCatalogueBytes)->ArgName("utf8")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckCatalogueBytes)->ArgName("utf8")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The generated catalogue of about `megabytes` MB (Windows-1252, or UTF-8) as a file, written once.
QString CatalogueFile(int megabytes, bool utf8) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("suche%1%2.ini").arg(megabytes).arg(utf8));
  if (!QFile::exists(path)) {
    QFile file(path);
    const QByteArray bytes = Generate(qsizetype(megabytes) * 1000 * 1000, utf8, 3);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      qFatal("cannot write %s", qPrintable(path));
    }
  }
  return path;
}

// What the window does at start and on F5: load the catalogue file, then check it, each reading
// the file on its own.
void BM_StartLoadThenCheck(benchmark::State& state) {
  const QString path = CatalogueFile(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    auto catalogue = std::make_unique<mArea::Catalogue>();
    mArea::LoadCatalogue(*catalogue, path);
    const QList<mArea::Finding> findings = mArea::CheckCatalogueFile(path);
    benchmark::DoNotOptimize(findings.size());
    state.PauseTiming();
    catalogue.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartLoadThenCheck)
    ->ArgNames({"MB", "utf8"})
    ->ArgsProduct({{10, 32}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// What the window does at start and on F5 now: load and check in one pass over the file.
void BM_StartLoadAndCheck(benchmark::State& state) {
  const QString path = CatalogueFile(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    auto catalogue = std::make_unique<mArea::Catalogue>();
    const mArea::CheckedLoad checked = mArea::LoadAndCheckCatalogue(*catalogue, path);
    benchmark::DoNotOptimize(checked.findings.size());
    state.PauseTiming();
    catalogue.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartLoadAndCheck)
    ->ArgNames({"MB", "utf8"})
    ->ArgsProduct({{10, 32}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
