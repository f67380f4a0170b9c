#include "attempts/attempt_limits.h"

QString RollRefusal(int count, int attemptCount) {
  if (count <= 0) return QString();
  if (count > kMaxAttemptsPerRoll) {
    return QStringLiteral("Es k\u00F6nnen h\u00F6chstens %1 Versuche auf einmal ausgew\u00FCrfelt werden.")
        .arg(kMaxAttemptsPerRoll);
  }
  const qint64 room = static_cast<qint64>(kMaxAttempts) - attemptCount;
  if (count <= room) return QString();
  if (room <= 0) {
    return QStringLiteral(
               "Die Versuchsliste fasst h\u00F6chstens %1 Versuche und ist voll. L\u00F6schen oder "
               "leeren Sie Versuche, bevor Sie weitere ausw\u00FCrfeln.")
        .arg(kMaxAttempts);
  }
  return QStringLiteral(
             "Die Versuchsliste fasst h\u00F6chstens %1 Versuche. Sie enth\u00E4lt schon %2; es "
             "k\u00F6nnen noch %3 hinzukommen.")
      .arg(kMaxAttempts)
      .arg(attemptCount)
      .arg(room);
}
