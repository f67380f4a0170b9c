// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide random source: uniform single-precision values in [0, 1).
//
// Every die roll draws exactly one value. The source is replaceable so that a
// test can script the values drawn and count the draws. The default generator
// keeps the seed it was last given, so that its rolls can be replayed.
#pragma once

#include <cstdint>
#include <optional>

namespace mArea {

// A source of uniform single-precision values r with 0 <= r < 1.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Returns the next value; never 1.0.
  virtual float Next() = 0;
};

// Returns the process-wide source (a clock-seeded generator unless one was installed).
RandomSource& CurrentRandomSource();

// Returns CurrentRandomSource().Next(), the default generator's without a virtual call: a die
// roll's most frequent step (BM_RollOnly).
float NextRandomValue();

// Installs `source` as the process-wide source (not owned); nullptr restores the default.
void SetRandomSource(RandomSource* source);

// Seeds the default generator from the system clock; returns the seed taken.
std::uint64_t SeedRandomSourceFromClock();

// Seeds the default generator with `seed`: the same seed gives the same values again.
void SeedRandomSource(std::uint64_t seed);

// Seeds the default generator with `seed` when one is given, else from the clock; returns the
// seed in use.
std::uint64_t SeedRandomSourceAtStart(std::optional<std::uint64_t> seed);

// Returns the seed that the default generator was last seeded with.
std::uint64_t RandomSourceSeed();

}  // namespace mArea
