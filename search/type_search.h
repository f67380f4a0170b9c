// SPDX-License-Identifier: GPL-3.0-or-later
// SearchType: the search of one type of one area, with its German roll log.
//
// Order of draws: one for the count (occurrence classes 0 to 4 only), then per
// find one W20 and, when the W20 is 15 or less and its pool is not empty, one
// for the item. Every log line ends in CR LF; the log ends with an empty line.
#pragma once

#include <QString>
#include <QStringView>

#include "catalogue/catalogue.h"
#include "lists/clist.h"

namespace mArea {

// The die that rolls the number of finds of an occurrence class, with its log label.
struct CountDie {
  int sides;
  int offset;
  int minimum;
  QStringView label;
};

// A W20 above this finds nothing.
inline constexpr int kHighestFindingRoll = 15;

// Returns the count die of occurrence class `occurrence`, or nullptr for a class that rolls no
// die and yields no find (5 and every value outside 0 to 4).
const CountDie* CountDieOf(int occurrence);

// Searches type `t` of area `a`: replaces `log` with the type's roll log and `finds` with a new
// list of the items found, in roll order. An invalid position gives both empty and draws nothing.
void SearchType(const Catalogue& catalogue, int a, int t, QString& log, cList& finds);

// Same as SearchType, but appends the type's roll log to `log` and its finds to `finds`.
void AppendTypeSearch(const Catalogue& catalogue, int a, int t, QString& log, cList& finds);

// Same as AppendTypeSearch, but appends the finds to `findings` joined by ", " (as
// cList::ToString joins them) and returns how many there were.
int AppendTypeFindings(const Catalogue& catalogue, int a, int t, QString& log, QString& findings);

// Same as AppendTypeSearch, drawing the same values, but appends only the roll log.
void AppendTypeLog(const Catalogue& catalogue, int a, int t, QString& log);

}  // namespace mArea
