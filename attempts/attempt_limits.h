// The limits of a roll: how many attempts one press may roll and how many the register holds.
//
// The attempt list addresses its entries with 16-bit signed indices, so the register never
// holds more than kMaxAttempts records; one press rolls at most kMaxAttemptsPerRoll, which the
// window still shows without a noticeable pause.
#pragma once

#include <QString>

inline constexpr int kMaxAttemptsPerRoll = 10000;
inline constexpr int kMaxAttempts = 32767;

// Returns the empty text when `count` attempts may be added to a register of `attemptCount`,
// otherwise the German message that tells the user which limit the roll would break.
QString RollRefusal(int count, int attemptCount);
