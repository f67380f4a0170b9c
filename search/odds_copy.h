// SPDX-License-Identifier: GPL-3.0-or-later
// The part of a catalogue that the odds of one choice read, as a catalogue of its own, so that
// the odds can be computed while the catalogue they came from is replaced.
#pragma once

#include <QList>

#include "catalogue/catalogue.h"

namespace mArea {

// Returns a catalogue of one area named as area `a` of `catalogue`, whose type i is a copy of
// type `types[i]` (its name, occurrence and items by class); a position that names no type
// becomes a type without items of occurrence 5, whose odds are those of no type. An invalid
// area gives an empty catalogue.
Catalogue CopyOfTypes(const Catalogue& catalogue, int a, const QList<int>& types);

}  // namespace mArea
