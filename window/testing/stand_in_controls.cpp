// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/testing/stand_in_controls.h"

#include <algorithm>

namespace toolkit {

QString StandInListBox::Text(int i) const {
  return i >= 0 && i < Count() ? texts_.at(i) : QString();
}

void StandInListBox::Append(const QString& text) {
  // The two containers grow together, so an index below Count(), which counts only the texts, is
  // also valid in the flags.
  texts_.append(text);
  selected_.push_back(false);
}

void StandInListBox::AppendAll(const QStringList& texts) {
  for (const QString& text : texts) Append(text);
}

void StandInListBox::Clear() {
  texts_.clear();
  selected_.clear();
  current_ = -1;
}

bool StandInListBox::Selected(int i) const { return i >= 0 && i < Count() && selected_[i]; }

void StandInListBox::Select(int i) { SetSelected(i, true); }

void StandInListBox::SelectAll(const QList<int>& indices) {
  // In single mode each call clears the one before: {1, 3} leaves only 3 selected.
  for (int i : indices) Select(i);
}

void StandInListBox::SetCurrentIndex(int i) {
  if (i < 0 || i >= Count()) return;
  // Drops the other selections even in extended mode, unlike SetSelected.
  std::fill(selected_.begin(), selected_.end(), false);
  selected_[i] = true;
  current_ = i;
  // Comes last, so the handler already reads the new selection and index; choosing the current
  // entry again raises it too.
  if (onClick) onClick();
}

void StandInListBox::SetSelected(int i, bool selected) {
  if (i < 0 || i >= Count()) return;
  if (selected && mode_ == Mode::kSingle) std::fill(selected_.begin(), selected_.end(), false);
  selected_[i] = selected;
}

QList<int> StandInListBox::SelectedIndices() const {
  QList<int> result;
  for (int i = 0; i < Count(); ++i) {
    if (selected_[i]) result.append(i);
  }
  return result;
}

void StandInTextBox::SetText(const QString& text) {
  text_ = text;
  // A caret at 8 moves to 5 when the new text has 5 characters; a longer text leaves it in place.
  caret_ = std::min(caret_, Length());
}

void StandInTextBox::SetCaret(int position) { caret_ = std::clamp(position, 0, Length()); }

}  // namespace toolkit
