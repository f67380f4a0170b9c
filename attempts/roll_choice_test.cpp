// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/roll_choice.h"

#include <gtest/gtest.h>

#include "attempts/attempt_limits.h"
#include "search/testing/print_qstring.h"
#include "search/testing/sample_coast.h"
#include "search/testing/scripted_random_source.h"

using attempts::ChoiceByName;
using attempts::ChooseByName;
using attempts::RollChoice;
using attempts::kMaxAttempts;

namespace {

using mArea::ScriptedRandomSource;

// Checks that a choice made by name rolls as a selection in the area's type list would, against a
// scripted random source and the expected logs of the sample coast. Each test starts with an empty
// register, and rolls within one test add up in it.
class RollChoiceTest : public ::testing::Test {
 protected:
  // Rolls `count` attempts of Küste with the types `types` chosen by name.
  QString RollKueste(const QStringList& types, int count) {
    const ChoiceByName choice = ChooseByName(catalogue_, QStringLiteral("Küste"), types);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_EQ(choice.Error, QString());
    return RollChoice(reg_, catalogue_, choice, count);
  }

  const mArea::Catalogue catalogue_ = mArea::SampleCoast();
  AttemptRegister reg_;
};

TEST_F(RollChoiceTest, RollsTheChosenTypesAsThePressWithThemSelected) {
  // Nothing passes `random` to the roll: it takes effect by existing, so it has to be constructed
  // first.
  ScriptedRandomSource random(mArea::SteineScript());
  for (float v : mArea::TreibgutScript()) random.Push(v);
  // The names are given as Treibgut, Steine, but script, log and caption all run Steine, Treibgut:
  // the area's order decides, not the caller's.
  EXPECT_EQ(RollKueste({"Treibgut", "Steine"}, 1),
            mArea::SteineLog() + "\r\n" + mArea::TreibgutLog() + "\r\n");
  EXPECT_EQ(random.Remaining(), 0u);
  // ASSERT, because the at(0) calls below need a record.
  ASSERT_EQ(reg_.AttemptCount, 1);
  EXPECT_EQ(reg_.Attempts.at(0).Caption, QStringLiteral("Küste (Steine, Treibgut)"));
  EXPECT_EQ(reg_.Attempts.at(0).Findings.ToString(" / "),
            QStringLiteral("Achat, Kiesel / (nichts)"));
}

TEST_F(RollChoiceTest, NoTypesChosenRollsEveryTypeOfTheAreaAndAppends) {
  ScriptedRandomSource random(mArea::SteineScript());
  for (float v : mArea::TreibgutScript()) random.Push(v);
  // The values repeat as Steine, Treibgut, Steine, Treibgut because the second attempt starts only
  // after the first has gone through all its types. Muscheln gets no values, although its log is
  // expected.
  for (float v : mArea::SteineScript()) random.Push(v);
  for (float v : mArea::TreibgutScript()) random.Push(v);
  const QString one =
      mArea::MuschelnLog() + "\r\n" + mArea::SteineLog() + "\r\n" + mArea::TreibgutLog() + "\r\n";
  EXPECT_EQ(RollKueste({}, 2), one + one);
  EXPECT_EQ(reg_.Captions(), (QStringList{"Küste (Muscheln, Steine, Treibgut)",
                                          "Küste (Muscheln, Steine, Treibgut)"}));
}

TEST_F(RollChoiceTest, RollsNothingForARefusedCountOrAFailedChoice) {
  ScriptedRandomSource random;  // any draw would throw
  // One above the limit, with the register still empty, so the count alone is the cause.
  EXPECT_EQ(RollKueste({"Steine"}, kMaxAttempts + 1), QString());
  // The refusal is handed out for the caller to say.
  const ChoiceByName steine = ChooseByName(catalogue_, QStringLiteral("Küste"), {"Steine"});
  QString refusal;
  EXPECT_EQ(RollChoice(reg_, catalogue_, steine, kMaxAttempts + 1, &refusal), QString());
  EXPECT_EQ(refusal, attempts::RollRefusal(kMaxAttempts + 1, 0));
  EXPECT_EQ(RollKueste({"Steine"}, 0), QString());
  // Count 1 would be accepted, so the empty log below comes from the failed choice. RollChoice is
  // called directly because RollKueste expects a choice without error.
  const ChoiceByName failed = ChooseByName(catalogue_, QStringLiteral("Wald"), {});
  EXPECT_EQ(RollChoice(reg_, catalogue_, failed, 1), QString());
  // Covers all four calls above: none may leave a record behind.
  EXPECT_EQ(reg_.AttemptCount, 0);
}

}  // namespace
