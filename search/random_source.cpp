// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/random_source.h"

#include <chrono>
#include <random>

namespace mArea {
namespace {

// The default generator: a Mersenne twister whose top 24 bits make the value, so that the
// result is a multiple of 2^-24 below 1 and can never round up to 1.0.
class DefaultRandomSource final : public RandomSource {
 public:
  DefaultRandomSource() { SeedFromClock(); }

  float Next() override {
    const std::uint32_t bits = static_cast<std::uint32_t>(engine_());
    // With all 32 bits set, the shift leaves 16777215, which a float holds exactly, and the
    // product is 1 - 2^-24, the largest value returned.
    return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
  }

  void Seed(std::uint64_t seed) {
    seed_ = seed;
    // seed_seq keeps only 32 bits of each element, so the seed goes in as two halves; changing
    // their order would change the values a noted seed replays.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed),
                           static_cast<std::uint32_t>(seed >> 32)};
    engine_.seed(sequence);
  }

  std::uint64_t SeedFromClock() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    Seed(static_cast<std::uint64_t>(wall) ^ (static_cast<std::uint64_t>(steady) << 1));
    return seed_;
  }

  std::uint64_t SeedInUse() const { return seed_; }

 private:
  std::mt19937 engine_;
  std::uint64_t seed_ = 0;
};

DefaultRandomSource& Default() {
  // Built on the first call, which seeds it from the clock; a later Seed replaces that state
  // entirely.
  static DefaultRandomSource source;
  return source;
}

RandomSource* installed = nullptr;

}  // namespace

RandomSource& CurrentRandomSource() {
  if (installed != nullptr) return *installed;
  return Default();
}

float NextRandomValue() {
  if (installed != nullptr) return installed->Next();
  return Default().Next();
}

// Leaves the default generator's state alone, so nullptr resumes its sequence where it stopped.
void SetRandomSource(RandomSource* source) { installed = source; }

std::uint64_t SeedRandomSourceFromClock() { return Default().SeedFromClock(); }

void SeedRandomSource(std::uint64_t seed) { Default().Seed(seed); }

std::uint64_t SeedRandomSourceAtStart(std::optional<std::uint64_t> seed) {
  // Tests for presence, not value: a given seed of 0 is used as 0.
  if (!seed) return SeedRandomSourceFromClock();
  SeedRandomSource(*seed);
  return *seed;
}

std::uint64_t RandomSourceSeed() { return Default().SeedInUse(); }

}  // namespace mArea
