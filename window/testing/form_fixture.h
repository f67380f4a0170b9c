// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for tests that drive the real window: its program directory and test fixture, lookups.
//
// ProgramDir writes the catalogue of a test, WindowTest opens the window over it through
// OpenWindow (window/testing/open_window.h), and the lookups find the window's controls by
// name and read its lists and tooltips.
#pragma once

#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QString>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include "window/testing/open_window.h"

// A temporary program directory; Write puts a catalogue "suche.ini" into it.
class ProgramDir : public ProgramFolder {
 public:
  // Writes `text` as the catalogue, in Windows-1252, CR LF between lines.
  void Write(const QString& text) const { ASSERT_TRUE(WriteCatalogue(text)); }
};

// A test over the real window of class W, which `shown_` opens over the program directory
// `dir_` with the stand-in messages `messages_`.
template <typename W>
class WindowTest : public ::testing::Test {
 protected:
  OpenWindow<W, ProgramDir> shown_;
  ProgramDir& dir_ = shown_.folder;
  toolkit::StandInMessageBox& messages_ = shown_.messages;
};

// Returns the child of `window` named `name` (a failed test when there is none).
template <typename W>
W* Control(const QWidget& window, const char* name) {
  W* widget = window.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Clicks entry `row` of `list` with `modifiers`.
inline void ClickEntry(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
  const QRect rect = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
}

// Returns the texts of all entries of `list`.
inline QStringList Entries(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
  return texts;
}

// Returns the tooltip that hovering over `pos` of `widget` shows, or the empty text for none.
inline QString ToolTipAt(QWidget* widget, QPoint pos) {
  // A tooltip that is told to go hides after a moment; wait until the last one has gone.
  QToolTip::hideText();
  for (int i = 0; i < 100 && QToolTip::isVisible(); ++i) QTest::qWait(10);
  QHelpEvent event(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
  QApplication::sendEvent(widget, &event);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Returns the tooltip of entry `row` of `list`.
inline QString EntryToolTip(QListWidget* list, int row) {
  const QRect rect = list->visualItemRect(list->item(row));
  return ToolTipAt(list->viewport(), QPoint(rect.left() + 4, rect.center().y()));
}

// Returns the rows of the selected entries of `list`, ascending.
inline QList<int> SelectedRows(const QListWidget* list) {
  QList<int> rows;
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->isSelected()) rows.append(i);
  }
  return rows;
}
