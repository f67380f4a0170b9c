// SPDX-License-Identifier: GPL-3.0-or-later
// AttemptHistory: the undo and redo of the changes of the attempt register.
//
// A change is told by what left the register and what came into it, each with its positions:
// a roll inserts records at the end, a deletion or clearing removes records, opening a session
// does both. The history holds only the records that are not in the register at the moment
// (those removed by a done change, those inserted by an undone one) and their positions, never
// a copy of the whole register, and it reaches back to the first change of the run.
#pragma once

#include <QList>
#include <vector>

#include "search/area_search.h"

namespace attempts {

// One change of the register: first `removed` left it, then `inserted` came into it.
struct AttemptChange {
  QList<int> removedPositions;      // ascending, positions in the register before the change
  QList<mArea::tAttempt> removed;   // parallel to removedPositions while the change is done
  QList<int> insertedPositions;     // ascending, positions in the register after the change
  QList<mArea::tAttempt> inserted;  // parallel to insertedPositions while the change is undone

  // Returns the change of appending `count` records to a register of `before` records.
  static AttemptChange Appended(int before, int count);
  // Returns whether the change moves no record at all.
  bool Empty() const { return removedPositions.isEmpty() && insertedPositions.isEmpty(); }
};

// Moves the records at `positions` (ascending, valid) out of `attempts` into `taken`, in order.
void TakeAt(QList<mArea::tAttempt>& attempts, const QList<int>& positions,
            QList<mArea::tAttempt>& taken);

// Moves `records` into `attempts` so that record k stands at `positions[k]` (ascending) after it.
void PutAt(QList<mArea::tAttempt>& attempts, const QList<int>& positions,
           QList<mArea::tAttempt>& records);

// The done and the undone changes of one register.
class AttemptHistory {
 public:
  // Records `change`, just done on the register; the undone changes are forgotten.
  void Record(AttemptChange change);

  // Returns whether there is a change to undo, or to redo.
  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }

  // Undoes the last done change on `attempts`; returns false when there is none.
  bool Undo(QList<mArea::tAttempt>& attempts);
  // Does the last undone change again on `attempts`; returns false when there is none.
  bool Redo(QList<mArea::tAttempt>& attempts);

  // Returns the number of changes that can be undone.
  int UndoSteps() const { return static_cast<int>(done_.size()); }

 private:
  std::vector<AttemptChange> done_;
  std::vector<AttemptChange> undone_;
};

}  // namespace attempts
