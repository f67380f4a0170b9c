// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/hardening/failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Only the thread that made the FailingAllocations runs out of memory: the window's helper
// threads (the journal's writer, the odds) go on as before, as the test expects of them.
// Unless every thread is armed.
thread_local bool armedHere = false;
std::atomic<bool> armedEverywhere{false};

// 0: no allocation fails.
std::atomic<std::size_t> failFrom{0};
std::atomic<int> failed{0};
std::atomic<int> failuresLeft{-1};  // -1: every one fails

// Returns whether an allocation of `size` bytes fails, and counts it.
bool Fails(std::size_t size) {
  if (!armedHere && !armedEverywhere) return false;
  if (failFrom == 0 || size < failFrom) return false;
  int left = failuresLeft;
  do {
    if (left == 0) return false;
  } while (left > 0 && !failuresLeft.compare_exchange_weak(left, left - 1));
  ++failed;
  return true;
}

void* Allocate(std::size_t size) {
  if (Fails(size)) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateNoThrow(std::size_t size) noexcept {
  if (Fails(size)) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace hardening {

FailingAllocations::FailingAllocations(std::size_t fromBytes, int times, Threads threads) {
  failFrom = fromBytes;
  failuresLeft = times > 0 ? times : -1;
  armedHere = true;
  armedEverywhere = threads == Threads::kEvery;
}

FailingAllocations::~FailingAllocations() {
  armedHere = false;
  armedEverywhere = false;
  failFrom = 0;
  failuresLeft = -1;
}

int FailingAllocations::Failed() { return failed; }

}  // namespace hardening
