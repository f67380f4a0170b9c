// Helpers for tests that drive the real window: a program directory with its own catalogue,
// and lookups of the window's controls by name.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QHelpEvent>
#include <QFile>
#include <QListWidget>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include "catalogue/mstring.h"

// A temporary program directory; Write puts a catalogue "suche.ini" into it.
class ProgramDir {
 public:
  // Returns the directory's path.
  QString Path() const { return dir_.path(); }
  // Writes `text` as the catalogue, in Windows-1252, CR LF between lines.
  void Write(const QString& text) const {
    QString lines = text;
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QFile file(dir_.filePath(QStringLiteral("suche.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(mString::EncodeAnsi(lines));
  }

 private:
  QTemporaryDir dir_;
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
