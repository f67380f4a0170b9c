// SPDX-License-Identifier: GPL-3.0-or-later
// Undo, redo and the journal of the attempt list, through the real main window.
#include "window/session_actions.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "attempts/journal.h"
#include "attempts/report.h"
#include "attempts/testing/attempt_fields.h"
#include "search/random_source.h"
#include "window/form1.h"
#include "window/main_window.h"
#include "window/testing/form_fixture.h"
#include "window/testing/pressing.h"

namespace {

// Drives the real main window by keys, clicks and menu entries over a small catalogue of two
// areas. A Seen value captures what the window shows, and the tests compare such captures before
// and after undoing, restoring or opening. The journal goes to a temporary state folder, named in
// the environment before a window opens. Opening a second window in the same test plays the next
// run, which finds the journal the first one left there.
const char kCatalogue[] =
    "GEBIET=Heide\nTYP=Beeren\nVORKOMMEN=Häufig\nSEHR HÄUFIG=Blaubeere,Brombeere\nTYP=Pilze\n"
    "GELEGENTLICH=Steinpilz\nGEBIET=Moor\nTYP=Moos\nWEITERE=Torfmoos\n";

// What a user sees of the attempts: the list, every detail line and the report's rows.
struct Seen {
  QStringList entries;
  QStringList fields;
  QString report;
  // All three parts must agree, so a wrong detail or report row fails even when the list entries
  // look the same.
  bool operator==(const Seen& o) const {
    return entries == o.entries && fields == o.fields && report == o.report;
  }
};

class SessionActionsTest : public WindowTest<MainWindow> {
 protected:
  SessionActionsTest() {
    qputenv("XDG_STATE_HOME", state_.path().toLocal8Bit());
    dir_.Write(QString::fromUtf8(kCatalogue));
  }
  // The window's journal goes to the disk before the state folder goes.
  ~SessionActionsTest() override { shown_.window.reset(); }

  MainWindow& Open(std::optional<std::uint64_t> seed = 7) {
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns a reference.
    EXPECT_TRUE(shown_.Open(Shown::kActive, seed));
    return *shown_.window;
  }
  Form1& Form() const { return shown_.window->Form(); }
  window::SessionActions& Session() const { return shown_.window->Session(); }
  QListWidget* List3() const { return Control<QListWidget>(Form(), "List3"); }
  QAction* Action(const char* name) const { return Control<QAction>(*shown_.window, name); }

  Seen Now() const {
    return Seen{Entries(List3()), Fields(Form().Register().Attempts),
                attempts::ReportInnerTable(Form().Register())};
  }
  // Selects the entries `rows` of the attempt list and clicks "Löschen".
  void Delete(std::initializer_list<int> rows) const {
    // A selection left from an earlier step would otherwise be deleted along with `rows`.
    List3()->clearSelection();
    for (int r : rows) List3()->item(r)->setSelected(true);
    QTest::mouseClick(Control<QPushButton>(Form(), "Command3"), Qt::LeftButton);
  }
  // Returns the journal of the running session as it is on the disk.
  attempts::Journal Journal() const {
    // The writer works on its own thread, so without waiting the file could still hold an older
    // state.
    Session().WaitForJournal();
    attempts::Journal journal;
    QString reason;
    EXPECT_TRUE(attempts::ReadJournalFile(Session().JournalFile(), &journal, &reason))
        << reason.toStdString();
    return journal;
  }

  // As a member of this class it is destroyed before the base class's shown_, which is why the
  // destructor closes the window by hand.
  QTemporaryDir state_;
};

TEST_F(SessionActionsTest, UndoAndRedoEveryChangeOfTheAttemptListBackToTheStart) {
  Open();
  EXPECT_FALSE(Action("undo")->isEnabled());
  // Holds the start at index 0 and one state after each step, so undoing and redoing can be
  // checked against it by index.
  QList<Seen> states{Now()};
  ChooseOn(Form(), 0);
  RollOn(Form(), QStringLiteral("5"));
  states.append(Now());
  ChooseOn(Form(), 1);
  RollOn(Form(), QStringLiteral("3"));
  states.append(Now());
  Delete({1, 3, 7});
  states.append(Now());
  // The Delete key and the full stop in the list.
  Delete({0});
  List3()->setFocus();
  QTest::keyClick(List3(), Qt::Key_Delete);
  states.append(Now());
  List3()->item(2)->setSelected(true);
  QTest::keyClick(List3(), Qt::Key_Period);
  states.append(Now());
  QTest::mouseClick(Control<QPushButton>(Form(), "Command2"), Qt::LeftButton);
  states.append(Now());
  // Seven states stand for six steps between them; the two rolls of 5 and 3 make the 8 entries at
  // index 2.
  ASSERT_EQ(states.size(), 7);
  ASSERT_EQ(states.at(2).entries.size(), 8);

  // Ctrl+Z from the attempt list, Ctrl+Y and Ctrl+Shift+Z forward again.
  List3()->setFocus();
  // The window stands at state 6, so the first Ctrl+Z must lead to state 5 and the sixth to the
  // empty start.
  for (int s = 5; s >= 0; --s) {
    QTest::keyClick(List3(), Qt::Key_Z, Qt::ControlModifier);
    // Stops at the first wrong step, since every later comparison would be off as well; the index
    // says which one it was.
    ASSERT_TRUE(Now() == states.at(s)) << s;
  }
  EXPECT_FALSE(Action("undo")->isEnabled());
  // Odd steps use Ctrl+Y and even ones Ctrl+Shift+Z, which tests both shortcuts of the same entry
  // in one pass.
  for (int s = 1; s <= 6; ++s) {
    QTest::keyClick(List3(), s % 2 ? Qt::Key_Y : Qt::Key_Z,
                    s % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(Now() == states.at(s)) << s;
  }
  EXPECT_FALSE(Action("redo")->isEnabled());
  // The journal follows every step.
  Action("undo")->trigger();
  // The redo loop ended at state 6, so one more undo leads to state 5, and the file must hold
  // those attempts.
  EXPECT_EQ(Fields(Journal().attempts), states.at(5).fields);
}

TEST_F(SessionActionsTest, TheTextBoxesKeepCtrlZForTheirText) {
  Open();
  RollOn(Form(), QStringLiteral("2"));
  const Seen rolled = Now();
  auto* text2 = Control<QLineEdit>(Form(), "Text2");
  text2->setFocus();
  QTest::keyClicks(text2, QStringLiteral("7"));
  // The 2 is left in the box from the roll, and the typed 7 follows it.
  ASSERT_EQ(text2->text(), QStringLiteral("27"));
  QTest::keyClick(text2, Qt::Key_Z, Qt::ControlModifier);
  // Asks only that the text changed, as how much one undo takes back is the text box's own matter.
  EXPECT_NE(text2->text(), QStringLiteral("27"));
  EXPECT_TRUE(Now() == rolled);
  auto* text1 = Control<QPlainTextEdit>(Form(), "Text1");
  text1->setFocus();
  QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Now() == rolled);
  List3()->setFocus();
  // The same key outside the text boxes undoes the roll, the only change so far, and so empties
  // the list.
  QTest::keyClick(List3(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Now().entries.isEmpty());
}

TEST_F(SessionActionsTest, TheNextRunRestoresTheAttemptsTheLogAndTheSeedOfTheLastPress) {
  // The two runs use different seeds, 11 and 99, so finding 11 after restoring proves that it came
  // from the journal.
  Open(11);
  RollOn(Form(), QStringLiteral("4"));
  // A deletion between the rolls makes sure the saved list is the edited one: 4 - 1 + 3 = 6
  // attempts.
  Delete({1});
  RollOn(Form(), QStringLiteral("3"));
  const Seen before = Now();
  const QString log = Form().RollLogText();
  ASSERT_FALSE(log.isEmpty());
  Session().WaitForJournal();
  // The window goes without asking, as after a crash the journal is what was last written.
  Open(99);
  EXPECT_TRUE(Now().entries.isEmpty());
  // This run has changed nothing yet, so the entry reads the journal file itself and not the one
  // set aside.
  Action("restoreLastSession")->trigger();
  EXPECT_TRUE(Now() == before);
  EXPECT_EQ(Form().RollLogText(), log);
  EXPECT_EQ(mArea::RandomSourceSeed(), 11u);
  EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join("\n").toStdString();

  // Rolling in this run keeps the run before's journal to be brought back, and restoring is
  // one step to undo.
  RollOn(Form(), QStringLiteral("1"));
  const Seen after = Now();
  // By now the journal file belongs to this run, so the same attempts must come from the file set
  // aside.
  Action("restoreLastSession")->trigger();
  EXPECT_TRUE(Now() == before);
  Action("undo")->trigger();
  // A single undo must return all seven attempts, the six restored and the one rolled after them.
  EXPECT_TRUE(Now() == after);
}

TEST_F(SessionActionsTest, AJournalOfTheWindowIsThatOfTheCoreForTheSamePresses) {
  Open(5);
  RollOn(Form(), QStringLiteral("3"));
  const attempts::Journal journal = Journal();
  const QString file = QDir(state_.path()).filePath(QStringLiteral("kern.fwj"));
  QString reason;
  ASSERT_TRUE(attempts::AppendPressToJournalFile(file, Form().Register().Attempts,
                                                 Form().RollLogText(), 5, &reason));
  // Compares the raw bytes, so the window and the core function must agree on the format as well
  // as the content.
  EXPECT_EQ(FileBytes(file), FileBytes(Session().JournalFile()));
  EXPECT_EQ(journal.seed, std::optional<std::uint64_t>(5));
}

TEST_F(SessionActionsTest, SavesAndOpensNamedSessionsAndSaysWhatIsWrongWithAFile) {
  Open();
  RollOn(Form(), QStringLiteral("3"));
  const Seen saved = Now();
  const QString named = QDir(state_.path()).filePath(QStringLiteral("abend.fwj"));
  // The lambda stands in for the file dialog and returns the path at once, so the test waits for
  // no user.
  ASSERT_TRUE(Session().SaveSessionAs(
      [&](QWidget*, const QString&, const QString&, const QString&) { return named; }));
  // Clears the list, so that opening the file has something to bring back.
  QTest::mouseClick(Control<QPushButton>(Form(), "Command2"), Qt::LeftButton);
  const auto pick = [](const QString& path) {
    return [path](QWidget*, const QString&, const QString&, const QString&) { return path; };
  };
  ASSERT_TRUE(Session().OpenSession(pick(named)));
  EXPECT_TRUE(Now() == saved);

  QByteArray damaged = FileBytes(named);
  // Taking the colon out of the field lines leaves a file that can be read but not parsed.
  damaged.replace("Gebiet: ", "Gebiet ");
  const QString broken = QDir(state_.path()).filePath(QStringLiteral("kaputt.fwj"));
  QFile out(broken);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(damaged);
  out.close();
  // Makes the window differ from the saved session, so that a failed opening that changed the list
  // would show.
  RollOn(Form(), QStringLiteral("1"));
  const Seen now = Now();
  // One path is a damaged file and the other a folder, so both a parse error and a read error must
  // name the path and leave the window alone.
  for (const QString& path : {broken, state_.path()}) {
    messages_.shown.clear();
    EXPECT_FALSE(Session().OpenSession(pick(path)));
    ASSERT_EQ(messages_.shown.size(), 1);
    EXPECT_TRUE(messages_.shown.at(0).contains(path)) << messages_.shown.at(0).toStdString();
    EXPECT_TRUE(Now() == now);
  }
  messages_.shown.clear();
  EXPECT_FALSE(Session().OpenSession(pick(broken)));
  const int line = static_cast<int>(damaged.left(damaged.indexOf("Gebiet ")).count('\n')) + 1;
  EXPECT_TRUE(messages_.shown.value(0).contains(broken + QStringLiteral(":%1: Fehler:").arg(line)))
      << messages_.shown.value(0).toStdString();
}

TEST_F(SessionActionsTest, AJournalThatCannotBeWrittenIsSaidOnce) {
  // The state folder is a file: nothing can be written below it.
  const QString blocker = QDir(state_.path()).filePath(QStringLiteral("datei"));
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // Replaces the folder set by the fixture, and must do so before the window opens.
  qputenv("XDG_STATE_HOME", blocker.toLocal8Bit());
  Open();
  RollOn(Form(), QStringLiteral("1"));
  // The second roll causes a second failing write, which must not bring a second message.
  RollOn(Form(), QStringLiteral("1"));
  Session().WaitForJournal();
  // Waiting for the writer is not enough: its reports are queued for this thread and arrive only
  // while events are processed.
  QTest::qWait(20);
  QCoreApplication::processEvents();
  ASSERT_EQ(messages_.shown.size(), 1) << messages_.shown.join("\n").toStdString();
  EXPECT_TRUE(messages_.shown.at(0).contains(QStringLiteral("kann nicht gesichert werden")));
  EXPECT_TRUE(messages_.shown.at(0).contains(blocker));
  // The failed writes cost no attempts; both rolls are still in the window.
  EXPECT_EQ(Form().Register().AttemptCount, 2);
}

}  // namespace
