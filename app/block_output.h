// SPDX-License-Identifier: GPL-3.0-or-later
// BlockOutput: texts written to a text stream's device as UTF-8 in large blocks.
//
// A long roll log is thousands of short texts. Through the stream each is copied into its small
// buffer, converted with every other and handed on in small pieces; here each is converted once,
// into one reused block that goes to the device whole (BM_RollCommand against
// BM_WriteSameBytes).
#pragma once

#include <QByteArray>
#include <QStringConverter>
#include <QStringView>
#include <QTextStream>

namespace commandline {

class BlockOutput {
 public:
  // Writes to `out`, which must use UTF-8 (a stream's default); nothing else may be written to
  // `out` between the first Add and the Flush after it.
  explicit BlockOutput(QTextStream& out);

  // Appends `text`; writes the block when it is full. Returns false when the output failed.
  bool Add(QStringView text);

  // Writes what is collected. Returns false when the output failed, then or before.
  bool Flush();

 private:
  QTextStream& out_;
  QStringEncoder encoder_;
  QByteArray block_;
};

}  // namespace commandline
