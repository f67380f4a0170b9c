// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/attempts_for_chance.h"

#include <climits>
#include <cmath>

#include <QLocale>

namespace mArea {
namespace {

// The locale is fixed, so the text does not depend on the system's settings, and it is built once,
// at the first call.
const QLocale& German() {
  static const QLocale german(QLocale::German, QLocale::Germany);
  return german;
}

}  // namespace

NeededAttempts AttemptsForChance(Chance perAttempt, double targetPercent) {
  const Chance target = static_cast<Chance>(targetPercent) / 100;
  // The order of these checks decides the overlaps: a target of 0 takes one attempt even at chance
  // 0, and a certain find reaches even 100 %. Afterwards both values lie strictly between 0 and 1,
  // so both logarithms are finite and negative.
  if (target <= 0) return {NeededAttempts::kAttempts, 1};
  if (perAttempt >= 1) return {NeededAttempts::kAttempts, 1};
  if (perAttempt <= 0 || target >= 1) return {NeededAttempts::kNever, 0};

  // The estimate from the closed form, then the exact boundary by the formula itself.
  const Chance estimate = std::ceil(std::log1p(-target) / std::log1p(-perAttempt));
  long long n = 1;
  if (estimate >= static_cast<Chance>(INT_MAX)) {
    n = INT_MAX;
  } else if (estimate > 1) {
    // For 0.5 and 90 % the quotient is about 3.32, so n starts at 4; three attempts give only
    // 0.875, so it stays.
    n = static_cast<long long>(estimate);
  }
  while (n > 1 && ChanceInAttempts(perAttempt, static_cast<int>(n - 1)) >= target) --n;
  while (ChanceInAttempts(perAttempt, static_cast<int>(n)) < target) {
    // Stopping here keeps n within int for the casts.
    if (n == INT_MAX) return {NeededAttempts::kBeyond, 0};
    ++n;
  }
  return {NeededAttempts::kAttempts, static_cast<int>(n)};
}

QString FormatNeededAttempts(const NeededAttempts& needed) {
  switch (needed.reach) {
    case NeededAttempts::kAttempts: return German().toString(needed.attempts);
    case NeededAttempts::kBeyond:
      return QStringLiteral("mehr als ") + German().toString(INT_MAX);
    case NeededAttempts::kNever: break;
  }
  return QStringLiteral("nie");
}

QString FormatTargetPercent(double targetPercent) {
  return German().toString(targetPercent, 'g', 6);
}

}  // namespace mArea
