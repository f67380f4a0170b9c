// SPDX-License-Identifier: GPL-3.0-or-later
// The attempt register: every rolled attempt not yet deleted, in rolling order.
//
// The window's attempt list shows one entry per record (its Caption), in the
// same order; the window keeps it in step after each command here. The
// register alone decides whether a roll can go ahead; the window shows its
// answer.
#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "catalogue/catalogue.h"
#include "search/area_search.h"

// The answer of AttemptRegister::Roll.
struct RollResult {
  enum class Outcome {
    kRolled,   // the attempts were rolled and appended
    kNoArea,   // there is no such area to search: nothing rolled
    kRefused,  // the attempts would not fit into the register or one press: nothing rolled
    kOutOfMemory,  // memory ran out while rolling: nothing rolled, the register as it was
  };
  Outcome outcome = Outcome::kNoArea;
  QStringList logs;      // kRolled: each new attempt's roll log, CR LF line ends, rolling order
  QStringList captions;  // kRolled: each new attempt's caption, rolling order
  QString refusal;       // kRefused, kOutOfMemory: the German message, naming the limit

  // Returns the new attempts' roll logs joined one after the other.
  QString Log() const { return logs.join(QString()); }
};

// The register (`Attempts`, `AttemptCount`) and its commands on plain data.
class AttemptRegister {
 public:
  QList<mArea::tAttempt> Attempts;
  int AttemptCount = 0;  // always Attempts.size()

  // Rolls `count` attempts of area `a` over `types` (empty selection: all types) and appends
  // them; a count below 1 rolls nothing. Refuses, rolling nothing, when `a` is no area of
  // `catalogue` or the attempts would not fit (attempts/attempt_limits.h); when memory runs out
  // while rolling, drops the attempts of this press again.
  RollResult Roll(const mArea::Catalogue& catalogue, int a, const mArea::TypeList& types,
                  int count);

  // Same as above, but appends the new attempts' roll logs to `log`, one after the other,
  // instead of listing them in the result's `logs`; `log` is as it was when nothing is rolled.
  RollResult Roll(const mArea::Catalogue& catalogue, int a, const mArea::TypeList& types,
                  int count, QString& log);

  // Drops the records from position `count` on; a count outside the register changes nothing.
  void Truncate(int count);

  // Drops every record.
  void Clear();

  // Keeps, in order, the records whose position `isSelected` reports false; drops the others.
  void DeleteSelected(const std::function<bool(int)>& isSelected);

  // Returns the captions of all records, in order.
  QStringList Captions() const;

  // Returns Caption + " - " + Findings joined by ", " for record `index`; empty when out of range.
  QString DetailLine(int index) const;

 private:
  // Roll with the logs listed, or appended to `*joined` when given.
  RollResult RollInto(const mArea::Catalogue& catalogue, int a, const mArea::TypeList& types,
                      int count, QString* joined);
};
