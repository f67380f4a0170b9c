// SPDX-License-Identifier: GPL-3.0-or-later
// BlockOutput: texts written to a device as UTF-8 in large blocks.
//
// A long roll log is thousands of lines. Through a text stream each piece is copied into its
// small buffer, converted with every other and handed on in small pieces; here each text is
// converted once, into one reused block that goes to the device whole (BM_RollCommand against
// BM_WriteSameBytes).
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringConverter>
#include <QStringView>

namespace commandline {

class BlockOutput {
 public:
  // Writes to `device`.
  explicit BlockOutput(QIODevice& device);

  // Appends `text`; writes the block when it is full. Returns false when the output failed,
  // then or before.
  bool Add(QStringView text);

  // Writes what is collected. Returns false when the output failed, then or before.
  bool Flush();

 private:
  QIODevice& device_;
  QStringEncoder encoder_;
  QByteArray block_;
  bool failed_ = false;
};

}  // namespace commandline
