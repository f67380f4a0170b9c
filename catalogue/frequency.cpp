// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/frequency.h"

#include "catalogue/mstring.h"

namespace mArea {
namespace {

const QString& Key(int c) {
  static const QString keys[kClassCount] = {
      QStringLiteral("SEHR H\u00C4UFIG"), QStringLiteral("H\u00C4UFIG"),
      QStringLiteral("GELEGENTLICH"),     QStringLiteral("SELTEN"),
      QStringLiteral("SEHR SELTEN"),      QStringLiteral("WEITERE")};
  return keys[c];
}

const QString& Label(int c) {
  static const QString labels[kClassCount] = {
      QStringLiteral("Sehr h\u00E4ufig"), QStringLiteral("H\u00E4ufig"),
      QStringLiteral("Gelegentlich"),     QStringLiteral("Selten"),
      QStringLiteral("Sehr selten"),      QStringLiteral("Weitere")};
  return labels[c];
}

}  // namespace

QString FrequencyKey(int c) {
  if (c < 0 || c >= kClassCount) return QString();
  return Key(c);
}

QString FrequencyLabel(int c) {
  if (c < 0 || c >= kClassCount) return QString();
  return Label(c);
}

int FrequencyFromText(QStringView s) {
  // For letters of ASCII and ä, ö, ü upper-casing maps one character to one, so each can be
  // compared on its own; any other character takes the way through a whole upper-cased text.
  qsizetype begin = 0;
  qsizetype end = s.size();
  while (begin < end && s[begin] == u' ') ++begin;
  while (end > begin && s[end - 1] == u' ') --end;
  const QStringView v = s.mid(begin, end - begin);
  for (const QChar c : v) {
    const char16_t u = c.unicode();
    if (u >= 0x80 && u != 0xE4 && u != 0xF6 && u != 0xFC && u != 0xC4 && u != 0xD6 && u != 0xDC) {
      return FrequencyFromText(s.toString());
    }
  }
  for (int c = 0; c < kClassCount; ++c) {
    if (v.size() == Key(c).size() && mString::StartsWithUpper(v, Key(c))) return c;
  }
  return 0;
}

int FrequencyFromText(const QString& s) {
  const QString upper = mString::TrimBlanks(mString::UpperCase(s));
  for (int c = 0; c < kClassCount; ++c) {
    if (upper == Key(c)) return c;
  }
  return 0;
}

}  // namespace mArea
