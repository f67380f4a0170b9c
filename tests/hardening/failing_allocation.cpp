// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/hardening/failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {

// 0: no allocation fails.
std::size_t failFrom = 0;
int failed = 0;

void* Allocate(std::size_t size) {
  if (failFrom != 0 && size >= failFrom) {
    ++failed;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateNoThrow(std::size_t size) noexcept {
  if (failFrom != 0 && size >= failFrom) {
    ++failed;
    return nullptr;
  }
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

FailingAllocations::FailingAllocations(std::size_t fromBytes) { failFrom = fromBytes; }

FailingAllocations::~FailingAllocations() { failFrom = 0; }

int FailingAllocations::Failed() { return failed; }

}  // namespace hardening
