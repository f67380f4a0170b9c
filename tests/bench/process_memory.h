// SPDX-License-Identifier: GPL-3.0-or-later
// The memory of this process as the benchmarks count it: the heap in use and the resident size.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace bench {

inline constexpr double kMiB = 1024.0 * 1024.0;

// Returns the heap in use by this process (malloc'ed and not freed, mmapped blocks included), in
// bytes.
inline double HeapInUseBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// Returns the heap in use by this process, in MiB.
inline double HeapInUseMiB() { return HeapInUseBytes() / kMiB; }

// Returns the resident size of this process now, in MiB.
inline double ResidentMiB() {
  long pages = 0;
  long resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB;
}

}  // namespace bench
