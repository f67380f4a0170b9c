// SPDX-License-Identifier: GPL-3.0-or-later
// The order of SortAreas, computed on integer ranks.
//
// SortAreas is defined by a pairwise exchange procedure: for i from 1 to n − 1 and j from 0 to
// i − 1, exchange the areas at i and j when name i sorts strictly before name j. Its result is
// ascending, and among names that compare equal it leaves a particular order. Once the names are
// turned into ranks (equal rank exactly when the collator finds them equal), that order depends
// on the ranks alone, and ExchangeOrder gives it in O(n log n) instead of n²/2 comparisons.
//
// Why it works: the procedure keeps positions 0..i−1 sorted. Handling position i puts its
// element after every element of equal or lower rank, and every non-empty group of equal,
// strictly higher rank loses its first member to its end (that member is carried on and
// dropped behind the group). So a group's members arrive at its end in position order, and
// between two arrivals the group is rotated by one for each lower-ranked element handled.
// ExchangeOrder counts those rotations and undoes them from the last arrival back.
#pragma once

#include <vector>

#include <QCollator>

namespace mArea {

// Returns the collator by which SortAreas orders area names: the user's locale, ignoring case.
QCollator AreaNameCollator();

// Returns, for each position of the exchange procedure's result, the original position of the
// element that lands there, for elements of the given ranks (small integers from 0 up).
std::vector<int> ExchangeOrder(const std::vector<int>& ranks);

}  // namespace mArea
