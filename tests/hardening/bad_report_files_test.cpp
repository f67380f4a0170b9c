// SPDX-License-Identifier: GPL-3.0-or-later
// The bad report files: templates that are missing, empty, without the placeholder or with it
// ten thousand times, a pipe, a device, larger than allowed; a report that cannot be written
// ("output.html" read-only, a directory in its place, the program directory unwritable, the disk
// full while writing, the report larger than allowed) and one that is a symbolic link in each
// form. Each ends in its defined outcome; a failed write says why and leaves the old report
// whole; nothing else in the program directory, nor what a link points to, changes; the
// register is only read; the core still rolls and reports. The attempt export, which writes
// through the same writer, has its row here too: running out of memory while it writes.
#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "attempts/attempt_register.h"
#include "attempts/attempts_csv.h"
#include "attempts/report.h"
#include "catalogue/loader.h"
#include "catalogue/mstring.h"
#include "tests/hardening/failing_allocation.h"
#include "tests/hardening/hardening_support.h"
#include "search/random_source.h"
#include "tests/fuzz/reference_report.h"

using attempts::ReportResult;
using attempts::WriteReport;

namespace hardening {
namespace {

const QString kTemplate = QStringLiteral("output.html.template");
const QString kReport = QStringLiteral("output.html");
const QByteArray kOldReport = "<p>alter Bericht</p>\r\n";
const QString kExport = QStringLiteral("Versuche.csv");

// The template that comes with the program, as the window hands it over.
const QByteArray kShipped = "<shipped>%innertable%</shipped>";

struct ReportCase {
  const char* name;
  // Prepares the program directory `dir` (which holds "suche.ini" already); `outside` stands
  // for another user's files, such as a home directory.
  std::function<void(const QString& dir, const QString& outside)> setup;
  // True when the report must be written; its bytes are then `expected` of the inner table.
  bool written;
  std::function<QByteArray(const QString& table)> expected;
  // Runs the write; plain by default.
  std::function<bool(const std::function<bool()>&)> during;
  // A part of the reason when the report is not written.
  const char* reason = "";
  // The attempts rolled in the first area (three unless given).
  int attempts = 3;
  // True when the case writes the attempt export "Versuche.csv" instead of the report.
  bool exported = false;
  // When above 0, one more attempt of that many types of its own: as many columns.
  int wideTypes = 0;
};

// The report of a template "%innertable%", a link in place of the report.
QByteArray PlainTable(const QString& table) { return mString::EncodeAnsi(table); }

// "%innertable%" over and over, 100 KB of it.
QByteArray PlaceholderHeavyTemplate() {
  QByteArray t;
  while (t.size() < 100000) t += "%innertable%";
  return t;
}

QString RepeatedPlaceholderTemplate() {
  QString t;
  for (int i = 0; i < 10000; ++i) t += QStringLiteral("%innertable%|");
  return t;
}

const ReportCase kCases[] = {
    {"TemplateMissing", [](const QString&, const QString&) {}, true,
     [](const QString& table) { return "<shipped>" + PlainTable(table) + "</shipped>"; },
     nullptr},
    {"TemplateMissingBehindADanglingLink",
     [](const QString& d, const QString& o) { Symlink(o + "/weg", d + '/' + kTemplate); }, true,
     [](const QString& table) { return "<shipped>" + PlainTable(table) + "</shipped>"; },
     nullptr},
    {"TemplateEmpty",
     [](const QString& d, const QString&) { WriteBytes(d + '/' + kTemplate, QByteArray()); },
     true, [](const QString&) { return QByteArray(); }, nullptr},
    {"TemplateWithoutPlaceholder",
     [](const QString& d, const QString&) {
       WriteBytes(d + '/' + kTemplate, "<p>%INNERTABLE% %innertable \xe4\x81\x9d</p>\r\n");
     },
     true,
     [](const QString&) { return QByteArray("<p>%INNERTABLE% %innertable \xe4\x81\x9d</p>\r\n"); },
     nullptr},
    {"TemplateWithPlaceholderTenThousandTimes",
     [](const QString& d, const QString&) {
       WriteBytes(d + '/' + kTemplate, RepeatedPlaceholderTemplate().toLatin1());
     },
     true,
     [](const QString& table) {
       QString merged;
       for (int i = 0; i < 10000; ++i) merged += table + u'|';
       return mString::EncodeAnsi(merged);
     },
     nullptr},
    {"ReportReadOnly",
     [](const QString& d, const QString&) {
       WriteBytes(d + '/' + kTemplate, "%innertable%");
       WriteBytes(d + '/' + kReport, kOldReport);
       Chmod(d + '/' + kReport, 0444);
     },
     false, nullptr, nullptr, "ist schreibgesch\u00FCtzt"},
    {"DirectoryInPlaceOfReport",
     [](const QString& d, const QString&) {
       WriteBytes(d + '/' + kTemplate, "%innertable%");
       ASSERT_TRUE(QDir(d).mkdir(kReport));
       WriteBytes(d + '/' + kReport + "/inhalt.txt", kOldReport);
     },
     false, nullptr, nullptr, "ist ein Ordner, keine Datei"},
    {"ProgramDirectoryUnwritable",
     [](const QString& d, const QString&) {
       WriteBytes(d + '/' + kTemplate, "%innertable%");
       WriteBytes(d + '/' + kReport, kOldReport);
       Chmod(d, 0555);
     },
     false, nullptr, nullptr, "ist schreibgesch\u00FCtzt"},
    {"DiskFullWhileWriting",
     [](const QString& d, const QString&) {
       // A template of 1 MB: far more than the 64 KiB that the disk still takes.
       WriteBytes(d + '/' + kTemplate, QByteArray(1 << 20, 'x') + "%innertable%");
       WriteBytes(d + '/' + kReport, kOldReport);
     },
     false, nullptr,
     [](const std::function<bool()>& write) { return WithFileSizeLimit(64 << 10, write); },
     "konnte nicht geschrieben werden"},
    {"TemplateIsAFifo", [](const QString& d, const QString&) { MakeFifo(d + '/' + kTemplate); },
     false, nullptr, nullptr, "ist keine gew\u00F6hnliche Datei (benannte Pipe"},
    {"TemplateLinkedToDevUrandom",
     [](const QString& d, const QString&) { Symlink("/dev/urandom", d + '/' + kTemplate); }, false,
     nullptr, nullptr, "ist keine gew\u00F6hnliche Datei (Ger\u00E4t"},
    {"TemplateLinkedToDevZero",
     [](const QString& d, const QString&) { Symlink("/dev/zero", d + '/' + kTemplate); }, false,
     nullptr, nullptr, "ist keine gew\u00F6hnliche Datei (Ger\u00E4t"},
    {"TemplateLargerThanSixteenMebibytes",
     [](const QString& d, const QString&) { MakeSparse(d + '/' + kTemplate, (16 << 20) + 1); },
     false, nullptr, nullptr, "zu gro\u00DF (16.777.217 Bytes, h\u00F6chstens 16 MiB)"},
    {"TemplateIsADirectory",
     [](const QString& d, const QString&) { ASSERT_TRUE(QDir(d).mkdir(kTemplate)); }, false,
     nullptr, nullptr, "(Ordner"},
    {"PlaceholderHeavyTemplateBeyondOneGibibyte",
     [](const QString& d, const QString&) {
       WriteBytes(d + '/' + kTemplate, PlaceholderHeavyTemplate());
       WriteBytes(d + '/' + kReport, kOldReport);
     },
     false, nullptr, nullptr, "gr\u00F6\u00DFer als die erlaubten 1 GiB", 10000},
    {"ReportLinkToAFileElsewhere",
     [](const QString& d, const QString& o) {
       WriteBytes(d + '/' + kTemplate, "%innertable%");
       WriteBytes(o + "/.profile", "PATH=$HOME/bin:$PATH\n");
       Chmod(o + "/.profile", 0600);
       Symlink(o + "/.profile", d + '/' + kReport);
     },
     true, PlainTable, nullptr},
    {"ReportChainOfLinks",
     [](const QString& d, const QString& o) {
       WriteBytes(d + '/' + kTemplate, "%innertable%");
       WriteBytes(o + "/.profile", "PATH=$HOME/bin:$PATH\n");
       Symlink(o + "/.profile", o + "/kette");
       Symlink(o + "/kette", d + '/' + kReport);
     },
     true, PlainTable, nullptr},
    {"ReportDanglingLink",
     [](const QString& d, const QString& o) {
       WriteBytes(d + '/' + kTemplate, "%innertable%");
       Symlink(o + "/neu.html", d + '/' + kReport);
     },
     true, PlainTable, nullptr},
    {"ReportLinkToADirectory",
     [](const QString& d, const QString& o) {
       WriteBytes(d + '/' + kTemplate, "%innertable%");
       ASSERT_TRUE(QDir(o).mkdir("ordner"));
       WriteBytes(o + "/ordner/inhalt.txt", kOldReport);
       Symlink(o + "/ordner", d + '/' + kReport);
     },
     true, PlainTable, nullptr},
    {"ReportIsAFifo",
     [](const QString& d, const QString&) {
       WriteBytes(d + '/' + kTemplate, "%innertable%");
       MakeFifo(d + '/' + kReport);
     },
     false, nullptr, nullptr, "ist keine gew\u00F6hnliche Datei"},
    // A register of five thousand columns: the row's room for its cells cannot be had.
    {"ExportOutOfMemory",
     [](const QString& d, const QString&) { WriteBytes(d + '/' + kExport, "alt;Export\r\n"); },
     false, nullptr,
     [](const std::function<bool()>& write) {
       FailingAllocations failing(32 << 10);
       return write();
     },
     "Nicht genug Arbeitsspeicher, um", 3, true, 5000},
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class BadReportFileTest : public ::testing::TestWithParam<ReportCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid() && outside_.isValid());
    WriteBytes(dir_.filePath(QStringLiteral("suche.ini")), GoodCatalogueBytes());
    mArea::LoadCatalogueBytes(catalogue_, GoodCatalogueBytes());
    mArea::SetRandomSource(nullptr);
    mArea::SeedRandomSource(11);
    reg_.Roll(catalogue_, 0, AllTypesOf(catalogue_, 0), GetParam().attempts);
    reg_.Roll(catalogue_, 1, AllTypesOf(catalogue_, 1), 2);
    if (GetParam().wideTypes > 0) {
      mArea::tAttempt wide;
      wide.AreaName = QStringLiteral("Weite");
      for (int t = 0; t < GetParam().wideTypes; ++t) {
        wide.TypeNames.add(QStringLiteral("T%1").arg(t));
        wide.Findings.add(QStringLiteral("(nichts)"));
      }
      wide.Caption = wide.AreaName;
      reg_.Attempts.append(wide);
      ++reg_.AttemptCount;
    }
    ASSERT_EQ(reg_.AttemptCount, Count());
  }
  // The attempts of the register.
  int Count() const { return GetParam().attempts + 2 + (GetParam().wideTypes > 0 ? 1 : 0); }
  void TearDown() override {
    MakeRemovable(dir_.path());
    MakeRemovable(outside_.path());
  }

  QTemporaryDir dir_;
  QTemporaryDir outside_;
  mArea::Catalogue catalogue_;
  AttemptRegister reg_;
};

// The permission bits of directories and regular files as MakeRemovable leaves them.
Snapshot AsRemovable(Snapshot snapshot) {
  for (auto& [name, entry] : snapshot) {
    if (entry.isDir) entry.mode = 0755;
    if (entry.type == S_IFREG) entry.mode = 0644;
  }
  return snapshot;
}

TEST_P(BadReportFileTest, EndsInItsOutcomeAndChangesNothingElse) {
  const ReportCase& c = GetParam();
  const QString d = dir_.path();
  c.setup(d, outside_.path());
  if (HasFatalFailure()) return;
  const Snapshot before = TakeSnapshot(d);
  const Snapshot outsideBefore = TakeSnapshot(outside_.path());
  const QStringList captions = reg_.Captions();

  ReportResult result;
  const auto write = [&] {
    if (c.exported) {
      result.written = attempts::WriteAttemptsCsv(reg_, dir_.filePath(kExport), &result.reason);
    } else {
      result = WriteReport(reg_, dir_.filePath(kTemplate), dir_.filePath(kReport), kShipped);
    }
    return result.written;
  };
  const bool ok = c.during ? c.during(write) : write();
  MakeRemovable(d);  // permissions as they were set up are part of the snapshot below
  const Snapshot after = TakeSnapshot(d);

  ASSERT_EQ(ok, c.written) << result.reason.toStdString();
  if (c.written) {
    // A regular file of a new file's mode: a link in its place is gone, not followed.
    ASSERT_TRUE(after.count(kReport) == 1 && after.at(kReport).type == S_IFREG);
    // The table as the plain loop writes it, not as the code under test does.
    EXPECT_EQ(after.at(kReport).bytes, c.expected(fuzz::ReferenceInnerTable(reg_)));
    EXPECT_TRUE(Without(after, kReport) == Without(before, kReport))
        << "writing the report changed another entry or left a temporary file";
  } else {
    EXPECT_TRUE(result.reason.contains(QString::fromUtf8(c.reason))) << result.reason.toStdString();
    // Nothing at all changed: the old report (or the directory in its place) is whole and no
    // temporary file is left behind. Permission bits are compared as set up.
    EXPECT_TRUE(after == AsRemovable(before)) << "a failed write changed the program directory";
  }
  EXPECT_TRUE(TakeSnapshot(outside_.path()) == outsideBefore)
      << "the report changed what a link points to";
  EXPECT_EQ(reg_.AttemptCount, Count());
  EXPECT_EQ(reg_.Captions(), captions);

  // The same report can be written once the cause is gone, and the core still works.
  if (!c.written) {
    for (const QString& name : {kReport, kTemplate}) {
      QFile::remove(dir_.filePath(name));
      QDir(dir_.filePath(name)).removeRecursively();
    }
    EXPECT_TRUE(write()) << result.reason.toStdString();
  }
  ExpectCoreStillRollsAndReports();
}

INSTANTIATE_TEST_SUITE_P(Hardening, BadReportFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hardening
