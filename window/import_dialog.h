// SPDX-License-Identifier: GPL-3.0-or-later
// „Datei › Tabelle importieren…“: a roll table of another tool fitted as a type, shown find by
// find before it is appended to the program's catalogue.
//
// Pipeline: the file the user picks (the open dialog of window/session_actions.h, replaceable
// for tests) → the tables it holds (exchange/table_import.h) → for the table, area, type and
// occurrence chosen, the six class lists (exchange/class_fit.h) → the preview: per find the table's chance, the achieved
// chance and the deviation → „Anhängen“ writes the catalogue with the part appended in its own
// encoding (exchange/table_import_append.h) and reads it again.
#pragma once

#include <functional>

#include <QDialog>
#include <QList>
#include <QString>

#include "exchange/class_fit.h"
#include "exchange/table_import.h"
#include "window/session_actions.h"

class MainWindow;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class ImportDialog : public QDialog {
 public:
  // Creates the preview of `tables`, read from the file `path`, over `window`.
  ImportDialog(MainWindow& window, const QString& path, QList<exchange::ImportedTable> tables);

  // Returns the fit shown, valid while „Anhängen“ is enabled.
  const exchange::ClassFit& Fit() const { return fit_; }

  // Appends the type to the catalogue and reads it again, then closes; says why and stays open
  // when that fails.
  void accept() override;

 private:
  // Takes the names of the chosen table as defaults and fits it.
  void ChooseTable();
  // Fits the chosen table with the names and occurrence as they stand and shows the result.
  void Refit();

  MainWindow& window_;
  QString path_;
  QList<exchange::ImportedTable> tables_;
  exchange::ClassFit fit_;
  bool fitted_ = false;
  QComboBox* table_;
  QLineEdit* area_;
  QLineEdit* type_;
  QComboBox* occurrence_;
  QTableWidget* preview_;
  QLabel* summary_;
  QPushButton* append_;
};

namespace window {

// Shows `dialog` and waits for it; the tests replace it to drive the dialog while it is open.
using DialogRunner = std::function<void(ImportDialog& dialog)>;

// Runs `dialog` with exec().
void RunDialog(ImportDialog& dialog);

// „Datei › Tabelle importieren…“: asks for a table file, reads it (saying why when it cannot)
// and runs the preview over it; returns whether a type was appended to the catalogue.
bool ImportTable(MainWindow& window, const OpenFileAsker& ask = AskDesktopForOpenFile,
                 const DialogRunner& run = RunDialog);

}  // namespace window
