// SPDX-License-Identifier: GPL-3.0-or-later
// The option "--seed N": the seed that the dice start from instead of the clock's.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

namespace commandline {

// Returns the seed written in `value`, or none with a German `error` when it is no seed.
std::optional<std::uint64_t> SeedOptionValue(const QString& value, QString& error);

}  // namespace commandline
