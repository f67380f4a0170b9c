// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/attempt_limits.h"

#include <QLocale>

namespace attempts {

namespace {

// Returns `n` with German digit grouping ("32.767"), as every text of the program is German.
QString Number(qint64 n) { return QLocale(QLocale::German, QLocale::Germany).toString(n); }

}  // namespace

QString RollRefusal(int count, int attemptCount) {
  if (count <= 0) return QString();
  const qint64 room = static_cast<qint64>(kMaxAttempts) - attemptCount;
  if (count <= room) return QString();
  if (room <= 0) {
    return QStringLiteral(
               "Die Versuchsliste fasst h\u00F6chstens %1 Versuche und ist voll. L\u00F6schen oder "
               "leeren Sie Versuche, bevor Sie weitere ausw\u00FCrfeln.")
        .arg(Number(kMaxAttempts));
  }
  if (attemptCount <= 0) {
    // An empty list: telling that it holds none yet and all still fit would say nothing new.
    return QStringLiteral("Die Versuchsliste fasst h\u00F6chstens %1 Versuche.")
        .arg(Number(kMaxAttempts));
  }
  return QStringLiteral(
             "Die Versuchsliste fasst h\u00F6chstens %1 Versuche. Sie enth\u00E4lt schon %2; es "
             "k\u00F6nnen noch %3 hinzukommen.")
      .arg(Number(kMaxAttempts), Number(attemptCount), Number(room));
}

}  // namespace attempts
