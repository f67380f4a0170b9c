// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/seed_option.h"

#include "search/seed_text.h"

namespace commandline {

namespace {

const QString kSeed = QStringLiteral("--seed");

}  // namespace

std::optional<std::uint64_t> SeedOptionValue(const QString& value, QString& error) {
  const std::optional<std::uint64_t> seed = mArea::ParseSeed(value);
  if (!seed) {
    error = QStringLiteral("Ung\u00FCltiger Startwert \u201E") + value +
            QStringLiteral("\u201C: erwartet wird ") + mArea::SeedRule() + QLatin1Char('.');
  }
  return seed;
}

bool TakeSeedOption(QStringList& arguments, std::optional<std::uint64_t>& seed, QString& error) {
  QStringList rest;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    QString value;
    if (argument == kSeed) {
      if (i + 1 == arguments.size()) {
        error = QStringLiteral("Die Option \u201E--seed\u201C braucht einen Wert.");
        return false;
      }
      value = arguments.at(++i);
    } else if (argument.startsWith(kSeed + QLatin1Char('='))) {
      value = argument.mid(kSeed.size() + 1);
    } else {
      rest.append(argument);
      continue;
    }
    const std::optional<std::uint64_t> given = SeedOptionValue(value, error);
    if (!given) return false;
    seed = given;
  }
  arguments = rest;
  return true;
}

}  // namespace commandline
