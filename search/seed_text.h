// SPDX-License-Identifier: GPL-3.0-or-later
// The seed of the random source as the user writes it: a decimal whole number from 0 to 2^64 − 1.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

namespace mArea {

// Returns the seed written in `text` (decimal digits only, blanks around them allowed), or none
// when it is no such number or lies beyond 2^64 − 1.
std::optional<std::uint64_t> ParseSeed(const QString& text);

// Returns `seed` in decimal digits, as ParseSeed reads it back.
QString SeedText(std::uint64_t seed);

// Returns the German description of what a seed may be, for messages and hints.
QString SeedRule();

}  // namespace mArea
