// SPDX-License-Identifier: GPL-3.0-or-later
// The attempts needed for a target chance: the exact boundary, never, beyond INT_MAX, as text.
#include "search/attempts_for_chance.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/loader.h"
#include "search/odds_table.h"
#include "search/testing/area_type_list.h"
#include "search/testing/print_qstring.h"

namespace mArea {
namespace {

constexpr double kTargets[] = {50, 90, 99, 99.9};

// Expects N to be the smallest number of attempts whose chance reaches the target, or INT_MAX
// attempts to stay below it where the answer is "beyond".
void ExpectBoundary(Chance p, double percent) {
  const NeededAttempts needed = AttemptsForChance(p, percent);
  const Chance target = static_cast<Chance>(percent) / 100;
  if (needed.reach == NeededAttempts::kBeyond) {
    EXPECT_LT(ChanceInAttempts(p, INT_MAX), target) << static_cast<double>(p) << " " << percent;
    return;
  }
  ASSERT_EQ(needed.reach, NeededAttempts::kAttempts) << static_cast<double>(p) << " " << percent;
  EXPECT_GE(ChanceInAttempts(p, needed.attempts), target)
      << static_cast<double>(p) << " " << percent << " N=" << needed.attempts;
  if (needed.attempts > 1) {
    EXPECT_LT(ChanceInAttempts(p, needed.attempts - 1), target)
        << static_cast<double>(p) << " " << percent << " N=" << needed.attempts;
  }
}

TEST(AttemptsForChanceTest, IsTheSmallestNumberReachingTheTarget) {
  const Chance chances[] = {1, 0.5L, 1.0L / 3, 1e-3L, 1e-9L};
  for (const Chance p : chances) {
    for (const double percent : kTargets) ExpectBoundary(p, percent);
  }
  // Figures worked out by hand: 1 − 0.5^N ≥ 0.9 first at N = 4; 1 − (2/3)^N ≥ 0.5 at N = 2.
  EXPECT_EQ(AttemptsForChance(0.5L, 90).attempts, 4);
  EXPECT_EQ(AttemptsForChance(1.0L / 3, 50).attempts, 2);
  EXPECT_EQ(AttemptsForChance(0.5L, 50).attempts, 1);
  EXPECT_EQ(AttemptsForChance(1, 99.9).attempts, 1);
  EXPECT_EQ(AttemptsForChance(1e-3L, 90).attempts, 2302);
}

TEST(AttemptsForChanceTest, HoldsTheBoundaryForEveryItemOfTheShippedSample) {
  Catalogue catalogue;
  LoadCatalogue(catalogue, QStringLiteral(FUNDWURF_SOURCE_DIR "/data/suche.ini"));
  ASSERT_GT(catalogue.AreaCount, 0);
  int checked = 0;
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    const AreaOdds odds = ComputeAreaOdds(catalogue, a, AreaTypeList(catalogue, a), true);
    for (const OddsRow& row : OddsRows(odds, 1)) {
      for (const double percent : kTargets) {
        if (row.PerAttempt > 0) {
          ExpectBoundary(row.PerAttempt, percent);
          ++checked;
        } else {
          EXPECT_EQ(AttemptsForChance(row.PerAttempt, percent).reach, NeededAttempts::kNever);
        }
      }
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(AttemptsForChanceTest, SaysNeverOrBeyondWhereNoIntReaches) {
  const struct {
    Chance p;
    double percent;
    NeededAttempts::Reach reach;
    int attempts;
  } cases[] = {
      {0, 50, NeededAttempts::kNever, 0},          // nothing can never be found
      {0, 99.9, NeededAttempts::kNever, 0},
      {0.5L, 100, NeededAttempts::kNever, 0},      // below 1 per attempt never makes certain
      {1, 100, NeededAttempts::kAttempts, 1},      // certain in one attempt
      {1e-12L, 90, NeededAttempts::kBeyond, 0},    // about 2.3e12 attempts
      {1e-300L, 50, NeededAttempts::kBeyond, 0},
      {0.5L, 0, NeededAttempts::kAttempts, 1},     // no target: the first attempt
  };
  for (const auto& c : cases) {
    const NeededAttempts needed = AttemptsForChance(c.p, c.percent);
    EXPECT_EQ(needed.reach, c.reach) << static_cast<double>(c.p) << " " << c.percent;
    EXPECT_EQ(needed.attempts, c.attempts) << static_cast<double>(c.p) << " " << c.percent;
  }
  // 1e-9 at 90 % takes about 2.30e9 attempts, just beyond INT_MAX; at 50 % about 6.9e8.
  EXPECT_EQ(AttemptsForChance(1e-9L, 90).reach, NeededAttempts::kBeyond);
  EXPECT_EQ(AttemptsForChance(1e-9L, 50).reach, NeededAttempts::kAttempts);
}

TEST(AttemptsForChanceTest, WritesGermanText) {
  EXPECT_EQ(FormatNeededAttempts({NeededAttempts::kAttempts, 2302}), QStringLiteral("2.302"));
  EXPECT_EQ(FormatNeededAttempts({NeededAttempts::kNever, 0}), QStringLiteral("nie"));
  EXPECT_EQ(FormatNeededAttempts({NeededAttempts::kBeyond, 0}),
            QStringLiteral("mehr als 2.147.483.647"));
  EXPECT_EQ(FormatTargetPercent(90), QStringLiteral("90"));
  EXPECT_EQ(FormatTargetPercent(99.9), QStringLiteral("99,9"));
}

}  // namespace
}  // namespace mArea
