// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/odds_window.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include <QAction>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPromise>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QThreadPool>
#include <QVBoxLayout>

#include "search/odds.h"
#include "attempts/choice_by_name.h"
#include "search/odds_table.h"
#include "window/form1.h"
#include "window/odds_window_bar.h"
#include "window/odds_window_model.h"
#include "window/odds_window_place.h"
#include "window/window_icon.h"

namespace {

// The most characters of the title above the table, the rest left for "…": the names of an
// area's hundreds of thousands of types would make a label wider than any window, and laying it
// out kept the window waiting (largest_odds_window).
constexpr qsizetype kLongestTitle = 1000;

// The most types whose numbers of finds the summary lists: laying out the lines of hundreds of
// thousands kept the window waiting for a second (largest_odds_window).
constexpr int kMostSummaryTypes = 1000;

// Frees `rows` on a thread of the pool: freeing millions of rows kept the window waiting
// (largest_odds_window).
void FreeElsewhere(OddsTableModel::Rows rows) {
  if (rows == nullptr) return;
  QThreadPool::globalInstance()->start([rows = std::move(rows)]() mutable { rows.reset(); });
}

// Returns the odds of `choice` over `catalogue` as the window shows them, with the attempts
// needed for `targetPercent`, sorted by `sorting`; incomplete once `stopped` returns true.
OddsWindow::Shown ShownOdds(const std::shared_ptr<const mArea::Catalogue>& kept,
                            const Form1::SearchChoice& choice, double targetPercent,
                            OddsTableModel::Sorting sorting, const mArea::StopCheck& stopped) {
  const mArea::Catalogue& catalogue = *kept;
  // The rows view the items' texts in the catalogue and the types' names in the odds, so they
  // keep both as long as they are shown.
  struct RowsOfOdds {
    std::shared_ptr<const mArea::Catalogue> catalogue;
    mArea::AreaOdds odds;
    std::vector<mArea::OddsRow> rows;
  };
  const auto owner = std::make_shared<RowsOfOdds>();
  owner->catalogue = kept;
  const mArea::AreaOdds& odds = owner->odds;
  OddsWindow::Shown shown;
  const bool chosen = choice.area >= 0 && choice.area < catalogue.AreaCount;
  if (chosen) {
    const attempts::ChosenTypeList types(catalogue.Areas.at(choice.area), choice.types);
    owner->odds = mArea::ComputeAreaOdds(catalogue, choice.area, types, true, stopped);
  }
  if (stopped()) return shown;
  owner->rows = mArea::OddsRows(odds, choice.attempts, targetPercent);
  OddsTableModel::Rows rows(owner, &owner->rows);
  shown.headers = mArea::OddsHeaders(choice.attempts, targetPercent);
  shown.title = !chosen ? QStringLiteral("Kein Gebiet gewählt") : mArea::OddsTitle(odds);
  if (shown.title.size() > kLongestTitle) shown.title = shown.title.left(kLongestTitle - 1) + u'\u2026';
  // The longest texts are sought here, not on the window's thread, which would wait for them
  // (largest_odds_window).
  shown.longest = QStringList(mArea::kOddsClasses + 1);
  for (const mArea::OddsRow& row : *rows) {
    for (int c = mArea::kOddsType; c <= mArea::kOddsClasses; ++c) {
      const QStringView text = c == mArea::kOddsType ? row.Type
                               : c == mArea::kOddsItem ? row.Item
                                                       : QStringView(mArea::ClassLabels(row.Classes));
      if (text.size() > shown.longest[c].size()) shown.longest[c] = text.toString();
    }
  }
  if (stopped()) return shown;
  shown.order = SortedOrder(*rows, CatalogueOrder(rows->size()), sorting);
  shown.sorting = sorting;
  shown.rows = std::move(rows);
  if (stopped()) return shown;
  shown.summary = mArea::OddsSummary(odds, choice.attempts, kMostSummaryTypes).join(u'\n');
  return shown;
}

}  // namespace

OddsWindow::OddsWindow(Form1& form, CatalogueSource catalogue, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(&form), catalogue_(std::move(catalogue)) {
  setObjectName(QStringLiteral("OddsWindow"));
  setWindowTitle(QStringLiteral("Wahrscheinlichkeiten – Fundwurf"));
  setWindowIcon(window::FundwurfIcon());

  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("OddsTitle"));
  title_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // However long the title, the window keeps its width; a long one is cut at the edge.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  busy_ = new QLabel(QStringLiteral("wird berechnet \u2026"), this);
  busy_->setObjectName(QStringLiteral("OddsBusy"));
  busy_->hide();

  model_ = new OddsTableModel(this);

  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("OddsTable"));
  table_->setAccessibleName(QStringLiteral("Wahrscheinlichkeiten der Funde"));
  table_->setModel(model_);
  table_->setItemDelegate(new OddsBarDelegate(table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  // Every row as high as the others, set once: no row is measured.
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
  QHeaderView* header = table_->horizontalHeader();
  header->setStretchLastSection(true);
  // A click on a header sorts as the view's own sorting would, but off the window's thread.
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  // Until a header is clicked the rows keep the catalogue's order.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  connect(header, &QHeaderView::sortIndicatorChanged, this, &OddsWindow::SortBy);

  auto* copy = new QAction(QStringLiteral("Kopieren"), table_);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copy, &QAction::triggered, this, [this] { CopySelectedRows(); });
  table_->addAction(copy);

  summary_ = new QPlainTextEdit(this);
  summary_->setObjectName(QStringLiteral("OddsSummary"));
  summary_->setAccessibleName(QStringLiteral("Zusammenfassung"));
  summary_->setReadOnly(true);
  summary_->setLineWrapMode(QPlainTextEdit::NoWrap);
  summary_->setMaximumHeight(summary_->fontMetrics().lineSpacing() * 7 + 12);

  target_ = new QDoubleSpinBox(this);
  target_->setObjectName(QStringLiteral("OddsTarget"));
  target_->setAccessibleName(QStringLiteral("Zielchance in Prozent"));
  target_->setLocale(QLocale(QLocale::German, QLocale::Germany));
  target_->setRange(1, 99.9);
  target_->setDecimals(1);
  target_->setSingleStep(1);
  target_->setSuffix(QStringLiteral(" %"));
  target_->setValue(mArea::kDefaultTargetPercent);
  // The text field inside the spin box is what a screen reader meets; it gets the name too.
  if (auto* field = target_->findChild<QLineEdit*>()) field->setAccessibleName(target_->accessibleName());
  auto* targetLabel = new QLabel(QStringLiteral("Ziel:"), this);
  targetLabel->setBuddy(target_);
  connect(target_, &QDoubleSpinBox::valueChanged, this, &OddsWindow::ScheduleRefresh);

  auto* top = new QHBoxLayout;
  top->addWidget(title_, 1);
  top->addWidget(busy_);
  top->addWidget(targetLabel);
  top->addWidget(target_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(table_, 1);
  layout->addWidget(summary_);

  refresh_.setSingleShot(true);
  refresh_.setInterval(0);
  connect(&refresh_, &QTimer::timeout, this, &OddsWindow::Refresh);
  fill_.setSingleShot(true);
  fill_.setInterval(0);
  connect(&fill_, &QTimer::timeout, this, &OddsWindow::ShowMoreRows);
  connect(&form, &Form1::ChoiceChanged, this, &OddsWindow::ScheduleRefresh);

  resize(960, 560);
  Refresh();
}

OddsWindow::~OddsWindow() {
  if (current_ != nullptr) current_->future().cancel();
  FreeElsewhere(model_->SetRows(std::make_shared<const std::vector<mArea::OddsRow>>(), {}, {}));
}

void OddsWindow::Refresh() {
  refresh_.stop();
  if (current_ != nullptr) {
    current_->future().cancel();
    current_->deleteLater();
    current_ = nullptr;
  }
  if (form_ == nullptr) return;
  const Form1::SearchChoice choice = form_->Choice();
  const double targetPercent = target_->value();
  // The new rows are sorted as they are computed; the clicks before are done with.
  const OddsTableModel::Sorting sorting = sorting_;
  clicked_.clear();
  // The computation keeps the catalogue it reads: the main window may load another one meanwhile,
  // which takes the old one's place without touching it.
  const std::shared_ptr<const mArea::Catalogue> catalogue = catalogue_();
  const auto promise = std::make_shared<QPromise<Shown>>();
  current_ = new QFutureWatcher<Shown>(this);
  QFutureWatcher<Shown>* watcher = current_;
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] { Finished(watcher); });
  watcher->setFuture(promise->future());
  ShowBusy();
  QThreadPool::globalInstance()->start([promise, catalogue, choice, targetPercent, sorting] {
    promise->start();
    const mArea::StopCheck stopped = [&promise] { return promise->isCanceled(); };
    try {
      Shown shown;
      try {
        shown = ShownOdds(catalogue, choice, targetPercent, sorting, stopped);
      } catch (const std::bad_alloc&) {
        // Said in the window, which shows no rows: never an exception out of the pool's thread.
        shown = Shown{};
        shown.rows = std::make_shared<const std::vector<mArea::OddsRow>>();
        shown.headers = mArea::OddsHeaders(choice.attempts, targetPercent);
        shown.sorting = sorting;
        shown.title = QStringLiteral("Nicht genug Arbeitsspeicher f\u00FCr die Wahrscheinlichkeiten "
                                     "dieser Auswahl");
      }
      if (!stopped()) promise->addResult(std::move(shown));
    } catch (const std::bad_alloc&) {
      // Not even the message fits: the window keeps what it shows.
    }
    promise->finish();
  });
}

void OddsWindow::Finished(QFutureWatcher<Shown>* watcher) {
  if (watcher != current_) return;  // cancelled by a newer refresh, which deletes it
  current_ = nullptr;
  watcher->deleteLater();
  ShowBusy();
  if (watcher->future().isCanceled() || watcher->future().resultCount() == 0) {
    StartSorting();
    return;
  }
  Shown shown = watcher->future().takeResult();
  const bool firstFill = model_->rowCount() == 0;
  FreeElsewhere(model_->SetRows(std::move(shown.rows), std::move(shown.order), std::move(shown.headers)));
  if (firstFill) FitColumns(shown.longest);
  shownTitle_ = shown.title;
  shownSorting_ = shown.sorting;
  title_->setText(shown.title);
  summary_->setPlainText(shown.summary);
  if (model_->Filling()) fill_.start();
  ShowBusy();
  // A header clicked meanwhile sorts the new rows from the catalogue's order, as they came.
  clicked_.clear();
  if (shown.sorting != sorting_) {
    clicked_ = {sorting_};
    sortFromCatalogue_ = true;
  }
  StartSorting();
}

void OddsWindow::ShowMoreRows() {
  model_->ShowMoreRows();
  if (model_->Filling()) {
    fill_.start();
    return;
  }
  ShowBusy();
  StartSorting();
}

void OddsWindow::SortBy(int column, Qt::SortOrder order) {
  sorting_ = {column, order};
  clicked_.push_back(sorting_);
  StartSorting();
}

void OddsWindow::StartSorting() {
  if (current_ != nullptr || sorter_ != nullptr || model_->Filling() || clicked_.empty()) return;
  const OddsTableModel::Rows rows = model_->SharedRows();
  // Each click sorts the order the one before left, so that rows alike stay as they were shown.
  std::vector<int> from;
  try {
    if (!sortFromCatalogue_) from = model_->Order();
  } catch (const std::bad_alloc&) {
    clicked_.clear();
    KeepShownOrder();
    return;
  }
  const bool fromCatalogue = sortFromCatalogue_;
  std::vector<OddsTableModel::Sorting> sortings = std::move(clicked_);
  clicked_.clear();
  const OddsTableModel::Sorting last = sortings.back();
  sortFromCatalogue_ = false;
  const auto promise = std::make_shared<QPromise<std::vector<int>>>();
  sorter_ = new QFutureWatcher<std::vector<int>>(this);
  QFutureWatcher<std::vector<int>>* watcher = sorter_;
  // Weak, so that rows replaced meanwhile are freed off the window's thread, not here.
  const std::weak_ptr<const std::vector<mArea::OddsRow>> sortedRows = rows;
  connect(watcher, &QFutureWatcherBase::finished, this,
          [this, sortedRows, last] { Sorted(sortedRows.lock(), last); });
  watcher->setFuture(promise->future());
  ShowBusy();
  QThreadPool::globalInstance()->start(
      [promise, rows, from = std::move(from), fromCatalogue, sortings = std::move(sortings)]() mutable {
        promise->start();
        // Without the memory for a new order the rows keep the one they have.
        try {
          std::vector<int> order = fromCatalogue ? CatalogueOrder(rows->size()) : std::move(from);
          for (const OddsTableModel::Sorting& sorting : sortings) {
            order = SortedOrder(*rows, std::move(order), sorting);
          }
          promise->addResult(std::move(order));
        } catch (const std::bad_alloc&) {
        }
        promise->finish();
      });
}

void OddsWindow::Sorted(const OddsTableModel::Rows& rows, OddsTableModel::Sorting sorting) {
  QFutureWatcher<std::vector<int>>* watcher = sorter_;
  sorter_ = nullptr;
  watcher->deleteLater();
  ShowBusy();
  // Rows computed meanwhile came sorted by the last click; this order is of the rows before.
  if (rows == model_->SharedRows()) {
    if (watcher->future().resultCount() > 0) {
      model_->SetOrder(watcher->future().takeResult());
      shownSorting_ = sorting;
      title_->setText(shownTitle_);
    } else if (clicked_.empty()) {
      KeepShownOrder();  // memory did not suffice for the new order
    }
  }
  StartSorting();
}

void OddsWindow::KeepShownOrder() {
  sorting_ = shownSorting_;
  const QSignalBlocker quiet(table_->horizontalHeader());
  table_->horizontalHeader()->setSortIndicator(sorting_.column, sorting_.order);
  title_->setText(shownTitle_ + QStringLiteral("\nNicht genug Arbeitsspeicher, um die Zeilen zu "
                                               "sortieren; sie bleiben, wie sie waren."));
}

void OddsWindow::FitColumns(const QStringList& longestTexts) {
  // Measured from the longest texts rather than with resizeColumnsToContents, which formats
  // and measures a thousand rows: opening a large area would take half as long again.
  const QFontMetrics metrics = table_->fontMetrics();
  const QFontMetrics headerMetrics = table_->horizontalHeader()->fontMetrics();
  constexpr int kPadding = 16;
  constexpr int kSortArrow = 20;
  constexpr int kLongestName = 260;
  const QString widestNumber[] = {QString(), QString(), QString(), QStringLiteral("99,996 %"),
                                  QStringLiteral("0,0004"), QStringLiteral("99,996 %"),
                                  QStringLiteral("9.999.999")};
  for (int c = 0; c < mArea::kOddsColumnCount; ++c) {
    int width = headerMetrics.horizontalAdvance(model_->headerData(c, Qt::Horizontal).toString()) +
                kPadding + kSortArrow;
    QString longest = widestNumber[c];
    if (!mArea::IsNumberColumn(c) && c < longestTexts.size() && longestTexts[c].size() > longest.size()) {
      longest = longestTexts[c];
    }
    int content = metrics.horizontalAdvance(longest) + kPadding;
    if (c == mArea::kOddsPerAttempt || c == mArea::kOddsInAttempts) {
      content += OddsBarDelegate::kBarWidth + 8;
    }
    width = std::max(width, std::min(content, kLongestName));
    table_->setColumnWidth(c, width);
  }
}

void OddsWindow::CopySelectedRows() const {
  QList<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
    rows.append(index.row());
  }
  std::sort(rows.begin(), rows.end());
  QString text;
  for (const int row : rows) {
    QStringList cells;
    for (int c = 0; c < model_->columnCount(); ++c) {
      cells.append(model_->index(row, c).data().toString());
    }
    text += cells.join(u'\t') + u'\n';
  }
  QGuiApplication::clipboard()->setText(text);
}

namespace window {

OddsWindow* ShowOddsWindow(Form1& form) {
  QWidget* owner = form.window();
  auto* odds = owner->findChild<OddsWindow*>(QStringLiteral("OddsWindow"),
                                             Qt::FindDirectChildrenOnly);
  if (odds == nullptr) {
    odds = new OddsWindow(
        form, [&form] { return form.SharedCatalogue(); }, owner);
    odds->setAttribute(Qt::WA_DeleteOnClose);
    // Beside the main window, not over its buttons; a window manager may still place it.
    // Placed once shown, when the frame around it is known.
    odds->show();
    if (const QScreen* screen = owner->screen()) {
      const QSize frame = odds->frameGeometry().size() - odds->size();
      const QRect place = OddsWindowPlace(owner->frameGeometry(), odds->frameGeometry().size(),
                                          screen->availableGeometry());
      odds->resize(place.size() - frame);
      odds->move(place.topLeft());
    }
  }
  odds->show();
  odds->raise();
  odds->activateWindow();
  return odds;
}

}  // namespace window
