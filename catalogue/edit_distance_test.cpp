// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/edit_distance.h"

#include <QString>

#include "gtest/gtest.h"

namespace mArea {
namespace {

// Checks EditDistance against pairs of known distance, among them empty texts, differing case and
// swapped neighbours.
TEST(EditDistanceTest, CountsTheSmallestNumberOfEdits) {
  const struct {
    const char* a;
    const char* b;
    int distance;
  } cases[] = {
      {"", "", 0},       {"TYP", "", 3},          {"", "TYP", 3},
      {"TYP", "TYP", 0}, {"HÄUFG", "HÄUFIG", 1},  {"HÄUFIGG", "HÄUFIG", 1},
      {"TIP", "TYP", 1}, {"GEBEIT", "GEBIET", 1}, {"HAEUFIG", "HÄUFIG", 2},
      {"typ", "TYP", 3}, {"NAME", "TYP", 4},      {"SEHRHÄUFIG", "SEHR HÄUFIG", 1},
      {"ab", "ba", 1},   {"abc", "ca", 3},
  };
  // Decoding makes "Ä" one unit, so "HAEUFIG" needs two edits. "abc" to "ca" costs 3, not 2,
  // because letters swapped after deleting "b" would be edited twice.
  for (const auto& c : cases) {
    EXPECT_EQ(EditDistance(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.distance)
        << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace mArea
