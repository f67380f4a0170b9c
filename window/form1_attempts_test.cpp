// SPDX-License-Identifier: GPL-3.0-or-later
// The attempt commands of the real window, driven by mouse and keys: roll, clear, delete and
// the detail line, with the attempt list always in step with the register.
#include <functional>

#include <QScrollBar>
#include <QTextDocument>

#include "attempts/attempt_limits.h"
#include "files/user_locale.h"
#include "window/testing/coast_window.h"

using attempts::RollRefusal;

namespace {

using mArea::kKueste;
using mArea::kLeer;
using mArea::kMuscheln;
using mArea::kSteine;

// What one attempt over Muscheln alone writes: its occurrence rolls no finds and draws nothing.
QString MuschelnAttempt() { return Shown(mArea::MuschelnLog() + QStringLiteral("\r\n")); }

// Counts the rebuilds of a list: each deletion empties the list once and fills it again.
class Rebuilds {
 public:
  explicit Rebuilds(QListWidget* list) {
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, &guard_, [this] { ++n_; });
  }
  int Count() const { return n_; }

 private:
  QObject guard_;
  int n_ = 0;
};

using Form1AttemptsTest = CoastWindowTest;

// The expected logs below rest on the file giving exactly the sample's Küste and Leer.
TEST_F(Form1AttemptsTest, CatalogueFileGivesTheSampleCoast) {
  Open();
  const mArea::Catalogue sample = mArea::SampleCoast();
  const mArea::Catalogue& loaded = form_->Catalogue();
  ASSERT_EQ(loaded.AreaCount, sample.AreaCount);
  for (int a : {kKueste, kLeer}) {
    const mArea::tArea& want = sample.Areas.at(a);
    const mArea::tArea& got = loaded.Areas.at(a);
    EXPECT_EQ(got.Name, want.Name);
    ASSERT_EQ(got.TypeCount, want.TypeCount) << want.Name.toStdString();
    for (int t = 0; t < want.TypeCount; ++t) {
      EXPECT_EQ(got.Types.at(t).Name, want.Types.at(t).Name);
      EXPECT_EQ(got.Types.at(t).Occurrence, want.Types.at(t).Occurrence);
      for (int k = 0; k < mArea::kClassCount; ++k) {
        EXPECT_EQ(loaded.RangeItems(a, t, k).Items(), sample.RangeItems(a, t, k).Items())
            << want.Types.at(t).Name.toStdString() << " class " << k;
      }
    }
  }
  // The counts below are read with German number settings.
  EXPECT_EQ(UserLocale().decimalPoint(), QStringLiteral(","));
}

// Each row is typed into Text2 and rolled; Muscheln draws nothing, so any count can be rolled.
TEST_F(Form1AttemptsTest, RollsTheTypedCountWithGermanNumberSettings) {
  struct Case {
    const char* typed;
    int attempts;
  };
  const Case cases[] = {
      {"5", 5},   {" 7 ", 7},  {"", 1},    {"abc", 1}, {"0", 1},
      {"-3", 1},  {"2,5", 2},  {"3,5", 4}, {"+2", 2},  {"99999999999", 1},  // beyond 32 bits
  };
  Open();
  Choose(kKueste, {kMuscheln});
  const QString status = label1_->text();
  int total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Roll(QString::fromUtf8(c.typed));
    total += c.attempts;
    EXPECT_EQ(text2_->text(), QString::fromUtf8(c.typed));  // left as typed
    EXPECT_EQ(text1_->toPlainText(), MuschelnAttempt().repeated(c.attempts));
    EXPECT_EQ(list3_->count(), total);
    EXPECT_EQ(form_->Register().AttemptCount, total);
    EXPECT_EQ(Entries(list3_).value(total - 1), QStringLiteral("Küste (Muscheln)"));
    EXPECT_EQ(label1_->text(), status);
  }
  EXPECT_EQ(form_->Register().Captions(), Entries(list3_));
  EXPECT_TRUE(messages_.shown.isEmpty());
}

// With no type chosen every type is searched; the log is the sample's, line for line.
TEST_F(Form1AttemptsTest, RollWithoutChosenTypesSearchesAllAndShowsTheExactLog) {
  Open();
  Choose(kKueste);
  for (float v : mArea::Join({mArea::SteineScript(), mArea::TreibgutScript()})) random_.Push(v);
  Roll(QStringLiteral("1"));

  const QString log = mArea::MuschelnLog() + QStringLiteral("\r\n") + mArea::SteineLog() +
                      QStringLiteral("\r\n") + mArea::TreibgutLog() + QStringLiteral("\r\n");
  EXPECT_EQ(text1_->toPlainText(), Shown(log));
  // Each CR LF is one line break, not two; the attempt is one text block, then the empty last.
  EXPECT_EQ(text1_->document()->blockCount(), 2);
  EXPECT_EQ(random_.Remaining(), 0u);
  EXPECT_EQ(Entries(list3_), QStringList{"Küste (Muscheln, Steine, Treibgut)"});
  EXPECT_EQ(Findings(), QStringList{"(nichts) / Achat, Kiesel / (nichts)"});
  EXPECT_EQ(label1_->text(), QStringLiteral("Küste ()"));
}

// A second roll shows only its own logs, scrolled to their end, and appends to the list
// without touching the selection; text the user typed into the log goes with the old logs.
TEST_F(Form1AttemptsTest, SecondRollReplacesTheLogAndKeepsTheListAndItsSelection) {
  Open();
  Choose(kKueste, {kMuscheln});
  Roll(QStringLiteral("3"));
  ClickEntry(list3_, 0);
  ClickEntry(list3_, 2, Qt::ControlModifier);
  QTest::keyClicks(text1_, QStringLiteral("Notiz"));

  Roll(QStringLiteral("300"));
  EXPECT_EQ(list3_->count(), 303);
  EXPECT_EQ(SelectedRows(list3_), (QList<int>{0, 2}));
  EXPECT_EQ(list3_->currentRow(), 2);
  EXPECT_EQ(text1_->toPlainText(), MuschelnAttempt().repeated(300));
  EXPECT_TRUE(text1_->textCursor().atEnd());
  EXPECT_GT(text1_->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(text1_->viewport()->rect().contains(text1_->cursorRect()));
}

TEST_F(Form1AttemptsTest, CountsBeyondTheListsRoomAreRefusedWithAMessageAndRollNothing) {
  Open();
  Choose(kKueste, {kMuscheln});
  Roll(QStringLiteral("1"));
  const QString status = label1_->text();

  struct Step {
    const char* typed;
    int attemptsAfter;  // unchanged when refused
    bool refused;
  };
  const Step steps[] = {
      {"32767", 1, true},  // one more than the list has room for
      {"30000", 30001, false},
      {"2767", 30001, true},
      {"2766", 32767, false},
      {"1", 32767, true},  // the list is full
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.typed);
    const int before = form_->Register().AttemptCount;
    const QString log = text1_->toPlainText();
    messages_.shown.clear();
    Roll(QString::fromUtf8(s.typed));
    EXPECT_EQ(form_->Register().AttemptCount, s.attemptsAfter);
    EXPECT_EQ(list3_->count(), s.attemptsAfter);
    EXPECT_EQ(text2_->text(), QString::fromUtf8(s.typed));
    EXPECT_EQ(label1_->text(), status);
    if (s.refused) {
      const int count = QString::fromUtf8(s.typed).toInt();
      EXPECT_EQ(messages_.shown, QStringList{RollRefusal(count, before)});
      EXPECT_EQ(text1_->toPlainText(), log);
    } else {
      EXPECT_TRUE(messages_.shown.isEmpty());
    }
  }
  // The messages name the limit, with German digit grouping, and the room left.
  EXPECT_TRUE(RollRefusal(2767, 30001).contains(QStringLiteral("32.767")));
  EXPECT_TRUE(RollRefusal(2767, 30001).contains(QStringLiteral("2.766")));
}

// One press may fill the whole list; the list then shows its last entry, keeping the selection
// and the current entry.
TEST_F(Form1AttemptsTest, OnePressFillsTheWholeListAndShowsItsEnd) {
  Open();
  Choose(kKueste, {kMuscheln});
  Roll(QStringLiteral("2"));
  ClickEntry(list3_, 0);
  ASSERT_EQ(list3_->currentRow(), 0);

  // While the log is written, the busy cursor shows.
  QList<Qt::CursorShape> cursors;
  QObject::connect(text1_, &QPlainTextEdit::textChanged, text1_, [&cursors] {
    const QCursor* cursor = QApplication::overrideCursor();
    cursors.append(cursor != nullptr ? cursor->shape() : Qt::ArrowCursor);
  });
  Roll(QStringLiteral("32765"));
  EXPECT_FALSE(cursors.isEmpty());
  EXPECT_EQ(cursors, QList<Qt::CursorShape>(cursors.size(), Qt::WaitCursor));
  EXPECT_TRUE(messages_.shown.isEmpty());
  EXPECT_EQ(list3_->count(), 32767);
  EXPECT_EQ(form_->Register().AttemptCount, 32767);
  EXPECT_EQ(text1_->toPlainText(), MuschelnAttempt().repeated(32765));
  EXPECT_EQ(text1_->document()->blockCount(), 32765 + 1);  // one text block per attempt
  EXPECT_EQ(SelectedRows(list3_), QList<int>{0});
  EXPECT_EQ(list3_->currentRow(), 0);
  const QRect last = list3_->visualItemRect(list3_->item(32766));
  EXPECT_TRUE(list3_->viewport()->rect().contains(last)) << last.y();
  EXPECT_FALSE(list3_->viewport()->rect().intersects(list3_->visualItemRect(list3_->item(0))));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the busy cursor is gone again
}

// Five attempts over Steine finding Kiesel, Sandstein, Feuerstein, Achat and Jaspis, with
// entries 2 and 4 selected by a click and a Ctrl-click.
class Form1DeleteTest : public CoastWindowTest {
 protected:
  void SetUp() override { OpenWithFiveAttempts(); }

  // Opens a new window, rolls the five attempts and selects entries 2 and 4.
  void OpenWithFiveAttempts() {
    Open();
    Choose(kKueste, {kSteine});
    for (int k = 1; k <= 5; ++k) {
      for (float v : SteineFinds(k)) random_.Push(v);
    }
    Roll(QStringLiteral("5"));
    ASSERT_EQ(Findings(), (QStringList{"Kiesel", "Sandstein", "Feuerstein", "Achat", "Jaspis"}));
    ClickEntry(list3_, 1);
    ClickEntry(list3_, 3, Qt::ControlModifier);
    ASSERT_EQ(SelectedRows(list3_), (QList<int>{1, 3}));
    log_ = text1_->toPlainText();
    status_ = label1_->text();
  }

  QString log_;
  QString status_;
};

// Every way to delete drops the selected attempts once, keeps the others in order and leaves
// the list rebuilt with nothing selected; the log and the status line stay.
TEST_F(Form1DeleteTest, EachWayToDeleteDropsTheSelectedAttempts) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"Löschen", [this] { Press("Command3"); }},
      {"Delete", [this] { QTest::keyClick(list3_, Qt::Key_Delete); }},
      {"Shift+Delete", [this] { QTest::keyClick(list3_, Qt::Key_Delete, Qt::ShiftModifier); }},
      {"Ctrl+Delete", [this] { QTest::keyClick(list3_, Qt::Key_Delete, Qt::ControlModifier); }},
      {"Ctrl+Shift+Delete",
       [this] {
         QTest::keyClick(list3_, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"full stop", [this] { QTest::keyClick(list3_, '.'); }},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!first) OpenWithFiveAttempts();
    first = false;
    Rebuilds rebuilds(list3_);
    c.act();
    EXPECT_EQ(rebuilds.Count(), 1);
    EXPECT_EQ(Findings(), (QStringList{"Kiesel", "Feuerstein", "Jaspis"}));
    EXPECT_EQ(Entries(list3_), QStringList(3, QStringLiteral("Küste (Steine)")));
    EXPECT_EQ(SelectedRows(list3_), QList<int>{});
    EXPECT_EQ(list3_->currentRow(), -1);
    EXPECT_EQ(text1_->toPlainText(), log_);
    EXPECT_EQ(label1_->text(), status_);
    EXPECT_TRUE(messages_.shown.isEmpty());
  }
}

// Attempts with the same caption are told apart by hovering: each entry's tooltip is its
// attempt's detail line; hovering changes neither the status line nor the selection.
TEST_F(Form1DeleteTest, EachEntryShowsItsDetailLineAsTooltip) {
  const char* const finds[] = {"Kiesel", "Sandstein", "Feuerstein", "Achat", "Jaspis"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(EntryToolTip(list3_, i), QStringLiteral("Küste (Steine) - ") + finds[i]) << i;
  }
  EXPECT_EQ(label1_->text(), status_);
  EXPECT_EQ(SelectedRows(list3_), (QList<int>{1, 3}));
  Press("Command3");  // after a deletion the tooltips follow the attempts that are left
  EXPECT_EQ(EntryToolTip(list3_, 1), QStringLiteral("Küste (Steine) - Feuerstein"));
}

TEST_F(Form1DeleteTest, OtherKeysDeleteNothing) {
  Rebuilds rebuilds(list3_);
  for (const Qt::Key key : {Qt::Key_A, Qt::Key_Backspace, Qt::Key_Comma, Qt::Key_Insert}) {
    QTest::keyClick(list3_, key);
  }
  QTest::keyClicks(list3_, QStringLiteral(":;"));
  EXPECT_EQ(rebuilds.Count(), 0);
  EXPECT_EQ(form_->Register().AttemptCount, 5);
  EXPECT_EQ(list3_->count(), 5);
  EXPECT_EQ(SelectedRows(list3_), (QList<int>{1, 3}));
}

// With nothing selected, not even the current entry is dropped: the list is rebuilt as it was.
TEST_F(Form1DeleteTest, DeletingWithNothingSelectedKeepsEveryAttempt) {
  ClickEntry(list3_, 3, Qt::ControlModifier);
  ClickEntry(list3_, 1, Qt::ControlModifier);
  ASSERT_EQ(SelectedRows(list3_), QList<int>{});
  ASSERT_EQ(list3_->currentRow(), 1);
  Rebuilds rebuilds(list3_);

  QTest::keyClick(list3_, Qt::Key_Delete);
  EXPECT_EQ(rebuilds.Count(), 1);
  EXPECT_EQ(Findings(), (QStringList{"Kiesel", "Sandstein", "Feuerstein", "Achat", "Jaspis"}));
  EXPECT_EQ(Entries(list3_), QStringList(5, QStringLiteral("Küste (Steine)")));
  EXPECT_EQ(SelectedRows(list3_), QList<int>{});
}

// "Leeren" drops every attempt but leaves the log and the status line; on an empty register
// clearing and deleting change nothing visible.
TEST_F(Form1DeleteTest, ClearEmptiesTheRegisterAndTheListOnly) {
  Press("Command2");
  EXPECT_EQ(form_->Register().AttemptCount, 0);
  EXPECT_EQ(list3_->count(), 0);
  EXPECT_EQ(text1_->toPlainText(), log_);
  EXPECT_EQ(label1_->text(), status_);

  Press("Command2");
  Press("Command3");
  QTest::keyClick(list3_, '.');
  EXPECT_EQ(list3_->count(), 0);
  EXPECT_EQ(text1_->toPlainText(), log_);
  EXPECT_EQ(label1_->text(), status_);

  // Rolling afterwards starts the list again from its first entry.
  for (float v : SteineFinds(4)) random_.Push(v);
  Roll(QStringLiteral("1"));
  ClickEntry(list3_, 0);
  EXPECT_EQ(label1_->text(), QStringLiteral("Küste (Steine) - Achat"));
}

// The detail line follows the current entry, moved by mouse or keys, selected or not, and stays
// after its attempt has been deleted.
TEST_F(Form1AttemptsTest, DetailLineFollowsTheCurrentEntry) {
  Open();
  using S = mArea::ScriptedRandomSource;
  Choose(kKueste, {kSteine});
  for (float v : SteineFinds(1)) random_.Push(v);
  Roll(QStringLiteral("1"));
  Choose(kKueste, {kMuscheln, kSteine});
  for (float v : {S::Face(4, 6), S::Face(14, 20), S::Face(2, 2), S::Face(20, 20)}) {
    random_.Push(v);  // W-2 shows 2: Sandstein, then nothing
  }
  Roll(QStringLiteral("1"));
  Choose(kLeer);  // no types: no findings entries at all
  Roll(QStringLiteral("1"));
  ASSERT_EQ(random_.Remaining(), 0u);

  const QString kiesel = QStringLiteral("Küste (Steine) - Kiesel");
  const QString sandstein = QStringLiteral("Küste (Muscheln, Steine) - (nichts), Sandstein");
  const QString leer = QStringLiteral("Leer () - ");
  struct Step {
    const char* what;
    std::function<void(QListWidget*)> act;
    QString status;
  };
  const Step steps[] = {
      {"click", [](QListWidget* l) { ClickEntry(l, 0); }, kiesel},
      {"arrow down", [](QListWidget* l) { QTest::keyClick(l, Qt::Key_Down); }, sandstein},
      {"shift arrow down",
       [](QListWidget* l) { QTest::keyClick(l, Qt::Key_Down, Qt::ShiftModifier); }, leer},
      {"ctrl-click", [](QListWidget* l) { ClickEntry(l, 0, Qt::ControlModifier); }, kiesel},
      {"ctrl arrow down",  // moves the current entry without selecting it
       [](QListWidget* l) { QTest::keyClick(l, Qt::Key_Down, Qt::ControlModifier); }, sandstein},
      {"home", [](QListWidget* l) { QTest::keyClick(l, Qt::Key_Home); }, kiesel},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(list3_);
    EXPECT_EQ(label1_->text(), s.status);
  }

  // Entry 0 is selected and current; deleting it keeps its line until another entry is chosen.
  ASSERT_EQ(SelectedRows(list3_), QList<int>{0});
  QTest::keyClick(list3_, '.');
  EXPECT_EQ(Entries(list3_), (QStringList{"Küste (Muscheln, Steine)", "Leer ()"}));
  EXPECT_EQ(label1_->text(), kiesel);
  QTest::keyClick(list3_, Qt::Key_Down);
  EXPECT_EQ(label1_->text(), sandstein);
  EXPECT_EQ(text2_->text(), QStringLiteral("1"));
}

// Without areas there is nothing to search: the status line still says where the catalogue
// was looked for, and nothing is rolled.
TEST_F(Form1AttemptsTest, RollWithoutAreasSaysSoAndRollsNothing) {
  Open("");
  const QString status = label1_->text();
  ASSERT_TRUE(status.contains(form_->CatalogueFile())) << status.toStdString();
  Roll(QStringLiteral("5"));
  EXPECT_EQ(label1_->text(), status);
  EXPECT_EQ(form_->Register().AttemptCount, 0);
  EXPECT_EQ(list3_->count(), 0);
  EXPECT_EQ(text1_->toPlainText(), QString());
  EXPECT_EQ(random_.Draws(), 0u);
  EXPECT_TRUE(messages_.shown.isEmpty());

  Press("Command3");
  Press("Command2");
  EXPECT_EQ(list3_->count(), 0);
}

}  // namespace
