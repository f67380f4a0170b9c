// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/odds_window_model.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include <QHash>

using mArea::OddsRow;

namespace {

// Sorts the needed attempts by number, "mehr als …" after every number and "nie" last.
double TargetSortKey(const mArea::NeededAttempts& needed) {
  switch (needed.reach) {
    case mArea::NeededAttempts::kAttempts: return needed.attempts;
    // 2^32 lies above 2147483647, the largest 32-bit signed count, and below HUGE_VAL, so the
    // three kinds cannot mix.
    case mArea::NeededAttempts::kBeyond: return 4294967296.0;
    case mArea::NeededAttempts::kNever: break;
  }
  return HUGE_VAL;
}

// Returns the number that `column` of `row` sorts by; for the number columns and the classes.
double NumberKey(const OddsRow& row, int column) {
  switch (column) {
    case mArea::kOddsClasses: return row.FirstClass;
    case mArea::kOddsPerAttempt: return static_cast<double>(row.PerAttempt);
    case mArea::kOddsExpected: return static_cast<double>(row.Expected);
    case mArea::kOddsInAttempts: return static_cast<double>(row.InAttempts);
    case mArea::kOddsForTarget: return TargetSortKey(row.ForTarget);
    default: return 0;
  }
}

}  // namespace

void OddsTableModel::SetRows(std::vector<OddsRow> rows, QStringList headers) {
  // The size has to be read before the rows are moved away in the next statement.
  std::vector<int> order = CatalogueOrder(rows.size());
  SetRows(std::make_shared<const std::vector<OddsRow>>(std::move(rows)), std::move(order),
          std::move(headers));
  while (Filling()) ShowMoreRows();
}

OddsTableModel::Rows OddsTableModel::SetRows(Rows rows, std::vector<int> order, QStringList headers) {
  beginResetModel();
  // After the swap the parameter holds the former rows. Returning it leaves the caller to decide
  // where a possibly long release takes place.
  std::swap(rows_, rows);
  order_ = std::move(order);
  // Set inside the reset, so views start with the first step only; the rest arrives as insertions.
  shown_ = std::min(order_.size(), static_cast<size_t>(rowsPerStep_));
  headers_ = std::move(headers);
  endResetModel();
  return rows;
}

void OddsTableModel::ShowMoreRows() {
  if (!Filling()) return;
  const size_t more = std::min(order_.size() - shown_, static_cast<size_t>(rowsPerStep_));
  // The last row is inclusive, hence the − 1: with 3 of 8 rows shown and a step of 3, rows 3 to 5
  // are announced, then 6 to 7. The check above guarantees at least one row, so the range is never
  // empty.
  beginInsertRows(QModelIndex(), static_cast<int>(shown_), static_cast<int>(shown_ + more - 1));
  shown_ += more;
  endInsertRows();
}

void OddsTableModel::SetOrder(std::vector<int> order) {
  // Must come before the persistent indices are read: selection models and views react to it by
  // storing what they want kept as persistent indices.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // The rows of the persistent indices (the selection, the current cell) are found in one pass
  // over the new order rather than through an inverse of millions of entries.
  const QModelIndexList from = persistentIndexList();
  QHash<int, int> shownAt;
  // Keyed by the index into rows_, which a reordering leaves alone, so several columns of one row
  // share an entry. −1 stands for a row not found yet.
  for (const QModelIndex& index : from) shownAt.insert(order_.at(static_cast<size_t>(index.row())), -1);
  // Counts distinct rows, so the pass stops as soon as the last one is found. This relies on
  // `order` naming each row once.
  qsizetype left = shownAt.size();
  for (size_t r = 0; r < order.size() && left > 0; ++r) {
    const auto found = shownAt.find(order[r]);
    if (found != shownAt.end()) {
      found.value() = static_cast<int>(r);
      --left;
    }
  }
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& index : from) {
    // Still reads the old order_, so the move has to wait until after this loop. With eight rows
    // reversed, shown row 1 holds index 1 and moves to row 6. A position of −1 or beyond the shown
    // rows gives an invalid index, which drops that cell from the selection.
    to.append(this->index(shownAt.value(order_.at(static_cast<size_t>(index.row()))), index.column()));
  }
  order_ = std::move(order);
  changePersistentIndexList(from, to);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int OddsTableModel::rowCount(const QModelIndex& parent) const {
  // Reports the rows shown so far, not all of order_; views may ask only for these. A valid parent
  // has no children, as the table is flat.
  return parent.isValid() ? 0 : static_cast<int>(shown_);
}

int OddsTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : mArea::kOddsColumnCount;
}

QVariant OddsTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
    return QVariant();
  }
  const OddsRow& row = Row(index.row());
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return mArea::OddsCell(row, column);
    case Qt::TextAlignmentRole:
      return mArea::IsNumberColumn(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                           : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case kSortRole:
      if (column == mArea::kOddsType || column == mArea::kOddsItem) return mArea::OddsCell(row, column);
      if (column == mArea::kOddsClasses) return row.FirstClass;
      return NumberKey(row, column);
    case kBarRole:
      if (column == mArea::kOddsPerAttempt) return static_cast<double>(row.PerAttempt);
      if (column == mArea::kOddsInAttempts) return static_cast<double>(row.InAttempts);
      // An invalid value is what tells OddsBarDelegate to draw the cell without a bar.
      return QVariant();
    default:
      return QVariant();
  }
}

QVariant OddsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  // The list may be shorter than the column count, even empty; such columns get no text from here.
  if (section < 0 || section >= headers_.size()) return QVariant();
  return headers_.at(section);
}

std::vector<int> CatalogueOrder(size_t count) {
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  return order;
}

// Works on its arguments alone and touches no model. Since it starts from the order passed in,
// sorting by one column and then another leaves ties of the second in the order of the first.
std::vector<int> SortedOrder(const std::vector<OddsRow>& rows, std::vector<int> order,
                             OddsTableModel::Sorting sorting) {
  const int column = sorting.column;
  if (column < 0 || column >= mArea::kOddsColumnCount) return order;
  const bool up = sorting.order == Qt::AscendingOrder;
  const auto row = [&rows](int r) -> const OddsRow& { return rows[static_cast<size_t>(r)]; };
  if (column == mArea::kOddsType || column == mArea::kOddsItem) {
    const auto text = [column](const OddsRow& r) {
      return column == mArea::kOddsType ? r.Type : r.Item;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const QStringView left = text(row(a));
      const QStringView right = text(row(b));
      // The rows of one type share its name: equal texts need no collation.
      if (left == right) return false;
      const int compared = QString::localeAwareCompare(left, right);
      // Descending swaps the comparison instead of reversing the result, which would also turn
      // round the rows that sort alike.
      return up ? compared < 0 : compared > 0;
    });
  } else {
    // Each row's number taken once, beside its index, rather than from its row at every
    // comparison: sorting millions of rows took twice as long (largest_odds_window).
    std::vector<std::pair<double, int>> keyed;
    keyed.reserve(order.size());
    for (const int r : order) keyed.emplace_back(NumberKey(row(r), column), r);
    // Compares the numbers only. The pair's own operator would break ties by index and lose the
    // previous order: keys 0.25, 0.5, 0.25 sorted downwards give rows 1, 0, 2.
    std::stable_sort(keyed.begin(), keyed.end(), [up](const auto& a, const auto& b) {
      return up ? a.first < b.first : b.first < a.first;
    });
    for (size_t i = 0; i < keyed.size(); ++i) order[i] = keyed[i].second;
  }
  return order;
}
