// SPDX-License-Identifier: GPL-3.0-or-later
// The real window: start-up, the area and type lists and the status line, driven by mouse
// and keys; and the handlers left for the attempt commands.
#include "window/form1.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "window/testing/form_fixture.h"
#include "window/testing/stand_in_controls.h"

namespace {

// A window that records each handler it runs (after its own start-up).
class RecordingForm : public Form1 {
 public:
  using Form1::Form1;
  QStringList events;

  // Adds an entry to the attempt list, as the attempt register will.
  void AddAttempt(const QString& caption) { List3.Append(caption); }

 protected:
  void List1Click() override {
    events.append(QStringLiteral("List1"));
    Form1::List1Click();
  }
  void List2Click() override {
    events.append(QStringLiteral("List2"));
    Form1::List2Click();
  }
  void List3Click() override { events.append(QStringLiteral("List3")); }
  void List3KeyDown(int key, Qt::KeyboardModifiers) override {
    events.append(QStringLiteral("KeyDown %1").arg(key));
  }
  void List3KeyPress(QChar character) override {
    events.append(QStringLiteral("KeyPress %1").arg(character));
  }
  void Command1Click() override { events.append(QStringLiteral("Command1")); }
  void Command2Click() override { events.append(QStringLiteral("Command2")); }
  void Command3Click() override { events.append(QStringLiteral("Command3")); }
  void Command4Click() override { events.append(QStringLiteral("Command4")); }
};

// The areas are listed in the file out of order; Moor has two types named Beeren.
const char kCatalogue[] =
    "GEBIET=Wald\n"
    "TYP=Pilze\n"
    "GEBIET=Heide\n"
    "TYP=Zweige\nTYP=Beeren\nTYP=Pilze\nTYP=Kräuter\n"
    "GEBIET=moor\n"
    "TYP=Moos\nTYP=Beeren\nTYP=beeren\nTYP=Beeren\n"
    "GEBIET=Ödland\n";

class Form1ListsTest : public WindowTest<RecordingForm> {
 protected:
  // Opens the window on `catalogue`, shown and active, with the area list focused.
  void Open(const char* catalogue = kCatalogue) {
    if (catalogue != nullptr) dir_.Write(QString::fromUtf8(catalogue));
    ASSERT_TRUE(shown_.Open(Shown::kActive));
    list1_ = Control<QListWidget>(*form_, "List1");
    list2_ = Control<QListWidget>(*form_, "List2");
    list3_ = Control<QListWidget>(*form_, "List3");
    label1_ = Control<QLabel>(*form_, "Label1");
  }

  QString Status() const { return label1_->text(); }

  std::unique_ptr<RecordingForm>& form_ = shown_.window;
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  QListWidget* list3_ = nullptr;
  QLabel* label1_ = nullptr;
};

TEST_F(Form1ListsTest, StartsWithTheFirstSortedAreaAndItsTypes) {
  Open();
  // Sorted by the locale's collation, ignoring case: Ödland among the O.
  EXPECT_EQ(Entries(list1_), (QStringList{"Heide", "moor", "Ödland", "Wald"}));
  EXPECT_EQ(list1_->currentRow(), 0);
  EXPECT_EQ(SelectedRows(list1_), QList<int>{0});
  EXPECT_EQ(Entries(list2_), (QStringList{"Zweige", "Beeren", "Pilze", "Kräuter"}));
  EXPECT_EQ(SelectedRows(list2_), QList<int>{});
  EXPECT_EQ(Status(), QStringLiteral("Heide ()"));
  EXPECT_EQ(QApplication::focusWidget(), list1_);
  EXPECT_EQ(form_->Catalogue().AreaCount, 4);
  EXPECT_TRUE(form_->events.isEmpty());  // nothing ran after start-up
}

// Every change of the type selection runs List2's Click once; the status line names the
// selected types in list order, whatever order they were picked in.
TEST_F(Form1ListsTest, TypeSelectionChangesRewriteTheStatusOnce) {
  Open();
  struct Step {
    const char* what;
    std::function<void(QListWidget*)> act;
    QList<int> selected;
    const char* status;
  };
  const Step steps[] = {
      {"click", [](QListWidget* l) { ClickEntry(l, 2); }, {2}, "Heide (Pilze)"},
      {"ctrl-click", [](QListWidget* l) { ClickEntry(l, 0, Qt::ControlModifier); }, {0, 2},
       "Heide (Zweige, Pilze)"},
      {"ctrl-click off", [](QListWidget* l) { ClickEntry(l, 2, Qt::ControlModifier); }, {0},
       "Heide (Zweige)"},
      {"click another", [](QListWidget* l) { ClickEntry(l, 1); }, {1}, "Heide (Beeren)"},
      {"shift-click", [](QListWidget* l) { ClickEntry(l, 3, Qt::ShiftModifier); }, {1, 2, 3},
       "Heide (Beeren, Pilze, Kräuter)"},
      {"arrow up", [](QListWidget* l) { QTest::keyClick(l, Qt::Key_Up); }, {2},
       "Heide (Pilze)"},
      {"shift arrow up",
       [](QListWidget* l) { QTest::keyClick(l, Qt::Key_Up, Qt::ShiftModifier); }, {1, 2},
       "Heide (Beeren, Pilze)"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    form_->events.clear();
    s.act(list2_);
    EXPECT_EQ(form_->events, QStringList{"List2"});
    EXPECT_EQ(SelectedRows(list2_), s.selected);
    EXPECT_EQ(Status(), QString::fromUtf8(s.status));
  }
  EXPECT_EQ(list1_->currentRow(), 0);
}

TEST_F(Form1ListsTest, ChangingAreaKeepsTypesByExactName) {
  Open();
  ClickEntry(list2_, 1);
  ClickEntry(list2_, 2, Qt::ControlModifier);  // Beeren, Pilze
  form_->events.clear();

  ClickEntry(list1_, 1);  // moor: Moos, Beeren, beeren, Beeren
  EXPECT_EQ(form_->events.count(QStringLiteral("List1")), 1);
  EXPECT_EQ(Entries(list2_), (QStringList{"Moos", "Beeren", "beeren", "Beeren"}));
  EXPECT_EQ(SelectedRows(list2_), (QList<int>{1, 3}));
  EXPECT_EQ(Status(), QStringLiteral("moor (Beeren, Beeren)"));

  form_->events.clear();
  QTest::keyClick(list1_, Qt::Key_Down);  // Ödland has no types
  EXPECT_EQ(form_->events, QStringList{"List1"});
  EXPECT_EQ(list2_->count(), 0);
  EXPECT_EQ(Status(), QStringLiteral("Ödland ()"));

  QTest::keyClick(list1_, Qt::Key_Down);  // Wald: Pilze was dropped on the way
  EXPECT_EQ(Entries(list2_), QStringList{"Pilze"});
  EXPECT_EQ(SelectedRows(list2_), QList<int>{});
  EXPECT_EQ(Status(), QStringLiteral("Wald ()"));

  form_->events.clear();
  ClickEntry(list1_, 3);  // the current area again: no change, nothing runs
  EXPECT_TRUE(form_->events.isEmpty());
}

TEST_F(Form1ListsTest, AreaStatusReplacesAnAttemptsDetailLine) {
  Open();
  label1_->setText(QStringLiteral("Heide (Beeren) - Brombeere"));
  ClickEntry(list2_, 0);
  EXPECT_EQ(Status(), QStringLiteral("Heide (Zweige)"));
  label1_->setText(QStringLiteral("Heide (Beeren) - Brombeere"));
  ClickEntry(list1_, 3);
  EXPECT_EQ(Status(), QStringLiteral("Wald ()"));
}

TEST_F(Form1ListsTest, WithoutAreasTheWindowOpensEmptyAndSaysWhereItLooked) {
  struct Case {
    const char* what;
    const char* catalogue;  // nullptr: no file at all
    const char* status;     // after "Keine Gebiete gefunden – "; the path follows or is quoted
  };
  for (const Case& c : {Case{"no file", nullptr, "erwartet in: %1"},
                        Case{"no areas", "TYP=Pilze\nVORKOMMEN=Selten\n",
                             "die Datei \u201E%1\u201C nennt kein Gebiet."},
                        Case{"empty file", "", "die Datei \u201E%1\u201C nennt kein Gebiet."}}) {
    SCOPED_TRACE(c.what);
    Open(c.catalogue);
    EXPECT_EQ(list1_->count(), 0);
    EXPECT_EQ(list2_->count(), 0);
    EXPECT_EQ(list1_->currentRow(), -1);
    const QString path = QDir::toNativeSeparators(dir_.Path()) + QDir::separator() +
                         QStringLiteral("suche.ini");
    const QString expected =
        QStringLiteral("Keine Gebiete gefunden \u2013 ") + QString::fromUtf8(c.status).arg(path);
    EXPECT_EQ(Status(), expected);
    EXPECT_EQ(form_->CatalogueFile(), QDir::toNativeSeparators(dir_.Path() + "/suche.ini"));
    EXPECT_TRUE(messages_.shown.isEmpty());

    // The window still works: keys and clicks in the empty lists change nothing.
    QTest::keyClick(list1_, Qt::Key_Down);
    QTest::mouseClick(list2_->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(Status(), expected);
    EXPECT_EQ(form_->geometry().size(), QSize(951, 509));
    EXPECT_EQ(Control<QWidget>(*form_, "Text1")->width(), 370);
  }
}

// Names and a status line wider than their controls show in full as tooltips; those that fit
// have none.
TEST_F(Form1ListsTest, TextsWiderThanTheirControlShowWholeAsTooltips) {
  const QString longArea = QStringLiteral("Die lange Küste hinter den sieben Bergen am Meer");
  const QString longType = QStringLiteral(
      "Treibgut und Strandgut aller Art von weit her, angespült von Stürmen und Gezeiten");
  Open(("GEBIET=Heide\nTYP=Beeren\nGEBIET=" + longArea + "\nTYP=Steine\nTYP=" + longType + "\n")
           .toUtf8()
           .constData());
  ASSERT_EQ(Entries(list1_), (QStringList{"Die lange Küste hinter den sieben Bergen am Meer", "Heide"}));
  EXPECT_EQ(EntryToolTip(list1_, 0), longArea);
  EXPECT_EQ(EntryToolTip(list1_, 1), QString());
  EXPECT_EQ(Entries(list2_), (QStringList{"Steine", longType}));
  EXPECT_EQ(EntryToolTip(list2_, 0), QString());
  EXPECT_EQ(EntryToolTip(list2_, 1), longType);

  // The status line names the area and all chosen types: wider than its fixed width.
  ClickEntry(list2_, 0);
  ClickEntry(list2_, 1, Qt::ControlModifier);
  const QString status = longArea + " (Steine, " + longType + ")";
  ASSERT_EQ(Status(), status);
  ASSERT_GT(label1_->fontMetrics().horizontalAdvance(status), label1_->width());
  EXPECT_EQ(ToolTipAt(label1_, QPoint(10, 5)), status);
  ClickEntry(list1_, 1);
  EXPECT_EQ(Status(), QStringLiteral("Heide ()"));
  EXPECT_EQ(ToolTipAt(label1_, QPoint(10, 5)), QString());
}

// The attempt commands and the attempt list's events reach their handlers once each.
TEST_F(Form1ListsTest, AttemptEventsReachTheirHandlers) {
  Open();
  for (const char* name : {"Command1", "Command2", "Command3", "Command4"}) {
    QTest::mouseClick(Control<QPushButton>(*form_, name), Qt::LeftButton);
  }
  EXPECT_EQ(form_->events, (QStringList{"Command1", "Command2", "Command3", "Command4"}));

  form_->AddAttempt(QStringLiteral("Heide ()"));
  form_->AddAttempt(QStringLiteral("Moor ()"));
  form_->events.clear();
  ClickEntry(list3_, 1);
  ClickEntry(list3_, 1);  // the current entry again still shows its detail line
  QTest::keyClick(list3_, Qt::Key_Up);
  EXPECT_EQ(form_->events, (QStringList{"List3", "List3",
                                        QStringLiteral("KeyDown %1").arg(int(Qt::Key_Up)),
                                        "List3"}));

  form_->events.clear();
  QTest::keyClick(list3_, Qt::Key_Delete, Qt::ShiftModifier);  // no character typed
  QTest::keyClick(list3_, '.');
  const auto keyDown = [](Qt::Key key) { return QStringLiteral("KeyDown %1").arg(int(key)); };
  // Holding Shift is a key of its own.
  EXPECT_EQ(form_->events, (QStringList{keyDown(Qt::Key_Shift), keyDown(Qt::Key_Delete),
                                        keyDown(Qt::Key_Period), "KeyPress ."}));
  EXPECT_EQ(Status(), QStringLiteral("Heide ()"));
}

}  // namespace
