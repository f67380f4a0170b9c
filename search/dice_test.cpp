// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/dice.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search/random_source.h"
#include "search/testing/scripted_random_source.h"

namespace mArea {
namespace {

// The largest value the random source may return.
const float kJustBelowOne = std::nextafter(1.0f, 0.0f);

// Returns the smallest single-precision r with r × sides ≥ j: where the die turns to face j + 1.
float BandStart(int j, int sides) {
  float r = static_cast<float>(static_cast<double>(j) / sides);
  while (static_cast<double>(r) * sides < j) r = std::nextafter(r, 1.0f);
  while (r > 0.0f && static_cast<double>(std::nextafter(r, 0.0f)) * sides >= j) {
    r = std::nextafter(r, 0.0f);
  }
  return r;
}

// Returns the value just below BandStart(j, sides): the last r that still shows face j.
float BandEnd(int j, int sides) { return std::nextafter(BandStart(j, sides), 0.0f); }

struct DieCase {
  const char* name;
  int sides;
  int offset;
  int minimum;
  float r;
  int expected;
};

void PrintTo(const DieCase& c, std::ostream* os) { *os << c.name; }

class RollDieTest : public ::testing::TestWithParam<DieCase> {};

TEST_P(RollDieTest, ReturnsTheFaceOfTheBandAndDrawsOnce) {
  const DieCase& c = GetParam();
  ScriptedRandomSource source({c.r});
  EXPECT_EQ(RollDie(c.sides, c.offset, c.minimum), c.expected)
      << c.sides << " sides, offset " << c.offset << ", minimum " << c.minimum << ", r " << c.r;
  EXPECT_EQ(source.Draws(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Dice, RollDieTest,
    ::testing::Values(
        // A one-sided die shows 1 whatever is drawn.
        DieCase{"W1_r0", 1, 0, 0, 0.0f, 1}, DieCase{"W1_half", 1, 0, 0, 0.5f, 1},
        DieCase{"W1_top", 1, 0, 0, kJustBelowOne, 1},
        // A plain W6 at both ends and across each band edge.
        DieCase{"W6_r0", 6, 0, 0, 0.0f, 1}, DieCase{"W6_top", 6, 0, 0, kJustBelowOne, 6},
        DieCase{"W6_end1", 6, 0, 0, BandEnd(1, 6), 1},
        DieCase{"W6_start2", 6, 0, 0, BandStart(1, 6), 2},
        DieCase{"W6_end5", 6, 0, 0, BandEnd(5, 6), 5},
        DieCase{"W6_start6", 6, 0, 0, BandStart(5, 6), 6},
        // W6 − 2, at least 1: 1 below 3/6, then 2, 3, 4.
        DieCase{"Wm2_r0", 6, -2, 1, 0.0f, 1}, DieCase{"Wm2_end3", 6, -2, 1, BandEnd(3, 6), 1},
        DieCase{"Wm2_start4", 6, -2, 1, BandStart(3, 6), 2},
        DieCase{"Wm2_end4", 6, -2, 1, BandEnd(4, 6), 2},
        DieCase{"Wm2_start5", 6, -2, 1, BandStart(4, 6), 3},
        DieCase{"Wm2_end5", 6, -2, 1, BandEnd(5, 6), 3},
        DieCase{"Wm2_start6", 6, -2, 1, BandStart(5, 6), 4},
        DieCase{"Wm2_top", 6, -2, 1, kJustBelowOne, 4},
        // W6 − 4, at least 1: 1 below 5/6, 2 from 5/6 on.
        DieCase{"Wm4_r0", 6, -4, 1, 0.0f, 1}, DieCase{"Wm4_end5", 6, -4, 1, BandEnd(5, 6), 1},
        DieCase{"Wm4_start6", 6, -4, 1, BandStart(5, 6), 2},
        DieCase{"Wm4_top", 6, -4, 1, kJustBelowOne, 2},
        // Without a minimum the offset shows as it is; the minimum applies only below it.
        DieCase{"offset_below_minimum_zero", 6, -4, 0, 0.0f, 0},
        DieCase{"offset_above_minimum", 6, -4, -10, 0.0f, -3},
        DieCase{"minimum_above", 6, 0, 3, 0.0f, 3},
        // W3 and the pool dice of other sizes.
        DieCase{"W3_r0", 3, 0, 0, 0.0f, 1}, DieCase{"W3_end2", 3, 0, 0, BandEnd(2, 3), 2},
        DieCase{"W3_start3", 3, 0, 0, BandStart(2, 3), 3},
        DieCase{"W3_top", 3, 0, 0, kJustBelowOne, 3},
        DieCase{"W7_top", 7, 0, 0, kJustBelowOne, 7},
        DieCase{"W1000_top", 1000, 0, 0, kJustBelowOne, 1000},
        DieCase{"W1000_end999", 1000, 0, 0, BandEnd(999, 1000), 999}),
    [](const ::testing::TestParamInfo<DieCase>& info) { return std::string(info.param.name); });

TEST(RollD20Test, RangesFromOneToTwentyWithOneDrawEach) {
  ScriptedRandomSource source({0.0f, BandEnd(15, 20), BandStart(15, 20), kJustBelowOne});
  EXPECT_EQ(RollD20(), 1);
  EXPECT_EQ(RollD20(), 15);
  EXPECT_EQ(RollD20(), 16);
  EXPECT_EQ(RollD20(), 20);
  EXPECT_EQ(source.Draws(), 4u);
}

TEST(RangeForRollTest, MapsEachRollToTheHighestClassOfItsRange) {
  const struct {
    int roll;
    int k;
  } cases[] = {{1, 5},  {2, 4},  {3, 4},  {4, 3},  {5, 3},  {6, 3},  {7, 2},  {8, 2},
               {9, 2},  {10, 1}, {11, 1}, {12, 1}, {13, 0}, {14, 0}, {15, 0}};
  for (const auto& c : cases) EXPECT_EQ(RangeForRoll(c.roll), c.k) << "roll " << c.roll;
}

TEST(RandomSourceTest, DefaultSourceStaysBelowOneAndRepeatsForASeed) {
  SetRandomSource(nullptr);
  SeedRandomSource(42);
  std::vector<float> first;
  for (int i = 0; i < 100000; ++i) {
    const float r = CurrentRandomSource().Next();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    // A multiple of 2^-24: built from 24 random bits, so it cannot round up to 1.
    ASSERT_EQ(std::floor(r * 16777216.0f), r * 16777216.0f) << r;
    if (i < 16) first.push_back(r);
  }
  SeedRandomSource(42);
  for (float expected : first) EXPECT_EQ(CurrentRandomSource().Next(), expected);

  SeedRandomSource(43);
  std::vector<float> other;
  for (std::size_t i = 0; i < first.size(); ++i) other.push_back(CurrentRandomSource().Next());
  EXPECT_NE(other, first) << "the seed has no effect";
}

TEST(RandomSourceTest, InstalledSourceReplacesTheDefaultUntilRemoved) {
  // The values that seed 7 gives the default generator, read straight from it.
  SeedRandomSource(7);
  std::vector<float> seven;
  for (int i = 0; i < 3; ++i) seven.push_back(CurrentRandomSource().Next());

  SeedRandomSource(7);
  {
    ScriptedRandomSource source({0.25f, 0.75f});
    EXPECT_EQ(&CurrentRandomSource(), &source);
    EXPECT_EQ(RollDie(4, 0, 0), 2);
    EXPECT_EQ(RollDie(4, 0, 0), 4);
  }
  // The scripted source removed itself, and the default generator, which it did not draw from,
  // goes on from the start of seed 7.
  for (const float value : seven) {
    EXPECT_EQ(RollDie(1000, 0, 0), static_cast<int>(std::floor(value * 1000.0)) + 1);
  }
}

}  // namespace
}  // namespace mArea
