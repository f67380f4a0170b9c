// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/block_output.h"

namespace commandline {

namespace {

// Big enough that a write costs little beside its bytes, small enough to stay in the cache.
constexpr qsizetype kBlockBytes = qsizetype(1) << 16;

}  // namespace

BlockOutput::BlockOutput(QIODevice& device) : device_(device), encoder_(QStringEncoder::Utf8) {
  // Room for a full block and a text of some thousand characters behind it: growing on demand
  // would give the block only the room it needs, and copy it on every text.
  block_.reserve(2 * kBlockBytes);
}

bool BlockOutput::Add(QStringView text) {
  if (failed_) return false;
  const qsizetype used = block_.size();
  block_.resize(used + encoder_.requiredSpace(text.size()));
  const char* end = encoder_.appendToBuffer(block_.data() + used, text);
  block_.resize(end - block_.constData());
  return block_.size() < kBlockBytes || Flush();
}

bool BlockOutput::Flush() {
  if (!failed_ && !block_.isEmpty()) failed_ = device_.write(block_) != block_.size();
  block_.resize(0);  // keeps its room for the next block
  return !failed_;
}

}  // namespace commandline
