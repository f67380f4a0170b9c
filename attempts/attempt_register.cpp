#include "attempts/attempt_register.h"

#include <utility>

#include "attempts/attempt_limits.h"

QString AttemptRegister::Roll(const mArea::Catalogue& catalogue, int a,
                              const mArea::TypeList& types, int count, QStringList* captions) {
  QString logs;
  // No area to search, nothing to roll, or a roll past the limits: the register stays as it is.
  if (a < 0 || a >= catalogue.AreaCount || count < 1 || !RollRefusal(count, AttemptCount).isEmpty())
    return logs;

  Attempts.reserve(AttemptCount + count);
  if (captions) captions->reserve(captions->size() + count);
  QString log;
  for (int k = 0; k < count; ++k) {
    Attempts.append(mArea::SearchArea(catalogue, a, types, log, true));
    AttemptCount = static_cast<int>(Attempts.size());
    if (captions) captions->append(Attempts.constLast().Caption);
    if (k == 0) {
      // Logs of one area and type choice are of much the same length: reserve for all of them
      // once, with some room to spare, instead of growing the text step by step.
      logs.reserve(log.size() * count + log.size() * count / 4 + 1024);
    }
    logs.append(log);
  }
  return logs;
}

void AttemptRegister::Clear() {
  Attempts.clear();
  AttemptCount = 0;
}

void AttemptRegister::DeleteSelected(const std::function<bool(int)>& isSelected) {
  int w = 0;
  const int n = static_cast<int>(Attempts.size());
  for (int i = 0; i < n; ++i) {
    if (w < i) Attempts[w] = std::move(Attempts[i]);
    if (!isSelected(i)) ++w;
  }
  Attempts.resize(w);
  AttemptCount = w;
}

QStringList AttemptRegister::Captions() const {
  QStringList result;
  result.reserve(Attempts.size());
  for (const mArea::tAttempt& attempt : Attempts) result.append(attempt.Caption);
  return result;
}

QString AttemptRegister::DetailLine(int index) const {
  if (index < 0 || index >= Attempts.size()) return QString();
  const mArea::tAttempt& attempt = Attempts.at(index);
  return attempt.Caption + QStringLiteral(" - ") + attempt.Findings.ToString(QStringLiteral(", "));
}
