// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets found, each kept as a fixed case. Several of these only fail in the
// sanitizer build (FUNDWURF_SANITIZE=ON), where undefined behaviour stops the program.
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include "attempts/attempt_register.h"
#include "attempts/report.h"
#include "tests/hardening/hardening_support.h"
#include "search/area_search.h"

using attempts::MergeReport;
using attempts::ReportInnerTable;

namespace hardening {
namespace {

// Empty area, type and findings texts are views without storage; copying such a piece into
// the table must not hand a null pointer to memcpy (found by fuzz_report on the empty input).
TEST(FuzzFindingsTest, ReportOfEmptyNamesAndFindings) {
  AttemptRegister reg;
  mArea::tAttempt attempt;  // AreaName, the one type name and its finding all empty
  attempt.TypeNames.add(QString());
  attempt.Findings.add(QString());
  reg.Attempts.append(attempt);
  reg.AttemptCount = 1;

  EXPECT_EQ(ReportInnerTable(reg),
            QStringLiteral("  <tr><th>Gebiet</th><th>#</th><th></th></tr>\r\n"
                           "  <tr><td></td><td>1</td><td></td></tr>\r\n"));
  EXPECT_EQ(ReportInnerTable(AttemptRegister()),
            QStringLiteral("  <tr><th>Gebiet</th><th>#</th><th></th></tr>\r\n"));
  EXPECT_EQ(MergeReport(QString(), ReportInnerTable(reg)), QString());
}

}  // namespace
}  // namespace hardening
