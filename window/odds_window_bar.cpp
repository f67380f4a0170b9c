// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/odds_window_bar.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QPainter>

#include "window/odds_window_model.h"

namespace {

// Cells with a bar value are painted in two passes: the style draws background and text as for
// other cells, then a faint track and a solid bar go into the room left of the text. sizeHint asks
// for the full bar width, but paint takes what the cell really has, so a narrowed column shortens
// the bar and finally drops it. Both test kBarRole and leave cells without a value to the base
// class.
constexpr int kMargin = 4;

}  // namespace

void OddsBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  const QVariant bar = index.data(OddsTableModel::kBarRole);
  if (!bar.isValid()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The background and the number as usual, right-aligned; the bar in the room left of it.
  QStyleOptionViewItem number = option;
  initStyleOption(&number, index);
  const QWidget* widget = option.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &number, painter, widget);

  const double chance = std::clamp(bar.toDouble(), 0.0, 1.0);
  const QRect cell = option.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
  // The cell is already inset, so 100 pixels leave 92; a text of 40 takes 48 with its margins, and
  // the bar gets 44.
  const int textWidth = option.fontMetrics.horizontalAdvance(number.text) + 2 * kMargin;
  const int room = std::min(kBarWidth, cell.width() - textWidth);
  if (room <= 0) return;
  QRect frame(cell.left(), cell.top(), room, cell.height());
  // Every chance above nothing gets at least one pixel, so a rare find is not shown as none.
  int length = static_cast<int>(std::lround(chance * room));
  if (chance > 0 && length == 0) length = 1;
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  // A selected row is usually painted in Highlight itself, where a bar of that colour would
  // vanish.
  const QColor fill = selected ? option.palette.color(QPalette::HighlightedText)
                               : option.palette.color(QPalette::Highlight);
  painter->save();
  QColor track = fill;
  track.setAlpha(40);
  painter->fillRect(frame, track);
  painter->fillRect(QRect(frame.left(), frame.top(), length, frame.height()), fill);
  painter->restore();
}

QSize OddsBarDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  if (index.data(OddsTableModel::kBarRole).isValid()) size.rwidth() += kBarWidth + 2 * kMargin;
  return size;
}
