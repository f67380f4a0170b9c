// Shared helpers for the benchmarks.
#pragma once
