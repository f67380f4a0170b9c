// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/clist.h"

// Stores texts in one QList and builds lookups, joins and duplicate-free appends on it. The unique
// appends go through InList to Find, a linear scan, so concatUnique scans this list once for each
// source item.
void cList::add(const QString& item) { items_.append(item); }

void cList::addUnique(const QString& item) {
  if (!InList(item)) add(item);
}

void cList::concatUnique(const cList* list) {
  if (list == nullptr) return;
  const int n = list->Length();  // read once: `list` may be this list
  // Each call sees what earlier ones appended, so repeats within `list` collapse too: B with A, A,
  // B gives B, A.
  for (int i = 0; i < n; ++i) addUnique(list->GetItem(i));
}

void cList::concat(const cList* list) {
  if (list == nullptr || list->Length() == 0) return;
  if (list == this) {
    // Holds the source apart from the list that grows.
    const QList<QString> copy = items_;
    items_.append(copy);
    return;
  }
  items_.append(list->items_);
}

QString cList::GetItem(int index) const {
  if (index < 0 || index >= Length()) return QString();
  return items_.at(index);
}

bool cList::SetItem(int index, const QString& item) {
  if (index < 0 || index >= Length()) return false;
  items_[index] = item;
  return true;
}

QString cList::ToString(const QString& separator) const {
  if (items_.isEmpty()) return QString();
  // n items have n − 1 separators; the return above keeps this from going negative. For A, B, A
  // and ", " it is 2 * 2 + 3 = 7.
  qsizetype size = separator.size() * (items_.size() - 1);
  for (const QString& item : items_) size += item.size();
  QString result;
  result.reserve(size);
  result += items_.first();
  for (qsizetype i = 1; i < items_.size(); ++i) {
    result += separator;
    result += items_.at(i);
  }
  return result;
}

bool cList::InList(const QString& item) const { return Find(item) >= 0; }

int cList::Find(const QString& item) const {
  for (qsizetype i = 0; i < items_.size(); ++i) {
    if (items_.at(i) == item) return static_cast<int>(i);
  }
  return -1;
}
