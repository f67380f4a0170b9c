// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/seed_option.h"

#include <gtest/gtest.h>

#include "search/testing/print_qstring.h"

using commandline::TakeSeedOption;

namespace {

TEST(TakeSeedOptionTest, TakesTheSeedOutAndLeavesTheOtherArguments) {
  const struct {
    QStringList arguments;
    std::optional<std::uint64_t> seed;
    QStringList rest;
    const char* error;
  } cases[] = {
      {{}, std::nullopt, {}, ""},
      {{"--check"}, std::nullopt, {"--check"}, ""},
      {{"--seed", "42"}, 42u, {}, ""},
      {{"--seed=18446744073709551615", "--check"}, 18446744073709551615u, {"--check"}, ""},
      {{"--seed", "1", "--seed=2"}, 2u, {}, ""},  // the last one counts
      {{"--seeds=1"}, std::nullopt, {"--seeds=1"}, ""},
      {{"--seed"}, std::nullopt, {"--seed"}, "Die Option „--seed“ braucht einen Wert."},
      {{"--seed", "-1"},
       std::nullopt,
       {"--seed", "-1"},
       "Ungültiger Startwert „-1“: erwartet wird eine ganze Zahl von 0 bis 18446744073709551615."},
      {{"--seed="},
       std::nullopt,
       {"--seed="},
       "Ungültiger Startwert „“: erwartet wird eine ganze Zahl von 0 bis 18446744073709551615."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QStringList arguments = c.arguments;
    std::optional<std::uint64_t> seed;
    QString error;
    EXPECT_EQ(TakeSeedOption(arguments, seed, error), QString::fromUtf8(c.error).isEmpty());
    EXPECT_EQ(seed, c.seed);
    EXPECT_EQ(arguments, c.rest);  // a failure leaves the arguments as they were
    EXPECT_EQ(error, QString::fromUtf8(c.error));
  }
}

}  // namespace
