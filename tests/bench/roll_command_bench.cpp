// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of `fundwurf --roll` against a plain write of the same bytes.
//
// BM_RollCommand runs the command for N attempts of the sample's "Wald" with a fixed seed, its
// log going through a QTextStream into a file, as the program's log goes to standard output
// (32,767 attempts: about 68 MB). BM_WriteSameBytes writes the very same bytes into the same file
// with one plain QFile write, the baseline of the ratio; BM_RollOnly rolls the same logs in the
// same presses, each press's logs into one text, and writes nothing: the rolling's share, the
// rest is the output's. BM_RollIntoRegister rolls them into a register, as the command does when
// it keeps the attempts for a report or a journal. Their counter peak_rss_mib is the process's peak
// resident size: run one benchmark per process (--benchmark_filter) to read it for that one.
#include <sys/resource.h>

#include <algorithm>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include "app/roll_command.h"
#include "attempts/attempt_register.h"
#include "catalogue/catalogue.h"
#include "catalogue/loader.h"
#include "search/area_search.h"
#include "search/random_source.h"
#include "search/testing/area_type_list.h"

namespace {

// A program folder holding the shipped sample catalogue.
class SampleFolder {
 public:
  SampleFolder() {
    QFile::copy(QStringLiteral(FUNDWURF_SOURCE_DIR "/data/suche.ini"),
                dir_.filePath(QStringLiteral("suche.ini")));
  }
  QString Path() const { return dir_.path(); }
  QString Output() const { return dir_.filePath(QStringLiteral("protokoll.txt")); }

 private:
  QTemporaryDir dir_;
};

QStringList RollArguments(int attempts) {
  return {QStringLiteral("--roll"), QStringLiteral("Wald"), QStringLiteral("--attempts"),
          QString::number(attempts), QStringLiteral("--seed"), QStringLiteral("7")};
}

double PeakResidentMiB() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_RollCommand(benchmark::State& state) {
  const SampleFolder folder;
  const QStringList arguments = RollArguments(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QFile sink(folder.Output());
    sink.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream out(&sink);
    QString err;
    QTextStream errStream(&err);
    benchmark::DoNotOptimize(commandline::RunRollCommand(arguments, out, errStream, folder.Path()));
    out.flush();
  }
  state.counters["peak_rss_mib"] = PeakResidentMiB();
}
BENCHMARK(BM_RollCommand)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_WriteSameBytes(benchmark::State& state) {
  const SampleFolder folder;
  QByteArray bytes;
  {
    QTextStream out(&bytes);
    QString err;
    QTextStream errStream(&err);
    commandline::RunRollCommand(RollArguments(static_cast<int>(state.range(0))), out, errStream,
                                folder.Path());
  }
  for (auto _ : state) {
    QFile sink(folder.Output());
    sink.open(QIODevice::WriteOnly | QIODevice::Truncate);
    benchmark::DoNotOptimize(sink.write(bytes));
  }
  state.counters["bytes_mb"] = static_cast<double>(bytes.size()) / 1e6;
  state.counters["peak_rss_mib"] = PeakResidentMiB();
}
BENCHMARK(BM_WriteSameBytes)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

// The sample's "Wald" with all its types, loaded once.
class WaldChoice {
 public:
  WaldChoice() {
    mArea::LoadCatalogue(catalogue_, folder_.Path() + QStringLiteral("/suche.ini"));
    while (wald_ < catalogue_.AreaCount &&
           catalogue_.Areas.at(wald_).Name != QLatin1String("Wald")) {
      ++wald_;
    }
  }
  const mArea::Catalogue& Catalogue() const { return catalogue_; }
  int Area() const { return wald_; }

 private:
  SampleFolder folder_;
  mArea::Catalogue catalogue_;
  int wald_ = 0;
};

// In presses of kPress attempts, as the command rolls them.
constexpr int kPress = 64;

void BM_RollOnly(benchmark::State& state) {
  const WaldChoice wald;
  const mArea::AreaTypeList all(wald.Catalogue().Areas.at(wald.Area()));
  const mArea::AreaChoice choice = mArea::ChooseArea(wald.Catalogue(), wald.Area(), all, true);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    mArea::SeedRandomSourceAtStart(7);
    QString log;
    for (int k = 0; k < count; k += kPress) {
      log.resize(0);
      for (int j = std::min(kPress, count - k); j > 0; --j) {
        mArea::AppendAreaLog(wald.Catalogue(), choice, log);
      }
      benchmark::DoNotOptimize(log.constData());
    }
  }
  state.counters["peak_rss_mib"] = PeakResidentMiB();
}
BENCHMARK(BM_RollOnly)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_RollIntoRegister(benchmark::State& state) {
  const WaldChoice wald;
  const mArea::AreaTypeList all(wald.Catalogue().Areas.at(wald.Area()));
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    mArea::SeedRandomSourceAtStart(7);
    AttemptRegister reg;
    QString log;
    for (int k = 0; k < count; k += kPress) {
      // Emptied before each press: 32,767 attempts in one would be refused for their memory.
      reg.Clear();
      log.resize(0);
      const RollResult rolled =
          reg.Roll(wald.Catalogue(), wald.Area(), all, std::min(kPress, count - k), log);
      if (rolled.outcome != RollResult::Outcome::kRolled) {
        state.SkipWithError("the register refused the press");
        return;
      }
      benchmark::DoNotOptimize(log.constData());
    }
  }
  state.counters["peak_rss_mib"] = PeakResidentMiB();
}
BENCHMARK(BM_RollIntoRegister)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
