// SPDX-License-Identifier: GPL-3.0-or-later
// The window of the catalogue check: the findings in a table with the columns Zeile, Art,
// Meldung and Text, sortable by each, to be copied as tab-separated rows.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "catalogue/catalogue_check.h"

class QLabel;
class QStandardItemModel;
class QTableView;

class CheckDialog : public QDialog {
 public:
  explicit CheckDialog(QWidget* parent = nullptr);

  // Shows the findings of `path`, replacing those shown before; `readable` tells whether the
  // file could be read at all.
  void ShowFindings(const QString& path, const QList<mArea::Finding>& findings, bool readable);

  // Returns the selected rows (all rows when none is selected) in the order shown, one line
  // each, the four columns separated by tabs.
  QString CopiedText() const;

  // Puts CopiedText on the clipboard.
  void Copy() const;

 protected:
  // Takes the copy key of the table for Copy, before the table copies its current cell alone.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* summary_;
  QStandardItemModel* model_;
  QTableView* table_;
};
