// SPDX-License-Identifier: GPL-3.0-or-later
// The text of the editor: a plain text edit with line numbers and the findings' marks in a
// margin, the current line highlighted, and each finding's message as the tooltip of its line.
#pragma once

#include <QHash>
#include <QList>
#include <QPlainTextEdit>

#include "catalogue/catalogue_check.h"

class CodeEdit : public QPlainTextEdit {
 public:
  explicit CodeEdit(QWidget* parent = nullptr);

  // Shows `findings`: a wavy underline in the colour of its kind on each finding's line, a mark
  // in the margin and the message as the line's tooltip.
  void ShowFindings(const QList<mArea::Finding>& findings);
  // Returns the messages of the findings on the 1-based `line`, one per line of the result.
  QString MessagesOfLine(int line) const;
  // Returns the colour of findings of `severity`.
  static QColor SeverityColour(mArea::Severity severity);
  // Returns the width of the margin.
  int MarginWidth() const;
  // Paints the margin of the visible lines.
  void PaintMargin(QPaintEvent* event);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void UpdateSelections();
  QWidget* margin_;
  QList<QTextEdit::ExtraSelection> findingSelections_;
  QHash<int, mArea::Severity> worst_;      // per 1-based line, the most serious finding
  QHash<int, QString> messages_;           // per 1-based line, the findings' messages
};
