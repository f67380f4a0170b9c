// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: the presses of a user on a shown Form1, and what the user sees afterwards.
#pragma once

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "window/form1.h"
#include "window/testing/form_fixture.h"

// Types `count` into the count box of `form`, replacing what it held, and clicks "Auswürfeln:".
inline void RollOn(const Form1& form, const QString& count) {
  auto* text2 = Control<QLineEdit>(form, "Text2");
  text2->setFocus();
  text2->selectAll();
  QTest::keyClick(text2, Qt::Key_Backspace);
  QTest::keyClicks(text2, count);
  QTest::mouseClick(Control<QPushButton>(form, "Command1"), Qt::LeftButton);
}

// Clicks area `area` of `form` and then its types `types` (the first plainly, the others with
// Ctrl).
inline void ChooseOn(const Form1& form, int area, std::initializer_list<int> types = {}) {
  ClickEntry(Control<QListWidget>(form, "List1"), area);
  bool first = true;
  for (int t : types) {
    ClickEntry(Control<QListWidget>(form, "List2"), t,
               first ? Qt::NoModifier : Qt::ControlModifier);
    first = false;
  }
}

// Returns the bytes of the file at `path`, or "(missing)".
inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}
