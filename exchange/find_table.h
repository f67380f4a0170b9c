// SPDX-License-Identifier: GPL-3.0-or-later
// One find of a type as a table of results with exact integer weights, for other table tools.
//
// A find rolls a W20: 16 to 20 find nothing; 1 to 15 open the pool of their range, and a die over
// the pool names the find (an empty pool finds nothing). Each W20 face weighs the same, each entry
// of a pool the same within its face, so with L the least common multiple of the pools' lengths
// an entry of a pool of length n weighs L ÷ n and „(nichts)“ L for each face that finds nothing:
// weight ÷ sum of weights is exactly the chance that one find is that result. The weights are
// then divided by their greatest common divisor.
#pragma once

#include <QList>
#include <QString>

#include "catalogue/catalogue.h"

namespace exchange {

// The text of the result that finds nothing.
inline constexpr char16_t kNothing[] = u"(nichts)";

// One result of a find: an item (one name, however many classes list it) or „(nichts)“.
struct FindResult {
  QString name;
  qint64 weight = 0;
  QList<int> classes;  // the frequency classes that list the name, most frequent first
};

// The table of one find of a type, with how many finds a search of the type draws.
struct FindTable {
  QString area;
  QString type;
  int occurrence = 0;
  QList<FindResult> results;  // the items in the order of their first class, „(nichts)“ last
  qint64 total = 0;           // the sum of the weights
};

// Returns in `table` the table of one find of type `t` of area `a`; false with a German `reason`
// when the weights do not fit 63 bits (pools of very many different lengths).
bool MakeFindTable(const mArea::Catalogue& catalogue, int a, int t, FindTable* table,
                   QString* reason);

// Returns the German text of how many finds a search of a type of `occurrence` draws, with its
// die: „W-2 Funde (1, 1, 1, 2, 3 oder 4; Vorkommen Häufig)“.
QString FindCountText(int occurrence);

}  // namespace exchange
