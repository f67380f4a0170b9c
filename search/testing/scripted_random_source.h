// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: a random source that hands out scripted values and counts the draws.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "search/random_source.h"

namespace mArea {

// Returns the scripted values in order; installs itself as the process-wide source while alive.
// Drawing past the script throws, so a test notices an unexpected draw.
class ScriptedRandomSource : public RandomSource {
 public:
  explicit ScriptedRandomSource(std::vector<float> values = {}) : values_(std::move(values)) {
    SetRandomSource(this);
  }
  ~ScriptedRandomSource() override { SetRandomSource(nullptr); }
  ScriptedRandomSource(const ScriptedRandomSource&) = delete;
  ScriptedRandomSource& operator=(const ScriptedRandomSource&) = delete;

  // Returns the value that makes a die of `sides` show `face` (1-based), in the middle of its band.
  static float Face(int face, int sides) {
    return (static_cast<float>(face) - 0.5f) / static_cast<float>(sides);
  }

  // Appends a value to the script.
  void Push(float value) { values_.push_back(value); }
  // Appends the value that makes a die of `sides` show `face`.
  void PushFace(int face, int sides) { Push(Face(face, sides)); }

  float Next() override {
    if (next_ >= values_.size()) throw std::out_of_range("random source script exhausted");
    return values_[next_++];
  }

  // Returns how many values have been drawn.
  std::size_t Draws() const { return next_; }
  // Returns how many scripted values are left.
  std::size_t Remaining() const { return values_.size() - next_; }

 private:
  std::vector<float> values_;
  std::size_t next_ = 0;
};

}  // namespace mArea
