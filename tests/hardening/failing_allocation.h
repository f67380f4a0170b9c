// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: while a FailingAllocations lives, every operator new of this program asking for
// at least a given size throws std::bad_alloc, as when memory runs out.
//
// The replaced operator new and delete (failing_allocation.cpp) take their memory from malloc
// and give it back with free, so the sanitizers see matching pairs; unarmed they change nothing.
#pragma once

#include <cstddef>

namespace hardening {

class FailingAllocations {
 public:
  // Which threads run out of memory.
  enum class Threads { kThisOne, kEvery };

  // Makes allocations of `fromBytes` bytes or more fail until destroyed; with `times`, only the
  // first `times` of them, as when memory runs out and the failed request's memory is back.
  // Only allocations on the thread that makes it fail, unless `threads` is kEvery (for work
  // handed to other threads, e.g. the odds of the odds window).
  explicit FailingAllocations(std::size_t fromBytes, int times = 0,
                              Threads threads = Threads::kThisOne);
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

  // Returns how many allocations failed so far.
  static int Failed();
};

}  // namespace hardening
