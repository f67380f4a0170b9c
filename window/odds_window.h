// SPDX-License-Identifier: GPL-3.0-or-later
// The odds window „Wahrscheinlichkeiten – Fundwurf“: the exact odds of the main window's current
// choice as a sortable table, following the main window while it is open.
//
// Pipeline: the main window's ChoiceChanged (its area, types or count), or a change of the
// window's own target chance („Ziel:“, for the attempts needed), schedules one refresh for the
// next turn of the event loop, so that a whole area switch costs one. The refresh takes the
// choice (Form1::Choice) and the current catalogue, shared (Form1::SharedCatalogue: a reload
// puts a new one in its place and leaves this one whole), and computes the odds (search/odds.h),
// their rows, sorted by the header last clicked, and the summary on a thread of the pool while
// the window shows „wird berechnet …“; a newer refresh cancels the computation under way, whose
// result is dropped. The rows keep the odds and the catalogue whose texts they view. The last
// one's result fills the table model (window/odds_window_model.h), a step of rows per turn of
// the event loop, and the summary below the table. A click on a header sorts the rows on a
// thread of the pool too, and the model takes the new order when it is done; the rows the model
// lets go of are freed there as well. A sorting that memory does not suffice for leaves the rows
// and their header as they were and says so in the title. Sorting, freeing or showing millions
// of rows at once kept the window waiting (largest_odds_window). The main window knows nothing
// of this window.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QFutureWatcher>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "catalogue/catalogue.h"
#include "search/odds_table.h"
#include "window/form1.h"
#include "window/odds_window_model.h"

class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QTableView;

// The odds window; a window of its own even when it has a parent.
class OddsWindow : public QWidget {
 public:
  // Returns the current catalogue, shared; called for every refresh, since the catalogue may be
  // new. A computation keeps the one it was given, however often the catalogue is reloaded.
  using CatalogueSource = std::function<std::shared_ptr<const mArea::Catalogue>()>;

  // The odds of one choice as the window shows them, computed off the window's thread.
  struct Shown {
    OddsTableModel::Rows rows;
    std::vector<int> order;  // the rows in the order shown, sorted by `sorting`
    OddsTableModel::Sorting sorting;
    QStringList headers;
    QString title;
    QString summary;
    QStringList longest;  // per text column (Typ, Fund, Klasse(n)) its longest text, for the widths
  };

  // Opens over the choice of `form` and the catalogue that `catalogue` returns; the odds are
  // computed at once.
  OddsWindow(Form1& form, CatalogueSource catalogue, QWidget* parent = nullptr);

  // Cancels the computation under way, which ends on its own.
  ~OddsWindow() override;

  // Starts computing the odds of the main window's current choice, cancelling the one under
  // way; they are shown when done.
  void Refresh();

  // Returns whether a computation or a sorting is under way, or new rows are not all shown yet.
  bool Busy() const { return current_ != nullptr || sorter_ != nullptr || model_->Filling(); }

  // Puts the selected rows, in the order shown, on the clipboard as tab-separated lines.
  void CopySelectedRows() const;

  // Returns the table view.
  QTableView* Table() const { return table_; }

  // Returns the spin box of the target chance in percent („Ziel:“), whose change refreshes.
  QDoubleSpinBox* Target() const { return target_; }

 private:
  // Sets the column widths for rows whose longest texts are `longest`: the longest text or
  // number, the bar, the header.
  void FitColumns(const QStringList& longest);

  // Refreshes on the next turn of the event loop, once for any number of calls before it.
  void ScheduleRefresh() { refresh_.start(); }

  // Shows what the computation of `watcher` gave, unless a newer one has started since.
  void Finished(QFutureWatcher<Shown>* watcher);

  // Sorts the rows by `column` in `order` once the sortings before it are done; called when a
  // header is clicked.
  void SortBy(int column, Qt::SortOrder order);

  // Starts sorting the shown rows by the sortings clicked since, unless rows are being computed
  // or sorted.
  void StartSorting();

  // Shows the order the sorting of `rows` by `sorting` (the last of those clicked) gave, unless
  // other rows are shown by now; says so when memory did not suffice for it.
  void Sorted(const OddsTableModel::Rows& rows, OddsTableModel::Sorting sorting);

  // Shows the header of the order the rows keep and says in the title that memory did not
  // suffice for the one clicked.
  void KeepShownOrder();

  // Shows the next rows of the model, one step per turn of the event loop until all are shown.
  void ShowMoreRows();

  // Shows „wird berechnet …“ while rows are computed, sorted or not all shown.
  void ShowBusy() { busy_->setVisible(Busy()); }

  QPointer<Form1> form_;
  CatalogueSource catalogue_;
  QTimer refresh_;
  QTimer fill_;  // shows the model's next rows
  QFutureWatcher<Shown>* current_ = nullptr;  // the computation whose result will be shown
  QLabel* title_ = nullptr;
  QLabel* busy_ = nullptr;
  QTableView* table_ = nullptr;
  QDoubleSpinBox* target_ = nullptr;
  QPlainTextEdit* summary_ = nullptr;
  OddsTableModel* model_ = nullptr;
  OddsTableModel::Sorting sorting_;  // the column and direction last clicked
  OddsTableModel::Sorting shownSorting_;  // the sorting of the order shown
  QString shownTitle_;  // the title of the rows shown
  std::vector<OddsTableModel::Sorting> clicked_;  // the sortings clicked, not yet done
  bool sortFromCatalogue_ = false;  // whether they start from the catalogue's order
  QFutureWatcher<std::vector<int>>* sorter_ = nullptr;  // the sorting under way
};

namespace window {

// Shows the odds window of `form`, beside it: the one already open is raised, or a new one is
// opened, which closes with the form.
OddsWindow* ShowOddsWindow(Form1& form);

}  // namespace window
