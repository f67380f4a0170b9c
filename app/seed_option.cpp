// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/seed_option.h"

#include "app/program_message.h"
#include "search/seed_text.h"

namespace commandline {

std::optional<std::uint64_t> SeedOptionValue(const QString& value, QString& error) {
  const std::optional<std::uint64_t> seed = mArea::ParseSeed(value);
  // Asks whether a seed was parsed, not whether it is nonzero: "0" gives seed 0 and passes. On
  // success `error` is left untouched.
  if (!seed) {
    error = QStringLiteral("Ung\u00FCltiger Startwert ") + Quoted(value) +
            QStringLiteral(": erwartet wird ") + mArea::SeedRule() + QLatin1Char('.');
  }
  return seed;
}

}  // namespace commandline
