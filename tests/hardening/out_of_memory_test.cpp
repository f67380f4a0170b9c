// SPDX-License-Identifier: GPL-3.0-or-later
// Running out of memory: loading the catalogue and writing the report, with every large
// allocation failing, end in a German reason instead of an abort; the catalogue is left empty,
// the register and the program directory as they were, and both work again once memory is back.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>

#include "attempts/attempt_register.h"
#include "attempts/report.h"
#include "catalogue/catalogue.h"
#include "catalogue/loader.h"
#include "tests/hardening/failing_allocation.h"
#include "tests/hardening/hardening_support.h"

using attempts::ReportResult;
using attempts::WriteReport;

namespace hardening {
namespace {

// Allocations from this size on fail: the loader's line buffer and the report's table
// bookkeeping ask for more, the small allocations of the surrounding code for less.
constexpr std::size_t kLarge = 32 << 10;

TEST(OutOfMemoryTest, LoadingTheCatalogueSaysSoAndLeavesItEmpty) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("suche.ini"));
  QByteArray bytes;
  while (bytes.size() < (2 << 20)) bytes += GoodCatalogueBytes();
  WriteBytes(path, bytes);
  const Snapshot before = TakeSnapshot(dir.path());

  mArea::Catalogue catalogue;
  mArea::LoadResult result;
  const int failedBefore = FailingAllocations::Failed();
  {
    FailingAllocations failing(kLarge);
    result = mArea::LoadCatalogue(catalogue, path);
  }
  EXPECT_GT(FailingAllocations::Failed(), failedBefore);
  EXPECT_EQ(result.status, mString::ReadStatus::kUnreadable);
  EXPECT_TRUE(result.reason.startsWith(QStringLiteral("Nicht genug Arbeitsspeicher, um \u201E") +
                                       path))
      << result.reason.toStdString();
  EXPECT_EQ(catalogue.AreaCount, 0);
  EXPECT_TRUE(catalogue.Areas.isEmpty());
  EXPECT_TRUE(TakeSnapshot(dir.path()) == before);

  // With memory back the same file loads.
  mArea::Catalogue again;
  EXPECT_TRUE(mArea::LoadCatalogue(again, path).Read());
  EXPECT_EQ(again.AreaCount, 2 * (bytes.size() / GoodCatalogueBytes().size()));
  ExpectCoreStillRollsAndReports();
}

TEST(OutOfMemoryTest, TheReportSaysSoAndKeepsTheOldReportAndTheRegister) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString templ = dir.filePath(QStringLiteral("output.html.template"));
  const QString report = dir.filePath(QStringLiteral("output.html"));
  WriteBytes(templ, "<table>%innertable%</table>");
  WriteBytes(report, "<p>alter Bericht</p>");
  // One attempt over ten thousand types: ten thousand columns.
  AttemptRegister reg;
  mArea::tAttempt attempt;
  attempt.AreaName = QStringLiteral("Wald");
  for (int t = 0; t < 10000; ++t) {
    attempt.TypeNames.add(QStringLiteral("T%1").arg(t));
    attempt.Findings.add(QStringLiteral("(nichts)"));
  }
  attempt.Caption = QStringLiteral("Wald");
  reg.Attempts.append(attempt);
  reg.AttemptCount = 1;
  const Snapshot before = TakeSnapshot(dir.path());

  ReportResult result;
  {
    FailingAllocations failing(kLarge);
    result = WriteReport(reg, templ, report);
  }
  EXPECT_FALSE(result.written);
  EXPECT_EQ(result.reason, QStringLiteral("Nicht genug Arbeitsspeicher f\u00FCr den Bericht."));
  EXPECT_TRUE(TakeSnapshot(dir.path()) == before) << "the failed report changed the directory";
  ASSERT_EQ(reg.AttemptCount, 1);
  EXPECT_EQ(reg.Attempts[0].TypeNames.Length(), 10000);

  // With memory back the same report is written.
  result = WriteReport(reg, templ, report);
  EXPECT_TRUE(result.written) << result.reason.toStdString();
  EXPECT_TRUE(ReadBytes(report).startsWith("<table>  <tr><th>Gebiet</th><th>#</th><th>T0</th>"));
  ExpectCoreStillRollsAndReports();
}

}  // namespace
}  // namespace hardening
