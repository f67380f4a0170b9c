// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_lines.h"

#include "catalogue/mstring.h"

namespace mArea {

const std::array<char16_t, 256>& LineByteTable() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t;
    const char16_t* ansi = mString::AnsiDecodeTable();
    for (int b = 0; b < 256; ++b) t[b] = ansi[b];
    t[u'\t'] = u' ';
    return t;
  }();
  return table;
}

QString CatalogueText::Raw(qsizetype begin, qsizetype end) const {
  if (encoding_ != mString::FileEncoding::kAnsi) return text_.mid(begin, end - begin);
  return mString::DecodeAnsi(bytes_.mid(begin, end - begin));
}

}  // namespace mArea
