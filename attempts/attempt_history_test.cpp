// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/attempt_history.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "attempts/testing/attempt_fields.h"
#include "attempts/testing/register_records.h"

namespace {

using attempts::AttemptChange;
using attempts::AttemptHistory;
using mArea::tAttempt;

// Returns `count` records, the k-th of area "G<first + k>", each with its own finding.
QList<tAttempt> Records(int first, int count) {
  QList<tAttempt> records;
  for (int k = first; k < first + count; ++k) {
    records.append(
        Record(QStringLiteral("G%1").arg(k), {{"Typ", QStringLiteral("Fund %1").arg(k)}}));
  }
  return records;
}

// Carries out a change on `attempts` as the window's commands do, and returns it for the history.
AttemptChange Change(QList<tAttempt>& attempts, const QList<int>& removedPositions,
                     const QList<tAttempt>& inserted) {
  AttemptChange change;
  change.removedPositions = removedPositions;
  // Copied before TakeAt moves the records out, so that the taken ones can be compared with them.
  // The change then holds its removed records, as a done change must.
  for (int p : removedPositions) change.removed.append(attempts.at(p));
  QList<tAttempt> taken;
  attempts::TakeAt(attempts, removedPositions, taken);
  EXPECT_EQ(Fields(taken), Fields(change.removed));
  // The size is read after the taking and before the append. With five records, two removed and
  // two inserted, the positions are 3 and 4.
  change.insertedPositions =
      AttemptChange::Appended(attempts.size(), inserted.size()).insertedPositions;
  attempts.append(inserted);
  return change;
}

TEST(AttemptPositions, TakeAndPutAtPositionsAreInverse) {
  struct Case {
    QList<int> positions;
  } cases[] = {{{}}, {{0}}, {{4}}, {{1, 3}}, {{0, 1, 2, 3, 4}}, {{0, 4}}, {{2, 3, 4}}};
  // The cases reach each path of PutAt: no positions return at once, {4}, {2, 3, 4} and all five
  // append at the end, and {0}, {1, 3} and {0, 4} merge.
  for (const Case& c : cases) {
    QList<tAttempt> attempts = Records(0, 5);
    QList<tAttempt> taken;
    attempts::TakeAt(attempts, c.positions, taken);
    ASSERT_EQ(attempts.size() + taken.size(), 5);
    for (int k = 0; k < taken.size(); ++k)
      EXPECT_EQ(taken.at(k).AreaName, QStringLiteral("G%1").arg(c.positions.at(k)));
    attempts::PutAt(attempts, c.positions, taken);
    EXPECT_EQ(Fields(attempts), Fields(Records(0, 5))) << c.positions.size();
    EXPECT_TRUE(taken.isEmpty());
  }
}

// Random rolls, deletions, clearings and replacements, undone step by step back to the start and
// done again to the end, against a copy of the register after every step.
TEST(AttemptHistoryTest, UndoAndRedoWalkBackToTheStartAndForwardAgain) {
  // A fixed seed makes a failure repeatable.
  std::mt19937 random(7);
  QList<tAttempt> attempts;
  // Entry s is the register after s changes, so entry 0 is the empty start and 150 steps leave 151
  // entries.
  std::vector<QList<tAttempt>> states{attempts};
  AttemptHistory history;
  int next = 0;
  for (int step = 0; step < 150; ++step) {
    QList<int> removed;
    QList<tAttempt> inserted;
    const int kind = static_cast<int>(random() % 4);
    // An empty register gets a roll whatever the kind, as it has nothing to remove. Kind 1 deletes
    // about a third, kind 2 clears, and kind 3 replaces all by two new records. Kind 1 may pick no
    // record; that empty change is still recorded and counts as a step.
    if (kind == 0 || attempts.isEmpty()) {
      inserted = Records(next, 1 + static_cast<int>(random() % 4));
    } else if (kind == 1) {
      for (int i = 0; i < attempts.size(); ++i) {
        if (random() % 3 == 0) removed.append(i);
      }
    } else {
      for (int i = 0; i < attempts.size(); ++i) removed.append(i);
      if (kind == 3) inserted = Records(next, 2);
    }
    // Numbers aren't reused, so a record put back in the wrong place shows in its fields.
    next += static_cast<int>(inserted.size());
    history.Record(Change(attempts, removed, inserted));
    states.push_back(attempts);
  }
  EXPECT_EQ(history.UndoSteps(), 150);
  // The first Undo takes back change 150 and must give entry 149, the last one the empty register.
  for (int s = 149; s >= 0; --s) {
    ASSERT_TRUE(history.Undo(attempts));
    ASSERT_EQ(Fields(attempts), Fields(states.at(s))) << s;
  }
  EXPECT_FALSE(history.Undo(attempts));
  for (int s = 1; s <= 150; ++s) {
    ASSERT_TRUE(history.Redo(attempts));
    ASSERT_EQ(Fields(attempts), Fields(states.at(s))) << s;
  }
  EXPECT_FALSE(history.Redo(attempts));
}

TEST(AttemptHistoryTest, ANewChangeForgetsTheUndoneOnes) {
  QList<tAttempt> attempts;
  AttemptHistory history;
  history.Record(Change(attempts, {}, Records(0, 2)));
  history.Record(Change(attempts, {0}, {}));
  ASSERT_TRUE(history.Undo(attempts));
  EXPECT_TRUE(history.CanRedo());
  // The register holds G0 and G1 again here, and adding G2 drops the undone deletion of G0. The
  // last Undo therefore takes out G2 and leaves the first two.
  history.Record(Change(attempts, {}, Records(2, 1)));
  EXPECT_FALSE(history.CanRedo());
  EXPECT_FALSE(history.Redo(attempts));
  ASSERT_TRUE(history.Undo(attempts));
  EXPECT_EQ(Fields(attempts), Fields(Records(0, 2)));
}

}  // namespace
