// SPDX-License-Identifier: GPL-3.0-or-later
// UnitWord: eight bytes or four UTF-16 units read as one 64-bit word, and masks of its units.
//
// A mask has the top bit of each unit set where the unit is of the kind asked for, and no other
// bit. The line pass (catalogue_lines.h) and the key test (catalogue_keys.cpp) read their text
// a word at a time with these; the units of a word lie in it from the low end, as on every
// little-endian machine, and elsewhere they read a unit at a time (kWordAtATime).
#pragma once

#include <cstdint>
#include <cstring>

#include <QtGlobal>

namespace mArea {

// True where the units of a word lie in it from the low end.
inline constexpr bool kWordAtATime = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;

template <typename Unit>
struct UnitWord {
  static constexpr int kBits = 8 * int(sizeof(Unit));
  static constexpr int kUnits = 64 / kBits;
  static constexpr std::uint64_t kLow = ~std::uint64_t(0) / ((std::uint64_t(1) << kBits) - 1);
  static constexpr std::uint64_t kHigh = kLow << (kBits - 1);
  static constexpr std::uint64_t kFirstHigh = std::uint64_t(1) << (kBits - 1);  // the first unit's

  // Returns the word of the kUnits units at `p`.
  static std::uint64_t Load(const Unit* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
  }

  // Returns the mask of the units of `word` that are 0.
  static std::uint64_t Zero(std::uint64_t word) {
    // A unit's top bit ends up set when the unit is not 0: by its low bits through the sum, by
    // its top bit through the or. No sum carries into the next unit.
    return ~(((word & ~kHigh) + ~kHigh) | word) & kHigh;
  }

  // Returns the mask of the units of `word` that equal `c`.
  static std::uint64_t Equal(std::uint64_t word, unsigned c) { return Zero(word ^ (kLow * c)); }
};

}  // namespace mArea
