// SPDX-License-Identifier: GPL-3.0-or-later
// Work cut into slices (the odds of many types, the rows of a report), done on the calling thread
// and on the free threads of Qt's global thread pool.
//
// Each slice is done once, by one thread; the caller keeps the results of each slice apart and
// combines them in a fixed order, so that they are the same whatever the number of threads.
// Threads are only taken from the pool where one is free (QThreadPool::tryStart), so a caller on
// a thread of the pool (the odds window's computation) never waits for the pool.
#pragma once

#include <functional>

// Calls work(s) for every slice s from 0 to slices − 1, in no fixed order and up to as many at
// once as the pool has threads; returns when all are done. An exception of a call is thrown
// again here once the calls under way are done; the slices not begun by then are skipped.
void ForEachSlice(int slices, const std::function<void(int)>& work);
