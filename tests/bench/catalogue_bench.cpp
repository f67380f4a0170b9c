// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and sorting the catalogue.
//
// Each load benchmark runs on a generated Windows-1252 catalogue file and also reports
// `x_read_decode`: its time as a multiple of just reading and table-decoding the same file
// (ReadTextFile), measured beforehand. BM_LoadInNewProcess compares a load with that floor and
// one scan over the text, each in a new process, as the program loads once at its start; for
// its UTF-8 file the floor decodes UTF-8.

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "benchmark/benchmark.h"
#include "catalogue/catalogue.h"
#include "catalogue/loader.h"
#include "catalogue/mstring.h"

namespace {

using mArea::Catalogue;

const char* const kWords[] = {"Beere",  "Pilz",   "Moos",    "Stein",  "Kraut",  "Wurzel",
                              "Rinde",  "Feder",  "Knochen", "Muschel", "Erz",   "Zapfen",
                              "Blüte",  "Harz",   "Samen",   "Schale", "Nuss",   "Fährte"};
const char* const kPrefixes[] = {"Rote ", "Alte ", "Große ", "Kleine ", "", "Dunkle ", "Weiße "};
const char* const kOccurrences[] = {"Sehr häufig", "Häufig", "Gelegentlich",
                                    "Selten",      "Sehr selten", "Weitere"};
const char* const kClassKeys[] = {"SEHR HÄUFIG", "HÄUFIG", "GELEGENTLICH",
                                  "SELTEN",      "SEHR SELTEN", "WEITERE"};

// A catalogue as a game master writes it, in Windows-1252 with CR LF: `areas` areas of
// `types` types each, every type with an occurrence and one to three items in each class,
// notes and blank lines between. Stops adding areas once `maxBytes` is reached (0: no limit).
QByteArray Generate(int areas, int types, qsizetype maxBytes, unsigned seed, bool utf8 = false) {
  std::mt19937 random(seed);
  QString text;
  auto pick = [&](auto& array) { return array[random() % std::size(array)]; };
  for (int a = 0; a < areas; ++a) {
    if (maxBytes > 0 && text.size() >= maxBytes) break;
    text += QStringLiteral("[Gebiet %1]\r\n; Notizen zum Gebiet, bitte ergänzen.\r\n").arg(a);
    text += QStringLiteral("GEBIET=%1 %2\r\n").arg(QString::fromUtf8(pick(kPrefixes))).arg(
        static_cast<int>(random() % 100000));
    for (int t = 0; t < types; ++t) {
      text += QStringLiteral("TYP = %1%2\r\n").arg(QString::fromUtf8(pick(kWords))).arg(t);
      text += QStringLiteral("\tVORKOMMEN = %1\r\n").arg(QString::fromUtf8(pick(kOccurrences)));
      for (int k = 0; k < 6; ++k) {
        text += QStringLiteral("\t") + QString::fromUtf8(kClassKeys[k]) + "=";
        const int n = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < n; ++i) {
          if (i > 0) text += ", ";
          text += QString::fromUtf8(pick(kPrefixes)) + QString::fromUtf8(pick(kWords));
        }
        text += "\r\n";
      }
      text += "\r\n";
    }
  }
  return utf8 ? text.toUtf8() : mString::EncodeAnsi(text);
}

// The generated files, written once into a temporary directory by a child process of their
// own: generating them takes and frees some hundred megabytes, which would otherwise stay in this
// process's heap (and raise malloc's threshold for mapping large blocks) for every process forked
// from it below, unlike the heap of a program that has just started.
class Files {
 public:
  static Files& Get() {
    static Files files;
    return files;
  }
  const QString& Path(int which) const { return paths_[which]; }
  qsizetype Size(int which) const { return sizes_[which]; }

  enum { k10MB, k20MB, k10000Areas, k100000Areas, k10MBUtf8, kCount };

 private:
  Files() {
    for (int i = 0; i < kCount; ++i) {
      paths_[i] = dir_.filePath(QStringLiteral("suche%1.ini").arg(i));
    }
    const pid_t pid = fork();
    if (pid == 0) _exit(WriteAll() ? 0 : 1);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      qFatal("cannot write the catalogue files into %s", qPrintable(dir_.path()));
    }
    for (int i = 0; i < kCount; ++i) sizes_[i] = QFileInfo(paths_[i]).size();
  }

  // Generates and writes every file; returns whether all were written.
  bool WriteAll() const {
    const QByteArray contents[kCount] = {
        Generate(1 << 30, 5, 10 * 1000 * 1000, 1),
        Generate(1 << 30, 5, 20 * 1000 * 1000, 2),
        Generate(10000, 4, 0, 3),
        Generate(100000, 1, 0, 4),
        Generate(1 << 30, 5, 10 * 1000 * 1000, 1, true),
    };
    for (int i = 0; i < kCount; ++i) {
      QFile file(paths_[i]);
      if (!file.open(QIODevice::WriteOnly) || file.write(contents[i]) != contents[i].size()) {
        return false;
      }
    }
    return true;
  }

  QTemporaryDir dir_;
  QString paths_[kCount];
  qsizetype sizes_[kCount] = {};
};

// Gives freed memory back, so that every load starts from a heap like that of a new process
// (the program loads once, at start) rather than one full of the last catalogue's chunks.
void FreshHeap() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// Median seconds of five runs of reading and decoding the file, each from a fresh heap or not.
double ReadDecodeSeconds(const QString& path, bool fresh) {
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) {
    if (fresh) FreshHeap();
    QElapsedTimer timer;
    timer.start();
    QString text;
    mString::ReadTextFile(path, text, -1);
    benchmark::DoNotOptimize(text.data());
    times.push_back(timer.nsecsElapsed() * 1e-9);
  }
  std::sort(times.begin(), times.end());
  return times[2];
}

void BM_ReadAndDecode(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const QString& path = Files::Get().Path(which);
  for (auto _ : state) {
    QString text;
    mString::ReadTextFile(path, text, -1);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * Files::Get().Size(which));
}

// fresh = 1: every load starts from a heap with the last catalogue given back, as in a program
// that loads once at start; its memory is new to the process, so the page faults count.
// fresh = 0: the heap keeps the freed memory of the last catalogue for reuse.
void BM_LoadCatalogue(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const bool fresh = state.range(1) != 0;
  const QString& path = Files::Get().Path(which);
  const double baseline = ReadDecodeSeconds(path, fresh);
  double total = 0;
  int areas = 0;
  for (auto _ : state) {
    auto catalogue = std::make_unique<Catalogue>();
    QElapsedTimer timer;
    timer.start();
    mArea::LoadCatalogue(*catalogue, path);
    total += timer.nsecsElapsed() * 1e-9;
    areas = catalogue->AreaCount;
    state.PauseTiming();
    catalogue.reset();  // freeing the catalogue is not part of loading
    if (fresh) FreshHeap();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * Files::Get().Size(which));
  state.counters["areas"] = areas;
  state.counters["MB"] = Files::Get().Size(which) / 1e6;
  state.counters["read_decode_ms"] = baseline * 1e3;
  state.counters["x_read_decode"] = total / state.iterations() / baseline;
}

// Seconds that `work` takes in a child process of its own, forked from this one before the
// work: its heap holds nothing of an earlier run, as at the program's start.
template <typename Work>
double SecondsInNewProcess(Work work) {
  int fds[2];
  if (pipe(fds) != 0) return 0;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    QElapsedTimer timer;
    timer.start();
    work();
    const double seconds = timer.nsecsElapsed() * 1e-9;
    const ssize_t n = write(fds[1], &seconds, sizeof seconds);
    _exit(n == static_cast<ssize_t>(sizeof seconds) ? 0 : 1);
  }
  close(fds[1]);
  double seconds = 0;
  if (read(fds[0], &seconds, sizeof seconds) != static_cast<ssize_t>(sizeof seconds)) seconds = 0;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return seconds;
}

// The floor of a load: reading the file, decoding it (Windows-1252, or UTF-8 for `utf8`) and one
// scan over its characters.
void ReadDecodeAndScan(const QString& path, bool utf8) {
  QString text;
  if (utf8) {
    QByteArray bytes;
    mString::ReadFileBytes(path, bytes, -1);
    text = QString::fromUtf8(bytes);
  } else {
    mString::ReadTextFile(path, text, -1);
  }
  benchmark::DoNotOptimize(std::count(text.cbegin(), text.cend(), u'\n'));
}

// A load in a new process against its floor in a new process, taken in turn `kRounds` times;
// the counters give the medians, and the ratio's median, lowest and highest of the rounds.
void BM_LoadInNewProcess(benchmark::State& state) {
  constexpr int kRounds = 9;
  const int which = static_cast<int>(state.range(0));
  const QString& path = Files::Get().Path(which);
  const bool utf8 = which == Files::k10MBUtf8;
  std::vector<double> floors, loads, ratios;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const double floor = SecondsInNewProcess([&] { ReadDecodeAndScan(path, utf8); });
      const double load = SecondsInNewProcess([&] {
        Catalogue catalogue;
        mArea::LoadCatalogue(catalogue, path);
        benchmark::DoNotOptimize(catalogue.AreaCount);
      });
      floors.push_back(floor);
      loads.push_back(load);
      ratios.push_back(load / floor);
    }
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["MB"] = Files::Get().Size(which) / 1e6;
  state.counters["floor_ms"] = median(floors) * 1e3;
  state.counters["load_ms"] = median(loads) * 1e3;
  state.counters["x_floor"] = median(ratios);
  state.counters["x_floor_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["x_floor_max"] = *std::max_element(ratios.begin(), ratios.end());
}
BENCHMARK(BM_LoadInNewProcess)
    ->ArgName("file")
    ->Arg(Files::k10MB)
    ->Arg(Files::k20MB)
    ->Arg(Files::k10MBUtf8)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ReadAndDecode)
    ->ArgName("file")
    ->Arg(Files::k10MB)
    ->Arg(Files::k20MB)
    ->Arg(Files::k10000Areas)
    ->Arg(Files::k100000Areas)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCatalogue)
    ->ArgNames({"file", "fresh"})
    ->ArgsProduct({{Files::k10MB, Files::k20MB, Files::k10000Areas, Files::k100000Areas}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// Areas with names that are all different (ties = 0) or drawn from few names in several
// spellings, so that most names tie with others (ties = 1).
Catalogue UnsortedAreas(int n, bool ties) {
  std::mt19937 random(5);
  Catalogue catalogue;
  const char* const spellings[] = {"moor", "Moor", "MOOR", "mOOR"};
  for (int i = 0; i < n; ++i) {
    QString name;
    if (ties) {
      name = QString::fromUtf8(spellings[random() % 4]) + " " + QString::number(random() % 50);
    } else {
      name = QString::fromUtf8(kPrefixes[random() % std::size(kPrefixes)]) +
             QString::fromUtf8(kWords[random() % std::size(kWords)]) + " " +
             QString::number(i);
    }
    const int a = catalogue.AddArea(name);
    catalogue.AddType(a, "Typ");
  }
  return catalogue;
}

void BM_SortAreas(benchmark::State& state) {
  const Catalogue unsorted = UnsortedAreas(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    Catalogue catalogue = unsorted;
    catalogue.Areas.detach();
    state.ResumeTiming();
    catalogue.SortAreas();
    benchmark::DoNotOptimize(catalogue.Areas.data());
  }
}
BENCHMARK(BM_SortAreas)
    ->ArgNames({"areas", "ties"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// One type whose items come one per line, all under the same class: each line adds to a list
// that already holds the earlier lines' items, which must not copy that list every time.
void BM_LoadOneClassLineByLine(benchmark::State& state) {
  QByteArray bytes("GEBIET=Heide\r\nTYP=Beeren\r\n");
  for (int i = 0; i < state.range(0); ++i) {
    bytes += "SELTEN=Beere " + QByteArray::number(i) + "\r\n";
  }
  for (auto _ : state) {
    Catalogue catalogue;
    mArea::LoadCatalogueBytes(catalogue, bytes);
    benchmark::DoNotOptimize(catalogue.Areas.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadOneClassLineByLine)
    ->ArgName("lines")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
