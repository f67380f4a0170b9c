// SPDX-License-Identifier: GPL-3.0-or-later
// The odds window „Wahrscheinlichkeiten – Fundwurf“: the exact odds of the main window's current
// choice as a sortable table, following the main window while it is open.
//
// Pipeline: a change of the area (`List1`), of the chosen types (`List2`) or of the number of
// attempts (`Text2`) schedules one refresh for the next turn of the event loop, so that a whole
// area switch costs one; the refresh reads the catalogue anew, computes the odds
// (search/odds.h) over the type list by the search's own rule and the count as the roll reads
// it, and fills the table model (window/odds_window_model.h) and the summary below the table.
// The main window knows nothing of this window: its controls are found by their object names.
#pragma once

#include <functional>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "catalogue/catalogue.h"

class Form1;
class OddsTableModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSortFilterProxyModel;
class QTableView;

// The odds window; a window of its own even when it has a parent.
class OddsWindow : public QWidget {
 public:
  // Returns the current catalogue; called for every refresh, since the catalogue may be new.
  using CatalogueSource = std::function<const mArea::Catalogue&()>;

  // Opens over the controls `List1`, `List2` and `Text2` found in `form` and the catalogue that
  // `catalogue` returns; the odds are computed at once.
  OddsWindow(QWidget& form, CatalogueSource catalogue, QWidget* parent = nullptr);

  // Computes the odds of the main window's current choice and shows them.
  void Refresh();

  // Puts the selected rows, in the order shown, on the clipboard as tab-separated lines.
  void CopySelectedRows() const;

  // Returns the table view.
  QTableView* Table() const { return table_; }

 private:
  // Sets the column widths for the rows shown: the longest text or number, the bar, the header.
  void FitColumns();

  // Refreshes on the next turn of the event loop, once for any number of calls before it.
  void ScheduleRefresh() { refresh_.start(); }

  CatalogueSource catalogue_;
  QPointer<QListWidget> areas_;
  QPointer<QListWidget> types_;
  QPointer<QLineEdit> count_;
  QTimer refresh_;
  QLabel* title_ = nullptr;
  QTableView* table_ = nullptr;
  QPlainTextEdit* summary_ = nullptr;
  OddsTableModel* model_ = nullptr;
  QSortFilterProxyModel* sorted_ = nullptr;
};

namespace window {

// Shows the odds window of `form`, beside it: the one already open is raised, or a new one is
// opened, which closes with the form.
OddsWindow* ShowOddsWindow(Form1& form);

}  // namespace window
