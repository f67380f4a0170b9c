// SPDX-License-Identifier: GPL-3.0-or-later
// The table model of the odds window: the rows of search/odds_table.h in the order shown, with
// their texts, the values to sort by and the chances that the bars show.
//
// The model holds the rows, shared and never changed, and the order they are shown in; the rows
// view the texts of their odds and catalogue, which whoever made them keeps with them. Sorting
// is done by SortedOrder on a thread of the pool and handed to the model as one move: a proxy
// model sorting millions of rows kept the window waiting (largest_odds_window). New rows are
// shown kRowsPerStep at a time, one step per turn of the event loop (ShowMoreRows): a table
// view grown by millions of rows at once kept the window waiting for its row header.
#pragma once

#include <memory>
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

  using Rows = std::shared_ptr<const std::vector<mArea::OddsRow>>;

  // The column and direction the rows are sorted by; column -1 keeps the catalogue's order.
  struct Sorting {
    int column = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    bool operator==(const Sorting& other) const { return column == other.column && order == other.order; }
    bool operator!=(const Sorting& other) const { return !(*this == other); }
  };

  // The most rows that SetRows and ShowMoreRows show at once.
  static constexpr int kRowsPerStep = 200000;

  explicit OddsTableModel(QObject* parent = nullptr, int rowsPerStep = kRowsPerStep)
      : QAbstractTableModel(parent), rowsPerStep_(rowsPerStep) {}

  // Replaces the rows, shown in the catalogue's order, and the column headers; shows them all.
  void SetRows(std::vector<mArea::OddsRow> rows, QStringList headers);

  // Replaces the rows, shown in `order` (indices into `rows`), and the column headers, and shows
  // the first rowsPerStep of them; returns the rows replaced, for the caller to let go of off
  // the window's thread.
  Rows SetRows(Rows rows, std::vector<int> order, QStringList headers);

  // Shows the next rowsPerStep rows of Order().
  void ShowMoreRows();

  // Returns whether rows of Order() are not shown yet.
  bool Filling() const { return shown_ < order_.size(); }

  // Shows the same rows in `order`, a reordering of Order(); the selection stays on its rows.
  // Meant for all rows shown: while Filling(), rows moved beyond those shown lose their selection.
  void SetOrder(std::vector<int> order);

  // Returns the rows in the catalogue's order and the order they are shown in.
  const Rows& SharedRows() const { return rows_; }
  const std::vector<int>& Order() const { return order_; }

  // Returns the row shown as row `row`.
  const mArea::OddsRow& Row(int row) const { return (*rows_)[static_cast<size_t>(order_.at(static_cast<size_t>(row)))]; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  Rows rows_ = std::make_shared<const std::vector<mArea::OddsRow>>();
  std::vector<int> order_;
  size_t shown_ = 0;  // the first rows of order_ that are shown
  int rowsPerStep_ = kRowsPerStep;
  QStringList headers_ = mArea::OddsHeaders(1);
};

// Returns the indices 0 … count − 1, the catalogue's order.
std::vector<int> CatalogueOrder(size_t count);

// Returns `order` sorted stably by `sorting` over `rows`: rows that sort alike keep their order
// in `order`, in either direction; unchanged for column -1. Texts are compared as the user's
// language sorts them (QString::localeAwareCompare), the classes by the most frequent one, the
// nothing rows last.
std::vector<int> SortedOrder(const std::vector<mArea::OddsRow>& rows, std::vector<int> order,
                             OddsTableModel::Sorting sorting);
