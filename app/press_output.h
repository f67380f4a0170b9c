// SPDX-License-Identifier: GPL-3.0-or-later
// PressOutput: the logs of finished presses, written by a thread of their own while the next
// press is rolled.
//
// Pipeline: the rolling thread hands each press's log over (Add) and rolls the next one into a
// text that a written press left (Spare); the output's thread converts each log to UTF-8 and
// writes it to the stream's device (BlockOutput). At most kWaitingPresses logs wait, so memory
// does not grow with the number of presses, and the rolling waits while the output lags behind
// (BM_RollCommand). Once a write fails, every later Add says so, and what still waits is
// dropped: the rolling stops at the next press.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <QString>
#include <QTextStream>

#include "app/block_output.h"

namespace commandline {

class PressOutput {
 public:
  // Writes to `out`, which must use UTF-8 (a stream's default); nothing else may be written to
  // `out` between the construction and Finish. A stream on a QString gets the texts on the
  // calling thread, as does any stream when no thread can be started.
  explicit PressOutput(QTextStream& out);

  // Writes what still waits and ends the thread.
  ~PressOutput();

  PressOutput(const PressOutput&) = delete;
  PressOutput& operator=(const PressOutput&) = delete;

  // Hands `log` over to be written after the logs before it; waits while kWaitingPresses logs
  // wait already. Returns false when the output failed. Rethrows what the output's thread
  // threw (running out of memory).
  bool Add(QString log);

  // Returns an empty text with the room of a log already written, or a new one.
  QString Spare();

  // Writes everything handed over and returns false when the output failed, then or before;
  // marks the stream as failed then. Rethrows what the output's thread threw.
  bool Finish();

 private:
  static constexpr std::size_t kWaitingPresses = 2;

  // The output's thread: writes the logs that wait until Finish or the destructor.
  void WriteWaiting();

  // Writes `log` (and, when `last`, all that is collected) and empties it; returns false when
  // the output failed.
  bool Write(QString& log, bool last);

  // Keeps the room of `log` (an empty text) for a later Spare, unless enough is kept.
  void KeepSpare(QString log);

  // Ends the thread once it wrote what waits; does nothing when it is not running.
  void Stop();

  // Rethrows what the output's thread threw, once.
  void RethrowFailure();

  QTextStream& out_;
  std::optional<BlockOutput> block_;  // on the stream's device; none for a stream on a QString
  std::mutex mutex_;
  std::condition_variable changed_;  // a log came or went, the output failed, or Stop was called
  // Guarded by mutex_ while the thread runs:
  std::deque<QString> waiting_;
  std::vector<QString> spare_;
  bool failed_ = false;  // a write failed or threw; stays so
  bool stopping_ = false;
  std::exception_ptr thrown_;
  std::thread thread_;
};

}  // namespace commandline
