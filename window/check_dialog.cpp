// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/check_dialog.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "catalogue/finding_format.h"

namespace {

// Shows the findings of a catalogue check as a sortable table below a summary and copies its rows
// as tab-separated text. The constructor wires the context menu, the button and the copy key of
// the table to Copy, which takes its text from CopiedText. ShowFindings refills the model and then
// sorts it by whatever the header currently indicates. Each cell keeps its sort key under
// Qt::UserRole, apart from the text shown. These enumerators index the header labels, the cells of
// an appended row and the copied columns, so all of them must keep this order, with kColumnCount
// last.
enum Column { kLine, kKind, kMessage, kText, kColumnCount };

// Up to this many findings the rows take the height of their wrapped messages.
constexpr int kRowsFitted = 2000;

// Returns a cell showing `shown` and sorting by `key`.
QStandardItem* Cell(const QString& shown, const QVariant& key) {
  // The model takes ownership once the cell is appended as part of a row.
  auto* item = new QStandardItem(shown);
  item->setData(key, Qt::UserRole);
  item->setToolTip(shown);
  item->setEditable(false);
  return item;
}

}  // namespace

CheckDialog::CheckDialog(QWidget* parent)
    : QDialog(parent),
      summary_(new QLabel(this)),
      model_(new QStandardItemModel(0, kColumnCount, this)),
      table_(new QTableView(this)) {
  setObjectName(QStringLiteral("CheckDialog"));
  setWindowTitle(QStringLiteral("Katalog pr\u00FCfen \u2013 Fundwurf"));
  summary_->setObjectName(QStringLiteral("summary"));
  // A path may contain characters such as "<", which automatic format detection could take for
  // markup.
  summary_->setTextFormat(Qt::PlainText);
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  model_->setHorizontalHeaderLabels({QStringLiteral("Zeile"), QStringLiteral("Art"),
                                     QStringLiteral("Meldung"), QStringLiteral("Text")});
  // Line numbers and kinds sort by their value, not by their text ("10" after "9").
  model_->setSortRole(Qt::UserRole);
  table_->setObjectName(QStringLiteral("findings"));
  table_->setAccessibleName(QStringLiteral("Meldungen der Prüfung"));
  table_->setModel(model_);
  table_->setSortingEnabled(true);
  // Sets the header's sort indicator, which ShowFindings reads back when it sorts new rows.
  table_->sortByColumn(kLine, Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // A message is the finding: it wraps rather than being cut (the line's text may be cut; its
  // tooltip holds it whole).
  table_->setWordWrap(true);
  table_->verticalHeader()->hide();
  QHeaderView* header = table_->horizontalHeader();
  header->setSectionResizeMode(kLine, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(kKind, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(kMessage, QHeaderView::Stretch);
  header->setSectionResizeMode(kText, QHeaderView::Stretch);

  auto* copy = new QAction(QStringLiteral("Kopieren"), table_);
  copy->setShortcut(QKeySequence::Copy);
  // Limits the key to a focused table, so that text selected in the summary can still be copied
  // with the same key.
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, &CheckDialog::Copy);
  table_->addAction(copy);
  // The menu is built from the table's own actions, so the action added above appears in it
  // without further code.
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);
  table_->installEventFilter(this);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schlie\u00DFen"));
  QPushButton* copyButton = buttons->addButton(QStringLiteral("Kopieren"),
                                               QDialogButtonBox::ActionRole);
  copyButton->setObjectName(QStringLiteral("copy"));
  // Push buttons in a dialog are auto-default, so Enter could otherwise press this one and replace
  // the clipboard.
  copyButton->setAutoDefault(false);
  connect(copyButton, &QPushButton::clicked, this, &CheckDialog::Copy);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(table_, 1);
  layout->addWidget(buttons);
  resize(960, 480);
}

void CheckDialog::ShowFindings(const QString& path, const QList<mArea::Finding>& findings,
                               bool readable) {
  // Only the summary depends on `readable`; findings passed for an unreadable file are still
  // listed below it.
  summary_->setText(readable ? mArea::CheckSummary(path, findings)
                             : QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(path));
  // Removing the rows keeps the header labels, which clearing the model would drop.
  model_->removeRows(0, model_->rowCount());
  for (const mArea::Finding& finding : findings) {
    const QString line = finding.line > 0 ? QString::number(finding.line) : QStringLiteral("\u2013");
    // The severity's numeric value is the key of its column, so kinds sort in the order of the
    // enum and not by their German labels.
    model_->appendRow({Cell(line, finding.line),
                       Cell(mArea::SeverityLabel(finding.severity),
                            static_cast<int>(finding.severity)),
                       Cell(finding.message, finding.message), Cell(finding.text, finding.text)});
  }
  const QHeaderView* header = table_->horizontalHeader();
  // Appending does not sort, so until here the rows stand in the order of `findings`. Using the
  // header's indicator keeps the column and direction the user picked across a refill.
  model_->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
  // Fitting every row's height to its cells, as the columns' widths change, measures every cell:
  // done for the lists a person reads through.
  table_->verticalHeader()->setSectionResizeMode(model_->rowCount() <= kRowsFitted
                                                     ? QHeaderView::ResizeToContents
                                                     : QHeaderView::Interactive);
}

QString CheckDialog::CopiedText() const {
  QList<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
    rows.append(index.row());
  }
  // The selection model promises no order of rows, so they are sorted to match the table. Sorting
  // rearranges the model itself, so these row numbers are also the positions on screen.
  std::sort(rows.begin(), rows.end());
  if (rows.isEmpty()) {
    for (int row = 0; row < model_->rowCount(); ++row) rows.append(row);
  }
  QString text;
  for (const int row : rows) {
    QStringList cells;
    for (int column = 0; column < kColumnCount; ++column) {
      // A tab or line end inside a cell would shift the columns where the rows are pasted.
      QString cell = model_->item(row, column)->text();
      // Replaced one for one, so the text keeps its length: a carriage return followed by a line
      // feed becomes two blanks.
      for (QChar& c : cell) {
        if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
      }
      cells.append(cell);
    }
    // The last row ends with a line end too; an empty table gives an empty text.
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return text;
}

bool CheckDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    Copy();
    // Ends the event here; passed on, it would reach the table's own copying, which would
    // overwrite the clipboard with a single cell.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void CheckDialog::Copy() const { QApplication::clipboard()->setText(CopiedText()); }
