// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/hardening/hardening_support.h"

#include <cstdio>

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "attempts/attempt_register.h"
#include "attempts/report.h"
#include "catalogue/loader.h"
#include "catalogue/mstring.h"
#include "search/random_source.h"

using attempts::MergeReport;
using attempts::ReportInnerTable;
using attempts::WriteReport;

namespace hardening {

// The link keeps `target` as given, and the target need not exist, which the dangling-link case
// relies on. An existing `path` makes symlink fail. As in the other helpers here, a failed ASSERT
// returns from the helper only, so the calling test runs on.
void Symlink(const QString& target, const QString& path) {
  ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0)
      << path.toStdString();
}

void MakeFifo(const QString& path) {
  ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0644), 0) << path.toStdString();
}

// truncate only works on a file that exists, so an empty one is written first. Growing it stores
// no data: the new range reads as zeros.
void MakeSparse(const QString& path, qint64 size) {
  WriteBytes(path, QByteArray());
  ASSERT_EQ(truncate(QFile::encodeName(path).constData(), size), 0) << path.toStdString();
}

// Returns the process's address space now in use, or 0 when /proc/self/status cannot be opened or
// has no such line. LoadUnderLimit adds its allowance to this, since RLIMIT_AS counts what is
// already mapped.
qint64 VirtualBytes() {
  qint64 kib = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      // The blank in the format matches any run of blanks or tabs. The figure is in KiB: "VmSize:
      // 2048 kB" gives 2048, returned as 2097152 bytes.
      if (std::sscanf(line, "VmSize: %lld", &kib) == 1) break;
    }
    std::fclose(f);
  }
  return kib * 1024;
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened and an empty one both give an empty array, so a caller that must
// tell them apart has to check otherwise.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

void Chmod(const QString& path, mode_t mode) {
  ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

void MakeRemovable(const QString& dir) {
  // The top directory comes first: without read and search permission on it the iterator below
  // would list nothing. Failures of chmod are ignored here, unlike in Chmod.
  chmod(QFile::encodeName(dir).constData(), 0755);
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // chmod follows links: a link to a device or to a file elsewhere must keep its target as is.
    if (it.fileInfo().isSymLink()) continue;
    // Directories need the execute bit to be entered and the write bit to have entries removed;
    // plain files need neither.
    chmod(QFile::encodeName(path).constData(), it.fileInfo().isDir() ? 0755 : 0644);
  }
}

// Runs `write` while no file may grow beyond `limit` bytes and returns its answer. Limit and
// signal handling belong to the whole process, so other threads that write meanwhile are bound
// too.
bool WithFileSizeLimit(rlim_t limit, const std::function<bool()>& write) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // Only the soft limit is lowered; lowering the hard one could not be undone without privileges.
  small.rlim_cur = limit;
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, which `write`
  // can report. It is set before the limit and put back after it, so the limit never applies
  // without it.
  sigaction(SIGXFSZ, &ignore, &previous);
  setrlimit(RLIMIT_FSIZE, &small);
  const bool written = write();
  setrlimit(RLIMIT_FSIZE, &old);
  sigaction(SIGXFSZ, &previous, nullptr);
  return written;
}

Snapshot TakeSnapshot(const QString& dir) {
  Snapshot snapshot;
  // QDir::System brings in pipes, devices and dangling links, which the iterator would otherwise
  // pass over.
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat st {};
    // lstat describes a link itself, not its target. An entry gone since it was listed is left
    // out.
    if (lstat(QFile::encodeName(path).constData(), &st) != 0) continue;
    Entry entry;
    entry.isDir = S_ISDIR(st.st_mode);
    // Splits st_mode: 0100644 gives type 0100000 (regular file) and mode 0644.
    entry.type = st.st_mode & S_IFMT;
    entry.mode = st.st_mode & 07777;
    // A file beyond 64 MiB (the over-limit rows' sparse files) by its size and time of change,
    // so that a snapshot does not read hundreds of megabytes of nothing.
    if (S_ISREG(st.st_mode)) {
      // Only regular files are read: opening a pipe without a writer would block.
      entry.bytes = st.st_size <= (64 << 20)
                        ? ReadBytes(path)
                        : "size " + QByteArray::number(qint64(st.st_size)) + ", changed " +
                              QByteArray::number(qint64(st.st_mtim.tv_sec)) + "." +
                              QByteArray::number(qint64(st.st_mtim.tv_nsec));
    }
    if (S_ISLNK(st.st_mode)) entry.bytes = QFile::encodeName(QFile::symLinkTarget(path));
    snapshot[QDir(dir).relativeFilePath(path)] = entry;
  }
  return snapshot;
}

Snapshot Without(Snapshot snapshot, const QString& name) {
  for (auto it = snapshot.begin(); it != snapshot.end();) {
    // The added slash keeps siblings: for "a", both "a" and "a/b" go but "ab" stays.
    if (it->first == name || it->first.startsWith(name + u'/')) {
      it = snapshot.erase(it);
    } else {
      ++it;
    }
  }
  return snapshot;
}

FixedTypeList AllTypesOf(const mArea::Catalogue& catalogue, int a) {
  QStringList names;
  for (const mArea::tType& type : catalogue.Areas.at(a).Types) names.append(type.Name);
  return FixedTypeList(names);
}

// Two areas, Heide with two types and Moor with one, in single-byte ANSI. The text ends with a
// line break, so tests can append copies of it to build large catalogues; their expected counts
// rest on two areas per copy.
QByteArray GoodCatalogueBytes() {
  return QByteArrayLiteral(
      "GEBIET=Heide\r\nTYP=Beeren\r\nVORKOMMEN=H\xe4ufig\r\n"
      "SEHR H\xc4UFIG=Blaubeere, Preiselbeere\r\nSELTEN=Moltebeere\r\n"
      "TYP=Pilze\r\nVORKOMMEN=Selten\r\nGELEGENTLICH=Steinpilz\r\n"
      "GEBIET=Moor\r\nTYP=Moos\r\nWEITERE=Torfmoos\r\n");
}

void ExpectCoreStillRollsAndReports() {
  mArea::Catalogue catalogue;
  mArea::LoadCatalogueBytes(catalogue, GoodCatalogueBytes());
  ASSERT_EQ(catalogue.AreaCount, 2);
  ASSERT_EQ(catalogue.Areas[0].Name, QStringLiteral("Heide"));

  mArea::SetRandomSource(nullptr);
  // The random source is shared and stays seeded after this function returns.
  mArea::SeedRandomSource(7);
  AttemptRegister reg;
  const RollResult rolled = reg.Roll(catalogue, 0, AllTypesOf(catalogue, 0), 3);
  const QStringList& captions = rolled.captions;
  const QString logs = rolled.Log();
  ASSERT_EQ(reg.AttemptCount, 3);
  EXPECT_EQ(captions, QStringList(3, QStringLiteral("Heide (Beeren, Pilze)")));
  // Once per attempt: the item names end in "beere" and so do not add to the count.
  EXPECT_EQ(logs.count(QStringLiteral("Beeren")), 3) << logs.toStdString();
  for (const mArea::tAttempt& attempt : reg.Attempts) {
    // One finding for each of Heide's two types.
    EXPECT_EQ(attempt.Findings.Length(), 2);
  }

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString templ = QStringLiteral("<table>\r\n%innertable%</table>\r\n");
  WriteBytes(dir.filePath(QStringLiteral("output.html.template")), mString::EncodeAnsi(templ));
  ASSERT_TRUE(WriteReport(reg, dir.filePath(QStringLiteral("output.html.template")),
                          dir.filePath(QStringLiteral("output.html"))));
  const QByteArray written = ReadBytes(dir.filePath(QStringLiteral("output.html")));
  EXPECT_EQ(written, mString::EncodeAnsi(MergeReport(templ, ReportInnerTable(reg))));
  // The template's two lines, the header row and three data rows.
  EXPECT_EQ(written.count("\r\n"), 2 + 1 + 3);
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Each maker creates its entry at the given path, which must still be free. The size case
// is 32 * 1048576 + 1 = 33554433 bytes, the number its message spells out.
const std::vector<UnreadableCatalogueCase>& UnreadableCatalogueCases() {
  static const std::vector<UnreadableCatalogueCase> cases = {
    {"Fifo", [](const QString& p) { MakeFifo(p); }, mString::ReadStatus::kUnreadable,
     "ist keine gew\u00F6hnliche Datei (benannte Pipe)."},
    {"LinkToDevZero", [](const QString& p) { Symlink("/dev/zero", p); },
     mString::ReadStatus::kUnreadable, "ist keine gew\u00F6hnliche Datei (Ger\u00E4t)."},
    {"LinkToDevUrandom", [](const QString& p) { Symlink("/dev/urandom", p); },
     mString::ReadStatus::kUnreadable, "ist keine gew\u00F6hnliche Datei (Ger\u00E4t)."},
    {"LinkToAFifoElsewhere",
     [](const QString& p) {
       MakeFifo(p + ".pipe");
       Symlink(p + ".pipe", p);
     },
     mString::ReadStatus::kUnreadable, "(benannte Pipe)."},
    {"Directory", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); },
     mString::ReadStatus::kUnreadable, "ist keine gew\u00F6hnliche Datei (Ordner)."},
    {"OneByteOver32Mebibytes", [](const QString& p) { MakeSparse(p, (qint64(32) << 20) + 1); },
     mString::ReadStatus::kUnreadable,
     "ist zu gro\u00DF (33.554.433 Bytes, h\u00F6chstens 32 MiB)."},
    {"DanglingLink", [](const QString& p) { Symlink(p + ".weg", p); }, mString::ReadStatus::kMissing,
     "gibt es nicht."},
};
  return cases;
}

}  // namespace hardening
