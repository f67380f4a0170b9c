// SPDX-License-Identifier: GPL-3.0-or-later
// Running out of memory while the window reads its catalogue again (F5), through the real
// window (offscreen): a message says so, the catalogue read before, its findings, the attempts
// and the roll log stay, and the window rolls and reloads again once memory is back. And while
// the odds window computes or sorts on a thread of its own: its title says so, the rows stay as
// they were shown, and the odds come or are sorted once memory is back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>

#include "tests/hardening/failing_allocation.h"
#include "tests/hardening/hardening_support.h"
#include "window/form1.h"
#include "window/odds_window.h"
#include "window/testing/stand_in_controls.h"

namespace hardening {
namespace {

// Allocations from this size on fail: reading the catalogue below asks for more.
constexpr std::size_t kLarge = 32 << 10;

TEST(WindowOutOfMemoryTest, ReloadingKeepsTheOldCatalogueAndTheAttemptsAndSaysSo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("suche.ini"));
  WriteBytes(path, GoodCatalogueBytes());
  toolkit::StandInMessageBox messages;
  Form1 form(dir.path(), &messages);
  auto* list1 = form.findChild<QListWidget*>(QStringLiteral("List1"));
  auto* list3 = form.findChild<QListWidget*>(QStringLiteral("List3"));
  ASSERT_NE(list1, nullptr);
  ASSERT_NE(list3, nullptr);
  form.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("3"));
  form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  ASSERT_EQ(list3->count(), 3);
  const QStringList areas = {list1->item(0)->text(), list1->item(1)->text()};
  const QList<mArea::Finding> findings = form.CatalogueFindings();
  const int attempts = form.Register().AttemptCount;

  // The file grows to a size whose reading cannot get its memory.
  QByteArray large;
  while (large.size() < (1 << 20)) large += "GEBIET=Neu\nTYP=Neu\nSELTEN=neu\n";
  WriteBytes(path, large);
  {
    FailingAllocations failing(kLarge);
    form.ReloadCatalogue();
  }
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("Nicht genug Arbeitsspeicher")))
      << messages.shown[0].toStdString();
  EXPECT_TRUE(messages.shown[0].contains(path)) << messages.shown[0].toStdString();
  ASSERT_EQ(list1->count(), 2);
  EXPECT_EQ(QStringList({list1->item(0)->text(), list1->item(1)->text()}), areas);
  EXPECT_EQ(form.Catalogue().AreaCount, 2);
  EXPECT_EQ(form.CatalogueFindings().size(), findings.size());
  EXPECT_EQ(form.Register().AttemptCount, attempts);
  EXPECT_EQ(list3->count(), 3);

  // With memory back the window rolls on the old catalogue, and reloads the new one.
  form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  EXPECT_EQ(list3->count(), 6);
  form.ReloadCatalogue();
  EXPECT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(list1->count(), form.Catalogue().AreaCount);
  EXPECT_GT(form.Catalogue().AreaCount, 2);
  EXPECT_EQ(list3->count(), 6);
}

// Handles events until `odds` has computed and shown what it computes, at most 60 s.
bool WaitForOdds(const OddsWindow& odds) {
  QDeadlineTimer deadline(60000);
  while (odds.Busy() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return !odds.Busy();
}

// Writes into `dir` the catalogue of one area of one type of 200,000 very frequent items, "0" up
// to "4abj" (base 36), followed by the lines `more`.
void WriteOneLargeType(const QTemporaryDir& dir, const QByteArray& more = QByteArray()) {
  QByteArray text = "GEBIET=Gebiet\nTYP=Typ\nVORKOMMEN=Sehr h\xE4ufig\nSEHR H\xC4UFIG=0";
  for (int i = 1; i < 200000; ++i) text += ',' + QByteArray::number(i, 36);
  WriteBytes(dir.filePath(QStringLiteral("suche.ini")), text + '\n' + more);
}

TEST(WindowOutOfMemoryTest, OddsThatMemoryDoesNotSufficeForAreSaidInTheOddsWindow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Its odds take some 20 MB in one piece.
  WriteOneLargeType(dir);
  toolkit::StandInMessageBox messages;
  Form1 form(dir.path(), &messages);
  ASSERT_EQ(form.Catalogue().AreaCount, 1);

  OddsWindow* odds = nullptr;
  {
    FailingAllocations failing(4 << 20, 0, FailingAllocations::Threads::kEvery);
    odds = window::ShowOddsWindow(form);
    ASSERT_TRUE(WaitForOdds(*odds));
  }
  EXPECT_GT(FailingAllocations::Failed(), 0);
  auto* title = odds->findChild<QLabel*>(QStringLiteral("OddsTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("Nicht genug Arbeitsspeicher f\u00FCr die "
                                          "Wahrscheinlichkeiten dieser Auswahl"));
  EXPECT_EQ(odds->Table()->model()->rowCount(), 0);
  EXPECT_TRUE(messages.shown.isEmpty());

  // With memory back, a new choice shows the odds of every item and „(nichts)“.
  form.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("4"));
  odds->Refresh();
  ASSERT_TRUE(WaitForOdds(*odds));
  EXPECT_EQ(odds->Table()->model()->rowCount(), 200001);
  EXPECT_NE(title->text(), QStringLiteral("Nicht genug Arbeitsspeicher f\u00FCr die "
                                          "Wahrscheinlichkeiten dieser Auswahl"));
  odds->close();
}

// A click on a header of the odds window whose sorting runs out of memory, in the window's thread
// (taking the order shown) or on the pool's (the sorting itself).
struct SortingCase {
  const char* name;
  std::size_t fromBytes;  // allocations from this size on fail
  int column;
};

void PrintTo(const SortingCase& c, std::ostream* os) { *os << c.name; }

// The rows' order takes 800 KB, a number column's keys 3.2 MB.
const SortingCase kSortingCases[] = {
    {"TakingTheOrder", 512 << 10, mArea::kOddsItem},
    {"SortingOffTheWindowsThread", 1 << 20, mArea::kOddsPerAttempt},
};

class SortingOutOfMemoryTest : public ::testing::TestWithParam<SortingCase> {};

TEST_P(SortingOutOfMemoryTest, KeepsTheRowsAndTheirHeaderAndSaysSo) {
  const SortingCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A rare item comes last.
  WriteOneLargeType(dir, "SELTEN=zzzz\n");
  toolkit::StandInMessageBox messages;
  Form1 form(dir.path(), &messages);
  OddsWindow* odds = window::ShowOddsWindow(form);
  ASSERT_TRUE(WaitForOdds(*odds));
  auto* title = odds->findChild<QLabel*>(QStringLiteral("OddsTitle"));
  ASSERT_NE(title, nullptr);
  const QString shownTitle = title->text();
  const QAbstractItemModel& model = *odds->Table()->model();
  const auto firstItem = [&model] { return model.data(model.index(0, mArea::kOddsItem)).toString(); };
  ASSERT_EQ(firstItem(), QStringLiteral("0"));
  const int rows = model.rowCount();
  QHeaderView* header = odds->Table()->horizontalHeader();

  {
    FailingAllocations failing(c.fromBytes, 0, FailingAllocations::Threads::kEvery);
    header->setSortIndicator(c.column, Qt::DescendingOrder);
    ASSERT_TRUE(WaitForOdds(*odds));
  }
  EXPECT_GT(FailingAllocations::Failed(), 0);
  EXPECT_EQ(firstItem(), QStringLiteral("0"));
  EXPECT_EQ(model.rowCount(), rows);
  EXPECT_EQ(header->sortIndicatorSection(), -1) << "the header shows an order the rows do not have";
  EXPECT_EQ(title->text(), shownTitle + QStringLiteral("\nNicht genug Arbeitsspeicher, um die "
                                                       "Zeilen zu sortieren; sie bleiben, wie sie "
                                                       "waren."));
  EXPECT_TRUE(messages.shown.isEmpty());

  // With memory back the same click sorts, and the title is the area's again.
  header->setSortIndicator(c.column, Qt::DescendingOrder);
  ASSERT_TRUE(WaitForOdds(*odds));
  EXPECT_NE(firstItem(), QStringLiteral("0"));
  EXPECT_EQ(header->sortIndicatorSection(), c.column);
  EXPECT_EQ(title->text(), shownTitle);
  odds->close();
}

INSTANTIATE_TEST_SUITE_P(OddsWindow, SortingOutOfMemoryTest, ::testing::ValuesIn(kSortingCases),
                         [](const ::testing::TestParamInfo<SortingCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hardening
