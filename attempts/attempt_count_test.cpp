// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/attempt_count.h"

#include <ostream>

#include <gtest/gtest.h>

using attempts::AttemptCountFromText;
using attempts::ConvertCount;

namespace {

// Checks the conversion of typed text into a count, mostly with German number settings. One table
// of texts and expected values drives a single parameterized test, so a new case needs just a row.
// The two tests after it cover a second locale and the variant for attempts. ConvertCount gives 0
// both for "0" and for text it can't convert, whereas AttemptCountFromText gives 1 for both.
struct CountCase {
  const char* text;
  int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CountCase. The quotes keep empty and blank texts visible in a failure.
void PrintTo(const CountCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class GermanCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(GermanCountTest, ConvertsWithGermanSettings) {
  const CountCase& c = GetParam();
  // The locale is passed explicitly, so the result doesn't depend on the settings of the machine.
  EXPECT_EQ(ConvertCount(QString::fromUtf8(c.text), QLocale(QLocale::German, QLocale::Germany)),
            c.expected);
}

// Rounding decides at the upper edge: 2147483646,5 goes to its even neighbour 2147483646 and fits,
// while 2147483647,5 would become 2147483648 and gives 0. The lowest value is written as
// -2147483647 - 1 because the literal 2147483648 doesn't fit an int.
INSTANTIATE_TEST_SUITE_P(
    Counts, GermanCountTest,
    ::testing::Values(
        CountCase{"5", 5}, CountCase{" 7 ", 7}, CountCase{"+4", 4}, CountCase{"-3", -3},
        CountCase{"0", 0},
        // Failures.
        CountCase{"", 0}, CountCase{"   ", 0}, CountCase{"abc", 0}, CountCase{"5a", 0},
        CountCase{"0x10", 0}, CountCase{"nan", 0}, CountCase{"inf", 0},
        // Fractions: the German decimal comma, an exact half to the even neighbour.
        CountCase{"2,5", 2}, CountCase{"3,5", 4}, CountCase{"-2,5", -2}, CountCase{"2,51", 3},
        CountCase{"2,49", 2}, CountCase{" 3,5 ", 4}, CountCase{"2147483646,5", 2147483646},
        // Group separators only where the locale puts them.
        CountCase{"1.000", 1000}, CountCase{"10.000,5", 10000}, CountCase{"1.5", 0},
        // Exponents are numbers too.
        CountCase{"1e3", 1000}, CountCase{"2,5e1", 25},
        // Whole numbers convert exactly, also where a float would round them.
        CountCase{"16777217", 16777217}, CountCase{"2147483647", 2147483647},
        CountCase{"-2147483648", -2147483647 - 1},
        // Outside 32 bits, also once rounded.
        CountCase{"2147483648", 0}, CountCase{"-2147483649", 0}, CountCase{"99999999999", 0},
        CountCase{"99999999999999999999999", 0}, CountCase{"2147483647,5", 0},
        CountCase{"1e10", 0}));

TEST(ConvertCountTest, FollowsTheLocalesDecimalSeparator) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  EXPECT_EQ(ConvertCount(QStringLiteral("2.5"), english), 2);
  EXPECT_EQ(ConvertCount(QStringLiteral("3.5"), english), 4);
  EXPECT_EQ(ConvertCount(QStringLiteral(" 7 "), english), 7);
  EXPECT_EQ(ConvertCount(QStringLiteral("2,5"), english), 0);  // no number in English
}

TEST(AttemptCountFromTextTest, RaisesEveryFailureAndEveryCountBelowOneToOne) {
  const QLocale german(QLocale::German, QLocale::Germany);
  // Some texts are no number or too large, "0" and "-3" are valid but below one, and "0,4" is
  // nearer to 0 than to 1.
  for (const char* text : {"", "abc", "0", "-3", "99999999999", "0,4"}) {
    EXPECT_EQ(AttemptCountFromText(QString::fromUtf8(text), german), 1) << '"' << text << '"';
  }
  EXPECT_EQ(AttemptCountFromText(QStringLiteral("5"), german), 5);
  EXPECT_EQ(AttemptCountFromText(QStringLiteral("3,5"), german), 4);
}

}  // namespace
