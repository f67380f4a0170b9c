// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/attempt_register.h"

#include <algorithm>
#include <new>
#include <utility>

#include "attempts/attempt_limits.h"

RollResult AttemptRegister::Roll(const mArea::Catalogue& catalogue, int a,
                                 const mArea::TypeList& types, int count) {
  return RollInto(catalogue, a, types, count, nullptr);
}

RollResult AttemptRegister::Roll(const mArea::Catalogue& catalogue, int a,
                                 const mArea::TypeList& types, int count, QString& log) {
  return RollInto(catalogue, a, types, count, &log);
}

RollResult AttemptRegister::RollInto(const mArea::Catalogue& catalogue, int a,
                                     const mArea::TypeList& types, int count, QString* joined) {
  RollResult result;
  if (!catalogue.IsArea(a)) return result;
  result.refusal = attempts::RollRefusal(count, AttemptCount);
  if (result.refusal.isEmpty() && count >= 1) {
    result.refusal =
        attempts::PressRefusal(count, attempts::AttemptBytesBound(catalogue, a, types));
  }
  if (!result.refusal.isEmpty()) {
    result.outcome = RollResult::Outcome::kRefused;
    return result;
  }
  result.outcome = RollResult::Outcome::kRolled;
  if (count < 1) return result;

  const int before = AttemptCount;
  const qsizetype joinedBefore = joined != nullptr ? joined->size() : 0;
  try {
    // Grow the storage geometrically: reserving the exact new size on every roll would move
    // every stored record each time, so one attempt into a long register would cost as much as
    // all.
    const qsizetype needed = Attempts.size() + count;
    if (Attempts.capacity() < needed) Attempts.reserve(std::max(needed, 2 * Attempts.size()));
    result.captions.reserve(count);
    const mArea::AreaChoice choice = mArea::ChooseArea(catalogue, a, types, true);
    if (joined != nullptr) {
      for (int k = 0; k < count; ++k) {
        Attempts.append(mArea::AppendAreaSearch(catalogue, choice, *joined));
        AttemptCount = static_cast<int>(Attempts.size());
        result.captions.append(Attempts.constLast().Caption);
      }
      return result;
    }
    // Each log is rolled into the same text, made as long as the longest log at once, and copied
    // out at its size, so that no log grows piece by piece or keeps room beyond its text (the
    // bound counts the text).
    result.logs.reserve(count);
    QString log;
    log.reserve(attempts::AttemptLogBound(catalogue, a, types));
    for (int k = 0; k < count; ++k) {
      log.resize(0);
      Attempts.append(mArea::AppendAreaSearch(catalogue, choice, log));
      AttemptCount = static_cast<int>(Attempts.size());
      result.captions.append(Attempts.constLast().Caption);
      result.logs.append(QString(log.constData(), log.size()));
    }
  } catch (const std::bad_alloc&) {
    Truncate(before);
    if (joined != nullptr) joined->resize(joinedBefore);
    result = RollResult();
    result.outcome = RollResult::Outcome::kOutOfMemory;
    result.refusal = attempts::PressOutOfMemory();
  }
  return result;
}

void AttemptRegister::Truncate(int count) {
  if (count < 0 || count >= Attempts.size()) return;
  Attempts.resize(count);
  AttemptCount = count;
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
