// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/odds_window_model.h"

#include <cmath>
#include <utility>

using mArea::OddsRow;

namespace {

// Sorts the needed attempts by number, "mehr als …" after every number and "nie" last.
double TargetSortKey(const mArea::NeededAttempts& needed) {
  switch (needed.reach) {
    case mArea::NeededAttempts::kAttempts: return needed.attempts;
    case mArea::NeededAttempts::kBeyond: return 4294967296.0;
    case mArea::NeededAttempts::kNever: break;
  }
  return HUGE_VAL;
}

}  // namespace

void OddsTableModel::SetOdds(const mArea::AreaOdds& odds, int attempts) {
  SetRows(mArea::OddsRows(odds, attempts), mArea::OddsHeaders(attempts));
}

void OddsTableModel::SetRows(std::vector<mArea::OddsRow> rows, QStringList headers) {
  beginResetModel();
  rows_ = std::move(rows);
  headers_ = std::move(headers);
  endResetModel();
}

int OddsTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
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
      switch (column) {
        case mArea::kOddsClasses: return row.FirstClass;
        case mArea::kOddsPerAttempt: return static_cast<double>(row.PerAttempt);
        case mArea::kOddsExpected: return static_cast<double>(row.Expected);
        case mArea::kOddsInAttempts: return static_cast<double>(row.InAttempts);
        case mArea::kOddsForTarget: return TargetSortKey(row.ForTarget);
        default: return mArea::OddsCell(row, column);
      }
    case kBarRole:
      if (column == mArea::kOddsPerAttempt) return static_cast<double>(row.PerAttempt);
      if (column == mArea::kOddsInAttempts) return static_cast<double>(row.InAttempts);
      return QVariant();
    default:
      return QVariant();
  }
}

QVariant OddsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  if (section < 0 || section >= headers_.size()) return QVariant();
  return headers_.at(section);
}
