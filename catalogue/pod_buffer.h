// SPDX-License-Identifier: GPL-3.0-or-later
// PodBuffer: a growable array of plain values that grows and shrinks in place with realloc.
//
// Why not QList or std::vector: both copy the elements into a new block to reserve or to
// squeeze, so a list of a gigabyte briefly takes two. realloc moves a large block by remapping
// its pages, and growing by a quarter keeps the reserved but unused room small
// (hardening_memory_bench, BM_PeakLoadingWorstShape). A failed allocation throws std::bad_alloc
// and leaves the buffer as it was.
#pragma once

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include <QtGlobal>

namespace mArea {

template <typename T>
class PodBuffer {
  static_assert(std::is_trivially_copyable_v<T>, "PodBuffer holds plain values only");

 public:
  PodBuffer() = default;
  PodBuffer(const PodBuffer& other) { *this = other; }
  PodBuffer(PodBuffer&& other) noexcept { Swap(other); }
  PodBuffer& operator=(const PodBuffer& other) {
    if (this == &other) return *this;
    PodBuffer copy;
    copy.Resize(other.size_);
    if (other.size_ > 0) std::memcpy(copy.data_, other.data_, other.size_ * sizeof(T));
    Swap(copy);
    return *this;
  }
  PodBuffer& operator=(PodBuffer&& other) noexcept {
    Swap(other);
    return *this;
  }
  ~PodBuffer() { std::free(data_); }

  qsizetype size() const { return size_; }
  qsizetype capacity() const { return capacity_; }
  const T* data() const { return data_; }
  T* data() { return data_; }
  const T& operator[](qsizetype i) const { return data_[i]; }
  T& operator[](qsizetype i) { return data_[i]; }

  // Appends `value`, growing the room by a quarter when it is full.
  void Append(const T& value) {
    if (size_ == capacity_) Grow(size_ + 1);
    data_[size_++] = value;
  }

  // Makes room for `needed` values in all, growing by at least a quarter.
  void Grow(qsizetype needed) {
    if (needed <= capacity_) return;
    const qsizetype quarter = capacity_ + capacity_ / 4 + 16;
    Reallocate(needed > quarter ? needed : quarter);
  }

  // Sets the size to `n`, growing the room as Grow does; new values are left unset.
  void Resize(qsizetype n) {
    Grow(n);
    size_ = n;
  }

  // Gives back the room beyond the size.
  void Squeeze() {
    if (capacity_ > size_) Reallocate(size_);
  }

  void Swap(PodBuffer& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

 private:
  void Reallocate(qsizetype n) {
    if (n == 0) {
      std::free(data_);
      data_ = nullptr;
      capacity_ = 0;
      return;
    }
    if (static_cast<size_t>(n) > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    void* p = std::realloc(data_, static_cast<size_t>(n) * sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    data_ = static_cast<T*>(p);
    capacity_ = n;
  }

  T* data_ = nullptr;
  qsizetype size_ = 0;
  qsizetype capacity_ = 0;
};

}  // namespace mArea
