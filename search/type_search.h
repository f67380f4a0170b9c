// SearchType: the search of one type of one area, with its German roll log.
//
// Order of draws: one for the count (occurrence classes 0 to 4 only), then per
// find one W20 and, when the W20 is 15 or less and its pool is not empty, one
// for the item. Every log line ends in CR LF; the log ends with an empty line.
#pragma once

#include <QString>

#include "catalogue/catalogue.h"
#include "lists/clist.h"

namespace mArea {

// Searches type `t` of area `a`: replaces `log` with the type's roll log and `finds` with a new
// list of the items found, in roll order. An invalid position gives both empty and draws nothing.
void SearchType(const Catalogue& catalogue, int a, int t, QString& log, cList& finds);

}  // namespace mArea
