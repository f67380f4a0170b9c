// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/attempt_register.h"

#include <ostream>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include <QLocale>

#include "attempts/attempt_limits.h"
#include "search/testing/scripted_random_source.h"

using attempts::RollRefusal;
using attempts::kMaxAttempts;

namespace {

using mArea::ScriptedRandomSource;
using mArea::tAttempt;

// A type list with fixed texts and selection.
class FixedTypeList : public mArea::TypeList {
 public:
  explicit FixedTypeList(QStringList texts, std::set<int> selected = {})
      : texts_(std::move(texts)), selected_(std::move(selected)) {}
  int Count() const override { return static_cast<int>(texts_.size()); }
  QString Text(int i) const override { return texts_.value(i); }
  bool Selected(int i) const override { return selected_.count(i) > 0; }

 private:
  QStringList texts_;
  std::set<int> selected_;
};

// Heide with Beeren (three items) and Pilze (two items), both "Sehr selten": each search of a
// type draws the W1 for its one find, a W20 and, when the W20 finds something, the item die.
class RollTest : public ::testing::Test {
 protected:
  RollTest() : types_({QStringLiteral("Beeren"), QStringLiteral("Pilze")}) {
    const int a = catalogue_.AddArea(QStringLiteral("Heide"));
    const int beeren = catalogue_.AddType(a, QStringLiteral("Beeren"));
    catalogue_.SetOccurrence(a, beeren, 4);
    catalogue_.AddClassItems(a, beeren, QStringLiteral("Brombeere, Himbeere, Heidelbeere"), 0);
    const int pilze = catalogue_.AddType(a, QStringLiteral("Pilze"));
    catalogue_.SetOccurrence(a, pilze, 4);
    catalogue_.AddClassItems(a, pilze, QStringLiteral("Pfifferling, Steinpilz"), 0);
    catalogue_.BuildRanges();
  }

  // Scripts one attempt: Beeren finds item `berry` (1..3), Pilze item `mushroom` (1..2), 0 nothing.
  static void PushAttempt(std::vector<float>& script, int berry, int mushroom) {
    for (const auto& [item, sides] : {std::pair{berry, 3}, std::pair{mushroom, 2}}) {
      script.push_back(ScriptedRandomSource::Face(1, 1));
      if (item == 0) {
        script.push_back(ScriptedRandomSource::Face(20, 20));
      } else {
        script.push_back(ScriptedRandomSource::Face(14, 20));
        script.push_back(ScriptedRandomSource::Face(item, sides));
      }
    }
  }

  mArea::Catalogue catalogue_;
  FixedTypeList types_;
};

// The roll log of one type of RollTest's catalogue, spelled out: its one find gives `item`
// with the item die showing `face` of `sides`, or nothing (W20 of 20) for an empty `item`.
QString TypeLog(const char* type, const char* item, int face, int sides) {
  QString log = QString::fromUtf8(type) +
                QStringLiteral(": W\u00FCrfle W1 f\u00FCr Anzahl der Vorkommen (Sehr selten).\r\n"
                               "Ergebnis: 1\r\n\r\n"
                               "  Fund 1: W\u00FCrfle W20 f\u00FCr den H\u00E4ufigkeitsbereich. \r\n");
  if (*item == '\0') {
    log += QStringLiteral("  Ergebnis: 20 (nichts gefunden)\r\n");
  } else {
    log += QStringLiteral("    Ergebnis: 14 (Sehr h\u00E4ufig bis Sehr h\u00E4ufig)\r\n"
                          "  W\u00FCrfle W%1\r\n    Ergebnis: %2\r\n  --- Fund: %3\r\n")
               .arg(sides)
               .arg(face)
               .arg(QString::fromUtf8(item));
  }
  return log + QStringLiteral("\r\n\r\n");  // the find's empty line, then the area's
}

TEST_F(RollTest, AppendsTheAttemptsInRollingOrderAndReturnsTheirLogs) {
  // Two presses: attempts 1 and 2, then 3 to 5, each given by its berry and mushroom (0: none).
  struct Attempt {
    int berry;
    int mushroom;
    const char* findings;  // joined by "/"
    QString log;
  };
  const std::vector<std::vector<Attempt>> presses = {
      {{1, 2, "Brombeere/Steinpilz",
        TypeLog("Beeren", "Brombeere", 1, 3) + TypeLog("Pilze", "Steinpilz", 2, 2)},
       {0, 1, "(nichts)/Pfifferling", TypeLog("Beeren", "", 0, 0) +
                                          TypeLog("Pilze", "Pfifferling", 1, 2)}},
      {{3, 0, "Heidelbeere/(nichts)",
        TypeLog("Beeren", "Heidelbeere", 3, 3) + TypeLog("Pilze", "", 0, 0)},
       {2, 2, "Himbeere/Steinpilz",
        TypeLog("Beeren", "Himbeere", 2, 3) + TypeLog("Pilze", "Steinpilz", 2, 2)},
       {0, 0, "(nichts)/(nichts)", TypeLog("Beeren", "", 0, 0) + TypeLog("Pilze", "", 0, 0)}}};

  AttemptRegister reg;
  QStringList findings;
  for (const std::vector<Attempt>& press : presses) {
    std::vector<float> script;
    QStringList logs;
    for (const Attempt& attempt : press) {
      PushAttempt(script, attempt.berry, attempt.mushroom);
      logs.append(attempt.log);
      findings.append(QString::fromUtf8(attempt.findings));
    }
    ScriptedRandomSource source(script);
    const int before = reg.AttemptCount;
    const RollResult rolled = reg.Roll(catalogue_, 0, types_, static_cast<int>(press.size()));
    EXPECT_EQ(rolled.outcome, RollResult::Outcome::kRolled);
    EXPECT_EQ(rolled.logs, logs);  // one log per attempt, in rolling order
    EXPECT_EQ(rolled.Log(), logs.join(QString()));
    EXPECT_EQ(rolled.refusal, QString());
    EXPECT_EQ(source.Remaining(), 0u);
    EXPECT_EQ(rolled.captions, reg.Captions().mid(before));
  }

  ASSERT_EQ(reg.AttemptCount, 5);
  ASSERT_EQ(reg.Attempts.size(), 5);
  for (int i = 0; i < 5; ++i) {
    const tAttempt& attempt = reg.Attempts.at(i);
    // Nothing selected in the type list stands for every type.
    EXPECT_EQ(attempt.Caption, QStringLiteral("Heide (Beeren, Pilze)"));
    EXPECT_EQ(attempt.AreaName, QStringLiteral("Heide"));
    EXPECT_EQ(attempt.TypeNames.ToString(QStringLiteral("/")), QStringLiteral("Beeren/Pilze"));
    EXPECT_EQ(attempt.Findings.ToString(QStringLiteral("/")), findings.at(i));
  }
}

// Rolled into one text, the logs follow what it held, and the records are those of a listed roll.
TEST_F(RollTest, AJoinedRollAppendsTheLogsToTheTextAndARefusedOneLeavesItAsItWas) {
  std::vector<float> script;
  PushAttempt(script, 1, 2);
  PushAttempt(script, 0, 1);
  ScriptedRandomSource source(script);
  AttemptRegister reg;
  QString log = QStringLiteral("vorher\r\n");
  const RollResult rolled = reg.Roll(catalogue_, 0, types_, 2, log);
  EXPECT_EQ(rolled.outcome, RollResult::Outcome::kRolled);
  EXPECT_EQ(log, QStringLiteral("vorher\r\n") + TypeLog("Beeren", "Brombeere", 1, 3) +
                     TypeLog("Pilze", "Steinpilz", 2, 2) + TypeLog("Beeren", "", 0, 0) +
                     TypeLog("Pilze", "Pfifferling", 1, 2));
  EXPECT_TRUE(rolled.logs.isEmpty());
  EXPECT_EQ(rolled.captions, reg.Captions());
  ASSERT_EQ(reg.AttemptCount, 2);
  EXPECT_EQ(reg.DetailLine(1), QStringLiteral("Heide (Beeren, Pilze) - (nichts), Pfifferling"));
  EXPECT_EQ(source.Remaining(), 0u);

  const QString held = log;
  EXPECT_EQ(reg.Roll(catalogue_, 0, types_, kMaxAttempts, log).outcome,
            RollResult::Outcome::kRefused);
  EXPECT_EQ(log, held);
  EXPECT_EQ(reg.AttemptCount, 2);
}

TEST_F(RollTest, RollsOnlyTheSelectedTypes) {
  const FixedTypeList onlyPilze({QStringLiteral("Beeren"), QStringLiteral("Pilze")}, {1});
  ScriptedRandomSource source({ScriptedRandomSource::Face(1, 1), ScriptedRandomSource::Face(14, 20),
                               ScriptedRandomSource::Face(1, 2)});
  AttemptRegister reg;
  reg.Roll(catalogue_, 0, onlyPilze, 1);
  ASSERT_EQ(reg.AttemptCount, 1);
  EXPECT_EQ(reg.Attempts.at(0).Caption, QStringLiteral("Heide (Pilze)"));
  EXPECT_EQ(reg.DetailLine(0), QStringLiteral("Heide (Pilze) - Pfifferling"));
}

// The register alone decides: no area comes before the limit, and the refusal carries the
// message that the window shows.
TEST_F(RollTest, RollsNothingWithoutAnAreaOrBeyondTheLimit) {
  using Outcome = RollResult::Outcome;
  struct Case {
    const char* name;
    int area;
    int count;
    int held;
    Outcome outcome;
  };
  for (const Case& c : {Case{"no_area", -1, 1, 0, Outcome::kNoArea},
                        Case{"area_past_the_end", 1, 1, 0, Outcome::kNoArea},
                        Case{"no_area_and_too_many", -1, 2, kMaxAttempts - 1, Outcome::kNoArea},
                        Case{"count_zero", 0, 0, 0, Outcome::kRolled},
                        Case{"count_negative", 0, -5, 0, Outcome::kRolled},
                        Case{"more_than_the_list_holds", 0, kMaxAttempts + 1, 0, Outcome::kRefused},
                        Case{"one_more_than_fits", 0, 2, kMaxAttempts - 1, Outcome::kRefused},
                        Case{"largest_count", 0, 2147483647, 0, Outcome::kRefused}}) {
    SCOPED_TRACE(c.name);
    AttemptRegister reg;
    reg.Attempts.resize(c.held);
    reg.AttemptCount = c.held;
    ScriptedRandomSource source;  // any draw throws
    const RollResult rolled = reg.Roll(catalogue_, c.area, types_, c.count);
    EXPECT_EQ(rolled.outcome, c.outcome);
    EXPECT_EQ(rolled.refusal, c.outcome == Outcome::kRefused
                                  ? RollRefusal(c.count, c.held)
                                  : QString());
    EXPECT_FALSE(rolled.refusal.isEmpty() && c.outcome == Outcome::kRefused);
    EXPECT_TRUE(rolled.logs.isEmpty());
    EXPECT_TRUE(rolled.captions.isEmpty());
    EXPECT_EQ(reg.AttemptCount, c.held);
    EXPECT_EQ(reg.Attempts.size(), c.held);
  }
}

// A whole list in one press: no limit below the list's own.
TEST_F(RollTest, RollsAsManyAttemptsAsTheListHoldsInOnePress) {
  mArea::Catalogue empty;
  empty.AddArea(QStringLiteral("Leer"));  // no types: an attempt draws nothing
  AttemptRegister reg;
  ScriptedRandomSource source;
  const RollResult rolled = reg.Roll(empty, 0, FixedTypeList({}), kMaxAttempts);
  EXPECT_EQ(rolled.outcome, RollResult::Outcome::kRolled);
  EXPECT_EQ(reg.AttemptCount, kMaxAttempts);
  EXPECT_EQ(rolled.captions.size(), kMaxAttempts);
  EXPECT_EQ(rolled.captions.constLast(), QStringLiteral("Leer ()"));
  EXPECT_EQ(reg.Roll(empty, 0, FixedTypeList({}), 1).outcome, RollResult::Outcome::kRefused);
}

// A register of the attempts A1 … An, told apart by their captions.
AttemptRegister Numbered(int n) {
  AttemptRegister reg;
  for (int i = 1; i <= n; ++i) {
    tAttempt attempt;
    attempt.Caption = QStringLiteral("A%1").arg(i);
    attempt.AreaName = QStringLiteral("Heide");
    attempt.TypeNames.add(QStringLiteral("Beeren"));
    attempt.Findings.add(QStringLiteral("Fund %1").arg(i));
    reg.Attempts.append(attempt);
  }
  reg.AttemptCount = n;
  return reg;
}

struct DeleteCase {
  const char* name;
  int size;
  std::set<int> selected;  // 0-based
  QStringList kept;
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteSelectedTest : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteSelectedTest, KeepsTheUnselectedRecordsInOrder) {
  const DeleteCase& c = GetParam();
  AttemptRegister reg = Numbered(c.size);
  std::vector<int> asked;
  reg.DeleteSelected([&](int i) {
    asked.push_back(i);
    return c.selected.count(i) > 0;
  });

  EXPECT_EQ(reg.Captions(), c.kept);
  EXPECT_EQ(reg.AttemptCount, c.kept.size());
  EXPECT_EQ(reg.Attempts.size(), c.kept.size());
  // Each record keeps its own findings, not those of the slot it moved into.
  for (int i = 0; i < reg.AttemptCount; ++i) {
    EXPECT_EQ(reg.Attempts.at(i).Findings.GetItem(0),
              QStringLiteral("Fund ") + reg.Attempts.at(i).Caption.mid(1));
  }
  // Every position of the list was asked once, in order, and none outside it.
  std::vector<int> all(c.size);
  for (int i = 0; i < c.size; ++i) all[i] = i;
  EXPECT_EQ(asked, all);
}

INSTANTIATE_TEST_SUITE_P(
    Register, DeleteSelectedTest,
    ::testing::Values(
        DeleteCase{"second_and_fourth_of_five", 5, {1, 3}, {"A1", "A3", "A5"}},
        DeleteCase{"nothing_selected", 5, {}, {"A1", "A2", "A3", "A4", "A5"}},
        DeleteCase{"all_selected", 5, {0, 1, 2, 3, 4}, {}},
        DeleteCase{"first_and_last", 4, {0, 3}, {"A2", "A3"}},
        DeleteCase{"a_run_in_the_middle", 6, {1, 2, 3}, {"A1", "A5", "A6"}},
        DeleteCase{"empty_register", 0, {}, {}}));

TEST(AttemptRegisterTest, ClearDropsEveryRecord) {
  AttemptRegister reg = Numbered(3);
  reg.Clear();
  EXPECT_EQ(reg.AttemptCount, 0);
  EXPECT_TRUE(reg.Attempts.isEmpty());
  EXPECT_TRUE(reg.Captions().isEmpty());
  reg.Clear();  // on an empty register
  EXPECT_EQ(reg.AttemptCount, 0);
}

TEST(AttemptRegisterTest, DetailLineJoinsCaptionAndFindings) {
  AttemptRegister reg;
  tAttempt heide;
  heide.Caption = QStringLiteral("Heide (Beeren, Pilze)");
  heide.AreaName = QStringLiteral("Heide");
  heide.TypeNames.add(QStringLiteral("Beeren"));
  heide.TypeNames.add(QStringLiteral("Pilze"));
  heide.Findings.add(QStringLiteral("Brombeere, Himbeere"));
  heide.Findings.add(QStringLiteral("(nichts)"));
  tAttempt bare;
  bare.Caption = QStringLiteral("K\u00FCste ()");
  bare.AreaName = QStringLiteral("K\u00FCste");
  reg.Attempts = {heide, bare};
  reg.AttemptCount = 2;

  EXPECT_EQ(reg.DetailLine(0), QStringLiteral("Heide (Beeren, Pilze) - Brombeere, Himbeere, (nichts)"));
  EXPECT_EQ(reg.DetailLine(1), QStringLiteral("K\u00FCste () - "));
  EXPECT_EQ(reg.DetailLine(-1), QString());
  EXPECT_EQ(reg.DetailLine(2), QString());
}

}  // namespace

namespace {

// A press whose logs and records could pass the limit is refused before its first draw, with
// the message that says how many attempts would fit, and the register stays as it was.
TEST(AttemptRegisterTest, RefusesAPressBeyondTheMemoryLimitBeforeItRolls) {
  mArea::Catalogue catalogue;
  const int a = catalogue.AddArea(QStringLiteral("Heide"));
  const int t = catalogue.AddType(a, QStringLiteral("Beeren"));  // "Sehr häufig": up to 6 finds
  catalogue.AddClassItems(a, t, QString(2000, u'b'), 0);
  catalogue.BuildRanges();
  const FixedTypeList types({QStringLiteral("Beeren")});
  const qint64 bound = attempts::AttemptBytesBound(catalogue, a, types);
  const int fits = static_cast<int>(attempts::kMaxPressBytes / bound);
  ASSERT_GT(fits, 1);
  ASSERT_LT(fits, kMaxAttempts);

  AttemptRegister reg = Numbered(2);
  ScriptedRandomSource source;  // any draw throws
  const RollResult rolled = reg.Roll(catalogue, a, types, fits + 1);
  EXPECT_EQ(rolled.outcome, RollResult::Outcome::kRefused);
  EXPECT_EQ(rolled.refusal, attempts::PressRefusal(fits + 1, bound));
  EXPECT_TRUE(rolled.refusal.contains(QStringLiteral("H\u00F6chstens ") +
                                      QLocale(QLocale::German).toString(fits) +
                                      QStringLiteral(" Versuche passen")))
      << rolled.refusal.toStdString();
  EXPECT_TRUE(rolled.logs.isEmpty());
  EXPECT_EQ(reg.Captions(), (QStringList{"A1", "A2"}));
  EXPECT_EQ(source.Draws(), 0u);
}

}  // namespace
