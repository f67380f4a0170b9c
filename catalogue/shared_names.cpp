// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/shared_names.h"

#include <cstring>

namespace mArea {
namespace {

// Code units of one block: 64 KiB, of which at most the last name's room is left unused.
constexpr qsizetype kBlockUnits = 32 * 1024;

// A name longer than this gets its own string, so that no block is left mostly empty.
constexpr qsizetype kLongestShared = kBlockUnits / 16;

}  // namespace

QString SharedNames::Add(QStringView text) {
  const qsizetype n = text.size();
  if (n == 0) return QString();
  if (n > kLongestShared) return text.toString();
  if (!block_.d_ptr() || block_.constAllocatedCapacity() - block_.size < n + 1) {
    QStringPrivate fresh(QTypedArrayData<char16_t>::allocate(kBlockUnits));
    Q_CHECK_PTR(fresh.data());
    block_ = std::move(fresh);
  }
  char16_t* begin = block_.data() + block_.size;
  std::memcpy(begin, text.utf16(), static_cast<size_t>(n) * sizeof(char16_t));
  begin[n] = u'\0';
  block_.size += n + 1;
  block_.d_ptr()->ref();
  return QString(QStringPrivate(block_.d_ptr(), begin, n));
}

}  // namespace mArea
