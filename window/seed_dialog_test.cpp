// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog „Startwert“: the seed in use, the check of a new one, and setting it.
#include "window/seed_dialog.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "search/random_source.h"
#include "search/seed_text.h"
#include "search/testing/print_qstring.h"
#include "window/testing/form_fixture.h"

namespace {

// Returns the next `n` values of the dice.
std::vector<float> Draw(int n) {
  // The draws advance the shared source, so a second call goes on where the first one stopped.
  std::vector<float> values;
  for (int i = 0; i < n; ++i) values.push_back(mArea::CurrentRandomSource().Next());
  return values;
}

// Each test gets a fresh dialog over a source with a known seed and works its controls, found by
// object name, through real key and mouse events.
class SeedDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mArea::SetRandomSource(nullptr);
    // Comes before the dialog is built, because the constructor copies the seed into its read-only
    // field.
    mArea::SeedRandomSource(987654321u);
    dialog_ = std::make_unique<SeedDialog>();
    dialog_->show();
    inUse_ = Control<QLineEdit>(*dialog_, "SeedInUse");
    newSeed_ = Control<QLineEdit>(*dialog_, "NewSeed");
    apply_ = Control<QPushButton>(*dialog_, "ApplySeed");
    hint_ = Control<QLabel>(*dialog_, "SeedHint");
  }

  // Types `text` into the field for the new seed, replacing what it held.
  void TypeSeed(const QString& text) {
    // Backspace removes the selected text, so an empty `text` still leaves an empty field; that is
    // how the "" case is typed.
    newSeed_->selectAll();
    QTest::keyClick(newSeed_, Qt::Key_Backspace);
    QTest::keyClicks(newSeed_, text);
  }

  std::unique_ptr<SeedDialog> dialog_;
  QLineEdit* inUse_ = nullptr;
  QLineEdit* newSeed_ = nullptr;
  QPushButton* apply_ = nullptr;
  QLabel* hint_ = nullptr;
};

TEST_F(SeedDialogTest, ShowsTheSeedInUseReadOnly) {
  EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Startwert"));
  EXPECT_EQ(inUse_->text(), QStringLiteral("987654321"));
  EXPECT_TRUE(inUse_->isReadOnly());
  EXPECT_EQ(apply_->text(), QStringLiteral("Übernehmen"));
  EXPECT_EQ(newSeed_->text(), QString());
  EXPECT_FALSE(apply_->isEnabled());
  EXPECT_EQ(hint_->text(), QString());  // nothing typed yet: nothing to explain
}

TEST_F(SeedDialogTest, OffersToApplyOnlyAValidSeed) {
  const QString explained =
      QStringLiteral("Der Startwert muss eine ganze Zahl von 0 bis 18446744073709551615 sein.");
  constexpr std::uint64_t kInUse = 987654321u;
  // The two long numbers lie on either side of the 64-bit limit: 18446744073709551615 is the
  // largest value that fits, and one more must be refused, not wrapped to 0. The empty text is the
  // one invalid case without an explanation.
  const struct {
    const char* typed;
    bool valid;
    bool explains;
    std::uint64_t seedAfterReturn;  // the seed in use once Return is pressed
  } cases[] = {
      {"42", true, false, 42u},
      {" 0 ", true, false, 0u},
      {"18446744073709551615", true, false, 18446744073709551615u},
      {"18446744073709551616", false, true, kInUse},
      {"-1", false, true, kInUse},
      {"zwoelf", false, true, kInUse},
      {"1,5", false, true, kInUse},
      {"", false, false, kInUse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TypeSeed(QString::fromUtf8(c.typed));
    EXPECT_EQ(apply_->isEnabled(), c.valid);
    EXPECT_EQ(hint_->text(), c.explains ? explained : QString());
    // Return applies a seed, and nothing else.
    mArea::SeedRandomSource(kInUse);
    // The seed was just put back to kInUse, so a refused text must leave exactly that value and a
    // valid one must replace it.
    QTest::keyClick(newSeed_, Qt::Key_Return);
    EXPECT_EQ(dialog_->isVisible(), !c.valid);
    EXPECT_EQ(mArea::RandomSourceSeed(), c.seedAfterReturn);
    // A valid case has closed the dialog; it is shown again so that the next case starts from a
    // visible one.
    dialog_->show();
  }
}

TEST_F(SeedDialogTest, ApplyingSetsTheSeedForTheFollowingRolls) {
  // Moves the source away from its start, so that applying has to begin a new sequence.
  Draw(3);
  TypeSeed(QStringLiteral("4711"));
  QTest::mouseClick(apply_, Qt::LeftButton);
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(mArea::RandomSourceSeed(), 4711u);
  const std::vector<float> following = Draw(8);
  // Seeding by hand gives the reference: the eight rolls after the dialog must equal the first
  // eight of seed 4711.
  mArea::SeedRandomSource(4711u);
  EXPECT_EQ(following, Draw(8));
}

TEST_F(SeedDialogTest, CancellingLeavesTheSeedAndItsRollsAlone) {
  Draw(3);
  TypeSeed(QStringLiteral("4711"));
  QTest::mouseClick(Control<QPushButton>(*dialog_, "CancelSeed"), Qt::LeftButton);
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
  EXPECT_EQ(mArea::RandomSourceSeed(), 987654321u);
  // The dice go on where they were, they do not start over.
  const std::vector<float> following = Draw(4);
  mArea::SeedRandomSource(987654321u);
  const std::vector<float> all = Draw(7);
  // Three values were drawn before the dialog and four after it, so the four must be the values at
  // index 3 to 6 of a fresh run of seven.
  EXPECT_EQ(following, std::vector<float>(all.begin() + 3, all.end()));
}

}  // namespace
