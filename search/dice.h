// The dice: a die with sides, offset and minimum, the W20, and the frequency range of a W20.
#pragma once

namespace mArea {

// Draws one value r and returns max(floor(r × sides) + 1 + offset, minimum).
int RollDie(int sides, int offset, int minimum);

// Returns RollDie(20, 0, 0): 1 to 20.
int RollD20();

// Returns the highest class k of the frequency range of W20 roll `x` (called with 1..15).
int RangeForRoll(int x);

}  // namespace mArea
