// SPDX-License-Identifier: GPL-3.0-or-later
// The option "--seed N": the seed that the dice start from instead of the clock's.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QStringList>

namespace commandline {

// Returns the seed written in `value`, or none with a German `error` when it is no seed.
std::optional<std::uint64_t> SeedOptionValue(const QString& value, QString& error);

// Takes every "--seed N" and "--seed=N" out of `arguments` (the last one counts) and sets
// `seed` to it, or leaves `seed` as it is when there is none; returns false, with a German
// `error`, when a value is missing or is no seed. The other arguments stay, in order.
bool TakeSeedOption(QStringList& arguments, std::optional<std::uint64_t>& seed, QString& error);

}  // namespace commandline
