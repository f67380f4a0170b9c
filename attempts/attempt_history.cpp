// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/attempt_history.h"

#include <utility>

namespace attempts {

// Moves attempt records between the register and a history of two stacks. TakeAt and PutAt are
// inverse to each other when given the same ascending positions, and Undo and Redo are each one
// TakeAt followed by one PutAt. A change carries the records that are out of the register with it
// from stack to stack, so records are moved and not copied.
AttemptChange AttemptChange::Appended(int before, int count) {
  AttemptChange change;
  change.insertedPositions.reserve(count);
  for (int k = 0; k < count; ++k) change.insertedPositions.append(before + k);
  return change;
}

void TakeAt(QList<mArea::tAttempt>& attempts, const QList<int>& positions,
            QList<mArea::tAttempt>& taken) {
  taken.clear();
  taken.reserve(positions.size());
  const qsizetype n = attempts.size();
  qsizetype w = 0;
  qsizetype p = 0;
  for (qsizetype i = 0; i < n; ++i) {
    // One pass closes the gaps while it takes. With positions 1 and 3 of five records, record 2
    // moves to slot 1, record 4 to slot 2, and three remain. A position out of order would never
    // match and would block those behind it.
    if (p < positions.size() && positions.at(p) == i) {
      taken.append(std::move(attempts[i]));
      ++p;
    } else {
      if (w < i) attempts[w] = std::move(attempts[i]);
      ++w;
    }
  }
  attempts.resize(w);
}

void PutAt(QList<mArea::tAttempt>& attempts, const QList<int>& positions,
           QList<mArea::tAttempt>& records) {
  // Must come first, since constFirst needs a list that isn't empty.
  if (records.isEmpty()) return;
  // Appending needs no merge: a roll's records come back without moving the others.
  if (positions.constFirst() == attempts.size()) {
    attempts.append(std::move(records));
    records.clear();
    return;
  }
  const qsizetype total = attempts.size() + records.size();
  QList<mArea::tAttempt> merged;
  merged.reserve(total);
  qsizetype source = 0;
  qsizetype p = 0;
  // Position i counts in the merged list: A C E with B D at 1 and 3 gives A B C D E.
  for (qsizetype i = 0; i < total; ++i) {
    if (p < records.size() && positions.at(p) == i) {
      merged.append(std::move(records[p++]));
    } else {
      merged.append(std::move(attempts[source++]));
    }
  }
  attempts = std::move(merged);
  records.clear();
}

void AttemptHistory::Record(AttemptChange change) {
  done_.push_back(std::move(change));
  // The undone changes hold positions for a register state that this change has replaced.
  undone_.clear();
}

bool AttemptHistory::Undo(QList<mArea::tAttempt>& attempts) {
  if (done_.empty()) return false;
  AttemptChange change = std::move(done_.back());
  done_.pop_back();
  // The inserted records must leave first, because removedPositions count in the register as it
  // was before they came. Redo mirrors this order.
  TakeAt(attempts, change.insertedPositions, change.inserted);
  PutAt(attempts, change.removedPositions, change.removed);
  undone_.push_back(std::move(change));
  return true;
}

bool AttemptHistory::Redo(QList<mArea::tAttempt>& attempts) {
  if (undone_.empty()) return false;
  AttemptChange change = std::move(undone_.back());
  undone_.pop_back();
  TakeAt(attempts, change.removedPositions, change.removed);
  PutAt(attempts, change.insertedPositions, change.inserted);
  done_.push_back(std::move(change));
  return true;
}

}  // namespace attempts
