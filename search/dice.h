// SPDX-License-Identifier: GPL-3.0-or-later
// The dice: a die with sides, offset and minimum, the W20, and the frequency range of a W20.
#pragma once

namespace mArea {

inline constexpr int kD20Sides = 20;

// Returns the value that a die with `offset` and `minimum` shows for `face` (1-based).
inline int DieValue(int face, int offset, int minimum) {
  return face + offset < minimum ? minimum : face + offset;
}

// Draws one value r and returns max(floor(r × sides) + 1 + offset, minimum).
int RollDie(int sides, int offset, int minimum);

// Returns RollDie(kD20Sides, 0, 0): 1 to 20.
int RollD20();

// Returns the highest class k of the frequency range of W20 roll `x` (called with 1..15).
int RangeForRoll(int x);

}  // namespace mArea
