// SPDX-License-Identifier: GPL-3.0-or-later
// The edit distance between two texts, for the catalogue check's "gemeint: …?" suggestions.
#pragma once

#include <QStringView>

namespace mArea {

// Returns how many insertions, deletions, replacements of one character and exchanges of two
// neighbours turn `a` into `b` (no piece edited twice), comparing exactly.
int EditDistance(QStringView a, QStringView b);

}  // namespace mArea
