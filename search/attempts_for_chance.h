// SPDX-License-Identifier: GPL-3.0-or-later
// The number of attempts needed for a target chance of finding something at least once.
#pragma once

#include <QString>

#include "search/odds.h"

namespace mArea {

// The smallest number of attempts that reaches a target chance, or why there is none.
struct NeededAttempts {
  enum Reach {
    kAttempts,  // `attempts` attempts reach the target
    kNever,     // no number of attempts reaches it
    kBeyond     // only more than INT_MAX attempts reach it
  };
  Reach reach = kNever;
  int attempts = 0;  // set for kAttempts, at least 1
};

// The target chance used when none is given, in percent.
inline constexpr double kDefaultTargetPercent = 90;

// Returns the smallest N ≥ 1 with ChanceInAttempts(perAttempt, N) ≥ targetPercent / 100 (taken
// as a Chance). A per-attempt chance of 0 never reaches a target above 0; a target of 100 % or
// more is reached only by a per-attempt chance of 1 (in one attempt), since any smaller chance
// stays below 1 however many attempts are made; a target of 0 % or less takes one attempt.
NeededAttempts AttemptsForChance(Chance perAttempt, double targetPercent);

// Returns the number as German text: "1.234", "nie", "mehr als 2.147.483.647".
QString FormatNeededAttempts(const NeededAttempts& needed);

// Returns the target as German text without trailing zeros: "90", "99,9".
QString FormatTargetPercent(double targetPercent);

}  // namespace mArea
