// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/seed_option.h"

#include <gtest/gtest.h>

#include "search/testing/print_qstring.h"

using commandline::SeedOptionValue;

namespace {

TEST(SeedOptionValueTest, TakesEveryWholeNumberOfSixtyFourBitsAndNothingElse) {
  const char* const kRule =
      "“: erwartet wird eine ganze Zahl von 0 bis 18446744073709551615.";
  // The third and fourth values mark the upper bound: 18446744073709551615 is 2^64 - 1 and still
  // fits, while one more must be refused, not wrapped round to 0.
  const struct {
    const char* value;
    std::optional<std::uint64_t> seed;
  } cases[] = {
      {"0", 0u},
      {"42", 42u},
      {"18446744073709551615", 18446744073709551615u},
      {"18446744073709551616", std::nullopt},
      {"-1", std::nullopt},
      {"", std::nullopt},
      {"sieben", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Fresh for each case: success must leave it empty, so a message kept from an earlier case
    // would fail the comparison.
    QString error;
    EXPECT_EQ(SeedOptionValue(QString::fromUtf8(c.value), error), c.seed);
    EXPECT_EQ(error, c.seed ? QString()
                            : QStringLiteral("Ungültiger Startwert „") + QString::fromUtf8(c.value) +
                                  QString::fromUtf8(kRule));
  }
}

}  // namespace
