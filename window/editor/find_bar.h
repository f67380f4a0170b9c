// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's find bar below the text: find (Ctrl+F), replace one or all (Ctrl+H), Escape closes.
#pragma once

#include <functional>

#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

class FindBar : public QWidget {
 public:
  // Finds in `edit`; what it has to say (not found, wrapped, replaced) goes to `say`.
  FindBar(QPlainTextEdit* edit, std::function<void(const QString&)> say, QWidget* parent = nullptr);

  // Shows the bar with the text chosen in the edit, the focus in the find or the replace field.
  void Open(bool replacing);
  // Chooses the next match after the cursor, from the start again after the last; returns
  // whether there is one.
  bool FindNext();
  // Replaces the chosen match, then finds the next.
  void ReplaceOne();
  // Replaces every match, as one undo step.
  void ReplaceAll();

 private:
  QPlainTextEdit* edit_;
  std::function<void(const QString&)> say_;
  QLineEdit* findText_;
  QLineEdit* replaceText_;
};
