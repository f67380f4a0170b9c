// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/elided_entries.h"

#include <QScrollBar>
#include <QStyledItemDelegate>

namespace toolkit {
namespace {

// Gives every entry at most the width of the list's visible area: a list view lays out its
// entries by their size hints and elides an entry only where its rectangle is narrower than
// its text.
class ViewportWideDelegate : public QStyledItemDelegate {
 public:
  explicit ViewportWideDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(qMin(size.width(), list_->viewport()->width()));
    return size;
  }

 private:
  QListWidget* list_;
};

}  // namespace

void ElideWideEntries(QListWidget* list) {
  list->setTextElideMode(Qt::ElideRight);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setItemDelegate(new ViewportWideDelegate(list));
  // The widths depend on the visible area: lay the entries out again when it changes.
  list->setResizeMode(QListView::Adjust);
}

}  // namespace toolkit
