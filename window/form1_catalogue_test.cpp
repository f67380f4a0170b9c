// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the catalogue again while the window is open: the area and the types stay chosen by
// name, everything else stays as it is.
#include <memory>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "window/form1.h"
#include "window/testing/form_fixture.h"
#include "window/testing/stand_in_controls.h"

namespace {

// Drives the real window through a catalogue reload: each test writes a catalogue file, opens the
// form on it, makes choices by simulated clicks, changes or removes the file, calls
// ReloadCatalogue and then compares the visible controls and the form's data with what is
// expected. Open has to run first, because the list and label pointers are null until it looks
// them up in the new window.
class Form1ReloadTest : public WindowTest<Form1> {
 protected:
  void Open(const char* catalogue) {
    if (catalogue != nullptr) dir_.Write(QString::fromUtf8(catalogue));
    ASSERT_TRUE(shown_.Open());
    list1_ = Control<QListWidget>(*form_, "List1");
    list2_ = Control<QListWidget>(*form_, "List2");
    label1_ = Control<QLabel>(*form_, "Label1");
  }

  // Chooses area `area` and then the types at `types` with Ctrl-clicks.
  void Choose(int area, const QList<int>& types) {
    // The area goes first because changing it refills the type list. Ctrl makes each further click
    // add to the selection; plain clicks would leave only the last type selected.
    ClickEntry(list1_, area);
    for (int t : types) ClickEntry(list2_, t, Qt::ControlModifier);
  }

  void Reload(const char* catalogue) {
    if (catalogue != nullptr) {
      dir_.Write(QString::fromUtf8(catalogue));
    } else {
      // If the removal fails, ASSERT returns from this helper only: the reload is skipped, but the
      // calling test runs on.
      ASSERT_TRUE(QFile::remove(form_->CatalogueFile()));
    }
    form_->ReloadCatalogue();
  }

  // A reference to the fixture's own pointer, so it names the current window after every Open. The
  // raw pointers below belong to one window and are fetched again each time.
  std::unique_ptr<Form1>& form_ = shown_.window;
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  QLabel* label1_ = nullptr;
};

TEST_F(Form1ReloadTest, KeepsTheAreaAndTheTypesByName) {
  struct Case {
    const char* what;
    const char* before;
    int area;
    QList<int> types;
    const char* after;
    int area_after;
    QStringList types_after;
    QList<int> selected_after;
    const char* status;
  };
  // Rows count in the sorted lists, not in file order. In the first case Moor moves from row 0 to
  // 1 behind Aue, and Torf is found by name at row 1 of the new types. In the second, Moor is
  // gone, both name searches give -1 and row 0, Aue, is taken.
  const Case cases[] = {
      {"the area moved down, a type added",
       "GEBIET=Moor\nTYP=Moos\nTYP=Torf\n", 0, {1},
       "GEBIET=Aue\nTYP=Torf\nGEBIET=Moor\nTYP=Binsen\nTYP=Torf\nTYP=Moos\n", 1,
       {"Binsen", "Torf", "Moos"}, {1}, "Moor (Torf)"},
      {"the area is gone: the first, types kept as a click keeps them",
       "GEBIET=Heide\nTYP=Beeren\nGEBIET=Moor\nTYP=Moos\n", 1, {0},
       "GEBIET=Aue\nTYP=Moos\nTYP=Gras\nGEBIET=Heide\nTYP=Beeren\n", 0, {"Moos", "Gras"}, {0},
       "Aue (Moos)"},
      // The first area lacks the chosen type; going through it would forget the type.
      {"types that the first area lacks",
       "GEBIET=Moor\nTYP=Moos\n", 0, {0},
       "GEBIET=Aue\nTYP=Gras\nGEBIET=Moor\nTYP=Moos\n", 1, {"Moos"}, {0}, "Moor (Moos)"},
      {"the second of two areas of one name",
       "GEBIET=Moor\nTYP=A\nGEBIET=Moor\nTYP=B\n", 1, {},
       "GEBIET=Moor\nTYP=C\nGEBIET=Moor\nTYP=D\n", 1, {"D"}, {}, "Moor ()"},
      {"the type's name must match exactly",
       "GEBIET=Moor\nTYP=Moos\n", 0, {0}, "GEBIET=Moor\nTYP=moos\n", 0, {"moos"}, {},
       "Moor ()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.before);
    Choose(c.area, c.types);
    Reload(c.after);
    EXPECT_EQ(list1_->currentRow(), c.area_after);
    // Qt keeps the current row and the selection apart, so both are checked.
    EXPECT_EQ(SelectedRows(list1_), QList<int>{c.area_after});
    EXPECT_EQ(Entries(list2_), c.types_after);
    EXPECT_EQ(SelectedRows(list2_), c.selected_after);
    EXPECT_EQ(label1_->text(), QString::fromUtf8(c.status));
  }
}

TEST_F(Form1ReloadTest, ReadsIntoAFreshCatalogue) {
  Open("GEBIET=Moor\nTYP=Moos\nSEHR HÄUFIG=Torfmoos\n");
  Reload("GEBIET=Moor\nTYP=Moos\nSEHR HÄUFIG=Torfmoos\n");
  Reload("GEBIET=Moor\nTYP=Moos\nSEHR HÄUFIG=Torfmoos\n");
  EXPECT_EQ(form_->Catalogue().AreaCount, 1);
  EXPECT_EQ(Entries(list1_), QStringList{"Moor"});
  // Still one entry after three reads; reading into the same catalogue would have added to it.
  EXPECT_EQ(form_->Catalogue().RangeLength(0, 0, 0), 1);
}

TEST_F(Form1ReloadTest, LeavesTheAttemptsTheRollLogAndTheCountAlone) {
  Open("GEBIET=Moor\nTYP=Moos\nSEHR HÄUFIG=Torfmoos\n");
  Control<QLineEdit>(*form_, "Text2")->setText(QStringLiteral("3"));
  QTest::mouseClick(Control<QPushButton>(*form_, "Command1"), Qt::LeftButton);
  auto* list3 = Control<QListWidget>(*form_, "List3");
  // Selects the second attempt so that a lost or moved selection would show below.
  ClickEntry(list3, 1);
  const QStringList attempts = Entries(list3);
  const QString log = Control<QPlainTextEdit>(*form_, "Text1")->toPlainText();
  ASSERT_EQ(attempts.size(), 3);

  // Shares no area or type with the old catalogue, so the attempts must survive without their
  // area.
  Reload("GEBIET=Aue\nTYP=Gras\n");
  EXPECT_EQ(Entries(list3), attempts);
  EXPECT_EQ(SelectedRows(list3), QList<int>{1});
  EXPECT_EQ(form_->Register().AttemptCount, 3);
  EXPECT_EQ(Control<QPlainTextEdit>(*form_, "Text1")->toPlainText(), log);
  EXPECT_EQ(Control<QLineEdit>(*form_, "Text2")->text(), QStringLiteral("3"));
  EXPECT_EQ(label1_->text(), QStringLiteral("Aue ()"));
  EXPECT_EQ(messages_.shown, QStringList());
}

TEST_F(Form1ReloadTest, AGoneCatalogueEmptiesTheListsAndSaysWhereItWasExpected) {
  Open("GEBIET=Moor\nTYP=Moos\n");
  Choose(0, {0});
  Reload(nullptr);
  // A missing file still replaces the catalogue, here with an empty one; only the out-of-memory
  // branch keeps the old.
  EXPECT_EQ(form_->Catalogue().AreaCount, 0);
  EXPECT_EQ(list1_->count(), 0);
  EXPECT_EQ(list2_->count(), 0);
  EXPECT_EQ(label1_->text(),
            QString::fromUtf8("Keine Gebiete gefunden – erwartet in: ") + form_->CatalogueFile());

  // And back: the first area, as at start.
  Reload("GEBIET=Moor\nTYP=Moos\nGEBIET=Heide\n");
  EXPECT_EQ(Entries(list1_), (QStringList{"Heide", "Moor"}));
  // The emptied list had no current row, so no name is looked up and the earlier choice of Moor is
  // not restored.
  EXPECT_EQ(list1_->currentRow(), 0);
  EXPECT_EQ(label1_->text(), QStringLiteral("Heide ()"));
}

}  // namespace
