// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/slices.h"

#include <atomic>
#include <exception>
#include <memory>

#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QWaitCondition>

namespace {

// What the threads of one ForEachSlice share. A thread of the pool may start only after the
// caller returned, so it holds this by a shared pointer and calls `work` only for a slice it
// takes, which the caller waits for.
struct Slices {
  int count = 0;
  const std::function<void(int)>* work = nullptr;
  std::atomic<int> next{0};
  QMutex mutex;
  QWaitCondition allDone;
  int done = 0;                // slices done or skipped
  std::exception_ptr failure;  // the first exception of a call
};

// Takes slices and does them until none is left.
void TakeSlices(Slices& slices) {
  for (int s = slices.next++; s < slices.count; s = slices.next++) {
    std::exception_ptr failure;
    try {
      (*slices.work)(s);
    } catch (...) {
      failure = std::current_exception();
    }
    const QMutexLocker lock(&slices.mutex);
    if (failure) {
      if (!slices.failure) slices.failure = failure;
      // The slices not yet taken are skipped.
      const int left = slices.next.exchange(slices.count);
      if (left < slices.count) slices.done += slices.count - left;
    }
    if (++slices.done == slices.count) slices.allDone.wakeAll();
  }
}

}  // namespace

void ForEachSlice(int slices, const std::function<void(int)>& work) {
  if (slices <= 0) return;
  const auto shared = std::make_shared<Slices>();
  shared->count = slices;
  shared->work = &work;
  QThreadPool* pool = QThreadPool::globalInstance();
  for (int helper = 1; helper < slices && helper < pool->maxThreadCount(); ++helper) {
    if (!pool->tryStart([shared] { TakeSlices(*shared); })) break;
  }
  TakeSlices(*shared);
  QMutexLocker lock(&shared->mutex);
  while (shared->done < shared->count) shared->allDone.wait(&shared->mutex);
  if (shared->failure) std::rethrow_exception(shared->failure);
}

