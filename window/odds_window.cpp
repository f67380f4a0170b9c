// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/odds_window.h"

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "attempts/attempt_count.h"
#include "files/user_locale.h"
#include "search/odds.h"
#include "search/odds_table.h"
#include "window/form1.h"
#include "window/odds_window_bar.h"
#include "window/odds_window_model.h"
#include "window/window_icon.h"

namespace {

// A list widget as the search sees a type list; holds a pointer to it, which may be gone.
class WidgetTypeList : public mArea::TypeList {
 public:
  explicit WidgetTypeList(const QListWidget* list) : list_(list) {}
  int Count() const override { return list_ != nullptr ? list_->count() : 0; }
  QString Text(int i) const override {
    const QListWidgetItem* item = list_ != nullptr ? list_->item(i) : nullptr;
    return item != nullptr ? item->text() : QString();
  }
  bool Selected(int i) const override {
    const QListWidgetItem* item = list_ != nullptr ? list_->item(i) : nullptr;
    return item != nullptr && item->isSelected();
  }

 private:
  const QListWidget* list_;
};

}  // namespace

OddsWindow::OddsWindow(QWidget& form, CatalogueSource catalogue, QWidget* parent)
    : QWidget(parent, Qt::Window),
      catalogue_(std::move(catalogue)),
      areas_(form.findChild<QListWidget*>(QStringLiteral("List1"))),
      types_(form.findChild<QListWidget*>(QStringLiteral("List2"))),
      count_(form.findChild<QLineEdit*>(QStringLiteral("Text2"))) {
  setObjectName(QStringLiteral("OddsWindow"));
  setWindowTitle(QStringLiteral("Wahrscheinlichkeiten – Fundwurf"));
  setWindowIcon(window::FundwurfIcon());

  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("OddsTitle"));
  title_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  model_ = new OddsTableModel(this);
  sorted_ = new QSortFilterProxyModel(this);
  sorted_->setSourceModel(model_);
  sorted_->setSortRole(OddsTableModel::kSortRole);
  sorted_->setSortLocaleAware(true);
  sorted_->setSortCaseSensitivity(Qt::CaseInsensitive);

  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("OddsTable"));
  table_->setAccessibleName(QStringLiteral("Wahrscheinlichkeiten der Funde"));
  table_->setModel(sorted_);
  table_->setItemDelegate(new OddsBarDelegate(table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setSortingEnabled(true);
  // Until a header is clicked the rows keep the catalogue's order.
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);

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

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addWidget(table_, 1);
  layout->addWidget(summary_);

  refresh_.setSingleShot(true);
  refresh_.setInterval(0);
  connect(&refresh_, &QTimer::timeout, this, &OddsWindow::Refresh);
  if (areas_ != nullptr) {
    connect(areas_, &QListWidget::currentRowChanged, this, &OddsWindow::ScheduleRefresh);
    connect(areas_->model(), &QAbstractItemModel::modelReset, this, &OddsWindow::ScheduleRefresh);
    connect(areas_->model(), &QAbstractItemModel::rowsInserted, this,
            &OddsWindow::ScheduleRefresh);
  }
  if (types_ != nullptr) {
    connect(types_, &QListWidget::itemSelectionChanged, this, &OddsWindow::ScheduleRefresh);
    connect(types_->model(), &QAbstractItemModel::rowsInserted, this,
            &OddsWindow::ScheduleRefresh);
  }
  if (count_ != nullptr) {
    connect(count_, &QLineEdit::textChanged, this, &OddsWindow::ScheduleRefresh);
  }

  resize(860, 560);
  Refresh();
}

void OddsWindow::Refresh() {
  refresh_.stop();
  const int area = areas_ != nullptr ? areas_->currentRow() : -1;
  const WidgetTypeList types(types_);
  const mArea::AreaOdds odds = mArea::ComputeAreaOdds(catalogue_(), area, types, true);
  const int attempts =
      attempts::AttemptCountFromText(count_ != nullptr ? count_->text() : QString(), UserLocale());

  const bool firstFill = model_->rowCount() == 0;
  model_->SetOdds(odds, attempts);
  if (firstFill) FitColumns();
  title_->setText(area < 0 ? QStringLiteral("Kein Gebiet gewählt")
                           : mArea::OddsTitle(odds));
  summary_->setPlainText(mArea::OddsSummary(odds, attempts).join(u'\n'));
}

void OddsWindow::FitColumns() {
  // Measured from the longest texts rather than with resizeColumnsToContents, which formats
  // and measures a thousand rows: opening a large area would take half as long again.
  const QFontMetrics metrics = table_->fontMetrics();
  const QFontMetrics headerMetrics = table_->horizontalHeader()->fontMetrics();
  constexpr int kPadding = 16;
  constexpr int kSortArrow = 20;
  constexpr int kLongestName = 260;
  const QString widestNumber[] = {QString(), QString(), QString(), QStringLiteral("99,996 %"),
                                  QStringLiteral("0,0004"), QStringLiteral("99,996 %")};
  for (int c = 0; c < mArea::kOddsColumnCount; ++c) {
    int width = headerMetrics.horizontalAdvance(model_->headerData(c, Qt::Horizontal).toString()) +
                kPadding + kSortArrow;
    QString longest = widestNumber[c];
    if (!mArea::IsNumberColumn(c)) {
      for (int r = 0; r < model_->rowCount(); ++r) {
        const mArea::OddsRow& row = model_->Row(r);
        const QString& text = c == mArea::kOddsType   ? row.Type
                              : c == mArea::kOddsItem ? row.Item
                                                      : row.Classes;
        if (text.size() > longest.size()) longest = text;
      }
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
    for (int c = 0; c < sorted_->columnCount(); ++c) {
      cells.append(sorted_->index(row, c).data().toString());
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
        form, [&form]() -> const mArea::Catalogue& { return form.Catalogue(); }, owner);
    odds->setAttribute(Qt::WA_DeleteOnClose);
    // Beside the main window, as far as the screen allows.
    const QRect main = owner->frameGeometry();
    QPoint place = main.topRight() + QPoint(8, 0);
    if (const QScreen* screen = owner->screen()) {
      const QRect room = screen->availableGeometry();
      place.setX(std::max(room.left(), std::min(place.x(), room.right() - odds->width())));
      place.setY(std::max(room.top(), std::min(place.y(), room.bottom() - odds->height())));
    }
    odds->move(place);
  }
  odds->show();
  odds->raise();
  odds->activateWindow();
  return odds;
}

}  // namespace window
