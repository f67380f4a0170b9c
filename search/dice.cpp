// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/dice.h"

#include "search/random_source.h"

namespace mArea {

int RollDie(int sides, int offset, int minimum) {
  const float r = NextRandomValue();
  // In double, r × sides is exact for every die of the program, so no face is skipped or
  // rounded up to the next one; it is not negative, so the conversion rounds it down.
  const int face = static_cast<int>(static_cast<double>(r) * sides) + 1;
  return DieValue(face, offset, minimum);
}

int RollD20() { return RollDie(kD20Sides, 0, 0); }

int RangeForRoll(int x) {
  if (x <= 1) return 5;
  if (x <= 3) return 4;
  if (x <= 6) return 3;
  if (x <= 9) return 2;
  if (x <= 12) return 1;
  return 0;  // 13 to 15; a roll above 15 finds nothing and is never asked for
}

}  // namespace mArea
