// SPDX-License-Identifier: GPL-3.0-or-later
// Running out of memory: loading the catalogue and writing the report, with every large
// allocation failing, end in a German reason instead of an abort; the catalogue is left empty,
// the register and the program directory as they were, and both work again once memory is back.
// A press that runs out of address space is undone whole and said; the next one rolls.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>

#include "attempts/attempt_limits.h"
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

// What the child process of the press found.
struct PressOutcome {
  int outcome = -1;        // RollResult::Outcome of the large press; -1: no answer
  bool saidSo = false;     // its message is the one of a press that ran out of memory
  bool keptAll = false;    // the register holds its two attempts as before, nothing else
  bool rollsAgain = false;  // a small press afterwards, under the same limit, rolled
  bool joinedKept = false;  // the same press rolled into one text left that text as it was
};

// One area of 100,000 types of one item each, "Sehr häufig": one attempt's log is some 100 MB
// and its bound within the press limit, so the press is allowed and needs more than it gets.
TEST(OutOfMemoryTest, APressBeyondTheAddressSpaceIsUndoneWholeAndTheNextOneRolls) {
#ifdef FUNDWURF_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#endif
  mArea::Catalogue catalogue;
  const int a = catalogue.AddArea(QStringLiteral("Weite"));
  for (int t = 0; t < 100000; ++t) {
    catalogue.AddClassItems(a, catalogue.AddType(a, QStringLiteral("T%1").arg(t)),
                            QStringLiteral("Beere"), 0);
  }
  catalogue.BuildRanges();
  const FixedTypeList all = AllTypesOf(catalogue, a);
  ASSERT_LT(attempts::AttemptBytesBound(catalogue, a, all), attempts::kMaxPressBytes);
  const FixedTypeList one({QStringLiteral("T0")}, {true});
  AttemptRegister reg;
  ASSERT_EQ(reg.Roll(catalogue, a, one, 2).outcome, RollResult::Outcome::kRolled);
  const QStringList captions = reg.Captions();

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    PressOutcome out;
    const rlim_t cap = static_cast<rlim_t>(VirtualBytes() + (48 << 20));
    const rlimit rl{cap, cap};
    if (setrlimit(RLIMIT_AS, &rl) == 0) {
      const RollResult rolled = reg.Roll(catalogue, a, all, 1);
      out.outcome = static_cast<int>(rolled.outcome);
      out.saidSo = rolled.refusal == attempts::PressOutOfMemory() && rolled.logs.isEmpty();
      out.keptAll = reg.Captions() == captions && reg.AttemptCount == 2;
      QString joined = QStringLiteral("vorher");
      out.joinedKept = reg.Roll(catalogue, a, all, 1, joined).outcome ==
                           RollResult::Outcome::kOutOfMemory &&
                       joined == QStringLiteral("vorher") && reg.Captions() == captions;
      out.rollsAgain = reg.Roll(catalogue, a, one, 3).outcome == RollResult::Outcome::kRolled &&
                       reg.AttemptCount == 5;
    }
    const ssize_t n = write(fds[1], &out, sizeof out);
    _exit(n == static_cast<ssize_t>(sizeof out) ? 0 : 1);
  }
  close(fds[1]);
  PressOutcome out;
  if (read(fds[0], &out, sizeof out) != static_cast<ssize_t>(sizeof out)) out = PressOutcome();
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(out.outcome, static_cast<int>(RollResult::Outcome::kOutOfMemory));
  EXPECT_TRUE(out.saidSo);
  EXPECT_TRUE(out.keptAll);
  EXPECT_TRUE(out.rollsAgain);
  EXPECT_TRUE(out.joinedKept);
}

}  // namespace
}  // namespace hardening
