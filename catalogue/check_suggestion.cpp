// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/check_suggestion.h"

namespace mArea {

// Recovers a suggested key from the wording of a finding's message and puts it in place of the key
// in a catalogue line.
QString SuggestedKey(const Finding& finding) {
  static const QString kOpen = QStringLiteral("gemeint: \u201E");
  static const QString kClose = QStringLiteral("\u201C?");
  const qsizetype open = finding.message.indexOf(kOpen);
  if (open < 0) return QString();
  const qsizetype begin = open + kOpen.size();
  // Searching from begin skips any closing mark before the opening one, so the length below cannot
  // go negative.
  const qsizetype close = finding.message.indexOf(kClose, begin);
  if (close < 0) return QString();
  return finding.message.mid(begin, close - begin);
}

QString WithKey(const QString& line, const QString& key) {
  qsizetype start = 0;
  while (start < line.size() && (line.at(start) == u' ' || line.at(start) == u'\t')) ++start;
  // With key "TYP", " TIP =a=b" becomes " TYP=a=b": the blank before the first "=" goes too.
  const qsizetype equals = line.indexOf(u'=', start);
  return line.left(start) + key + (equals < 0 ? QString() : line.mid(equals));
}

}  // namespace mArea
