// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/import_dialog.h"

#include <cmath>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "catalogue/catalogue_check.h"
#include "catalogue/frequency.h"
#include "catalogue/loader.h"
#include "exchange/table_import_append.h"
#include "files/german_number.h"
#include "files/read_text_file.h"
#include "files/write_text_file.h"
#include "window/confirmation.h"
#include "window/form1.h"
#include "window/main_window.h"

namespace {

// Returns `chance` as German percent with two decimals: „12,50 %“.
QString Percent(double chance) {
  // A negative value keeps its minus sign here, so the deviation column in Refit adds a sign only
  // for a gain.
  return QLocale(QLocale::German).toString(chance * 100, 'f', 2) + QStringLiteral(" %");
}

// Returns the chance weight ÷ total, 0 for an empty total.
double Chance(qint64 weight, qint64 total) { return total > 0 ? double(weight) / double(total) : 0; }

// Returns the labels of `classes`, joined: „Sehr häufig, Häufig“; „–“ for none.
QString ClassLabels(const QList<int>& classes) {
  QStringList labels;
  // The class numbers are the same ones that fill the occurrence box, so both show the same label
  // for a class.
  for (int c : classes) labels << mArea::FrequencyLabel(c);
  return labels.isEmpty() ? QStringLiteral("–") : labels.join(QStringLiteral(", "));
}

}  // namespace

// `tables` must hold at least one table: ChooseTable, called at the end, reads entry 0 even when
// the combo box is empty.
ImportDialog::ImportDialog(MainWindow& window, const QString& path,
                           QList<exchange::ImportedTable> tables)
    : QDialog(&window), window_(window), path_(path), tables_(std::move(tables)) {
  setWindowTitle(QStringLiteral("Tabelle importieren"));
  setObjectName(QStringLiteral("ImportDialog"));

  table_ = new QComboBox(this);
  table_->setObjectName(QStringLiteral("ImportTableChoice"));
  // Items are added in the order of tables_, so the index of the combo box is also the index into
  // the list; ChooseTable and Refit depend on that.
  for (int i = 0; i < tables_.size(); ++i) {
    const exchange::ImportedTable& t = tables_[i];
    // A table without a name is numbered from 1, so the second one appears as „Tabelle 2“.
    const QString name = t.name.isEmpty() ? QStringLiteral("Tabelle %1").arg(i + 1) : t.name;
    const qsizetype n = t.results.size();
    // Both places are filled by one arg() call, so a „%2“ inside a table's name stays as it is and
    // is not replaced by the count.
    table_->addItem(QStringLiteral("%1 (%2)").arg(
        name, n == 1 ? QStringLiteral("1 Ergebnis")
                     : mString::GermanNumber(n) + QStringLiteral(" Ergebnisse")));
  }
  table_->setEnabled(tables_.size() > 1);
  area_ = new QLineEdit(this);
  area_->setObjectName(QStringLiteral("ImportArea"));
  type_ = new QLineEdit(this);
  type_->setObjectName(QStringLiteral("ImportType"));
  occurrence_ = new QComboBox(this);
  occurrence_->setObjectName(QStringLiteral("ImportOccurrence"));
  // The item index is the class number, which lets Refit pass currentIndex() straight to the fit.
  for (int c = 0; c < mArea::kClassCount; ++c) occurrence_->addItem(mArea::FrequencyLabel(c));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Datei:"), new QLabel(QDir::toNativeSeparators(path_), this));
  form->addRow(QStringLiteral("&Tabelle:"), table_);
  form->addRow(QStringLiteral("&Gebiet:"), area_);
  form->addRow(QStringLiteral("T&yp:"), type_);
  form->addRow(QStringLiteral("&Vorkommen:"), occurrence_);

  preview_ = new QTableWidget(0, 5, this);
  preview_->setObjectName(QStringLiteral("ImportPreview"));
  preview_->setHorizontalHeaderLabels({QStringLiteral("Fund"), QStringLiteral("Stufen"),
                                       QStringLiteral("Chance der Tabelle"),
                                       QStringLiteral("Erreichte Chance"),
                                       QStringLiteral("Abweichung")});
  preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  preview_->verticalHeader()->setVisible(false);
  preview_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int c = 1; c < 5; ++c) {
    preview_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  }
  preview_->setAccessibleName(QStringLiteral("Vorschau der Funde"));
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("ImportSummary"));
  summary_->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(this);
  // AcceptRole makes the box emit accepted(), which leads to accept(); Refit decides whether the
  // button is enabled.
  append_ = buttons->addButton(QStringLiteral("&Anhängen"), QDialogButtonBox::AcceptRole);
  append_->setObjectName(QStringLiteral("ImportAppend"));
  buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("ImportCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &ImportDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ImportDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(preview_, 1);
  layout->addWidget(summary_);
  layout->addWidget(buttons);
  resize(820, 520);

  // The first fill needs every widget above, because Refit writes to append_, preview_ and
  // summary_. From here on, each edit of a name or the occurrence fits the table again.
  ChooseTable();
  connect(table_, &QComboBox::currentIndexChanged, this, [this] { ChooseTable(); });
  connect(area_, &QLineEdit::textChanged, this, [this] { Refit(); });
  connect(type_, &QLineEdit::textChanged, this, [this] { Refit(); });
  connect(occurrence_, &QComboBox::currentIndexChanged, this, [this] { Refit(); });
}

// Choosing another table replaces names the user has typed, since the defaults of the new table
// are written over them.
void ImportDialog::ChooseTable() {
  const exchange::ImportedTable& t = tables_.at(std::max(0, table_->currentIndex()));
  QString area;
  QString type;
  exchange::ProposedNames(t, path_, &area, &type);
  // Without the blockers each setter below could start its own Refit, the first with the new area
  // beside the old type. They are held back and one Refit runs once all three values agree.
  const QSignalBlocker blockArea(area_);
  const QSignalBlocker blockType(type_);
  const QSignalBlocker blockOccurrence(occurrence_);
  area_->setText(area);
  type_->setText(type);
  // A negative occurrence means that the table brings none; index 1, the second class, is then
  // preselected.
  occurrence_->setCurrentIndex(t.occurrence >= 0 ? t.occurrence : 1);
  Refit();
}

void ImportDialog::Refit() {
  const exchange::ImportedTable& t = tables_.at(std::max(0, table_->currentIndex()));
  QString reason;
  // fitted_ tells whether fit_ may be used. On failure, such as an empty area name, `reason` holds
  // the text for the summary and accept() does nothing.
  fitted_ = exchange::FitClasses(t.results, area_->text(), type_->text(),
                                 occurrence_->currentIndex(), &fit_, &reason);
  append_->setEnabled(fitted_);
  // Dropping all rows first also deletes their items, so a failed fit leaves nothing of the
  // previous preview behind.
  preview_->setRowCount(0);
  if (!fitted_) {
    summary_->setText(reason);
    return;
  }
  preview_->setRowCount(static_cast<int>(fit_.rows.size()));
  // Starting below zero lets the first row set worstName even if its deviation is 0.
  double worst = -1;
  QString worstName;
  for (int r = 0; r < fit_.rows.size(); ++r) {
    const exchange::FitRow& row = fit_.rows[r];
    // Each weight is divided by its own total, so the two scales need not match. Two finds of
    // weight 1 want 1 ÷ 2 = 50 %; if 37.5 % is achieved, the deviation is -12.5 points.
    const double wanted = Chance(row.weight, fit_.total);
    const double achieved = Chance(row.achieved, fit_.achievedTotal);
    const double deviation = achieved - wanted;
    // The comparison is strict, so among equal deviations the first row gives its name to the
    // summary.
    if (std::fabs(deviation) > worst) {
      worst = std::fabs(deviation);
      worstName = row.name;
    }
    const QStringList cells{row.name, ClassLabels(row.classes), Percent(wanted), Percent(achieved),
                            (deviation > 0 ? QStringLiteral("+") : QString()) + Percent(deviation)};
    for (int c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      // Columns 0 and 1 hold text; from 2 on they are percentages, right-aligned so that the
      // decimals line up.
      if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      preview_->setItem(r, c, item);
    }
  }
  // The 25 % in the text are the five faces 16 to 20 of twenty. The name comes from the loop
  // above, the size of the deviation from the fit itself.
  summary_->setText(fit_.exact
                        ? QStringLiteral("Jede Chance der Tabelle ist genau getroffen.")
                        : QStringLiteral("Größte Abweichung: %1 bei „%2“. Sechs Stufen treffen "
                                         "nicht jede Tabelle genau; „(nichts)“ hat mindestens "
                                         "25 %, weil ein W20 von 16 bis 20 nichts findet.")
                              .arg(Percent(fit_.largestDeviation), worstName));
}

// The new content is built and checked in memory, and the file is written only after that. Every
// failure returns before QDialog::accept(), so the preview stays open and the user can change a
// name or try again.
void ImportDialog::accept() {
  // accept() is a public slot, so the disabled button alone would not keep it from running without
  // a usable fit.
  if (!fitted_) return;
  Form1& form = window_.Form();
  toolkit::MessageBox& messages = form.Messages();
  QString reason;
  if (!form.MakeCatalogueEditable(&reason)) {
    messages.Show(QStringLiteral("Der Katalog kann nicht in Ihren Ordner kopiert werden: %1\n%2")
                      .arg(form.Files().Folder, reason));
    return;
  }
  // The path is asked for after MakeCatalogueEditable, because that step can put the catalogue
  // into the user's folder.
  const QString path = form.CatalogueFile();
  const QString shown = QDir::toNativeSeparators(path);
  QByteArray bytes;
  // Only kUnreadable stops the import; with any other status the work goes on with `bytes` as they
  // are.
  if (mString::ReadRegularFile(path, mArea::kMaxCatalogueBytes, bytes, &reason) ==
      mString::ReadStatus::kUnreadable) {
    messages.Show(QStringLiteral("Der Katalog kann nicht gelesen werden.\n\n%1").arg(reason));
    return;
  }
  QByteArray appended;
  if (!exchange::AppendCataloguePart(bytes, fit_.part, &appended, &reason)) {
    messages.Show(QStringLiteral("Die Tabelle kann nicht angehängt werden.\n\n%1\n%2")
                      .arg(shown, reason));
    return;
  }
  // The part is clean by itself; beside the catalogue it may still clash (an area named twice).
  const QList<mArea::Finding> added = exchange::AddedFindings(bytes, appended);
  // One finding is enough to refuse the part, and the message names the first. The file has not
  // been touched at this point.
  if (!added.isEmpty()) {
    messages.Show(QStringLiteral("Die Tabelle wird nicht angehängt: der Katalog bekäme die "
                                 "%1 „%2:%3: %4“. Wählen Sie andere Namen.")
                      .arg(mArea::SeverityLabel(added.first().severity), shown)
                      .arg(added.first().line)
                      .arg(added.first().message));
    return;
  }
  if (!mString::WriteBytesFile(path, appended, &reason)) {
    messages.Show(QStringLiteral("Fehler beim Speichern!\n\n%1\n%2").arg(shown, reason));
    return;
  }
  // Reloading comes after the successful write, so the main window shows the new type before the
  // confirmation appears.
  window_.ReloadCatalogue();
  // The confirmation belongs to the main window because this dialog closes next. simplified()
  // trims the names and reduces inner runs of spaces to one.
  window::Confirm(&window_, QStringLiteral("Typ „%1“ im Gebiet „%2“ an den Katalog angehängt: %3")
                                .arg(type_->text().simplified(), area_->text().simplified(),
                                     shown));
  // This sets the result to Accepted, which is what ImportTable reports as a type appended.
  QDialog::accept();
}

namespace window {

// The return value of exec() can be dropped, since ImportTable reads result() afterwards.
void RunDialog(ImportDialog& dialog) { dialog.exec(); }

bool ImportTable(MainWindow& window, const OpenFileAsker& ask, const DialogRunner& run) {
  const QString path =
      ask(&window, QStringLiteral("Tabelle importieren"), QDir::homePath(),
          QStringLiteral("Tabellen (*.json *.csv *.md *.markdown *.txt);;Alle Dateien (*)"));
  if (path.isEmpty()) return false;  // cancelled
  QList<exchange::ImportedTable> tables;
  QString reason;
  if (!exchange::ReadTableFile(path, &tables, &reason)) {
    window.Form().Messages().Show(
        QStringLiteral("Die Tabelle kann nicht gelesen werden.\n\n%1").arg(reason));
    return false;
  }
  // The dialog lives on the stack, so `run` must not return while it is still needed; a runner
  // that merely showed it would see it destroyed at once.
  ImportDialog dialog(window, path, tables);
  run(dialog);
  // Closing, cancelling or never finishing the dialog leaves a result other than Accepted and so
  // returns false.
  return dialog.result() == QDialog::Accepted;
}

}  // namespace window
