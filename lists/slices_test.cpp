// SPDX-License-Identifier: GPL-3.0-or-later
// The slices of work on the pool's threads: each done once, a failure thrown on the caller's
// thread, and callers that are themselves the pool's threads never waiting for it.
#include "lists/slices.h"

#include <atomic>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>

namespace {

// Sets the number of the global pool's threads while it lives.
class PoolThreads {
 public:
  explicit PoolThreads(int threads) : before_(QThreadPool::globalInstance()->maxThreadCount()) {
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
  }
  ~PoolThreads() { QThreadPool::globalInstance()->setMaxThreadCount(before_); }

 private:
  int before_;
};

TEST(SlicesTest, DoesEverySliceOnceWhateverTheNumberOfThreads) {
  for (const int threads : {1, 2, 8}) {
    const PoolThreads pool(threads);
    for (const int slices : {0, 1, 3, 500}) {
      std::vector<std::atomic<int>> done(static_cast<size_t>(slices));
      ForEachSlice(slices, [&done](int s) { ++done[static_cast<size_t>(s)]; });
      for (int s = 0; s < slices; ++s) {
        ASSERT_EQ(done[static_cast<size_t>(s)], 1) << threads << " threads, slice " << s;
      }
    }
  }
}

TEST(SlicesTest, ThrowsTheFailureOfASliceOnTheCallersThread) {
  const PoolThreads pool(4);
  std::atomic<int> done{0};
  EXPECT_THROW(ForEachSlice(200,
                            [&done](int s) {
                              if (s == 37) throw std::bad_alloc();
                              ++done;
                            }),
               std::bad_alloc);
  EXPECT_LE(done, 199);
  // The pool's threads are free again for the next.
  std::atomic<int> again{0};
  ForEachSlice(10, [&again](int) { ++again; });
  EXPECT_EQ(again, 10);
}

// Every thread of the pool busy with slices of its own: each caller does its slices itself.
TEST(SlicesTest, CallersOnEveryThreadOfThePoolDoTheirSlicesThemselves) {
  const PoolThreads threads(2);
  QThreadPool* pool = QThreadPool::globalInstance();
  std::atomic<int> done{0};
  for (int caller = 0; caller < 2; ++caller) {
    pool->start([&done] { ForEachSlice(100, [&done](int) { ++done; }); });
  }
  ASSERT_TRUE(pool->waitForDone(60000));
  EXPECT_EQ(done, 200);
}

}  // namespace
