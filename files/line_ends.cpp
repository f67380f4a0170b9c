// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/line_ends.h"

namespace mString {
namespace {

// Whether `c` breaks a line: LF, and in a text document's raw text its separators too.
inline bool BreaksLine(char16_t c, bool document) {
  return c == u'\n' || (document && (c == 0x2028 || c == 0x2029));
}

// The one pass of both: each break written as CR LF (a CR before it is kept as its CR).
QString CrLf(QStringView text, bool document) {
  const char16_t* from = text.utf16();
  const char16_t* const end = from + text.size();
  qsizetype breaks = 0;
  for (const char16_t* p = from; p != end; ++p) breaks += BreaksLine(*p, document);
  QString out(text.size() + breaks, Qt::Uninitialized);
  char16_t* to = reinterpret_cast<char16_t*>(out.data());
  char16_t previous = 0;
  for (const char16_t* p = from; p != end; ++p) {
    char16_t c = *p;
    if (BreaksLine(c, document)) {
      if (previous != u'\r') *to++ = u'\r';
      c = u'\n';
    } else if (document && c == 0x00A0) {
      c = u' ';
    }
    *to++ = c;
    previous = c;
  }
  out.truncate(to - reinterpret_cast<const char16_t*>(out.constData()));
  return out;
}

}  // namespace

QString WithCrLf(QStringView text) { return CrLf(text, false); }

QString DocumentTextWithCrLf(QStringView raw) { return CrLf(raw, true); }

}  // namespace mString
