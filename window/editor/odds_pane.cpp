// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/editor/odds_pane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "search/odds_table.h"

// Builds a pane that shows the odds of an area for a chosen number of attempts. A change of that
// number only calls `attemptsChanged`; the pane keeps no odds, so its owner has to call Show again
// with them. Show reads the number from the spin box and fills title, table and summary in one go.
OddsPane::OddsPane(std::function<void()> attemptsChanged, QWidget* parent)
    : QWidget(parent),
      title_(new QLabel),
      attempts_(new QSpinBox),
      table_(new QTableWidget),
      summary_(new QLabel) {
  setObjectName(QStringLiteral("oddsPane"));
  // Labels that show a state keep their text as their name, which a screen reader reads.
  title_->setObjectName(QStringLiteral("oddsTitle"));
  title_->setWordWrap(true);
  attempts_->setObjectName(QStringLiteral("attempts"));
  attempts_->setAccessibleName(QStringLiteral("Anzahl der Versuche"));
  attempts_->setRange(1, 9999);
  attempts_->setValue(5);
  auto* attemptsLabel = new QLabel(QStringLiteral("Ve&rsuche:"));
  attemptsLabel->setBuddy(attempts_);
  table_->setObjectName(QStringLiteral("odds"));
  table_->setAccessibleName(QStringLiteral("Wahrscheinlichkeiten"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->setWordWrap(false);
  // Tab leaves the table for the next control instead of walking through its cells.
  table_->setTabKeyNavigation(false);
  table_->setColumnCount(mArea::kOddsColumnCount);
  summary_->setObjectName(QStringLiteral("oddsSummary"));
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Connected after setValue(5), so building the pane does not call back into an owner that may
  // still be under construction.
  connect(attempts_, &QSpinBox::valueChanged, this, [attemptsChanged] { attemptsChanged(); });

  auto* row = new QHBoxLayout;
  row->addWidget(attemptsLabel);
  row->addWidget(attempts_);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(title_);
  layout->addLayout(row);
  layout->addWidget(table_, 1);
  layout->addWidget(summary_);
}

void OddsPane::Show(const mArea::AreaOdds& odds, bool inArea) {
  const int attempts = attempts_->value();
  // `inArea` governs the title and the summary alone; the rows come from `odds` in either case.
  const std::vector<mArea::OddsRow> rows = mArea::OddsRows(odds, attempts);
  title_->setText(inArea ? mArea::OddsTitle(odds)
                         : QStringLiteral("Der Cursor steht in keinem Gebiet."));
  // Painting is held back until the table is complete, so that it is not redrawn for each cell.
  table_->setUpdatesEnabled(false);
  table_->setHorizontalHeaderLabels(mArea::OddsHeaders(attempts));
  // Shrinking the row count deletes the items of the rows dropped, so none of a longer table
  // remain.
  table_->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r) {
    for (int c = 0; c < mArea::kOddsColumnCount; ++c) {
      auto* item = new QTableWidgetItem(mArea::OddsCell(rows[r], c));
      if (mArea::IsNumberColumn(c)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item and deletes the one that stood in the cell before.
      table_->setItem(r, c, item);
    }
  }
  // Fitted to small tables only: measuring a thousand rows would cost more than the rest.
  if (rows.size() <= 200) table_->resizeColumnsToContents();
  table_->setUpdatesEnabled(true);
  summary_->setText(inArea ? mArea::OddsSummary(odds, attempts).join(u'\n') : QString());
}
