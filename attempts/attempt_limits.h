// SPDX-License-Identifier: GPL-3.0-or-later
// The limits of the attempt register and of one press, and the messages of a roll beyond them.
//
// The attempt list addresses its entries with 16-bit signed indices, so the register never
// holds more than kMaxAttempts records. One press may roll as many attempts as still fit, as
// long as their roll logs and records stay within kMaxPressBytes: the window shows the log
// once more and lays out its last attempt, which takes several times that
// (BM_PressMemoryOfShape), so a press within the limit still fits a 2.5 GiB address space.
// The bound is taken before anything is rolled, from the catalogue: per chosen type at most
// the count die's highest value of finds, each with the longest item of the type.
#pragma once

#include <QString>
#include <QtGlobal>

#include "catalogue/catalogue.h"
#include "search/area_search.h"

namespace attempts {

inline constexpr int kMaxAttempts = 32767;
inline constexpr qint64 kMaxPressBytes = qint64(256) << 20;

// Returns the empty text when `count` attempts may be added to a register of `attemptCount`,
// otherwise the German message that says how many the list holds and how many still fit.
QString RollRefusal(int count, int attemptCount);

// Returns an upper bound of the characters of the roll log of one attempt of area `a` (valid)
// over the entries of `types` that a roll takes.
qint64 AttemptLogBound(const mArea::Catalogue& catalogue, int a, const mArea::TypeList& types);

// Returns an upper bound of the bytes that one attempt of area `a` (valid) over the entries of
// `types` that a roll takes (an empty selection: all) holds: its roll log and its record.
qint64 AttemptBytesBound(const mArea::Catalogue& catalogue, int a, const mArea::TypeList& types);

// Returns the empty text when `count` attempts of at most `attemptBytes` each stay within
// kMaxPressBytes, otherwise the German message that says how many attempts would fit.
QString PressRefusal(int count, qint64 attemptBytes);

// Returns the German message of a press that ran out of memory and was undone.
QString PressOutOfMemory();

}  // namespace attempts
