// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the benchmarks that need Qt Widgets, and the one hook it offers them.
#pragma once

namespace bench {

// Registers `warmUp` to run once after the QApplication exists and before the first benchmark;
// returns true, so that a benchmark file can register at namespace scope.
bool RunBeforeBenchmarks(void (*warmUp)());

}  // namespace bench
