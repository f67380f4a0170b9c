// SPDX-License-Identifier: GPL-3.0-or-later
// Peak resident memory of the two largest things Fundwurf holds: a catalogue loaded from a
// large file (of typical shape, and of the shapes that take the most memory for their size),
// and a register rolled up to its limit of attempts. Each measurement runs in a
// child process of its own, so that its peak (getrusage ru_maxrss) is not that of an earlier one;
// the counters give the peak, the resident size before the work and what stays afterwards, in
// MiB, and for the catalogue the peak as a multiple of the file size.
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "attempts/attempt_limits.h"
#include "attempts/attempt_register.h"
#include "attempts/report.h"
#include "tests/bench/process_memory.h"
#include "catalogue/catalogue.h"
#include "catalogue/loader.h"
#include "catalogue/mstring.h"
#include "tests/hardening/catalogue_shapes.h"
#include "search/area_search.h"
#include "search/random_source.h"
#include "search/testing/area_type_list.h"

using attempts::MergeReport;
using attempts::ReportInnerTable;
using attempts::kMaxAttempts;

namespace {

using bench::HeapInUseMiB;
using bench::kMiB;

// Peak resident memory of this process so far, in MiB (ru_maxrss is in KiB on Linux).
double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// What a child measured: resident before the work, the peak, resident after, and two figures of
// the work itself.
struct Figures {
  double before = 0;
  double peak = 0;
  double after = 0;
  double a = 0;
  double b = 0;
  double heap[3] = {};  // more figures of the work
};

// Runs `work` in a child process and returns its figures (the child fills a, b and after).
template <typename Work>
Figures InChild(Work work) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Figures f;
    f.before = bench::ResidentMiB();
    work(f);
    f.peak = PeakRssMiB();
    const ssize_t n = write(fds[1], &f, sizeof f);
    _exit(n == static_cast<ssize_t>(sizeof f) ? 0 : 1);
  }
  close(fds[1]);
  Figures f;
  const ssize_t n = read(fds[0], &f, sizeof f);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (n != static_cast<ssize_t>(sizeof f) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return {};
  }
  return f;
}

// Writes a catalogue of about `bytes` bytes to `path`, a chunk at a time: areas of 20 types,
// each type with items in all six classes (8, 6, 4, 3, 2 and 1 of them), names of 10 to 20
// characters as a game master writes them, CR LF line ends; Windows-1252, or UTF-8 for `utf8`.
qint64 WriteGeneratedCatalogue(const QString& path, qint64 bytes, bool utf8 = false) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  static const char* const kKeys[] = {"SEHR H\xc4UFIG=", "H\xc4UFIG=", "GELEGENTLICH=",
                                      "SELTEN=",         "SEHR SELTEN=", "WEITERE="};
  static const char* const kOccurrence[] = {"Sehr h\xe4ufig", "H\xe4ufig", "Gelegentlich",
                                            "Selten", "Sehr selten", "Weitere"};
  const int perClass[] = {8, 6, 4, 3, 2, 1};
  qint64 written = 0;
  QByteArray chunk;
  for (int area = 0; written < bytes; ++area) {
    chunk += "GEBIET=Gebiet " + QByteArray::number(area) + "\r\n";
    for (int t = 0; t < 20; ++t) {
      chunk += "TYP=Typ " + QByteArray::number(t) + " von " + QByteArray::number(area) + "\r\n";
      chunk += QByteArray("VORKOMMEN=") + kOccurrence[(area + t) % 6] + "\r\n";
      for (int k = 0; k < 6; ++k) {
        chunk += kKeys[k];
        for (int i = 0; i < perClass[k]; ++i) {
          if (i) chunk += ", ";
          chunk += "Fundst\xfc" "ck " + QByteArray::number(area * 1000 + t * 40 + k * 8 + i);
        }
        chunk += "\r\n";
      }
    }
    if (chunk.size() > (1 << 20)) {
      written += file.write(utf8 ? QString::fromLatin1(chunk).toUtf8() : chunk);
      chunk.clear();
    }
  }
  written += file.write(utf8 ? QString::fromLatin1(chunk).toUtf8() : chunk);
  return written;
}

// Writes a catalogue of `shape` of about `bytes` bytes to `path`.
qint64 WriteShapeFile(const QString& path, hardening::Shape shape, qint64 bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  return hardening::WriteShape(shape, bytes, [&](const QByteArray& b) { file.write(b); });
}

// Virtual memory of this process at its peak, in MiB (VmPeak of /proc/self/status).
double PeakVirtualMiB() {
  double kib = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "VmPeak: %lf", &kib) == 1) break;
    }
    std::fclose(f);
  }
  return kib / 1024.0;
}

// Loads the file at `path` in a child process; sets the counters of its memory.
void MeasureLoad(benchmark::State& state, const QString& path, qint64 size) {
  Figures f;
  for (auto _ : state) {
    f = InChild([&](Figures& out) {
      const double virtualBefore = PeakVirtualMiB();
      mArea::Catalogue catalogue;
      mArea::LoadCatalogue(catalogue, path);
      qint64 items = 0;
      qint64 types = 0;
      for (int a = 0; a < catalogue.AreaCount; ++a) {
        types += catalogue.Areas[a].TypeCount;
        for (int t = 0; t < catalogue.Areas[a].TypeCount; ++t) {
          items += catalogue.RangeLength(a, t, mArea::kClassCount - 1);
        }
      }
      out.after = bench::ResidentMiB();
      out.a = catalogue.AreaCount;
      out.b = static_cast<double>(items);
      out.heap[0] = HeapInUseMiB();
      out.heap[1] = static_cast<double>(types);
      out.heap[2] = PeakVirtualMiB() - virtualBefore;
    });
  }
  const double fileMiB = static_cast<double>(size) / kMiB;
  state.counters["file_MiB"] = fileMiB;
  state.counters["before_MiB"] = f.before;
  state.counters["peak_MiB"] = f.peak;
  state.counters["after_MiB"] = f.after;
  state.counters["peak_per_file"] = (f.peak - f.before) / fileMiB;
  state.counters["kept_per_file"] = (f.after - f.before) / fileMiB;
  state.counters["virtual_per_file"] = f.heap[2] / fileMiB;
  state.counters["areas"] = f.a;
  state.counters["types"] = f.heap[1];
  state.counters["items"] = f.b;
  state.counters["heap_MiB"] = f.heap[0];
}

// The peak while LoadCatalogue reads a generated catalogue of typical shape, state.range(0) MB,
// in Windows-1252 (utf8 = 0) or UTF-8 (utf8 = 1).
void BM_PeakLoadingCatalogue(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("suche.ini"));
  const qint64 size = WriteGeneratedCatalogue(path, state.range(0) << 20, state.range(1) != 0);
  MeasureLoad(state, path, size);
}
BENCHMARK(BM_PeakLoadingCatalogue)
    ->ArgNames({"MiB", "utf8"})
    ->ArgsProduct({{10, 30}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The peak while LoadCatalogue reads a catalogue of the worst shapes (hardening::Shape, in its
// order), state.range(1) MiB.
void BM_PeakLoadingWorstShape(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("suche.ini"));
  const qint64 size =
      WriteShapeFile(path, static_cast<hardening::Shape>(state.range(0)), state.range(1) << 20);
  MeasureLoad(state, path, size);
}
BENCHMARK(BM_PeakLoadingWorstShape)
    ->ArgNames({"shape", "MiB"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {31}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The catalogue shipped with the program, or the small one of the file format's description.
mArea::Catalogue SampleCatalogue() {
  const QString shipped = QFileInfo(QStringLiteral(__FILE__)).dir().filePath(
      QStringLiteral("../data/suche.ini"));
  mArea::Catalogue catalogue;
  mArea::LoadCatalogue(catalogue, shipped);
  if (catalogue.AreaCount == 0) {
    mArea::LoadCatalogueBytes(catalogue,
                              "GEBIET=Heide\nTYP=Beeren\nVORKOMMEN=H\xe4ufig\n"
                              "SEHR H\xc4UFIG=Blaubeere, Preiselbeere\nSELTEN=Moltebeere\n"
                              "TYP=Pilze\nVORKOMMEN=Selten\nGELEGENTLICH=Steinpilz\n");
  }
  return catalogue;
}

// The peak while the register is rolled to its limit, a press of the largest count at a time,
// over the area of the sample catalogue with the most types, keeping the last press's roll log
// and the captions of the attempt list as the window does; then the report of it all.
void BM_PeakFullRegister(benchmark::State& state) {
  const mArea::Catalogue catalogue = SampleCatalogue();
  int widest = 0;
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    if (catalogue.Areas[a].TypeCount > catalogue.Areas[widest].TypeCount) widest = a;
  }
  const mArea::AreaTypeList types(catalogue.Areas[widest]);
  Figures f;
  double afterRolls = 0;
  for (auto _ : state) {
    f = InChild([&](Figures& out) {
      mArea::SeedRandomSource(1);
      AttemptRegister reg;
      QStringList captions;
      QString log;
      while (reg.AttemptCount < kMaxAttempts) {
        const int count = std::min(10000, kMaxAttempts - reg.AttemptCount);
        const RollResult rolled = reg.Roll(catalogue, widest, types, count);
        captions += rolled.captions;
        log = rolled.Log();
      }
      out.a = reg.AttemptCount;
      out.b = log.size();
      out.after = bench::ResidentMiB();
      const QString report = MergeReport(QStringLiteral("<table>%innertable%</table>"),
                                         ReportInnerTable(reg));
      benchmark::DoNotOptimize(report.size());
    });
    afterRolls = f.after;
  }
  state.counters["before_MiB"] = f.before;
  state.counters["rolled_MiB"] = afterRolls;
  state.counters["peak_with_report_MiB"] = f.peak;
  state.counters["attempts"] = f.a;
  state.counters["last_log_chars"] = f.b;
  state.counters["types"] = catalogue.Areas[widest].TypeCount;
}
BENCHMARK(BM_PeakFullRegister)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
