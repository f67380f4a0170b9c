// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt_controls.h"

#include <cmath>
#include <limits>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include "search/testing/print_qstring.h"

namespace toolkit {
namespace {

// A shown top-level widget holding one child of each kind.
class QtControlsTest : public ::testing::Test {
 protected:
  // The members are initialised in the order they are declared, so `window_` exists before the
  // children are made with it as parent, and each child exists before its wrapper takes it.
  QtControlsTest()
      : listWidget_(new QListWidget(&window_)),
        editWidget_(new QPlainTextEdit(&window_)),
        lineWidget_(new QLineEdit(&window_)),
        labelWidget_(new QLabel(&window_)),
        list_(listWidget_),
        edit_(editWidget_),
        line_(lineWidget_),
        label_(labelWidget_) {
    // In the controls' units this is 400 × 15 = 6000 by 300 × 15 = 4500, which the test of the
    // window's inner area relies on.
    window_.resize(400, 300);
    listWidget_->setGeometry(10, 10, 150, 200);
    // Several rows can be selected at once, so Shift and Ctrl clicks extend or toggle the
    // selection. A test that needs single selection sets it for itself.
    listWidget_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  }

  // Fills the list with `n` entries named "0", "1", … and shows the window.
  void ShowWithEntries(int n) {
    // Tests that count Clicks set their handler before calling this, so the appending here is also
    // checked to raise none.
    for (int i = 0; i < n; ++i) list_.Append(QString::number(i));
    window_.show();
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  // Clicks entry `row` of the list with `modifiers`.
  void ClickEntry(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The rectangle is in viewport coordinates, so the click must go to the viewport and not to
    // the list widget itself. `row` must be an entry in view.
    const QRect rect = listWidget_->visualItemRect(listWidget_->item(row));
    QTest::mouseClick(listWidget_->viewport(), Qt::LeftButton, modifiers, rect.center());
  }

  // Walks the rows from the top, so the result is ascending whatever the order in which they were
  // selected.
  QList<int> SelectedRows() const {
    QList<int> rows;
    for (int i = 0; i < list_.Count(); ++i) {
      if (list_.Selected(i)) rows.append(i);
    }
    return rows;
  }

  // Declared first and so destroyed last: the wrappers are gone before the window deletes the
  // children they refer to.
  QWidget window_;
  // The window owns the four children as their Qt parent. Tests use these pointers to act as the
  // user or to look at Qt's own state past the wrappers.
  QListWidget* listWidget_;
  QPlainTextEdit* editWidget_;
  QLineEdit* lineWidget_;
  QLabel* labelWidget_;
  QtListBox list_;
  QtMultiLineTextBox edit_;
  QtLineTextBox line_;
  QtLabel label_;
};

// Geometry is written in whole pixels, rounded to the nearest, and read back as pixels × 15.
TEST_F(QtControlsTest, GeometryRoundsToWholePixels) {
  struct Case {
    float written;
    float readBack;
  };
  // For example 11172.75 / 15 = 744.85 pixels, which rounds to 745 and reads back as 745 × 15 =
  // 11175.
  const Case cases[] = {
      {5547.75f, 5550.0f},  // 369.85 px
      {2987.25f, 2985.0f},  // 199.15 px
      {11172.75f, 11175.0f},
      {7.4f, 0.0f},
      {7.5f, 15.0f},  // a half pixel goes away from zero
      {0.0f, 0.0f},
      {105.0f, 105.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    list_.SetLeft(c.written);
    list_.SetTop(c.written);
    // A size that rounds to nothing still counts as accepted: 7.4 gives zero pixels and returns
    // true.
    EXPECT_TRUE(list_.SetWidth(c.written));
    EXPECT_TRUE(list_.SetHeight(c.written));
    // Exact comparison is sound here, since small whole multiples of 15 have an exact float value.
    EXPECT_EQ(list_.Left(), c.readBack);
    EXPECT_EQ(list_.Top(), c.readBack);
    EXPECT_EQ(list_.Width(), c.readBack);
    EXPECT_EQ(list_.Height(), c.readBack);
  }
}

TEST_F(QtControlsTest, NegativePlaceAppliedNegativeSizeRefused) {
  label_.SetLeft(-255.0f);
  // -7.5 is minus half a pixel, which goes away from zero to -1 pixel, read back as -15.
  label_.SetTop(-7.5f);
  EXPECT_EQ(label_.Left(), -255.0f);
  EXPECT_EQ(label_.Top(), -15.0f);

  // Known sizes of 200 by 100 pixels, so that a refused write can be seen to change nothing.
  list_.SetWidth(3000.0f);
  list_.SetHeight(1500.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // -0.25 would round to zero pixels, so the refusal must look at the value before rounding. NaN
  // compares false with everything, so a check for `< 0` alone would let it through.
  for (float bad : {-15.0f, -0.25f, nan}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(list_.SetWidth(bad));
    EXPECT_FALSE(list_.SetHeight(bad));
    EXPECT_EQ(list_.Width(), 3000.0f);
    EXPECT_EQ(list_.Height(), 1500.0f);
  }
  list_.SetLeft(nan);  // not a place: left as it was
  // 150 is the 10 pixels given to the list in the fixture's constructor.
  EXPECT_EQ(list_.Left(), 150.0f);
}

TEST_F(QtControlsTest, SelectAllAddsRunsAndIgnoresPositionsOutside) {
  ShowWithEntries(12);
  list_.Select(0);
  // Unsorted, with 9 twice and with -1 and 100 outside the rows 0 to 11. What is left forms the
  // runs 1–3, 5, 9 and 11, added to row 0, which stays selected.
  list_.SelectAll({5, 1, 2, 3, 9, 9, -1, 100, 11});
  EXPECT_EQ(SelectedRows(), (QList<int>{0, 1, 2, 3, 5, 9, 11}));

  // The new entries take rows 12 and 13 and must leave the selection as it is.
  list_.AppendAll({QStringLiteral("x"), QStringLiteral("y")});
  EXPECT_EQ(list_.Count(), 14);
  EXPECT_EQ(list_.Text(13), QStringLiteral("y"));
  EXPECT_EQ(SelectedRows(), (QList<int>{0, 1, 2, 3, 5, 9, 11}));
  // Row 14 is one past the end. Reading outside the list gives an empty text or false.
  EXPECT_EQ(list_.Text(14), QString());
  EXPECT_EQ(list_.Text(-1), QString());
  EXPECT_FALSE(list_.Selected(14));
}

// Click counts, per ClickSignal, for the program's and the user's changes.
TEST_F(QtControlsTest, SetCurrentIndexRaisesClickExactlyOnce) {
  int clicks = 0;
  list_.SetClickHandler(ClickSignal::kSelection, [&] { ++clicks; });
  ShowWithEntries(5);

  list_.SetCurrentIndex(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list_.CurrentIndex(), 2);
  EXPECT_EQ(SelectedRows(), QList<int>{2});

  list_.SetCurrentIndex(2);  // nothing changes in Qt, yet the Click is raised
  EXPECT_EQ(clicks, 2);

  // With five entries the valid rows are 0 to 4. Both calls are outside, so they neither move the
  // current row nor raise a Click.
  list_.SetCurrentIndex(5);
  list_.SetCurrentIndex(-1);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(list_.CurrentIndex(), 2);
}

TEST_F(QtControlsTest, ProgramChangesRaiseNoClick) {
  int clicks = 0;
  list_.SetClickHandler(ClickSignal::kSelection, [&] { ++clicks; });
  ShowWithEntries(5);
  list_.Select(1);
  list_.SelectAll({2, 3});
  list_.Append(QStringLiteral("z"));
  list_.AppendAll({QStringLiteral("y")});
  // Clearing also drops the selected rows 1 to 3, a selection change in Qt that must stay silent
  // too.
  list_.Clear();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(list_.CurrentIndex(), -1);
}

TEST_F(QtControlsTest, UserChangesRaiseOneClickEach) {
  int clicks = 0;
  QList<int> seen;  // the selection as the handler reads it
  // Reading the selection inside the handler shows that the Click comes only once the new
  // selection is complete.
  list_.SetClickHandler(ClickSignal::kSelection, [&] {
    ++clicks;
    seen = SelectedRows();
  });
  ShowWithEntries(6);
  listWidget_->setFocus();

  EXPECT_EQ(clicks, 0);  // gaining the focus is no change
  ClickEntry(1);
  EXPECT_EQ(clicks, 1);
  // Extends from row 1, the last plain click, to row 3. Two rows are added, yet one Click is
  // raised.
  ClickEntry(3, Qt::ShiftModifier);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(SelectedRows(), (QList<int>{1, 2, 3}));
  EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
  // Ctrl toggles one row at a time: {1, 2, 3} becomes {1, 2, 3, 5}, then {1, 3, 5}, with one Click
  // for each step.
  ClickEntry(5, Qt::ControlModifier);
  ClickEntry(2, Qt::ControlModifier);
  EXPECT_EQ(clicks, 4);
  EXPECT_EQ(SelectedRows(), (QList<int>{1, 3, 5}));
  EXPECT_EQ(seen, (QList<int>{1, 3, 5}));
  // Row 2 is still the current one although the last click deselected it, so Up moves to row 1 and
  // selects that alone.
  QTest::keyClick(listWidget_, Qt::Key_Up);
  EXPECT_EQ(clicks, 5);
  EXPECT_EQ(SelectedRows(), QList<int>{1});
  EXPECT_EQ(seen, QList<int>{1});
  ClickEntry(1);  // the one selected entry clicked again: no change, no Click
  EXPECT_EQ(clicks, 5);
}

// The attempt list also reports a click on the entry that is already current.
TEST_F(QtControlsTest, CurrentRowOrPressRaisesOnceForEveryClick) {
  int clicks = 0;
  list_.SetClickHandler(ClickSignal::kCurrentRowOrPress, [&] { ++clicks; });
  ShowWithEntries(4);
  listWidget_->setFocus();

  // This click both presses an entry and changes the current row; the two together must count
  // once.
  ClickEntry(2);
  EXPECT_EQ(clicks, 1);
  ClickEntry(2);
  EXPECT_EQ(clicks, 2);
  // The key moves the current row from 2 to 3 without any press, so the row change alone has to
  // raise the Click.
  QTest::keyClick(listWidget_, Qt::Key_Down);
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(list_.CurrentIndex(), 3);
  ClickEntry(0, Qt::ControlModifier);
  EXPECT_EQ(clicks, 4);
}

TEST_F(QtControlsTest, CurrentRowIgnoresClicksOnTheCurrentEntry) {
  int clicks = 0;
  listWidget_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_.SetClickHandler(ClickSignal::kCurrentRow, [&] { ++clicks; });
  ShowWithEntries(4);
  listWidget_->setFocus();

  ClickEntry(1);
  // The current row stays 1, so this second click adds nothing to the count.
  ClickEntry(1);
  EXPECT_EQ(clicks, 1);
  QTest::keyClick(listWidget_, Qt::Key_Down);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(SelectedRows(), QList<int>{2});
}

TEST_F(QtControlsTest, MultiLineTextCountsLineEndsAsOneCaretPosition) {
  // Eight characters, but each CRLF counts as one position: 2 + 1 + 2 + 1 = 6.
  edit_.SetText(QStringLiteral("ab\r\ncd\r\n"));
  EXPECT_EQ(edit_.Length(), 6);
  EXPECT_EQ(edit_.Text(), QStringLiteral("ab\ncd\n"));
  edit_.SetCaret(edit_.Length());
  EXPECT_TRUE(editWidget_->textCursor().atEnd());
  // A caret past the end is held at the last position, 6.
  edit_.SetCaret(1000);
  EXPECT_EQ(editWidget_->textCursor().position(), 6);

  line_.SetText(QStringLiteral("5"));
  EXPECT_EQ(line_.Text(), QStringLiteral("5"));
  EXPECT_EQ(line_.Length(), 1);
  line_.SetCaret(1);
  EXPECT_EQ(lineWidget_->cursorPosition(), 1);
}

// Text set in parts (one text block each) reads back, counts and copies exactly as the joined
// text set at once; so does what the user types into it.
TEST_F(QtControlsTest, TextInPartsReadsBackAndCopiesAsTheJoinedText) {
  struct Case {
    const char* what;
    QStringList parts;
    // The number of text blocks expected, or 0 where it is not checked.
    int blocks;
  };
  // A part ends its block only if it closes with a line end. Two closed parts thus give three
  // blocks, the last one empty, while "ohne Ende" runs on into the next part and leaves two. An
  // empty document still has one block.
  const Case cases[] = {
      {"two attempts", {"W\u00FCrfle W6\r\nErgebnis: 3\r\n\r\n\r\n", "a\r\nb\r\n"}, 3},
      {"a part without a closing line end", {"ohne Ende", "x\r\ny\r\n"}, 2},
      {"empty parts", {"", "\r\n", ""}, 2},
      {"a lone LF and CR", {"a\nb\rc\r\n"}, 0},
      {"nothing", {}, 1},
  };
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString joined = c.parts.join(QString());
    // The joined text goes in first, and what the control then reports is the measure for the same
    // text set in parts.
    edit_.SetText(joined);
    const QString once = edit_.Text();
    const int length = edit_.Length();
    edit_.SetTextInParts(c.parts);
    EXPECT_EQ(edit_.Text(), once);
    EXPECT_EQ(edit_.Length(), length);
    if (c.blocks > 0) {
      EXPECT_EQ(editWidget_->document()->blockCount(), c.blocks);
    }
    // Without this, text left by the case before could be taken for a copy. It also matters for
    // the empty case, where there is nothing to select and the clipboard must read as empty.
    QGuiApplication::clipboard()->clear();
    editWidget_->selectAll();
    editWidget_->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), once);
  }

  edit_.SetTextInParts({QStringLiteral("a\r\nb\r\n"), QStringLiteral("c\r\n")});
  edit_.SetCaret(2);  // after the first line break, inside the first block
  editWidget_->setFocus();
  QTest::keyClicks(editWidget_, QStringLiteral("Notiz"));
  // Return starts a new block while Shift+Return breaks the line inside one; both must read back,
  // count and copy as a single "\n".
  QTest::keyClick(editWidget_, Qt::Key_Return);
  QTest::keyClick(editWidget_, Qt::Key_Return, Qt::ShiftModifier);  // a line break of its own
  const QString typed = QStringLiteral("a\nNotiz\n\nb\nc\n");
  EXPECT_EQ(edit_.Text(), typed);
  EXPECT_EQ(edit_.Length(), typed.size());
  editWidget_->selectAll();
  editWidget_->copy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), typed);
}

TEST_F(QtControlsTest, LabelShowsMarkupAsPlainText) {
  label_.SetCaption(QStringLiteral("<b>Heide</b> (A & B)"));
  EXPECT_EQ(label_.Caption(), QStringLiteral("<b>Heide</b> (A & B)"));
  // QLabel's default format guesses from the text and would show this caption in bold with its
  // tags gone.
  EXPECT_EQ(labelWidget_->textFormat(), Qt::PlainText);
}

TEST_F(QtControlsTest, WindowReportsNoInnerAreaWhileMinimised) {
  QtWindow window(&window_);
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  EXPECT_EQ(window.InnerWidth(), 6000.0f);
  EXPECT_EQ(window.InnerHeight(), 4500.0f);
  // Only the reported area becomes zero. After restoring, the former size must be back.
  window_.showMinimized();
  EXPECT_EQ(window.InnerWidth(), 0.0f);
  EXPECT_EQ(window.InnerHeight(), 0.0f);
  window_.showNormal();
  EXPECT_EQ(window.InnerWidth(), 6000.0f);
  EXPECT_EQ(window.InnerHeight(), 4500.0f);
}

}  // namespace
}  // namespace toolkit
