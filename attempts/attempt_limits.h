// SPDX-License-Identifier: GPL-3.0-or-later
// The limit of the attempt register and the message of a roll that would break it.
//
// The attempt list addresses its entries with 16-bit signed indices, so the register never
// holds more than kMaxAttempts records. One press may roll as many attempts as still fit.
#pragma once

#include <QString>

namespace attempts {

inline constexpr int kMaxAttempts = 32767;

// Returns the empty text when `count` attempts may be added to a register of `attemptCount`,
// otherwise the German message that says how many the list holds and how many still fit.
QString RollRefusal(int count, int attemptCount);

}  // namespace attempts
