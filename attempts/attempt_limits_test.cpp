#include "attempts/attempt_limits.h"

#include <ostream>

#include <gtest/gtest.h>

namespace {

const QString kPerRoll =
    QStringLiteral("Es k\u00F6nnen h\u00F6chstens 10000 Versuche auf einmal ausgew\u00FCrfelt werden.");
const QString kFull = QStringLiteral(
    "Die Versuchsliste fasst h\u00F6chstens 32767 Versuche und ist voll. L\u00F6schen oder leeren "
    "Sie Versuche, bevor Sie weitere ausw\u00FCrfeln.");

QString RoomLeft(int held, int room) {
  return QStringLiteral(
             "Die Versuchsliste fasst h\u00F6chstens 32767 Versuche. Sie enth\u00E4lt schon %1; es "
             "k\u00F6nnen noch %2 hinzukommen.")
      .arg(held)
      .arg(room);
}

struct LimitCase {
  const char* name;
  int count;
  int attemptCount;
  QString expected;  // empty: the roll may go ahead
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class RollRefusalTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(RollRefusalTest, RefusesExactlyBeyondTheLimits) {
  const LimitCase& c = GetParam();
  EXPECT_EQ(RollRefusal(c.count, c.attemptCount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RollRefusalTest,
    ::testing::Values(
        LimitCase{"one_into_empty", 1, 0, QString()},
        LimitCase{"most_per_roll", kMaxAttemptsPerRoll, 0, QString()},
        LimitCase{"one_above_per_roll", kMaxAttemptsPerRoll + 1, 0, kPerRoll},
        LimitCase{"far_above_per_roll", 2147483647, 0, kPerRoll},
        LimitCase{"per_roll_wins_over_a_full_list", kMaxAttemptsPerRoll + 1, kMaxAttempts,
                  kPerRoll},
        LimitCase{"fills_the_list_exactly", 767, 32000, QString()},
        LimitCase{"one_more_than_fits", 768, 32000, RoomLeft(32000, 767)},
        LimitCase{"most_per_roll_one_too_many", kMaxAttemptsPerRoll, 22768, RoomLeft(22768, 9999)},
        LimitCase{"last_one_fits", 1, kMaxAttempts - 1, QString()},
        LimitCase{"list_full", 1, kMaxAttempts, kFull}));

}  // namespace
