// The process-wide random source: uniform single-precision values in [0, 1).
//
// Every die roll draws exactly one value. The source is replaceable so that a
// test can script the values drawn and count the draws.
#pragma once

#include <cstdint>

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

// Installs `source` as the process-wide source (not owned); nullptr restores the default.
void SetRandomSource(RandomSource* source);

// Seeds the default generator from the system clock.
void SeedRandomSourceFromClock();

// Seeds the default generator with `seed` (for reproducible benchmarks).
void SeedRandomSource(std::uint64_t seed);

}  // namespace mArea
