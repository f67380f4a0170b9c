// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/seed_text.h"

#include <limits>

namespace mArea {

std::optional<std::uint64_t> ParseSeed(const QString& text) {
  const QString digits = text.trimmed();
  if (digits.isEmpty()) return std::nullopt;
  // Digits alone: QString's own conversion would also take a sign or a "0x" prefix.
  for (const QChar c : digits) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  }
  bool ok = false;
  const qulonglong seed = digits.toULongLong(&ok, 10);
  if (!ok) return std::nullopt;  // beyond 2^64 − 1
  return static_cast<std::uint64_t>(seed);
}

QString SeedText(std::uint64_t seed) { return QString::number(static_cast<qulonglong>(seed)); }

QString SeedRule() {
  return QStringLiteral("eine ganze Zahl von 0 bis ") +
         SeedText(std::numeric_limits<std::uint64_t>::max());
}

}  // namespace mArea
