// The attempt register: every rolled attempt not yet deleted, in rolling order.
//
// The window's attempt list shows one entry per record (its Caption), in the
// same order; the window keeps it in step after each command here.
#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "catalogue/catalogue.h"
#include "search/area_search.h"

// The register (`Attempts`, `AttemptCount`) and its commands on plain data.
class AttemptRegister {
 public:
  QList<mArea::tAttempt> Attempts;
  int AttemptCount = 0;  // always Attempts.size()

  // Rolls `count` attempts of area `a` over `types` (empty selection: all types), appends them,
  // and returns the joined roll logs. `a` must be a valid area. Appends each new caption to
  // `captions` when given. Rolls nothing and returns the empty text for an invalid `a`, a count
  // below 1 or a count that RollRefusal (attempts/attempt_limits.h) refuses.
  QString Roll(const mArea::Catalogue& catalogue, int a, const mArea::TypeList& types, int count,
               QStringList* captions = nullptr);

  // Drops every record.
  void Clear();

  // Keeps, in order, the records whose position `isSelected` reports false; drops the others.
  void DeleteSelected(const std::function<bool(int)>& isSelected);

  // Returns the captions of all records, in order.
  QStringList Captions() const;

  // Returns Caption + " - " + Findings joined by ", " for record `index`; empty when out of range.
  QString DetailLine(int index) const;
};
