// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/random_source.h"

#include <vector>

#include <gtest/gtest.h>

namespace mArea {
namespace {

// Returns the next `n` values of the default generator.
std::vector<float> Draw(int n) {
  std::vector<float> values;
  for (int i = 0; i < n; ++i) values.push_back(CurrentRandomSource().Next());
  return values;
}

TEST(RandomSourceSeedTest, TheClocksSeedIsKeptAndReplaysItsValues) {
  SetRandomSource(nullptr);
  const std::uint64_t seed = SeedRandomSourceFromClock();
  EXPECT_EQ(RandomSourceSeed(), seed);
  const std::vector<float> first = Draw(32);
  // Drawing does not change the seed in use.
  EXPECT_EQ(RandomSourceSeed(), seed);

  SeedRandomSource(seed);
  EXPECT_EQ(Draw(32), first);
}

TEST(RandomSourceSeedTest, AStartSeedIsUsedAsGivenAndNoneTakesTheClock) {
  SetRandomSource(nullptr);
  EXPECT_EQ(SeedRandomSourceAtStart(12345u), 12345u);
  EXPECT_EQ(RandomSourceSeed(), 12345u);
  const std::vector<float> given = Draw(16);
  SeedRandomSource(12345u);
  EXPECT_EQ(Draw(16), given);

  const std::uint64_t clock = SeedRandomSourceAtStart(std::nullopt);
  EXPECT_EQ(RandomSourceSeed(), clock);
  const std::vector<float> fromClock = Draw(16);
  SeedRandomSource(clock);
  EXPECT_EQ(Draw(16), fromClock);
}

TEST(RandomSourceSeedTest, EveryBitOfTheSeedCounts) {
  SetRandomSource(nullptr);
  // Seeds that differ only in their high 32 bits, or only in the top bit, give other values.
  const std::uint64_t seeds[] = {1u, (std::uint64_t{1} << 32) | 1u, (std::uint64_t{1} << 63) | 1u};
  std::vector<std::vector<float>> sequences;
  for (const std::uint64_t seed : seeds) {
    SeedRandomSource(seed);
    EXPECT_EQ(RandomSourceSeed(), seed);
    sequences.push_back(Draw(8));
  }
  EXPECT_NE(sequences[0], sequences[1]);
  EXPECT_NE(sequences[0], sequences[2]);
  EXPECT_NE(sequences[1], sequences[2]);
}

}  // namespace
}  // namespace mArea
