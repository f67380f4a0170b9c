// SPDX-License-Identifier: GPL-3.0-or-later
// Replaying with a seed through the real window: the same seed and the same presses give the
// same roll logs, captions and report, whether the seed was the clock's, given at start or set
// with the dialog „Startwert“.
#include <QPushButton>

#include "search/random_source.h"
#include "search/testing/sample_coast.h"
#include "window/seed_dialog.h"
#include "window/testing/coast_window.h"
#include "window/testing/opened_urls.h"
#include "window/testing/pressing.h"

namespace {

using mArea::kHeide;
using mArea::kKueste;
using mArea::kSteine;
using mArea::kTreibgut;

// What the user saw: the roll log after each press, the attempt list and the report at the end.
struct Seen {
  QStringList logs;
  QStringList captions;
  QByteArray report;
};

class Form1SeedTest : public WindowTest<Form1> {
 protected:
  void SetUp() override {
    mArea::SetRandomSource(nullptr);  // the dice of the program itself, no script
    dir_.Write(QString::fromUtf8(kCoastCatalogue));
    QFile templ(dir_.Path() + QStringLiteral("/output.html.template"));
    ASSERT_TRUE(templ.open(QIODevice::WriteOnly));
    templ.write("<table>\r\n%innertable%</table>\n");
  }

  // Rolls three presses over Küste and Heide in `form`, then prints the report.
  Seen Presses(const Form1& form) const {
    Seen seen;
    ChooseOn(form, kKueste);
    RollOn(form, QStringLiteral("3"));
    seen.logs.append(form.RollLogText());
    ChooseOn(form, kKueste, {kSteine, kTreibgut});
    RollOn(form, QStringLiteral("4"));
    seen.logs.append(form.RollLogText());
    ChooseOn(form, kHeide);
    RollOn(form, QStringLiteral("2"));
    seen.logs.append(form.RollLogText());
    QTest::mouseClick(Control<QPushButton>(form, "Command4"), Qt::LeftButton);
    seen.captions = Entries(Control<QListWidget>(form, "List3"));
    seen.report = FileBytes(dir_.Path() + QStringLiteral("/output.html"));
    return seen;
  }

  // Opens a window starting from `seed`, presses, and closes it again.
  Seen Run(std::optional<std::uint64_t> seed) {
    EXPECT_TRUE(shown_.Open(Shown::kActive, seed));
    if (seed) {
      EXPECT_EQ(mArea::RandomSourceSeed(), *seed);
    }
    const Seen seen = Presses(*shown_.window);
    shown_.window.reset();
    return seen;
  }

  OpenedUrls opened_;
};

TEST_F(Form1SeedTest, TwoRunsWithTheSameSeedSeeTheSameBytes) {
  const Seen first = Run(20261223u);
  const Seen second = Run(20261223u);
  ASSERT_EQ(first.logs.size(), 3);
  EXPECT_EQ(first.logs, second.logs);
  EXPECT_EQ(first.captions, second.captions);
  EXPECT_EQ(first.report, second.report);
  EXPECT_TRUE(first.report.contains("<td>2</td>")) << first.report.constData();
  EXPECT_EQ(first.captions.size(), 9);

  const Seen other = Run(20261224u);
  EXPECT_NE(other.logs, first.logs) << "the seed does not reach the dice";
  EXPECT_EQ(other.captions, first.captions);  // the captions name the types, not the finds
}

TEST_F(Form1SeedTest, TheClocksSeedAtStartReplaysThatRun) {
  const Seen byClock = Run(std::nullopt);
  const std::uint64_t seed = mArea::RandomSourceSeed();
  // The seed in use is the one the window started with, not one changed by the rolls.
  const Seen replayed = Run(seed);
  EXPECT_EQ(replayed.logs, byClock.logs);
  EXPECT_EQ(replayed.report, byClock.report);
}

TEST_F(Form1SeedTest, ASeedSetInTheDialogReplaysTheRollsOfAStartWithIt) {
  const Seen started = Run(777u);

  EXPECT_TRUE(shown_.Open(Shown::kActive, 1u));
  Form1* form = shown_.window.get();
  ChooseOn(*form, kHeide);
  RollOn(*form, QStringLiteral("5"));  // rolls that the new seed must not depend on
  SeedDialog dialog(form);
  dialog.show();
  QTest::keyClicks(Control<QLineEdit>(dialog, "NewSeed"), QStringLiteral("777"));
  QTest::mouseClick(Control<QPushButton>(dialog, "ApplySeed"), Qt::LeftButton);
  ASSERT_EQ(dialog.result(), QDialog::Accepted);

  ChooseOn(*form, kKueste);
  RollOn(*form, QStringLiteral("3"));
  EXPECT_EQ(form->RollLogText(), started.logs.at(0));
}

}  // namespace
