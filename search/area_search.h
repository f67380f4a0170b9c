// SPDX-License-Identifier: GPL-3.0-or-later
// SearchArea: one attempt, the search of an area over the chosen entries of its type list.
#pragma once

#include <QList>
#include <QString>

#include "catalogue/catalogue.h"
#include "lists/clist.h"

namespace mArea {

// The type list as the search sees it: entry i is type i of the area.
class TypeList {
 public:
  virtual ~TypeList() = default;
  // Returns the number of entries.
  virtual int Count() const = 0;
  // Returns the text of entry `i`.
  virtual QString Text(int i) const = 0;
  // Returns whether entry `i` is selected.
  virtual bool Selected(int i) const = 0;
};

// The record of one attempt.
struct tAttempt {
  QString Caption;   // area name, " (", searched type names joined by ", ", ")"
  QString AreaName;  // the area's name
  cList TypeNames;   // searched entries' texts, in list order
  cList Findings;    // parallel to TypeNames: "(nichts)" or the finds joined by ", "
};

// The text that stands for a type that found nothing.
inline QString NothingFound() { return QStringLiteral("(nichts)"); }

// Returns true when at least one entry of `list` is selected.
bool AnySelected(const TypeList& list);

// Returns the texts of the entries taken (all when `allEntries`, else the selected) joined by ", ".
QString JoinTypeNames(const TypeList& list, bool allEntries);

// Returns the positions of the entries that a search takes, in list order: the selected ones, or
// every entry when none is selected and `allTypes` is set.
QList<int> ChosenEntries(const TypeList& list, bool allTypes);

// What every attempt of one choice of area and types shares: found once for a press of many.
struct AreaChoice {
  int area = -1;       // the area searched; -1 when there is none, which finds nothing
  QList<int> entries;  // ChosenEntries of the type list
  tAttempt names;      // Caption, AreaName and TypeNames of each attempt; no Findings
};

// Returns the choice of area `a` over the chosen types of `list` (as SearchArea takes them); no
// area when `a` is not one of `catalogue`.
AreaChoice ChooseArea(const Catalogue& catalogue, int a, const TypeList& list, bool allTypes);

// Searches `choice` (made from `catalogue`): appends the type logs, each followed by CR LF, to
// `log` and returns the attempt; an empty record when the choice has no area.
tAttempt AppendAreaSearch(const Catalogue& catalogue, const AreaChoice& choice, QString& log);

// Searches `choice` as AppendAreaSearch does, drawing the same values, but appends only the log:
// for a caller that keeps no record.
void AppendAreaLog(const Catalogue& catalogue, const AreaChoice& choice, QString& log);

// Searches area `a` (must be valid) over the chosen types of `list`; with `allTypes` an empty
// selection stands for every type. Replaces `log` with the joined type logs, each followed by
// CR LF, and returns the attempt.
tAttempt SearchArea(const Catalogue& catalogue, int a, const TypeList& list, QString& log,
                    bool allTypes);

}  // namespace mArea
