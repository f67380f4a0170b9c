// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue editor through the real main window, offscreen: findings as one types, the
// suggestion and its undo, saving byte for byte, the question before anything is lost, the odds
// at the cursor, closing with unsaved changes and a change of the file on disk.
#include "window/editor/catalogue_editor.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeWidget>

#include "catalogue/check_suggestion.h"
#include "catalogue/loader.h"
#include "files/ansi_codec.h"
#include "search/odds_table.h"
#include "window/editor/catalogue_highlighter.h"
#include "window/editor/code_edit.h"
#include "window/form1.h"
#include "window/main_window.h"
#include "window/testing/form_fixture.h"
#include "window/testing/opened_urls.h"

namespace {

const char kCatalogue[] =
    "GEBIET=Heide\nTYP=Beeren\nVORKOMMEN=Häufig\nSEHR HÄUFIG=Blaubeere\nTYP=Pilze\n"
    "GELEGENTLICH=Steinpilz\nGEBIET=Moor\nTYP=Moos\nWEITERE=Torfmoos\n";

// The questions the editor asked, answered with the next of `answers` (the last one again when
// they run out).
struct Questions {
  // The handler keeps `this`, so it may only stay installed as long as this object lives; the
  // destructor takes it out again.
  Questions() {
    window::SetEditorQuestion([this](QWidget*, const QString& text, const QStringList& buttons) {
      asked.append(text);
      offered = buttons;
      // An answer is the index of a button in `offered`, and -1, no button, when the test has set
      // none. The last answer stays in the list, so {2} answers any number of questions with 2.
      const int answer = answers.isEmpty() ? -1 : answers.first();
      if (answers.size() > 1) answers.removeFirst();
      return answer;
    });
  }
  ~Questions() { window::SetEditorQuestion({}); }
  QList<int> answers;
  QStringList asked;
  QStringList offered;
};

class CatalogueEditorTest : public WindowTest<MainWindow> {
 protected:
  // Opens the main window over `bytes` as the catalogue file and the editor through Ctrl+E.
  CatalogueEditor& Open(const QByteArray& bytes) {
    // The file has to be there before the window opens, since the editor is to show these bytes.
    // Nothing is converted on the way, so a test decides encoding and line ends itself.
    EXPECT_TRUE(dir_.WriteFile(QStringLiteral("suche.ini"), bytes));
    EXPECT_TRUE(shown_.Open(Shown::kActive));
    QTest::keyClick(shown_.window.get(), Qt::Key_E, Qt::ControlModifier);
    CatalogueEditor* editor = shown_.window->findChild<CatalogueEditor*>();
    EXPECT_NE(editor, nullptr);
    // The tests send keys to the edit right after this, so the editor's window has to be active
    // first.
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
    return *editor;
  }
  // `text` is UTF-8 with plain line feeds; the file gets Windows-1252 and CR LF. A "\r\n" passed
  // in would become "\r\r\n". The editor's Text() gives line feeds back, so it can be compared
  // with the same literal.
  CatalogueEditor& OpenText(const char* text) {
    QString lines = QString::fromUtf8(text);
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return Open(mString::EncodeAnsi(lines));
  }
  QByteArray FileBytes() const {
    QFile file(dir_.File(QStringLiteral("suche.ini")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  // Puts the cursor at the start of the 1-based `line`.
  static void ToLine(CatalogueEditor& editor, int line) {
    // A new cursor made from a block has no selection, so a selection left by an earlier step is
    // dropped as well.
    editor.Edit().setTextCursor(
        QTextCursor(editor.Edit().document()->findBlockByNumber(line - 1)));
  }
  static QString Line(const CatalogueEditor& editor, int line) {
    return editor.Edit().document()->findBlockByNumber(line - 1).text();
  }
  // Types `text` into the edit key by key; Return for a line feed, and what the keyboard of the
  // test has no key for is put in as the input method would.
  static void Type(CatalogueEditor& editor, const QString& text) {
    // Real key events go through the edit's own handling, so undo steps, the cursor and the
    // modified state come out as for a user. Text goes in wherever the cursor stands, which in a
    // freshly opened editor is the very start.
    for (const QChar c : text) {
      if (c == u'\n') {
        QTest::keyClick(&editor.Edit(), Qt::Key_Return);
      } else if (c.unicode() < 0x80) {
        QTest::keyClick(&editor.Edit(), char(c.unicode()));
      } else {
        // Key code 0 with only a text: the edit inserts the text of the event, as no key of that
        // name is needed for characters such as "→".
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&editor.Edit(), &press);
      }
    }
  }
  static QStringList FindingTexts(const CatalogueEditor& editor) {
    return Entries(Control<QListWidget>(editor, "findings"));
  }

  // As a member of the derived class it is destroyed before the members of the base, so the
  // handler is already taken out when those go.
  Questions questions_;
};

TEST_F(CatalogueEditorTest, ATypoShowsItsFindingOnItsLineAndTheSuggestionFixesItInOneUndoStep) {
  CatalogueEditor& editor = OpenText(kCatalogue);
  EXPECT_EQ(Line(editor, 3), QString::fromUtf8("VORKOMMEN=Häufig"));
  EXPECT_EQ(Control<QLabel>(editor, "counts")->text(),
            QStringLiteral("0 Fehler, 0 Warnungen, 1 Hinweis"));  // the encoding

  // "SEHR HÄUFIG" loses its "I": typed into the real edit.
  ToLine(editor, 4);
  // Ten steps from the start of the line pass "SEHR HÄUFI", so Backspace removes the second "I" of
  // the key and leaves "SEHR HÄUFG".
  for (int i = 0; i < 10; ++i) QTest::keyClick(&editor.Edit(), Qt::Key_Right);
  QTest::keyClick(&editor.Edit(), Qt::Key_Backspace);
  EXPECT_EQ(Line(editor, 4), QString::fromUtf8("SEHR HÄUFG=Blaubeere"));
  // Nothing is checked on the keystroke itself, only a moment later.
  EXPECT_FALSE(FindingTexts(editor).join(u'\n').contains(QStringLiteral("Zeile 4")));
  // Runs the check at once, which spares the test the wait for the delayed one.
  editor.Analyse();
  const QString finding = QString::fromUtf8(
      "Zeile 4: Warnung: Unbekannter Schlüssel „SEHR HÄUFG“ – gemeint: „SEHR HÄUFIG“? Die Zeile "
      "wird übergangen.");
  EXPECT_TRUE(FindingTexts(editor).contains(finding)) << FindingTexts(editor).join(u'\n').toStdString();
  EXPECT_TRUE(editor.Edit().MessagesOfLine(4).startsWith(QStringLiteral("Warnung: Unbekannter")));
  EXPECT_TRUE(editor.Edit().MessagesOfLine(3).isEmpty());
  // Hovering over the line shows the message, over the line above nothing.
  ToLine(editor, 4);
  editor.Analyse();
  EXPECT_EQ(editor.statusBar()->currentMessage(),
            QStringLiteral("Zeile 4: ") + editor.Edit().MessagesOfLine(4));
  // cursorRect() is in the coordinates of the viewport, so the tool tip is asked of the viewport
  // and not of the edit itself.
  const QPoint line4 = editor.Edit().cursorRect().center();
  EXPECT_EQ(ToolTipAt(editor.Edit().viewport(), line4), editor.Edit().MessagesOfLine(4));
  ToLine(editor, 3);
  EXPECT_EQ(ToolTipAt(editor.Edit().viewport(), editor.Edit().cursorRect().center()), QString());
  ToLine(editor, 4);
  EXPECT_EQ(Control<QLabel>(editor, "counts")->text(),
            QStringLiteral("0 Fehler, 2 Warnungen, 1 Hinweis"));  // and Beeren lost its item

  // Ctrl+. applies it; one undo brings the typo back, and nothing else changes.
  const QString before = editor.Text();
  // The shortcut is compared and the action triggered separately, so the test does not rest on how
  // the platform delivers Ctrl+. to the window.
  QAction* apply = Control<QAction>(editor, "applySuggestion");
  EXPECT_EQ(apply->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Period));
  apply->trigger();
  EXPECT_EQ(Line(editor, 4), QString::fromUtf8("SEHR HÄUFIG=Blaubeere"));
  editor.Analyse();
  EXPECT_FALSE(FindingTexts(editor).contains(finding));
  editor.Edit().undo();
  // Comparing the whole text shows both that a single undo is enough and that the suggestion
  // touched no other line.
  EXPECT_EQ(editor.Text(), before);
  // A line without a suggestion has nothing to apply.
  ToLine(editor, 1);
  Control<QListWidget>(editor, "findings")->setCurrentRow(-1);
  EXPECT_FALSE(editor.ApplySuggestion());
}

TEST_F(CatalogueEditorTest, SavingKeepsEncodingAndLineEndsAndChangesOnlyTheEditedLine) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QByteArray edited;  // with line 2 ("TYP=…") made "TYP=Neu"
  };
  // The literal is split after \xA0 because a hex escape takes in every hex digit that follows:
  // the "c" of "chen" would become part of it. The byte \x80 is the euro sign in Windows-1252, and
  // the third case checks that no line end is added at the end of the file.
  const Case cases[] = {
      {"Windows-1252, CR LF, no-break space and the euro sign",
       QByteArray("GEBIET=W\xE4ld\xA0" "chen\r\nTYP=M\xF6\x80s\r\n; Notiz \xDF\r\n"),
       QByteArray("GEBIET=W\xE4ld\xA0" "chen\r\nTYP=Neu\r\n; Notiz \xDF\r\n")},
      {"UTF-8 with BOM, LF", QByteArray("\xEF\xBB\xBFGEBIET=Wald\nTYP=M\xC3\xB6os\n"),
       QByteArray("\xEF\xBB\xBFGEBIET=Wald\nTYP=Neu\n")},
      {"UTF-8, CR LF, no end at the end", QByteArray("GEBIET=K\xC3\xBCste\r\nTYP=Sand"),
       QByteArray("GEBIET=K\xC3\xBCste\r\nTYP=Neu")},
      {"lone CR", QByteArray("GEBIET=Wald\rTYP=Moos\r"), QByteArray("GEBIET=Wald\rTYP=Neu\r")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CatalogueEditor& editor = Open(c.bytes);
    // Without the file on disk, the comparison below can only succeed if Save() writes all of it.
    // With the old file in place, a save that did nothing would pass too.
    ASSERT_TRUE(QFile::remove(dir_.File(QStringLiteral("suche.ini"))));
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(FileBytes(), c.bytes);

    ToLine(editor, 2);
    QTextCursor cursor = editor.Edit().textCursor();
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    editor.Edit().setTextCursor(cursor);
    Type(editor, QStringLiteral("TYP=Neu"));
    EXPECT_TRUE(editor.Modified());
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(FileBytes(), c.bytes.isEmpty() ? QByteArray() : c.edited);
    EXPECT_FALSE(editor.Modified());
    // One kind of line end and text that fits the encoding give no reason to ask. A question here
    // would also have got the answer -1.
    EXPECT_TRUE(questions_.asked.isEmpty());
    // Everything is saved, so this closes without a question before the next case opens an editor
    // over other bytes.
    editor.close();
  }
}

TEST_F(CatalogueEditorTest, ACharacterOutsideWindows1252AsksBeforeSavingAndNamesItsLine) {
  CatalogueEditor& editor = OpenText("GEBIET=Wald\nTYP=Moos\n");
  const QByteArray original = FileBytes();
  ToLine(editor, 2);
  editor.Edit().moveCursor(QTextCursor::EndOfBlock);
  // The arrow U+2192 has no place in Windows-1252, the encoding OpenText() wrote the file in.
  Type(editor, QString::fromUtf8(" → Farn"));

  questions_.answers = {1};  // „Zurück“
  EXPECT_FALSE(editor.Save());
  ASSERT_EQ(questions_.asked.size(), 1);
  EXPECT_EQ(questions_.asked.at(0),
            QString::fromUtf8("Zeile 2 enthält „→“ (U+2192), das Windows-1252 nicht darstellen "
                              "kann. Soll der Katalog als UTF-8 gespeichert werden?"));
  EXPECT_EQ(questions_.offered, (QStringList{QStringLiteral("Als UTF-8 speichern"),
                                             QString::fromUtf8("Zurück")}));
  EXPECT_EQ(FileBytes(), original);
  EXPECT_TRUE(editor.Modified());
  EXPECT_EQ(editor.Edit().textCursor().blockNumber(), 1);

  questions_.answers = {0};
  ASSERT_TRUE(editor.Save());
  // E2 86 92 is "→" in UTF-8. No byte order mark is put in front, and the line ends stay CR LF.
  EXPECT_EQ(FileBytes(), QByteArray("GEBIET=Wald\r\nTYP=Moos \xE2\x86\x92 Farn\r\n"));
  // Now a UTF-8 file, it is not asked about again.
  EXPECT_TRUE(editor.Save());
  // One question for each of the first two saves; the third adds none because the file counts as
  // UTF-8 from then on.
  EXPECT_EQ(questions_.asked.size(), 2);
}

TEST_F(CatalogueEditorTest, MixedLineEndsAreAskedAboutBeforeAllBecomeLikeTheFirst) {
  // Only the second line ends with a bare LF. The first line end, CR LF, is the one all others are
  // to take on.
  const QByteArray mixed("GEBIET=Wald\r\nTYP=Moos\nHÄUFIG=Torf\r\n");
  CatalogueEditor& editor = Open(mixed);
  questions_.answers = {1};  // „Zurück“
  EXPECT_FALSE(editor.Save());
  ASSERT_EQ(questions_.asked.size(), 1);
  EXPECT_TRUE(questions_.asked.at(0).endsWith(QStringLiteral("mit CR LF.")));
  // Going back must leave the file alone, mixed line ends included.
  EXPECT_EQ(FileBytes(), mixed);
  questions_.answers = {0};
  ASSERT_TRUE(editor.Save());
  EXPECT_EQ(FileBytes(), QByteArray("GEBIET=Wald\r\nTYP=Moos\r\nHÄUFIG=Torf\r\n"));
  ASSERT_TRUE(editor.Save());  // now all alike: not asked again
  EXPECT_EQ(questions_.asked.size(), 2);
}

TEST_F(CatalogueEditorTest, ASaveThatFailsSaysWhyWithThePathAndKeepsTheChanges) {
  CatalogueEditor& editor = OpenText(kCatalogue);
  const QByteArray original = FileBytes();
  Type(editor, QStringLiteral("; neu\n"));
  const QFile::Permissions kept = QFile::permissions(dir_.Path());
  // Only the directory loses its write permission, the file keeps its own. The test thus needs a
  // save that has to create something in the directory, and a user whom the permissions bind: root
  // would get past them.
  ASSERT_TRUE(QFile::setPermissions(dir_.Path(), QFile::ReadOwner | QFile::ExeOwner));
  EXPECT_FALSE(editor.Save());
  // Restored before any assertion can end the test, so that the directory can be cleaned up
  // afterwards. The check above is an EXPECT for the same reason: it lets this line run even when
  // it fails.
  ASSERT_TRUE(QFile::setPermissions(dir_.Path(), kept));
  ASSERT_EQ(messages_.shown.size(), 1);
  EXPECT_TRUE(messages_.shown.at(0).startsWith(
      QStringLiteral("Der Katalog kann nicht gespeichert werden: %1\n")
          .arg(dir_.File(QStringLiteral("suche.ini")))))
      << messages_.shown.at(0).toStdString();
  // The failed save must leave neither a shortened nor an empty file behind.
  EXPECT_EQ(FileBytes(), original);
  EXPECT_TRUE(editor.Modified());
}

TEST_F(CatalogueEditorTest, AnotherProgramGetsTheFileAfterUnsavedChangesAreAskedAbout) {
  CatalogueEditor& editor = OpenText(kCatalogue);
  // Catches the addresses the program would open, so no other program is started. It has to exist
  // before the action is triggered.
  OpenedUrls opened;
  QAction* elsewhere = Control<QAction>(editor, "openElsewhere");
  elsewhere->trigger();
  EXPECT_EQ(opened.urls.size(), 1);
  EXPECT_TRUE(questions_.asked.isEmpty());

  Type(editor, QStringLiteral("; neu\n"));
  // Cancelling must open nothing, so the count stays at the 1 from the first trigger.
  questions_.answers = {2};  // „Abbrechen“
  elsewhere->trigger();
  EXPECT_EQ(opened.urls.size(), 1);
  questions_.answers = {0};  // „Speichern und öffnen“
  elsewhere->trigger();
  // The same file twice: once for the unchanged text, once after saving. The cancelled try in
  // between has left no entry.
  EXPECT_EQ(opened.urls, (QList<QUrl>(2, QUrl::fromLocalFile(editor.Path()))));
  // The typed text is in the file, so the answer saved it, with the line feed written as CR LF
  // like the rest.
  EXPECT_TRUE(FileBytes().startsWith("; neu\r\n"));
  EXPECT_FALSE(editor.Modified());
}

TEST_F(CatalogueEditorTest, SavingReloadsTheMainWindow) {
  CatalogueEditor& editor = OpenText(kCatalogue);
  // The text ends with a line feed, so the end is an empty line and "GEBIET=Au" becomes a line of
  // its own.
  editor.Edit().moveCursor(QTextCursor::End);
  Type(editor, QStringLiteral("GEBIET=Au\n"));
  ASSERT_TRUE(editor.Save());
  // "Au" stands last in the file but first in the list, so the window has read the saved file
  // again and put the area in its alphabetical place.
  EXPECT_EQ(Entries(Control<QListWidget>(shown_.window->Form(), "List1")),
            (QStringList{QStringLiteral("Au"), QStringLiteral("Heide"), QStringLiteral("Moor")}));
  // A second Ctrl+E raises the editor already open.
  QTest::keyClick(shown_.window.get(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(shown_.window->findChildren<CatalogueEditor*>().size(), 1);
}

TEST_F(CatalogueEditorTest, TheOddsFollowTheCursorAndAgreeWithTheOddsTable) {
  CatalogueEditor& editor = OpenText(kCatalogue);
  // A second catalogue, loaded from the same text without the editor. The expected values are
  // computed from it, so the test checks that the editor agrees with the odds table and holds no
  // odds of its own.
  mArea::Catalogue catalogue;
  mArea::LoadCatalogueText(catalogue, QString::fromUtf8(kCatalogue));
  // Stands in for the list of types in which at most one is selected: `chosen` is its index, and
  // -1 selects none. It only points to the area, which must outlive it.
  struct List : mArea::TypeList {
    const mArea::tArea* area;
    int chosen;
    int Count() const override { return area->TypeCount; }
    QString Text(int i) const override { return area->Types.at(i).Name; }
    bool Selected(int i) const override { return i == chosen; }
  };
  // `areaName` has to occur in the catalogue, as the search below has no other end.
  auto expected = [&](const QString& areaName, int chosen) {
    int a = 0;
    while (catalogue.Areas.at(a).Name != areaName) ++a;
    List list;
    list.area = &catalogue.Areas.at(a);
    list.chosen = chosen;
    const mArea::AreaOdds odds = mArea::ComputeAreaOdds(catalogue, a, list, true);
    // Title first, then the cells row by row, then the summary: `shown` builds its list in the
    // same order, so one comparison covers the whole panel.
    QStringList cells{mArea::OddsTitle(odds)};
    for (const mArea::OddsRow& row : mArea::OddsRows(odds, 5)) {
      for (int c = 0; c < mArea::kOddsColumnCount; ++c) cells.append(mArea::OddsCell(row, c));
    }
    cells.append(mArea::OddsSummary(odds, 5).join(u'\n'));
    return cells;
  };
  // Analyses first, so the panel belongs to the cursor's present line and not to the one before.
  auto shown = [&] {
    editor.Analyse();
    QStringList cells{Control<QLabel>(editor, "oddsTitle")->text()};
    const QTableWidget* table = Control<QTableWidget>(editor, "odds");
    for (int r = 0; r < table->rowCount(); ++r) {
      for (int c = 0; c < table->columnCount(); ++c) cells.append(table->item(r, c)->text());
    }
    cells.append(Control<QLabel>(editor, "oddsSummary")->text());
    return cells;
  };
  struct Case {
    int line;
    const char* area;
    int type;
  };
  const Case cases[] = {{1, "Heide", -1}, {3, "Heide", 0}, {6, "Heide", 1}, {8, "Moor", 0},
                        {7, "Moor", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ToLine(editor, c.line);
    EXPECT_EQ(shown(), expected(QString::fromUtf8(c.area), c.type));
  }
  // Index 0 is the title, so index 2 is the second cell of the table.
  EXPECT_EQ(shown().at(2), QStringLiteral("Torfmoos"));
  // Typing changes them: a second item in Moor halves the chance of the first.
  editor.Edit().moveCursor(QTextCursor::End);
  Type(editor, QStringLiteral("WEITERE=Flechte"));
  EXPECT_EQ(Control<QTableWidget>(editor, "odds")->rowCount(), 2);  // not on the keystroke
  editor.Analyse();
  EXPECT_EQ(Control<QTableWidget>(editor, "odds")->rowCount(), 3);
  // Above the first area there is none.
  ToLine(editor, 1);
  editor.Edit().textCursor().insertText(QStringLiteral("; Kopf\n"));
  ToLine(editor, 1);
  EXPECT_EQ(shown().at(0), QStringLiteral("Der Cursor steht in keinem Gebiet."));
}

TEST_F(CatalogueEditorTest, ClosingWithUnsavedChangesAsks) {
  CatalogueEditor& editor = OpenText(kCatalogue);
  const QByteArray original = FileBytes();
  Type(editor, QStringLiteral("; neu\n"));

  // The one answer serves both questions, that of the editor and that of the main window, since
  // the last answer is never used up.
  questions_.answers = {2};  // „Abbrechen“
  EXPECT_FALSE(editor.close());
  EXPECT_EQ(questions_.offered, (QStringList{QStringLiteral("Speichern"),
                                             QStringLiteral("Verwerfen"),
                                             QStringLiteral("Abbrechen")}));
  // Closing the program asks too, and Abbrechen keeps both windows.
  EXPECT_FALSE(shown_.window->close());
  // close() returning false only says that the event was refused; the window must also still be on
  // the screen.
  EXPECT_TRUE(shown_.window->isVisible());
  EXPECT_EQ(questions_.asked.size(), 2);

  questions_.answers = {0};  // „Speichern“
  EXPECT_TRUE(editor.close());
  // The new line stands in front of the untouched old bytes, so saving while closing writes as
  // Save() does.
  EXPECT_EQ(FileBytes(), QByteArray("; neu\r\n") + original);

  // Verwerfen leaves the file as it was.
  CatalogueEditor& again = OpenText(kCatalogue);
  Type(again, QStringLiteral("x"));
  // Index 1 is "Verwerfen". This time the main window is closed, so the answer has to let both
  // windows go.
  questions_.answers = {1};
  EXPECT_TRUE(shown_.window->close());
  // OpenText() wrote the same catalogue again, so `original` is what the file held before the "x"
  // was typed.
  EXPECT_EQ(FileBytes(), original);
}

TEST_F(CatalogueEditorTest, AChangeOnDiskIsOfferedForReloadingAndOwnChangesKeptUnlessChosen) {
  CatalogueEditor& editor = OpenText(kCatalogue);
  // The editor's own save is no change from outside.
  ASSERT_TRUE(editor.Save());
  // Called directly, as if the file had been reported as changed, so the test need not wait for
  // the watcher. The file holds what the editor saved, so there is nothing to ask.
  editor.FileChangedOnDisk();
  EXPECT_TRUE(questions_.asked.isEmpty());

  ASSERT_TRUE(dir_.WriteFile(QStringLiteral("suche.ini"), "GEBIET=Draussen\r\n"));
  questions_.answers = {0};
  editor.FileChangedOnDisk();
  ASSERT_EQ(questions_.asked.size(), 1);
  EXPECT_TRUE(questions_.asked.at(0).contains(QString::fromUtf8("außerhalb des Editors")));
  // Text() has line feeds whatever the file uses; the CR LF on disk does not show here.
  EXPECT_EQ(editor.Text(), QStringLiteral("GEBIET=Draussen\n"));
  EXPECT_FALSE(editor.Modified());

  // With changes of its own, keeping them is offered, and chosen here.
  Type(editor, QStringLiteral("; meins\n"));
  ASSERT_TRUE(dir_.WriteFile(QStringLiteral("suche.ini"), "GEBIET=Wieder\r\n"));
  // Index 1 keeps the editor's own text, so "Wieder" must not appear in it and the text still
  // counts as unsaved.
  questions_.answers = {1};
  editor.FileChangedOnDisk();
  EXPECT_EQ(questions_.offered.at(1), QString::fromUtf8("Eigene Änderungen behalten"));
  EXPECT_EQ(editor.Text(), QStringLiteral("; meins\nGEBIET=Draussen\n"));
  EXPECT_TRUE(editor.Modified());
  // The watcher itself reports it, too.
  ASSERT_TRUE(dir_.WriteFile(QStringLiteral("suche.ini"), "GEBIET=Nochmal\r\n"));
  // The two direct calls account for two questions, the third has to come from the watcher. Its
  // report arrives through the event loop, so the check waits, for at most 10 seconds.
  QTRY_COMPARE_WITH_TIMEOUT(questions_.asked.size(), 3, 10000);
}

TEST_F(CatalogueEditorTest, TheOutlineListsAreasAndTypesAndJumpsToThem) {
  CatalogueEditor& editor = OpenText(kCatalogue);
  QTreeWidget* outline = Control<QTreeWidget>(editor, "outline");
  ASSERT_EQ(outline->topLevelItemCount(), 2);
  EXPECT_EQ(outline->topLevelItem(1)->text(0), QStringLiteral("Moor"));
  ASSERT_EQ(outline->topLevelItem(0)->childCount(), 2);
  QTreeWidgetItem* pilze = outline->topLevelItem(0)->child(1);
  EXPECT_EQ(pilze->text(0), QStringLiteral("Pilze"));
  // Emits the signal itself in place of a double click or Enter, so the test needs no position on
  // the screen.
  emit outline->itemActivated(pilze, 0);
  EXPECT_EQ(editor.Edit().textCursor().blockNumber(), 4);
  // Lines above move the entries' lines along.
  ToLine(editor, 1);
  Type(editor, QStringLiteral("; a\n; b\n"));
  editor.Analyse();
  emit outline->itemActivated(outline->topLevelItem(1), 0);
  EXPECT_EQ(editor.Edit().textCursor().blockNumber(), 8);
}

TEST_F(CatalogueEditorTest, FindReplaceAndEveryControlNamed) {
  CatalogueEditor& editor = OpenText(kCatalogue);
  // Finding goes on from the start after the last match, and says when there is none.
  Control<QAction>(editor, "find")->trigger();
  QLineEdit* find = Control<QLineEdit>(editor, "findText");
  // Lower case on purpose: the match is "GEBIET", so case makes no difference to the search.
  find->setText(QStringLiteral("gebiet"));
  QList<int> lines;
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(find, Qt::Key_Return);
    lines.append(editor.Edit().textCursor().blockNumber() + 1);
  }
  EXPECT_EQ(lines, (QList<int>{1, 7, 1}));
  EXPECT_EQ(editor.Edit().textCursor().selectedText(), QStringLiteral("GEBIET"));
  find->setText(QStringLiteral("Wald"));
  QTest::keyClick(find, Qt::Key_Return);
  EXPECT_EQ(editor.Edit().textCursor().blockNumber(), 0);  // left where it was
  EXPECT_EQ(editor.statusBar()->currentMessage(), QString::fromUtf8("„Wald“ nicht gefunden"));

  Control<QAction>(editor, "replace")->trigger();
  EXPECT_TRUE(Control<QWidget>(editor, "findBar")->isVisibleTo(&editor));
  Control<QLineEdit>(editor, "findText")->setText(QStringLiteral("TYP="));
  Control<QLineEdit>(editor, "replaceText")->setText(QStringLiteral("Typ="));
  QTest::mouseClick(Control<QPushButton>(editor, "replaceAll"), Qt::LeftButton);
  EXPECT_EQ(editor.Text().count(QStringLiteral("Typ=")), 3);
  editor.Edit().undo();  // all in one step
  EXPECT_EQ(editor.Text(), QString::fromUtf8(kCatalogue));

  for (QWidget* widget : editor.findChildren<QWidget*>()) {
    // What cannot take the focus and plain labels need no name of their own. A new control is
    // checked only if it has an object name, and then needs an accessible name too.
    if (widget->focusPolicy() == Qt::NoFocus || qobject_cast<QLabel*>(widget) != nullptr) continue;
    if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))) {
      continue;  // the parts Qt makes inside its widgets
    }
    EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
  }
}

TEST_F(CatalogueEditorTest, TheTextIsColouredByTheLoadersRules) {
  CatalogueEditor& editor = OpenText("gebiet = Heide\n; Notiz\nHÄUFG=Moos\n");
  // Returns the format of the character at `column` of the 1-based `line`.
  auto format = [&](int line, int column) {
    const QTextBlock block = editor.Edit().document()->findBlockByNumber(line - 1);
    // A syntax highlighter puts its formats into the layout of the block and not into the
    // document, so the character format of a cursor would not show them.
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
      if (range.start <= column && column < range.start + range.length) return range.format;
    }
    return QTextCharFormat();
  };
  EXPECT_EQ(format(1, 0).fontWeight(), QFont::Bold);  // the key, in the form the loader accepts
  // In "gebiet = Heide" column 10 is the first "e" of "Heide", well inside the value.
  EXPECT_NE(format(1, 0).foreground(), format(1, 10).foreground());  // and its value
  EXPECT_TRUE(format(2, 3).fontItalic());                            // a note
  // A default QBrush stands for no background, which is also what a character without any format
  // has.
  EXPECT_NE(format(3, 0).background(), QBrush());                    // an unknown key
  EXPECT_FALSE(format(3, 0).fontItalic());
}

TEST(CatalogueHighlighter, LinesAreReadAsTheLoaderReadsThem) {
  using K = CatalogueHighlighter;
  // A key may be indented, in lower case, have a tab inside or stand without "=". A leading ";"
  // makes a note even of a line with a valid key, and "=" alone separates an unknown key from
  // plain text.
  const std::pair<const char*, K::LineKind> cases[] = {
      {"GEBIET=Wald", K::kKeyLine},       {"  typen = Moos", K::kKeyLine},
      {"Sehr\thäufig=Moos", K::kKeyLine}, {"GEBIET", K::kKeyLine},
      {"; GEBIET=Notiz", K::kNoteLine},   {"Nur Text", K::kNoteLine},
      {"", K::kNoteLine},                 {"HÄUFG=Moos", K::kUnknownKeyLine},
  };
  for (const auto& [line, kind] : cases) {
    EXPECT_EQ(K::KindOf(QString::fromUtf8(line)), kind) << line;
  }
}

TEST(CheckSuggestion, TheSuggestedKeyReplacesWhatStandsBeforeTheEquals) {
  // \xC4 is "Ä" in Windows-1252, so the suggestion is also checked on text that had to be decoded.
  const QList<mArea::Finding> findings = mArea::CheckCatalogueBytes(
      "GEBIET=Wald\r\nTYP=Moos\r\n  H\xC4UFG = Torf\r\nQUATSCH=1\r\n");
  QStringList suggested;
  for (const mArea::Finding& f : findings) suggested.append(mArea::SuggestedKey(f));
  EXPECT_TRUE(suggested.contains(QString::fromUtf8("HÄUFIG")));
  // The indent stays, but the blank before "=" goes, as all from the first character of the key up
  // to "=" is replaced. Without "=", as in the next check, the whole line gives way.
  EXPECT_EQ(mArea::WithKey(QString::fromUtf8("  HÄUFG = Torf"), QString::fromUtf8("HÄUFIG")),
            QString::fromUtf8("  HÄUFIG= Torf"));
  EXPECT_EQ(mArea::WithKey(QStringLiteral("GEBEIT"), QStringLiteral("GEBIET")),
            QStringLiteral("GEBIET"));
}

}  // namespace
