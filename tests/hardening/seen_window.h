// SPDX-License-Identifier: GPL-3.0-or-later
// What the user sees of the main form: the attempts, the lists, the roll log, the count and the
// status line, to show that a command that failed changed none of it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include "window/form1.h"
#include "window/testing/form_fixture.h"

namespace hardening {

struct Seen {
  QStringList attempts;  // the register's detail lines
  QStringList list3;
  QList<int> selected3;
  QString log;
  QString status;
  QString count;
  int area = -1;
  QStringList types;
  QList<int> selectedTypes;

  friend bool operator==(const Seen& a, const Seen& b) {
    return a.attempts == b.attempts && a.list3 == b.list3 && a.selected3 == b.selected3 &&
           a.log == b.log && a.status == b.status && a.count == b.count && a.area == b.area &&
           a.types == b.types && a.selectedTypes == b.selectedTypes;
  }
};

// Returns what `form` shows now.
inline Seen Look(const Form1& form) {
  Seen seen;
  for (int i = 0; i < form.Register().AttemptCount; ++i) {
    seen.attempts.append(form.Register().DetailLine(i));
  }
  seen.list3 = Entries(Control<QListWidget>(form, "List3"));
  seen.selected3 = SelectedRows(Control<QListWidget>(form, "List3"));
  seen.log = form.RollLogText();
  seen.status = Control<QLabel>(form, "Label1")->text();
  seen.count = Control<QLineEdit>(form, "Text2")->text();
  seen.area = Control<QListWidget>(form, "List1")->currentRow();
  seen.types = Entries(Control<QListWidget>(form, "List2"));
  seen.selectedTypes = SelectedRows(Control<QListWidget>(form, "List2"));
  return seen;
}

}  // namespace hardening
