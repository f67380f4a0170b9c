// The bad report files: templates that are missing, empty, without the placeholder or with it
// ten thousand times, and a report that cannot be written ("output.html" read-only, a directory
// in its place, the program directory unwritable, the disk full while writing). Each ends in its
// defined outcome; a failed write reports false and leaves the old report whole; nothing else in
// the program directory changes; the register is only read; the core still rolls and reports.
#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "attempts/attempt_register.h"
#include "attempts/report.h"
#include "catalogue/loader.h"
#include "catalogue/mstring.h"
#include "hardening/hardening_support.h"
#include "search/random_source.h"

namespace hardening {
namespace {

const QString kTemplate = QStringLiteral("output.html.template");
const QString kReport = QStringLiteral("output.html");
const QByteArray kOldReport = "<p>alter Bericht</p>\r\n";

struct ReportCase {
  const char* name;
  // Prepares the program directory `dir` (which holds "suche.ini" already).
  std::function<void(const QString& dir)> setup;
  // True when the report must be written; its bytes are then `expected` of the inner table.
  bool written;
  std::function<QByteArray(const QString& table)> expected;
  // Runs the write; plain by default.
  std::function<bool(const std::function<bool()>&)> during;
};

QString RepeatedPlaceholderTemplate() {
  QString t;
  for (int i = 0; i < 10000; ++i) t += QStringLiteral("%innertable%|");
  return t;
}

const ReportCase kCases[] = {
    {"TemplateMissing", [](const QString&) {}, true,
     [](const QString&) { return QByteArray(); }, nullptr},
    {"TemplateEmpty", [](const QString& d) { WriteBytes(d + '/' + kTemplate, QByteArray()); },
     true, [](const QString&) { return QByteArray(); }, nullptr},
    {"TemplateWithoutPlaceholder",
     [](const QString& d) {
       WriteBytes(d + '/' + kTemplate, "<p>%INNERTABLE% %innertable \xe4\x81\x9d</p>\r\n");
     },
     true,
     [](const QString&) { return QByteArray("<p>%INNERTABLE% %innertable \xe4\x81\x9d</p>\r\n"); },
     nullptr},
    {"TemplateWithPlaceholderTenThousandTimes",
     [](const QString& d) {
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
     [](const QString& d) {
       WriteBytes(d + '/' + kTemplate, "%innertable%");
       WriteBytes(d + '/' + kReport, kOldReport);
       Chmod(d + '/' + kReport, 0444);
     },
     false, nullptr, nullptr},
    {"DirectoryInPlaceOfReport",
     [](const QString& d) {
       WriteBytes(d + '/' + kTemplate, "%innertable%");
       ASSERT_TRUE(QDir(d).mkdir(kReport));
       WriteBytes(d + '/' + kReport + "/inhalt.txt", kOldReport);
     },
     false, nullptr, nullptr},
    {"ProgramDirectoryUnwritable",
     [](const QString& d) {
       WriteBytes(d + '/' + kTemplate, "%innertable%");
       WriteBytes(d + '/' + kReport, kOldReport);
       Chmod(d, 0555);
     },
     false, nullptr, nullptr},
    {"DiskFullWhileWriting",
     [](const QString& d) {
       // A template of 1 MB: far more than the 64 KiB that the disk still takes.
       WriteBytes(d + '/' + kTemplate, QByteArray(1 << 20, 'x') + "%innertable%");
       WriteBytes(d + '/' + kReport, kOldReport);
     },
     false, nullptr,
     [](const std::function<bool()>& write) { return WithFileSizeLimit(64 << 10, write); }},
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class BadReportFileTest : public ::testing::TestWithParam<ReportCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    WriteBytes(dir_.filePath(QStringLiteral("suche.ini")), GoodCatalogueBytes());
    mArea::LoadCatalogueBytes(catalogue_, GoodCatalogueBytes());
    mArea::SetRandomSource(nullptr);
    mArea::SeedRandomSource(11);
    reg_.Roll(catalogue_, 0, AllTypesOf(catalogue_, 0), 3);
    reg_.Roll(catalogue_, 1, AllTypesOf(catalogue_, 1), 2);
    ASSERT_EQ(reg_.AttemptCount, 5);
  }
  void TearDown() override { MakeRemovable(dir_.path()); }

  QTemporaryDir dir_;
  mArea::Catalogue catalogue_;
  AttemptRegister reg_;
};

TEST_P(BadReportFileTest, EndsInItsOutcomeAndChangesNothingElse) {
  const ReportCase& c = GetParam();
  const QString d = dir_.path();
  c.setup(d);
  if (HasFatalFailure()) return;
  const Snapshot before = TakeSnapshot(d);
  const QStringList captions = reg_.Captions();

  const auto write = [&] {
    return WriteReport(reg_, dir_.filePath(kTemplate), dir_.filePath(kReport));
  };
  const bool ok = c.during ? c.during(write) : write();
  MakeRemovable(d);  // permissions as they were set up are part of the snapshot below
  const Snapshot after = TakeSnapshot(d);

  ASSERT_EQ(ok, c.written);
  if (c.written) {
    ASSERT_TRUE(after.count(kReport) == 1 && !after.at(kReport).isDir);
    EXPECT_EQ(after.at(kReport).bytes, c.expected(ReportInnerTable(reg_)));
    EXPECT_TRUE(Without(after, kReport) == Without(before, kReport))
        << "writing the report changed another entry or left a temporary file";
  } else {
    // Nothing at all changed: the old report (or the directory in its place) is whole and no
    // temporary file is left behind. Permission bits are compared as set up.
    Snapshot expected = before;
    for (auto& [name, entry] : expected) entry.mode = entry.isDir ? 0755 : 0644;
    EXPECT_TRUE(after == expected) << "a failed write changed the program directory";
  }
  EXPECT_EQ(reg_.AttemptCount, 5);
  EXPECT_EQ(reg_.Captions(), captions);

  // The same report can be written once the cause is gone, and the core still works.
  if (!c.written) {
    QFile::remove(dir_.filePath(kReport));
    QDir(dir_.filePath(kReport)).removeRecursively();
    EXPECT_TRUE(write());
  }
  ExpectCoreStillRollsAndReports();
}

INSTANTIATE_TEST_SUITE_P(Hardening, BadReportFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hardening
