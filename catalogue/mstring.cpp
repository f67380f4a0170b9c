// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/mstring.h"

namespace mString {

QString TrimBlanks(QStringView s) { return TrimBlanksView(s).toString(); }


QString UpperCase(QStringView s) { return s.toString().toUpper(); }

bool StartsWith(QStringView t, QStringView key) {
  if (t.size() < key.size()) return false;
  // The prefix is cut before upper-casing because toUpper can lengthen a text, as with ß, which
  // becomes SS; cutting afterwards could compare characters from beyond the key's length.
  return UpperCase(t.left(key.size())) == UpperCase(key);
}

QString TextAfter(QStringView t, QStringView separator) {
  const qsizetype at = t.indexOf(separator);
  if (at < 0) return QString();
  return t.mid(at + separator.size()).toString();
}

}  // namespace mString
