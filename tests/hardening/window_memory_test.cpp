// SPDX-License-Identifier: GPL-3.0-or-later
// Running out of memory in the real window (offscreen): every entry point that acts on the
// user's input, run while allocations fail, ends in a German message instead of an abort, leaves
// the attempts, the lists, the roll log and the status line as they were, and the window rolls
// and prints afterwards.
#include <functional>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "search/random_source.h"
#include "tests/hardening/failing_allocation.h"
#include "tests/hardening/seen_window.h"
#include "window/form1.h"
#include "window/main_window.h"
#include "window/memory_guard.h"
#include "window/seed_dialog.h"
#include "window/testing/form_fixture.h"
#include "window/testing/opened_urls.h"
#include "window/testing/pressing.h"

namespace hardening {
namespace {

const char kCatalogue[] =
    "GEBIET=Heide\nTYP=Beeren\nSEHR HÄUFIG=Blaubeere, Preiselbeere\nTYP=Pilze\n"
    "GELEGENTLICH=Steinpilz\nGEBIET=Moor\nTYP=Moos\nWEITERE=Torfmoos\n";

// What the user does at one entry point, made ready (its controls found, its event made) while
// memory is still there: returns the step that then runs while allocations fail.
using Step = std::function<void()>;

struct EntryCase {
  const char* name;
  std::function<Step(MainWindow&)> prepare;
  // Whether its handler allocates at all (the detail line of a click in the attempt list does
  // not), and whether it answers for what it shows itself (F5 reads the catalogue anew; the
  // catalogue says what kept it from that, and the next F5 reads it).
  bool allocates = true;
  bool keepsAll = true;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

template <typename W>
W* In(MainWindow& w, const char* name) {
  return Control<W>(w.Form(), name);
}

// The entry points are reached the way Qt reaches them, by their signals and events sent
// straight to the real window's connections: the allocations of Qt's own delivery of a mouse
// click would fail as well, outside of any handler of this program.

// Clicks the button `name` of the form.
std::function<Step(MainWindow&)> Press(const char* name) {
  return [name](MainWindow& w) -> Step {
    QPushButton* button = In<QPushButton>(w, name);
    return [button] { emit button->clicked(false); };
  };
}

// Types `key` (with its `text`) into the attempt list: hands the key to the form's filter of the
// list's events as Qt does, past the shortcut lookup that Qt runs for a key sent by a program.
std::function<Step(MainWindow&)> Type(Qt::Key key, const char* text) {
  return [key, text](MainWindow& w) -> Step {
    QListWidget* list = In<QListWidget>(w, "List3");
    QObject* form = &w.Form();
    auto event = std::make_shared<QKeyEvent>(QEvent::KeyPress, key, Qt::NoModifier,
                                             QString::fromLatin1(text));
    return [form, list, event] { form->eventFilter(list, event.get()); };
  };
}

// Raises the Click of the list `name` as Qt does when the user changes its current row to `row`.
std::function<Step(MainWindow&)> RowChanged(const char* name, int row) {
  return [name, row](MainWindow& w) -> Step {
    QListWidget* list = In<QListWidget>(w, name);
    return [list, row] { emit list->currentRowChanged(row); };
  };
}

// Triggers the menu entry `name` of the window.
std::function<Step(MainWindow&)> Choose(const char* name) {
  return [name](MainWindow& w) -> Step {
    QAction* action = Control<QAction>(w, name);
    return [action] { emit action->triggered(false); };
  };
}

const EntryCase kEntries[] = {
    {"Auswuerfeln", Press("Command1")},
    {"Leeren", Press("Command2")},
    {"Loeschen", Press("Command3")},
    {"Druckansicht", Press("Command4")},
    {"DeleteKey", Type(Qt::Key_Delete, "")},
    {"FullStop", Type(Qt::Key_Period, ".")},
    {"AreaClick", RowChanged("List1", 0)},
    {"TypeClick",
     [](MainWindow& w) -> Step {
       QListWidget* list = In<QListWidget>(w, "List2");
       return [list] { emit list->itemSelectionChanged(); };
     }},
    {"AttemptClick", RowChanged("List3", 1), false},
    {"ReloadCatalogue", Choose("reloadCatalogue"), true, false},
    // The check says it ran out of memory in its own window, as its one Fehler.
    {"CheckCatalogue", Choose("checkCatalogue"), true, false},
    {"Manual", Choose("manual")},
    {"Odds", Choose("odds")},
};

// The window over a catalogue of two areas, three attempts rolled, the second one selected and
// clicked, so that every list, the log and the status line hold something to lose.
class WindowMemoryTest : public WindowTest<MainWindow>,
                         public ::testing::WithParamInterface<EntryCase> {
 protected:
  void SetUp() override {
    dir_.Write(QString::fromUtf8(kCatalogue));
    ASSERT_TRUE(shown_.Open(Shown::kExposed, 4711u));
    RollOn(Form(), QStringLiteral("3"));
    ClickEntry(In<QListWidget>(*shown_.window, "List3"), 1);
    ASSERT_EQ(Form().Register().AttemptCount, 3);
  }
  Form1& Form() const { return shown_.window->Form(); }

  OpenedUrls opener_;
};

TEST_P(WindowMemoryTest, SaysSoLeavesAllAsItWasAndRollsAndPrintsAfterwards) {
  MainWindow& window = *shown_.window;
  const Seen before = Look(Form());
  const Step step = GetParam().prepare(window);
  const int failedBefore = FailingAllocations::Failed();
  {
    // The first allocation of the handler fails; what it needs afterwards, to undo its work
    // and to say so, is there again.
    FailingAllocations failing(1, 1);
    step();
  }
  const EntryCase& c = GetParam();
  EXPECT_EQ(FailingAllocations::Failed() > failedBefore, c.allocates);
  if (c.keepsAll) {
    ASSERT_EQ(messages_.shown.size(), c.allocates ? 1 : 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Look(Form()) == before) << "the failed command changed what the window shows";
  }
  for (const QString& message : messages_.shown) {
    EXPECT_TRUE(message.contains(QStringLiteral("Nicht genug Arbeitsspeicher")))
        << message.toStdString();
  }
  if (!c.keepsAll) {
    step();  // the same command once more, now that memory is back
    ChooseOn(Form(), 0);
  }
  ASSERT_GT(In<QListWidget>(window, "List1")->count(), 0);

  // With memory back the window rolls and prints as before.
  const int held = Form().Register().AttemptCount;
  RollOn(Form(), QStringLiteral("2"));
  EXPECT_EQ(Form().Register().AttemptCount, held + 2);
  EXPECT_EQ(In<QListWidget>(window, "List3")->count(), held + 2);
  EXPECT_TRUE(Form().RollLogText().startsWith(QStringLiteral("Beeren: W\u00FCrfle W6")));
  const qsizetype shown = messages_.shown.size();
  QTest::mouseClick(In<QPushButton>(window, "Command4"), Qt::LeftButton);
  EXPECT_EQ(messages_.shown.size(), shown);
  EXPECT_EQ(opener_.urls.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowMemoryTest, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<EntryCase>& info) {
                           return std::string(info.param.name);
                         });

// Every menu entry, also one that a feature hangs in later, runs through the guard.
TEST_F(WindowMemoryTest, AMenuEntryThatRunsOutOfMemoryIsAMessage) {
  QAction* entry = shown_.window->AddExtrasAction(QStringLiteral("Viel"),
                                                  [] { throw std::bad_alloc(); });
  entry->trigger();
  EXPECT_EQ(messages_.shown, QStringList{window::OutOfMemoryMessage()});
}

// The seed dialog's own handler: applying a seed.
TEST(SeedDialogMemoryTest, ApplyingSaysWhenMemoryRunsOutAndKeepsTheSeed) {
  mArea::SetRandomSource(nullptr);
  mArea::SeedRandomSource(987654321u);
  toolkit::StandInMessageBox messages;
  SeedDialog dialog(nullptr, &messages);
  dialog.show();
  auto* newSeed = Control<QLineEdit>(dialog, "NewSeed");
  auto* buttons = Control<QDialogButtonBox>(dialog, "");
  QTest::keyClicks(newSeed, QStringLiteral("42"));
  {
    FailingAllocations failing(1, 1);
    emit buttons->accepted();
  }
  EXPECT_EQ(messages.shown, QStringList{window::OutOfMemoryMessage()});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(mArea::RandomSourceSeed(), 987654321u);
  QTest::keyClick(newSeed, Qt::Key_Return);
  EXPECT_EQ(mArea::RandomSourceSeed(), 42u);
}

}  // namespace
}  // namespace hardening
