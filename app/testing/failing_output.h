// SPDX-License-Identifier: GPL-3.0-or-later
// FailingOutput: a text stream on which every write fails, as on a full disk, for the tests of
// what the command-line forms write.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QTextStream>

namespace commandline::testing {

// A stream over a buffer open only for reading, which holds "fest" whatever is written to it.
class FailingOutput {
 public:
  FailingOutput() { buffer_.open(QIODevice::ReadOnly); }
  FailingOutput(const FailingOutput&) = delete;
  FailingOutput& operator=(const FailingOutput&) = delete;

  // Returns whether the buffer is open, for reading only.
  bool Opened() const { return buffer_.isOpen(); }
  QTextStream& Stream() { return stream_; }
  // Returns what the buffer holds.
  const QByteArray& Held() const { return held_; }

 private:
  QByteArray held_{"fest"};
  QBuffer buffer_{&held_};
  QTextStream stream_{&buffer_};
};

}  // namespace commandline::testing
