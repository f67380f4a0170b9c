// SPDX-License-Identifier: GPL-3.0-or-later
// The table model of the odds window: the rows of search/odds_table.h with their texts, the
// values to sort by and the chances that the bars show.
#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QStringList>

#include "search/odds_table.h"

// The odds rows as a Qt table model; read-only.
class OddsTableModel : public QAbstractTableModel {
 public:
  // The role of the value a column sorts by: a number for the numbers and the classes, else text.
  static constexpr int kSortRole = Qt::UserRole + 1;
  // The role of a chance cell's chance from 0 to 1, which its bar shows; none in other cells.
  static constexpr int kBarRole = Qt::UserRole + 2;

  using QAbstractTableModel::QAbstractTableModel;

  // Replaces the rows by those of `odds` for `attempts` attempts.
  void SetOdds(const mArea::AreaOdds& odds, int attempts);

  // Replaces the rows and the column headers.
  void SetRows(std::vector<mArea::OddsRow> rows, QStringList headers);

  // Returns the row behind model row `row`.
  const mArea::OddsRow& Row(int row) const { return rows_.at(static_cast<size_t>(row)); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  std::vector<mArea::OddsRow> rows_;
  QStringList headers_ = mArea::OddsHeaders(1);
};
