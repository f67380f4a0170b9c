// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the form below the menu bar keeps its size, layout, tab order and keys; the
// menus, their shortcuts and the windows they open. Opening files is stubbed.
#include "window/main_window.h"

#include <memory>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTextBrowser>
#include <QUrl>

#include "attempts/sample_catalogue.h"
#include "catalogue/finding_format.h"
#include "window/about_box.h"
#include "window/check_dialog.h"
#include "window/editor/catalogue_editor.h"
#include "window/export_actions.h"
#include "window/form1.h"
#include "window/help_window.h"
#include "window/testing/form_fixture.h"
#include "window/testing/opened_urls.h"
#include "window/testing/pressing.h"
#include "window/testing/stand_in_controls.h"

using window::AboutText;

namespace {

// Two areas, of which Heide is the first and holds two types, and every type has an item. The
// tests rely on this: the check finds nothing above a Hinweis, and a reload reports „2 Gebiete“.
// The text is UTF-8 and has to go through fromUtf8.
const char kCatalogue[] =
    "GEBIET=Heide\nTYP=Beeren\nVORKOMMEN=Häufig\nSEHR HÄUFIG=Blaubeere\nTYP=Pilze\n"
    "GELEGENTLICH=Steinpilz\nGEBIET=Moor\nTYP=Moos\nWEITERE=Torfmoos\n";

// Object names of the controls whose positions are compared. Layout returns the rectangles in this
// order, so two layouts can be compared entry by entry.
const char* const kControls[] = {"List1",    "List2",    "Label1",   "Text1", "Command1",
                                 "Text2",    "Label2",   "List3",    "Command2", "Command3",
                                 "Command4", "Label3",   "Label4"};

// Each test puts files into dir_, opens the window over that folder and then works through the
// named actions and controls. What the window reports through its message box is collected in
// messages_.
class MainWindowTest : public WindowTest<MainWindow> {
 protected:
  // The catalogue must be written before the window exists, because the form loads it while it is
  // being constructed. With false the folder stays without one, for the tests of a missing file.
  MainWindow& Open(bool withCatalogue = true) {
    if (withCatalogue) dir_.Write(QString::fromUtf8(kCatalogue));
    EXPECT_TRUE(shown_.Open());
    return *window_;
  }

  // Dereferences window_, so it may be called only after Open.
  Form1& Form() const { return window_->Form(); }

  // Returns the action named `name` of the window.
  QAction* Action(const char* name) const { return Control<QAction>(*window_, name); }

  // Returns the titles of the menu bar's menus, without access key marks.
  QStringList MenuTitles() const {
    QStringList titles;
    for (QAction* a : window_->menuBar()->actions()) titles.append(a->text().remove('&'));
    return titles;
  }

  // Returns the geometry of every control of `form`.
  static QList<QRect> Layout(const QWidget& form) {
    QList<QRect> rects;
    for (const char* name : kControls) rects.append(Control<QWidget>(form, name)->geometry());
    return rects;
  }

  // Returns the form alone, as a window of its own, as the tests of the form open it.
  std::unique_ptr<Form1> FormAlone() {
    // Reads the same folder as the main window, so both forms hold the same content and differ
    // only in their surroundings. The caller owns the form.
    auto alone = std::make_unique<Form1>(dir_.Path(), &aloneMessages_);
    EXPECT_TRUE(ShowExposed(*alone));
    return alone;
  }

  // A box apart from messages_, so that a message of the form alone cannot disturb what a test
  // expects of the main window.
  toolkit::StandInMessageBox aloneMessages_;
  // A reference to the pointer inside shown_, not a copy, so it also sees the window that Open
  // creates later.
  std::unique_ptr<MainWindow>& window_ = shown_.window;
};

TEST_F(MainWindowTest, FormKeepsItsStartSizeAndLayoutBetweenTheMenuAndStatusBars) {
  Open();
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Fundwurf"));
  EXPECT_FALSE(window_->windowIcon().isNull());
  // Compares addresses: the form has to be the central widget itself, not a child of some
  // container.
  EXPECT_EQ(window_->centralWidget(), &Form());
  EXPECT_EQ(Form().size(), QSize(951, 509));
  const int bar = window_->menuBar()->height();
  EXPECT_GT(bar, 0);
  EXPECT_EQ(Form().y(), bar);
  const int status = window_->statusBar()->height();
  EXPECT_GT(status, 0);
  // The window grows by exactly the two bars. With a menu bar of 22 and a status bar of 20 pixels
  // that is 509 + 22 + 20 = 551.
  EXPECT_EQ(window_->size(), QSize(951, 509 + bar + status));
  // Geometries are relative to the form, so the menu bar above does not shift them and both lists
  // must be equal.
  EXPECT_EQ(Layout(Form()), Layout(*FormAlone()));
  // Fixed numbers beside the comparison, which would still hold if both forms were laid out
  // wrongly in the same way. The button ends at 865 + 73 = 938, 13 pixels before the form's right
  // edge.
  EXPECT_EQ(Control<QWidget>(Form(), "Command4")->geometry(), QRect(865, 8, 73, 17));
  // „Extras“ is there from the start because the constructor already adds entries to it.
  EXPECT_EQ(MenuTitles(), (QStringList{"Datei", "Bearbeiten", "Extras", "Hilfe"}));
  EXPECT_EQ(messages_.shown, QStringList());
}

TEST_F(MainWindowTest, ResizingMinimisingAndRestoringLayOutTheFormAsAlone) {
  Open();
  const std::unique_ptr<Form1> alone = FormAlone();
  // The menu bar above and the status bar below.
  const int bar = window_->menuBar()->height() + window_->statusBar()->height();
  // The same sizes in the same order: too narrow or too short keeps what was before.
  for (const QSize inner : {QSize(1051, 609), QSize(700, 300), QSize(380, 55), QSize(960, 520)}) {
    // The window gets the height of its bars on top, so that the form inside has the same size as
    // the form alone.
    window_->resize(inner.width(), inner.height() + bar);
    alone->resize(inner);
    // Stops here if the window did not take the size, since layouts of different sizes say nothing
    // about each other.
    ASSERT_EQ(Form().size(), inner);
    EXPECT_EQ(Layout(Form()), Layout(*alone)) << inner.width() << "x" << inner.height();
  }
  // Returns to the start size, which gives a known layout to save before minimising.
  window_->resize(951, 509 + bar);
  const QList<QRect> shown = Layout(Form());
  // The window hands the state change on to the form. With an inner height of 0 the 17 pixels high
  // line lands at 0 − 17 = −17, so it ends just above the top.
  window_->showMinimized();
  // While minimised the inner size counts as 0: the status line moves above the top.
  EXPECT_EQ(Control<QWidget>(Form(), "Label1")->geometry(), QRect(8, -17, 825, 17));
  window_->showNormal();
  // The layout for the inner size 0 must leave no trace: each control returns to where it was
  // before minimising.
  EXPECT_EQ(Layout(Form()), shown);
}

TEST_F(MainWindowTest, TabOrderAndFocusStayThoseOfTheForm) {
  Open();
  // Keyboard focus exists only in an active window, so the test waits for the activation before it
  // asks for the focus widget.
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  // The starting point of the round below; from another control every later step would be off.
  ASSERT_EQ(QApplication::focusWidget(), Control<QWidget>(Form(), "List1"));
  // The last name is the starting control again: nine presses of Tab close the circle, so nothing
  // outside the form, such as the menu bar, takes part in it.
  for (const char* name : {"List2", "Text1", "Command1", "Text2", "List3", "Command2",
                           "Command3", "Command4", "List1"}) {
    // The key goes to whichever widget has the focus now, so each step builds on the one before.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>(Form(), name)) << name;
  }
}

TEST_F(MainWindowTest, MenusHoldTheirEntriesWithTheirShortcuts) {
  Open();
  // An empty name marks a separator; its text and shortcut are empty as well.
  struct Entry {
    const char* name;
    const char* text;
    QKeySequence shortcut;
  };
  // The order is part of the expectation. It follows from the calls in the constructor of
  // MainWindow, with the session entries added after the print entries.
  const Entry file[] = {{"editCatalogue", "Katalog bearbeiten…", QKeySequence(QStringLiteral("Ctrl+E"))},
                        {"reloadCatalogue", "Katalog neu laden", QKeySequence(Qt::Key_F5)},
                        {"checkCatalogue", "Katalog prüfen…", {}},
                        {"", "", {}},
                        {"exportAttempts", "Versuche exportieren…", {}},
                        {"saveRollLog", "Protokoll speichern…", {}},
                        {"exportCatalogue", "Katalog exportieren…", {}},
                        {"importTable", "Tabelle importieren…", {}},
                        {"", "", {}},
                        {"printReport", "Drucken…", QKeySequence(QStringLiteral("Ctrl+P"))},
                        {"saveReportPdf", "Als PDF speichern…", {}},
                        {"", "", {}},
                        {"openSession", "Sitzung öffnen…", {}},
                        {"saveSessionAs", "Sitzung speichern unter…", {}},
                        {"restoreLastSession", "Letzte Sitzung wiederherstellen", {}},
                        {"", "", {}},
                        {"quit", "Beenden", QKeySequence(QStringLiteral("Ctrl+Q"))}};
  const Entry extras[] = {{"odds", "Wahrscheinlichkeiten…", {}}, {"seed", "Startwert…", {}}};
  const Entry help[] = {{"manual", "Handbuch", QKeySequence(Qt::Key_F1)},
                        {"about", "Über Fundwurf", {}}};
  // An ASSERT inside a lambda leaves only the lambda. A wrong count thus ends the comparison of
  // that menu before an index can run out of range, and the other menus are still checked.
  const auto expect = [](const QMenu* menu, const Entry* entries, int count) {
    ASSERT_EQ(menu->actions().size(), count) << menu->title().toStdString();
    for (int i = 0; i < count; ++i) {
      const QAction* a = menu->actions().at(i);
      EXPECT_EQ(a->objectName(), QString::fromLatin1(entries[i].name));
      EXPECT_EQ(a->isSeparator(), *entries[i].name == '\0') << i;
      EXPECT_EQ(QString(a->text()).remove('&'), QString::fromUtf8(entries[i].text));
      EXPECT_EQ(a->shortcut(), entries[i].shortcut) << entries[i].name;
    }
  };
  // 13 entries and 4 separators make 17.
  expect(window_->FileMenu(), file, 17);
  // MainWindow offers no accessor for „Bearbeiten“, so the menu is taken by its place, directly
  // after „Datei“.
  const QMenu* edit = window_->menuBar()->actions().at(1)->menu();
  ASSERT_EQ(edit->actions().size(), 2);
  EXPECT_EQ(edit->actions().at(0)->objectName(), QStringLiteral("undo"));
  EXPECT_EQ(edit->actions().at(0)->text().remove('&'), QStringLiteral("Rückgängig"));
  // The whole list is compared, because shortcut() returns just the first key sequence and
  // „Wiederherstellen“ has two.
  EXPECT_EQ(edit->actions().at(0)->shortcuts(),
            QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
  EXPECT_EQ(edit->actions().at(1)->objectName(), QStringLiteral("redo"));
  EXPECT_EQ(edit->actions().at(1)->text().remove('&'), QStringLiteral("Wiederherstellen"));
  EXPECT_EQ(edit->actions().at(1)->shortcuts(),
            (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                 QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
  expect(window_->ExtrasMenu(), extras, 2);
  expect(window_->HelpMenu(), help, 2);
}

// The controls own Delete and the full stop in the attempt list, Tab for the focus, and the
// editing keys of the roll log; no menu may take any of them. Undo and redo are the menu's
// „Rückgängig“ and „Wiederherstellen“, which the text boxes still claim for their own text
// (window/session_actions_test.cpp).
TEST_F(MainWindowTest, NoMenuShortcutTakesAKeyOfTheControls) {
  Open();
  // An entry added without a shortcut must not bring in a key by default either.
  window_->AddExtrasAction(QStringLiteral("Etwas"), [] {});
  // Keys that the controls use directly; the loop below adds the standard keys of the platform.
  QList<QKeySequence> taken = {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Period),
                               QKeySequence(Qt::Key_Tab), QKeySequence(Qt::SHIFT | Qt::Key_Tab),
                               QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Escape)};
  // Walks the standard keys by their numeric values from HelpContents to Cancel, leaving out those
  // that the menus are meant to have.
  for (int k = QKeySequence::HelpContents; k <= QKeySequence::Cancel; ++k) {
    const auto key = static_cast<QKeySequence::StandardKey>(k);
    if (key == QKeySequence::HelpContents || key == QKeySequence::Quit ||
        key == QKeySequence::Refresh || key == QKeySequence::Print ||
        key == QKeySequence::Undo || key == QKeySequence::Redo) {
      continue;  // the menus' own F1, Ctrl+Q, F5, Ctrl+P and undo
    }
    // A standard key can have several bindings on a platform, and all of them count as taken.
    taken.append(QKeySequence::keyBindings(key));
  }
  for (const QAction* menu : window_->menuBar()->actions()) {
    for (const QAction* a : menu->menu()->actions()) {
      // Looks at all shortcuts of an entry, so a second one cannot take a key unnoticed.
      for (const QKeySequence& s : a->shortcuts()) {
        EXPECT_FALSE(taken.contains(s)) << a->text().toStdString() << ": "
                                        << s.toString().toStdString();
      }
    }
  }
  // And the controls keep no access keys of their own.
  for (const char* name : {"Command1", "Command2", "Command3", "Command4"}) {
    // An ampersand in a button's text would make an Alt key of it, which could collide with those
    // of the menu titles.
    EXPECT_FALSE(Control<QPushButton>(Form(), name)->text().contains('&')) << name;
  }
}

TEST_F(MainWindowTest, ExtrasEntriesGoLastAndFileEntriesGoAboveQuit) {
  Open();
  // The two handlers add 1 and 10, so the sum tells which of them ran: 1 after the first entry, 11
  // after both.
  int ran = 0;
  // The entries before the addition. The new list must be exactly this one plus the new entry at
  // its end.
  const QList<QAction*> extrasBefore = window_->ExtrasMenu()->actions();
  QAction* extra = window_->AddExtrasAction(QStringLiteral("Wahrscheinlichkeiten…"),
                                            [&ran] { ++ran; });
  EXPECT_EQ(MenuTitles(), (QStringList{"Datei", "Bearbeiten", "Extras", "Hilfe"}));
  EXPECT_EQ(window_->ExtrasMenu()->actions(), extrasBefore + QList<QAction*>{extra});
  extra->trigger();
  EXPECT_EQ(ran, 1);

  // With 17 entries before, the separator is at index 15 and „Beenden“ at 16. Afterwards there are
  // 18: the new entry at 15, the separator at 16 and „Beenden“ at 17, which is what entries − 2,
  // entries − 1 and entries address below.
  const qsizetype entries = window_->FileMenu()->actions().size();
  QAction* save = window_->AddFileAction(QStringLiteral("Protokoll speichern…"), [&ran] { ran += 10; });
  const QList<QAction*> file = window_->FileMenu()->actions();
  ASSERT_EQ(file.size(), entries + 1);
  EXPECT_EQ(file.at(entries - 2), save);
  EXPECT_TRUE(file.at(entries - 1)->isSeparator());
  EXPECT_EQ(file.at(entries)->objectName(), QStringLiteral("quit"));
  save->trigger();
  EXPECT_EQ(ran, 11);
}

TEST_F(MainWindowTest, F5ReloadsAndCtrlQQuits) {
  Open();
  // The shortcuts belong to the window and react only while it is active.
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  // The file changes behind the open window, so „Aue“ can reach the list only through the reload.
  dir_.Write(QStringLiteral("GEBIET=Aue\nGEBIET=Moor\nTYP=Moos\n"));
  // From the roll log, which takes most keys for itself.
  QWidget* log = Control<QWidget>(Form(), "Text1");
  log->setFocus();
  QTest::keyClick(log, Qt::Key_F5);
  EXPECT_EQ(Entries(Control<QListWidget>(Form(), "List1")), (QStringList{"Aue", "Moor"}));
  // The roll log has the focus when F5 is pressed and must stay empty.
  EXPECT_EQ(Control<QPlainTextEdit>(Form(), "Text1")->toPlainText(), QString());

  QTest::keyClick(log, Qt::Key_Q, Qt::ControlModifier);
  // Closing hides the window without deleting it, so it can still be asked here.
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(MainWindowTest, CheckEntryCountsTheFindingsOfTheCatalogueRead) {
  Open(false);
  // A missing catalogue cannot be read: one Fehler.
  EXPECT_EQ(Action("checkCatalogue")->text().remove('&'), QString::fromUtf8("Katalog prüfen… (1 Fehler)"));
  // The unreadable file is itself recorded as a finding, not just shown in the text of the entry.
  EXPECT_EQ(window_->LoadedFindings().size(), 1);

  // Two types without items: two Warnungen. The Hinweis on the encoding is not counted.
  dir_.Write(QStringLiteral("GEBIET=Heide\nTYP=Beeren\nTYP=Pilze\n"));
  Action("reloadCatalogue")->trigger();
  // Compares what the form collected while loading with a separate check of the same file. Both
  // lists are formatted in the same way, so the texts differ only if the findings do.
  EXPECT_EQ(mArea::FormatFindings(QString(), window_->LoadedFindings()),
            mArea::FormatFindings(QString(), mArea::CheckCatalogueFile(Form().CatalogueFile())));
  EXPECT_EQ(Action("checkCatalogue")->text().remove('&'),
            QString::fromUtf8("Katalog prüfen… (2 Warnungen)"));

  dir_.Write(QString::fromUtf8(kCatalogue));
  Action("reloadCatalogue")->trigger();
  // The Hinweis is still in the list although the entry below shows no count: it is left out of
  // the text only, not out of the findings.
  EXPECT_FALSE(window_->LoadedFindings().isEmpty());
  EXPECT_EQ(Action("checkCatalogue")->text().remove('&'), QString::fromUtf8("Katalog prüfen…"));
  // The status line keeps its own texts.
  EXPECT_EQ(Control<QLabel>(Form(), "Label1")->text(), QStringLiteral("Heide ()"));
}

TEST_F(MainWindowTest, CheckShowsTheFindingsOfTheFileAsItIsNow) {
  Open(false);
  Action("checkCatalogue")->trigger();
  auto* dialog = Control<CheckDialog>(*window_, "CheckDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Control<QLabel>(*dialog, "summary")->text(),
            QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(Form().CatalogueFile()));
  const auto* table = Control<QTableView>(*dialog, "findings");
  // Stops if there is no row, before the cell in row 0 is read.
  ASSERT_EQ(table->model()->rowCount(), 1);
  // Column 1 holds the severity as text.
  EXPECT_EQ(table->model()->index(0, 1).data().toString(), QStringLiteral("Fehler"));

  // The catalogue is written without a reload, so the window still has the findings of the missing
  // file. The dialog can show the new state only by reading the file itself.
  dir_.Write(QString::fromUtf8(kCatalogue));
  dialog->close();
  Action("checkCatalogue")->trigger();
  // The second call must fill the existing dialog again. Closing has only hidden it, which is why
  // the pointers `dialog` and `table` stay usable.
  EXPECT_EQ(window_->findChildren<QWidget*>(QStringLiteral("CheckDialog")).size(), 1);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(table->model()->rowCount(),
            mArea::CheckCatalogueFile(Form().CatalogueFile()).size());
  EXPECT_TRUE(Control<QLabel>(*dialog, "summary")->text().startsWith(
      QString::fromUtf8("Prüfung von ") + Form().CatalogueFile()));

  // Reloading while the window is open shows the catalogue just read.
  ASSERT_TRUE(QFile::remove(Form().CatalogueFile()));
  // The dialog is not asked for again here; the reload itself passes the new findings to it.
  Action("reloadCatalogue")->trigger();
  EXPECT_EQ(Control<QLabel>(*dialog, "summary")->text(),
            QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(Form().CatalogueFile()));
  // A closed one is left alone until it is opened again.
  dialog->close();
  dir_.Write(QString::fromUtf8(kCatalogue));
  Action("reloadCatalogue")->trigger();
  // A reload fills only a visible dialog and must not bring a closed one back.
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(MainWindowTest, EditOpensTheCatalogueInTheEditorWritingTheSampleWhereNoneIs) {
  Open(false);
  // Catches addresses meant for the desktop for the length of the test, so that nothing is really
  // opened and the list can be checked.
  OpenedUrls opened;
  const QString path = Form().CatalogueFile();
  EXPECT_EQ(Action("editCatalogue")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
  Action("editCatalogue")->trigger();
  CatalogueEditor* editor = window_->findChild<CatalogueEditor*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Path(), path);
  EXPECT_EQ(opened.urls, QList<QUrl>());  // nothing handed to the desktop
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Compares bytes, not text, so encoding and line ends of the written sample count too.
  EXPECT_EQ(file.readAll(), mArea::SampleCatalogueBytes());
  // The same QFile object is opened again further down, which fails while it is still open.
  file.close();
  // And the window reads it at once.
  EXPECT_GT(Control<QListWidget>(Form(), "List1")->count(), 0);
  EXPECT_TRUE(Action("checkCatalogue")->text().remove('&').startsWith(QString::fromUtf8("Katalog prüfen…")));
  // With no file at the start the entry counted one Fehler. That it is gone shows that the window
  // read the sample again after writing it.
  EXPECT_NE(Action("checkCatalogue")->text(), QString::fromUtf8("Katalog &prüfen… (1 Fehler)"));

  // An existing catalogue is opened as it is.
  editor->close();
  // No event loop runs between these lines, so the deletion of the closed editor is carried out
  // here. Otherwise findChild below could return the old editor.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  dir_.Write(QStringLiteral("GEBIET=Moor\n"));
  Action("editCatalogue")->trigger();
  editor = window_->findChild<CatalogueEditor*>();
  ASSERT_NE(editor, nullptr);
  // The editor works with plain line feeds while the file has CR LF. The unchanged bytes below
  // show that opening alone writes nothing.
  EXPECT_EQ(editor->Text(), QStringLiteral("GEBIET=Moor\n"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("GEBIET=Moor\r\n"));
  EXPECT_EQ(messages_.shown, QStringList());
}

TEST_F(MainWindowTest, EditSaysWhatFailedWithThePath) {
  Open();
  const QString path = Form().CatalogueFile();
  Action("editCatalogue")->trigger();
  CatalogueEditor* editor = window_->findChild<CatalogueEditor*>();
  ASSERT_NE(editor, nullptr);
  {
    // Lets the desktop refuse, and only within this block, so the second half of the test is not
    // affected.
    OpenedUrls failing(OpenedUrls::kRefuses);
    Control<QAction>(*editor, "openElsewhere")->trigger();
  }
  // Stops before the first message is read if there is none.
  ASSERT_EQ(messages_.shown.size(), 1);
  EXPECT_EQ(messages_.shown.at(0),
            QString::fromUtf8("Der Katalog kann nicht geöffnet werden:\n\n%1\n\n"
                              "Öffnen Sie die Datei selbst mit einem Texteditor.")
                .arg(path));
  editor->close();
  // The first editor has to be gone for good, otherwise the search for an editor further down
  // would find it and prove nothing.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  ASSERT_TRUE(QFile::remove(path));
  // A folder with the catalogue's name takes the place of the file, so no sample can be written
  // there.
  ASSERT_TRUE(QDir(dir_.Path()).mkdir(QStringLiteral("suche.ini")));
  Action("editCatalogue")->trigger();
  // EditCatalogue returns after the message, before it would open an editor.
  EXPECT_EQ(window_->findChild<CatalogueEditor*>(), nullptr);
  // Messages add up over the test: the refusal above is the first, this failure the second.
  ASSERT_EQ(messages_.shown.size(), 2);
  EXPECT_EQ(messages_.shown.at(1),
            QStringLiteral("Der Beispielkatalog kann nicht angelegt werden: %1\n"
                           "Dort ist keine Datei, sondern ein Ordner.")
                .arg(path));
}

// The manual is Markdown compiled into the program: it must come out rendered (headings,
// tables, code blocks), not as its source text, and name the catalogue's keys.
TEST_F(MainWindowTest, HelpShowsTheManualRenderedInAWindowOfItsOwn) {
  Open();
  Action("manual")->trigger();
  auto* help = Control<HelpWindow>(*window_, "HelpWindow");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  // The help has the main window as parent but must be a window of its own, not a widget inside
  // it.
  EXPECT_TRUE(help->isWindow());
  const QTextDocument* document = help->Browser()->document();
  const QString page = document->toPlainText();
  for (const char* word : {"Das Fenster", "Das Menü", "Einen Katalog schreiben", "GEBIET", "TYP",
                           "VORKOMMEN", "SEHR HÄUFIG", "WEITERE", "Windows-1252",
                           "Die Wahrscheinlichkeiten", "Grenzen"}) {
    EXPECT_TRUE(page.contains(QString::fromUtf8(word))) << word;
  }
  // Marks of table rules, code blocks, headings and bold text; any of them in the plain text means
  // that a part was not rendered.
  for (const char* markup : {"|---|", "```", "## ", "**"}) {
    EXPECT_FALSE(page.contains(QString::fromLatin1(markup))) << markup;
  }
  // The text alone cannot show that headings and tables became real ones, so they are counted in
  // the structure of the document.
  int headings = 0;
  int tables = 0;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() > 0) ++headings;
  }
  // Visits the direct children of the root frame. For a plain block currentFrame is null, and
  // qobject_cast passes null through, so only tables count.
  for (QTextFrame::iterator it = document->rootFrame()->begin(); !it.atEnd(); ++it) {
    if (qobject_cast<QTextTable*>(it.currentFrame()) != nullptr) ++tables;
  }
  // Lower bounds, so the manual may grow without touching the test.
  EXPECT_GE(headings, 10);
  EXPECT_GE(tables, 5);
  // Opening it again must bring back the same window and not add a second one.
  Action("manual")->trigger();
  EXPECT_EQ(window_->findChildren<QWidget*>(QStringLiteral("HelpWindow")).size(), 1);
}

TEST_F(MainWindowTest, AboutNamesVersionQtFolderAndLicence) {
  // The angle brackets would be lost or escaped if the folder were treated as markup; they have to
  // come out unchanged.
  const QString text = AboutText(QStringLiteral("/opt/<fund>"));
  // The version macro is joined to the text before it by the preprocessor's literal concatenation,
  // so it must be a string literal. qVersion gives the Qt version at run time.
  for (const QString& part : {QStringLiteral("Fundwurf " FUNDWURF_VERSION),
                              QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
                              QStringLiteral("/opt/<fund>"),
                              QStringLiteral("Lizenz: GNU General Public License, Version 3 "
                                             "oder neuer.")}) {
    EXPECT_TRUE(text.contains(part)) << part.toStdString();
  }
  EXPECT_FALSE(text.contains(QStringLiteral("Alle Rechte vorbehalten")));
  Open();
  Action("about")->trigger();
  auto* box = window_->findChild<QMessageBox*>(QStringLiteral("AboutBox"));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->text(), AboutText(QDir::toNativeSeparators(dir_.Path())));
  // Plain text has to be set on the box as well, since QMessageBox otherwise guesses the format
  // from the content.
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  box->accept();
}

// „Lizenz anzeigen“ shows the whole licence, compiled in, in a window that outlives the box.
TEST_F(MainWindowTest, AboutShowsTheWholeLicenceInAWindowOfItsOwn) {
  Open();
  Action("about")->trigger();
  auto* box = window_->findChild<QMessageBox*>(QStringLiteral("AboutBox"));
  ASSERT_NE(box, nullptr);
  auto* show = box->findChild<QPushButton*>(QStringLiteral("showLicence"));
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->text().remove('&'), QStringLiteral("Lizenz anzeigen"));
  show->click();
  // Lets events posted by the click run before the licence window is looked up.
  QApplication::processEvents();
  auto* licence = Control<QWidget>(*window_, "LicenceWindow");
  ASSERT_NE(licence, nullptr);
  EXPECT_TRUE(licence->isVisible());
  EXPECT_TRUE(licence->isWindow());
  const QString text = Control<QPlainTextEdit>(*licence, "licenceText")->toPlainText();
  // The window must show the text in full and unchanged.
  EXPECT_EQ(text, window::LicenceText());
  EXPECT_TRUE(text.trimmed().startsWith(QStringLiteral("GNU GENERAL PUBLIC LICENSE")));
  // Phrases from the beginning, the end of the terms and the appendix. A compiled-in text that was
  // cut short would pass the comparison above, as both sides come from it, but not this.
  for (const char* part : {"Version 3, 29 June 2007", "END OF TERMS AND CONDITIONS",
                           "How to Apply These Terms to Your New Programs"}) {
    EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part;
  }
}

}  // namespace

// After F5 the status bar below the form says what was read, from where; the form keeps its
// size and place.
TEST_F(MainWindowTest, ReloadIsConfirmedInTheStatusBarBelowTheForm) {
  Open();
  auto* bar = Control<QStatusBar>(*window_, "statusBar");
  ASSERT_NE(bar, nullptr);
  // The first load is not confirmed: the constructor checks the catalogue without going through
  // ReloadCatalogue.
  EXPECT_EQ(bar->currentMessage(), QString());
  const QRect form = Form().geometry();
  Action("reloadCatalogue")->trigger();
  EXPECT_EQ(bar->currentMessage(),
            QStringLiteral("Katalog neu geladen: 2 Gebiete aus ") + Form().CatalogueFile());
  // A single area, for the singular „1 Gebiet“ after the plural above.
  dir_.Write(QStringLiteral("GEBIET=Moor\n"));
  Action("reloadCatalogue")->trigger();
  EXPECT_EQ(bar->currentMessage(),
            QStringLiteral("Katalog neu geladen: 1 Gebiet aus ") + Form().CatalogueFile());
  EXPECT_EQ(Form().geometry(), form);
  // QRect::bottom is the last row inside the rectangle. For a form at y = 22 with height 509 it is
  // 530, so a bar directly below starts at 531.
  EXPECT_GE(bar->geometry().top(), Form().geometry().bottom());
}

// A save from the menu is confirmed below the form with the file's path.
TEST_F(MainWindowTest, ASavedExportIsConfirmedWithItsPath) {
  Open();
  RollOn(Form(), QStringLiteral("2"));
  // The folder and the files saved into it are removed when the test ends.
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  const QString path = out.filePath(QStringLiteral("versuche.csv"));
  // Takes the place of the file dialog and answers at once with the path, so the test does not
  // wait for a user.
  const auto asker = [&](QWidget*, const QString&, const QString&, const QString&) { return path; };
  ASSERT_TRUE(window::ExportAttempts(Form(), asker));
  auto* bar = Control<QStatusBar>(*window_, "statusBar");
  // The export is given only the form, yet its confirmation has to reach the status bar of the
  // window around it.
  EXPECT_EQ(bar->currentMessage(), QStringLiteral("Versuche exportiert: ") + path);
  const QString log = out.filePath(QStringLiteral("protokoll.txt"));
  ASSERT_TRUE(window::SaveRollLog(Form(), [&](QWidget*, const QString&, const QString&,
                                              const QString&) { return log; }));
  // The second confirmation replaces the first; the bar shows one message at a time.
  EXPECT_EQ(bar->currentMessage(), QStringLiteral("Protokoll gespeichert: ") + log);
}
