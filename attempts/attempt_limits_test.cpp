// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/attempt_limits.h"

#include <ostream>

#include <gtest/gtest.h>

using attempts::RollRefusal;
using attempts::kMaxAttempts;

namespace {

const QString kFull = QStringLiteral(
    "Die Versuchsliste fasst h\u00F6chstens 32.767 Versuche und ist voll. L\u00F6schen oder leeren "
    "Sie Versuche, bevor Sie weitere ausw\u00FCrfeln.");

const QString kTooMany =
    QStringLiteral("Die Versuchsliste fasst h\u00F6chstens 32.767 Versuche.");

// The message for a list that holds `held` attempts and has room for `room` more; both are
// written as the user reads them, with German digit grouping.
QString RoomLeft(const char* held, const char* room) {
  return QStringLiteral(
             "Die Versuchsliste fasst h\u00F6chstens 32.767 Versuche. Sie enth\u00E4lt schon %1; es "
             "k\u00F6nnen noch %2 hinzukommen.")
      .arg(QString::fromLatin1(held), QString::fromLatin1(room));
}

struct LimitCase {
  const char* name;
  int count;
  int attemptCount;
  QString expected;  // empty: the roll may go ahead
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class RollRefusalTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(RollRefusalTest, RefusesExactlyBeyondTheListsRoom) {
  const LimitCase& c = GetParam();
  EXPECT_EQ(RollRefusal(c.count, c.attemptCount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RollRefusalTest,
    ::testing::Values(
        LimitCase{"one_into_empty", 1, 0, QString()},
        LimitCase{"a_whole_list_in_one_press", kMaxAttempts, 0, QString()},
        LimitCase{"one_more_than_a_whole_list", kMaxAttempts + 1, 0, kTooMany},
        LimitCase{"largest_count", 2147483647, 5, RoomLeft("5", "32.762")},
        LimitCase{"fills_the_list_exactly", 767, 32000, QString()},
        LimitCase{"one_more_than_fits", 768, 32000, RoomLeft("32.000", "767")},
        LimitCase{"ten_thousand_one_too_many", 10000, 22768, RoomLeft("22.768", "9.999")},
        LimitCase{"last_one_fits", 1, kMaxAttempts - 1, QString()},
        LimitCase{"list_full", 1, kMaxAttempts, kFull},
        LimitCase{"largest_count_into_a_full_list", 2147483647, kMaxAttempts, kFull}));

}  // namespace
