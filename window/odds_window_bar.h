// SPDX-License-Identifier: GPL-3.0-or-later
// The delegate of the odds table's chance cells: a bar as long as the chance, beside the number.
#pragma once

#include <QStyledItemDelegate>

// Draws a bar for the cells that hold a bar value (OddsTableModel::kBarRole), the number at the
// cell's right end; other cells as usual.
class OddsBarDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The width a bar takes at a chance of 100 %, in pixels.
  static constexpr int kBarWidth = 80;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
