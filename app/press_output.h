// SPDX-License-Identifier: GPL-3.0-or-later
// PressOutput: the logs of finished presses, written by a thread of their own while the next
// press is rolled.
//
// Pipeline: the rolling thread appends each press's log to a block (Add) and rolls the next press
// into the same text; a full block goes over to the output's thread, which converts it to UTF-8
// and writes it to the stream's device. The output's thread converts, since the conversion took
// as long as the rolling of the logs; handing over each press on its own cost a wake-up of the
// output's thread each (BM_RollCommand). At most kWaitingBlocks blocks wait, so memory does not
// grow with the number of presses, and the rolling waits while the output lags behind. Once a
// write fails, the next hand-over says so, and what still waits is dropped: the rolling stops
// within a block.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringConverter>
#include <QStringView>
#include <QTextStream>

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

  // Takes `log` to be written after the logs before it; hands a full block over, waiting while
  // kWaitingBlocks blocks wait already. Returns false when the output failed, as far as known.
  // Rethrows what the output's thread threw (running out of memory).
  bool Add(QStringView log);

  // Writes everything handed over and returns false when the output failed, then or before;
  // marks the stream as failed then. Rethrows what the output's thread threw.
  bool Finish();

 private:
  static constexpr std::size_t kWaitingBlocks = 2;
  static constexpr qsizetype kHandOverChars = qsizetype(1) << 18;

  // Hands the block collected so far over, or writes it when there is no thread; returns false
  // when the output failed, as far as known.
  bool HandOver();

  // The output's thread: writes the blocks that wait until Finish or the destructor.
  void WriteWaiting();

  // Writes `text` in UTF-8 to the stream's device and empties it; returns false when that failed.
  // A character split between two blocks stays whole.
  bool Write(QString& text);

  // Ends the thread once it wrote what waits; does nothing when it is not running.
  void Stop();

  // Rethrows what the output's thread threw, once.
  void RethrowFailure();

  QTextStream& out_;        // the rolling thread's
  QIODevice* device_;       // the stream's; written by the output's thread while it runs
  QString text_;            // the rolling thread's: what it collected and did not hand over
  // The output's thread's while it runs, else the rolling thread's:
  QStringEncoder encoder_;
  QByteArray bytes_;        // a block in UTF-8
  bool told_ = false;       // the rolling thread's: a failure of the output was told
  std::mutex mutex_;
  std::condition_variable changed_;  // a block came or went, the output failed, or Stop came
  // Guarded by mutex_ while the thread runs:
  std::deque<QString> waiting_;
  std::vector<QString> spare_;  // the room of blocks written, for the next ones
  bool failed_ = false;            // a write failed or threw; stays so
  bool stopping_ = false;
  std::exception_ptr thrown_;
  std::thread thread_;
};

}  // namespace commandline
