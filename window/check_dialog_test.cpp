// SPDX-License-Identifier: GPL-3.0-or-later
// The check's window, given findings directly: its rows, their sorting and their copying.
#include "window/check_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "window/testing/form_fixture.h"

namespace {

using mArea::Finding;
using mArea::Severity;

const QList<Finding> kFindings = {
    {10, Severity::kNote, QStringLiteral("Zehn."), QStringLiteral("TYP=Moos")},
    {2, Severity::kWarning, QStringLiteral("Zwei."), QStringLiteral("TYPEN=\tMoos")},
    {0, Severity::kError, QStringLiteral("Ganz."), QString()},
    {9, Severity::kWarning, QStringLiteral("Neun."), QStringLiteral("GEBIET")},
};

class CheckDialogTest : public ::testing::Test {
 protected:
  // Each test gets a fixture of its own, so sorting and selections do not carry over from one test
  // to the next.
  CheckDialogTest() {
    dialog_.ShowFindings(QStringLiteral("/k/suche.ini"), kFindings, true);
    dialog_.show();
    table_ = Control<QTableView>(dialog_, "findings");
  }

  // Returns column `column` of every row, in the order shown.
  QStringList Column(int column) const {
    QStringList cells;
    for (int row = 0; row < table_->model()->rowCount(); ++row) {
      cells.append(table_->model()->index(row, column).data().toString());
    }
    return cells;
  }

  // Sorts by a click on the header of `column`.
  void ClickHeader(int column) {
    QHeaderView* header = table_->horizontalHeader();
    // Aims at the middle of the section, since a press near its edge could start a resize instead
    // of a sort. The position is relative to the viewport, which is also the widget clicked.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  }

  CheckDialog dialog_;
  QTableView* table_ = nullptr;
};

TEST_F(CheckDialogTest, ShowsOneRowPerFindingByLine) {
  QStringList headers;
  for (int c = 0; c < 4; ++c) headers.append(table_->model()->headerData(c, Qt::Horizontal).toString());
  EXPECT_EQ(headers, (QStringList{"Zeile", "Art", "Meldung", "Text"}));
  EXPECT_EQ(Column(0), (QStringList{"–", "2", "9", "10"}));
  EXPECT_EQ(Column(1), (QStringList{"Fehler", "Warnung", "Warnung", "Hinweis"}));
  EXPECT_EQ(Column(2), (QStringList{"Ganz.", "Zwei.", "Neun.", "Zehn."}));
  // The table shows the text as it was given, tab included; only the copied text replaces it.
  EXPECT_EQ(Column(3), (QStringList{"", "TYPEN=\tMoos", "GEBIET", "TYP=Moos"}));
  EXPECT_EQ(Control<QLabel>(dialog_, "summary")->text(),
            QString::fromUtf8("Prüfung von /k/suche.ini: 1 Fehler, 2 Warnungen, 1 Hinweis."));
}

TEST_F(CheckDialogTest, SortsByTheColumnClickedLinesAsNumbersKindsBySeverity) {
  ClickHeader(1);
  EXPECT_EQ(Column(1), (QStringList{"Fehler", "Warnung", "Warnung", "Hinweis"}));
  ClickHeader(1);
  EXPECT_EQ(Column(1), (QStringList{"Hinweis", "Warnung", "Warnung", "Fehler"}));
  ClickHeader(2);
  EXPECT_EQ(Column(2), (QStringList{"Ganz.", "Neun.", "Zehn.", "Zwei."}));
  // Column 2 was the sort column until now, so this click starts ascending again, and only the
  // next one reverses the order.
  ClickHeader(0);
  EXPECT_EQ(Column(0), (QStringList{"–", "2", "9", "10"}));
  ClickHeader(0);
  EXPECT_EQ(Column(0), (QStringList{"10", "9", "2", "–"}));
}

// Nothing is selected at first, so the first copy holds all four rows. The finding without a text
// ends in a tab directly before its line end, because its empty fourth cell is kept.
TEST_F(CheckDialogTest, CopiesTheSelectedRowsOrAllAsTabSeparatedLines) {
  // A tab inside a cell becomes a blank, so the columns stay in place.
  EXPECT_EQ(dialog_.CopiedText(),
            QStringLiteral("–\tFehler\tGanz.\t\n2\tWarnung\tZwei.\tTYPEN= Moos\n"
                           "9\tWarnung\tNeun.\tGEBIET\n10\tHinweis\tZehn.\tTYP=Moos\n"));
  // Row 3 is selected before row 1, yet the expected text starts with row 1: copying follows the
  // order shown, not the order of selecting.
  table_->selectRow(3);
  table_->selectionModel()->select(table_->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  const QString selected =
      QStringLiteral("2\tWarnung\tZwei.\tTYPEN= Moos\n10\tHinweis\tZehn.\tTYP=Moos\n");
  EXPECT_EQ(dialog_.CopiedText(), selected);

  // Cleared before each way of copying, so that text left from an earlier copy cannot satisfy the
  // check.
  QApplication::clipboard()->clear();
  table_->setFocus();
  // The table's own handling of this key would give one cell only; both full rows show that the
  // dialog's event filter took it first.
  QTest::keyClick(table_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), selected);

  QApplication::clipboard()->clear();
  QTest::mouseClick(Control<QPushButton>(dialog_, "copy"), Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), selected);
}

TEST_F(CheckDialogTest, NewFindingsReplaceTheOldOnes) {
  dialog_.ShowFindings(QStringLiteral("suche.ini"), {}, true);
  EXPECT_EQ(table_->model()->rowCount(), 0);
  EXPECT_EQ(Control<QLabel>(dialog_, "summary")->text(),
            QString::fromUtf8("Prüfung von suche.ini: keine Befunde."));
  EXPECT_EQ(dialog_.CopiedText(), QString());

  // An unreadable file changes the summary, while the finding passed with it still gets its row.
  dialog_.ShowFindings(QStringLiteral("/weg/suche.ini"), {kFindings.at(2)}, false);
  EXPECT_EQ(Column(2), QStringList{"Ganz."});
  EXPECT_EQ(Control<QLabel>(dialog_, "summary")->text(),
            QStringLiteral("Die Datei /weg/suche.ini kann nicht gelesen werden."));
}

}  // namespace
