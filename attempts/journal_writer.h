// SPDX-License-Identifier: GPL-3.0-or-later
// JournalWriter: writes journals on a thread of its own, so that the window never waits for it.
//
// The window hands over a snapshot (the register's records are shared, not copied, until it
// changes them) and goes on; the writer writes the newest snapshot handed over, skipping those
// that a newer one overtook before their turn. Each file is replaced whole
// (attempts/journal.h), so a crash at any moment leaves the last complete journal.
#pragma once

#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "attempts/journal.h"

namespace attempts {

class JournalWriter {
 public:
  // Called on the writer's thread after each file written or failed, with the path and, on a
  // failure, the German reason (empty on success).
  using Done = std::function<void(const QString& path, const QString& reason)>;

  explicit JournalWriter(Done done = {});
  // Writes what is still pending, then ends the thread.
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // Writes `journal` to `path` soon; a snapshot still waiting for the same path gives way to it.
  void Submit(const QString& path, Journal journal);
  // Returns once every snapshot handed over has been written (or has failed).
  void Wait();

 private:
  struct Job {
    QString path;
    Journal journal;
  };
  // The thread: writes the pending jobs one after the other until told to stop.
  void Run();

  Done done_;
  std::mutex mutex_;
  std::condition_variable changed_;
  QList<Job> pending_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace attempts
