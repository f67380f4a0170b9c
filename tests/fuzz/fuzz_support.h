// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers shared by the fuzz targets: a failed check, a reader over the input, and the pieces of
// the search that the targets drive without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QString>

#include "catalogue/catalogue.h"
#include "search/area_search.h"
#include "search/random_source.h"
#include "search/testing/area_type_list.h"

// Stops the run with a message when `cond` is false, so that libFuzzer saves the input.
#define FUZZ_CHECK(cond)                                                                    \
  do {                                                                                      \
    if (!(cond)) {                                                                          \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);         \
      std::abort();                                                                         \
    }                                                                                       \
  } while (false)

namespace fuzz {

// Reads the fuzzer's input from the front: single bytes and fixed-size integers, 0 once empty.
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // Returns the next byte, or 0 when the input is used up.
  std::uint8_t Byte() { return size_ > 0 ? (--size_, *data_++) : 0; }

  // Returns the next four bytes as an unsigned integer, low byte first (missing bytes are 0).
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return v;
  }

  // Returns the next eight bytes as a double (missing bytes are 0).
  double F64() {
    std::uint8_t bytes[8];
    for (auto& b : bytes) b = Byte();
    double d;
    std::memcpy(&d, bytes, sizeof d);
    return d;
  }

  // Returns the bytes not read yet.
  const std::uint8_t* Rest() const { return data_; }
  // Returns how many bytes are not read yet.
  std::size_t RestSize() const { return size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// A random source whose values follow from a seed alone (splitmix64), so that every run of one
// input draws the same values. Installs itself as the process-wide source while alive.
class SeededRandomSource : public mArea::RandomSource {
 public:
  explicit SeededRandomSource(std::uint64_t seed) : state_(seed) { mArea::SetRandomSource(this); }
  ~SeededRandomSource() override { mArea::SetRandomSource(nullptr); }
  SeededRandomSource(const SeededRandomSource&) = delete;
  SeededRandomSource& operator=(const SeededRandomSource&) = delete;

  float Next() override {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    ++draws_;
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);  // 24 bits: below 1
  }

  // Returns how many values have been drawn.
  std::uint64_t Draws() const { return draws_; }

 private:
  std::uint64_t state_;
  std::uint64_t draws_ = 0;
};

// Returns the FNV-1a hash of `size` bytes at `data`.
inline std::uint64_t Hash(const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 0x100000001B3ull;
  return h;
}

}  // namespace fuzz
