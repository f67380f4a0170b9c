// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/journal_writer.h"

#include <utility>

namespace attempts {

// Queues journals in pending_, at most one waiting per path, and writes them from the front on one
// thread. Submit, Wait and Run share the queue and both flags under mutex_, and changed_ wakes
// whoever waits. thread_ is declared last, so Run starts with the other members built.
JournalWriter::JournalWriter(Done done) : done_(std::move(done)), thread_([this] { Run(); }) {}

JournalWriter::~JournalWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void JournalWriter::Submit(const QString& path, Journal journal) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Job& job : pending_) {
      if (job.path == path) {
        job.journal = std::move(journal);
        return;
      }
    }
    pending_.append(Job{path, std::move(journal)});
  }
  changed_.notify_all();
}

void JournalWriter::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return pending_.isEmpty() && !busy_; });
}

void JournalWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || !pending_.isEmpty(); });
    if (pending_.isEmpty()) return;  // told to stop, and nothing is left to write
    Job job = pending_.takeFirst();
    // Set under the same lock that took the job, so Wait never finds the queue empty with a write
    // still to come.
    busy_ = true;
    lock.unlock();
    QString reason;
    const bool written = WriteJournalFile(job.path, job.journal, &reason);
    if (written) reason.clear();
    if (reason.isEmpty() && !written) reason = QStringLiteral("Unbekannter Fehler.");
    const QString path = std::move(job.path);
    job = Job();  // the snapshot's records go before the next one is taken
    // Called without the lock but with busy_ still set, so Wait covers the callback too.
    if (done_) done_(path, reason);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace attempts
