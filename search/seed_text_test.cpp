// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/seed_text.h"

#include <gtest/gtest.h>

#include "search/testing/print_qstring.h"

namespace mArea {
namespace {

TEST(SeedTextTest, ReadsDecimalSeedsOverTheWholeUnsignedRange) {
  const struct {
    const char* text;
    std::optional<std::uint64_t> seed;
  } cases[] = {
      {"0", 0u},
      {"42", 42u},
      {"  42 ", 42u},
      {"007", 7u},
      {"4294967296", 4294967296u},  // beyond 32 bits
      {"18446744073709551615", 18446744073709551615u},
      {"18446744073709551616", std::nullopt},  // one beyond 64 bits
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
      {"12 34", std::nullopt},
      {"1.000", std::nullopt},
      {"١٢", std::nullopt},  // Arabic-Indic digits are digits to Qt, not to a seed
  };
  // Comparing optionals keeps a rejected text apart from a parsed 0. The texts are read as UTF-8
  // so that the Arabic-Indic row reaches ParseSeed as digits.
  for (const auto& c : cases) {
    EXPECT_EQ(ParseSeed(QString::fromUtf8(c.text)), c.seed) << c.text;
  }
}

TEST(SeedTextTest, WritesWhatItReadsBack) {
  // 2^63 does not fit a signed 64-bit number: written as one it would gain a minus sign, which
  // ParseSeed rejects.
  for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1} << 63, ~std::uint64_t{0}}) {
    EXPECT_EQ(ParseSeed(SeedText(seed)), seed);
  }
  // The round trip alone does not fix the written form, so the largest seed is compared as text,
  // and SeedRule must end with that same limit.
  EXPECT_EQ(SeedText(~std::uint64_t{0}), QStringLiteral("18446744073709551615"));
  EXPECT_TRUE(SeedRule().endsWith(QStringLiteral("18446744073709551615")));
}

}  // namespace
}  // namespace mArea
