// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/hardening/failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Only the thread that made the FailingAllocations runs out of memory: the window's helper
// threads (the journal's writer, the odds) go on as before, as the test expects of them.
thread_local bool armedHere = false;

// 0: no allocation fails.
std::size_t failFrom = 0;
std::atomic<int> failed{0};
int failuresLeft = -1;  // -1: every one fails

// Returns whether an allocation of `size` bytes fails, and counts it.
bool Fails(std::size_t size) {
  if (!armedHere || failFrom == 0 || size < failFrom || failuresLeft == 0) return false;
  if (failuresLeft > 0) --failuresLeft;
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

FailingAllocations::FailingAllocations(std::size_t fromBytes, int times) {
  failFrom = fromBytes;
  failuresLeft = times > 0 ? times : -1;
  armedHere = true;
}

FailingAllocations::~FailingAllocations() {
  armedHere = false;
  failFrom = 0;
  failuresLeft = -1;
}

int FailingAllocations::Failed() { return failed; }

}  // namespace hardening
