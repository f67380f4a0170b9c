// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/attempt_count.h"

#include <cmath>
#include <limits>

namespace attempts {

namespace {

constexpr double kMinCount = std::numeric_limits<int>::min();
constexpr double kMaxCount = std::numeric_limits<int>::max();

}  // namespace

int ConvertCount(const QString& text, const QLocale& locale) {
  // Whole numbers first, so that they convert exactly at any size; the double path below would
  // only be exact up to 2^53 and is needed for fractions and exponents.
  bool ok = false;
  const qlonglong whole = locale.toLongLong(text, &ok);
  if (ok) {
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(whole);
  }
  const double value = locale.toDouble(text, &ok);
  if (!ok || !std::isfinite(value)) return 0;
  // The default rounding mode rounds to the nearest integer, an exact half to the even one.
  const double rounded = std::nearbyint(value);
  if (rounded < kMinCount || rounded > kMaxCount) return 0;
  return static_cast<int>(rounded);
}

int AttemptCountFromText(const QString& text, const QLocale& locale) {
  const int count = ConvertCount(text, locale);
  return count < 1 ? 1 : count;
}

}  // namespace attempts
