// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/editor/code_edit.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

namespace {

// The margin left of the text: it paints through its edit.
class Margin : public QWidget {
 public:
  // The edit is the parent and deletes the margin. It is still under construction here, so its
  // methods must not be called yet.
  explicit Margin(CodeEdit* edit) : QWidget(edit), edit_(edit) {
    setObjectName(QStringLiteral("lineNumbers"));
  }
  // Only the width counts; the height comes from the edit's resizeEvent().
  QSize sizeHint() const override { return QSize(edit_->MarginWidth(), 0); }

 protected:
  void paintEvent(QPaintEvent* event) override { edit_->PaintMargin(event); }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      // Only the height of the mouse matters. Margin and viewport start at the same top, as the
      // viewport has no top margin, so y can be used for both.
      const QTextBlock block = edit_->cursorForPosition(QPoint(0, help->pos().y())).block();
      const QString text = edit_->MessagesOfLine(block.blockNumber() + 1);
      if (text.isEmpty()) {
        QToolTip::hideText();
      } else {
        QToolTip::showText(help->globalPos(), text, this);
      }
      return true;
    }
    return QWidget::event(event);
  }

 private:
  CodeEdit* edit_;
};

// The rank of a severity: the more serious, the higher.
int Rank(mArea::Severity severity) {
  switch (severity) {
    case mArea::Severity::kError: return 3;
    case mArea::Severity::kWarning: return 2;
    case mArea::Severity::kNote: return 1;
  }
  return 0;
}

}  // namespace

CodeEdit::CodeEdit(QWidget* parent) : QPlainTextEdit(parent), margin_(new Margin(this)) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font(QStringLiteral("Monospace"));
  font.setStyleHint(QFont::TypeWriter);
  setFont(font);
  // The width depends on the number of digits, so going from 9 to 10 lines moves the text to the
  // right.
  connect(this, &QPlainTextEdit::blockCountChanged, this,
          [this] { setViewportMargins(MarginWidth(), 0, 0, 0); });
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    // When the text scrolls, `dy` is the distance and the painted margin is shifted with it;
    // otherwise only the strip beside the changed text is painted again.
    if (dy != 0) {
      margin_->scroll(0, dy);
    } else {
      margin_->update(0, rect.y(), margin_->width(), rect.height());
    }
  });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CodeEdit::UpdateSelections);
  // Set by hand once, because the signal above comes only when the number of lines changes.
  setViewportMargins(MarginWidth(), 0, 0, 0);
  UpdateSelections();
}

QColor CodeEdit::SeverityColour(mArea::Severity severity) {
  switch (severity) {
    case mArea::Severity::kError: return QColor(0xD0, 0x10, 0x10);
    case mArea::Severity::kWarning: return QColor(0xE0, 0x80, 0x00);
    case mArea::Severity::kNote: return QColor(0x20, 0x60, 0xD0);
  }
  return QColor();
}

// Replaces all earlier findings. Those without a line (0 or less) or beyond the end of the text
// are left out. Marks and messages are kept by line number and do not move when lines are
// inserted, so the findings have to be shown again after such a change.
void CodeEdit::ShowFindings(const QList<mArea::Finding>& findings) {
  findingSelections_.clear();
  worst_.clear();
  messages_.clear();
  QTextDocument* doc = document();
  for (const mArea::Finding& finding : findings) {
    if (finding.line <= 0) continue;
    const QTextBlock block = doc->findBlockByNumber(finding.line - 1);
    if (!block.isValid()) continue;
    const auto worst = worst_.constFind(finding.line);
    // Keeps the most serious finding of a line for its dot: a note followed by an error gives the
    // error, in either order.
    if (worst == worst_.constEnd() || Rank(*worst) < Rank(finding.severity)) {
      worst_.insert(finding.line, finding.severity);
    }
    QString& message = messages_[finding.line];
    if (!message.isEmpty()) message += u'\n';
    message += mArea::SeverityLabel(finding.severity) + QStringLiteral(": ") + finding.message;
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(block);
    selection.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    selection.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    selection.format.setUnderlineColor(SeverityColour(finding.severity));
    findingSelections_.append(selection);
  }
  UpdateSelections();
  // The new selections repaint only the text, so the dots in the margin need an update of their
  // own.
  margin_->update();
}

QString CodeEdit::MessagesOfLine(int line) const { return messages_.value(line); }

// setExtraSelections() replaces the whole list, so the current line and the findings are put
// together anew each time, whichever of them has changed.
void CodeEdit::UpdateSelections() {
  QList<QTextEdit::ExtraSelection> selections;
  QTextEdit::ExtraSelection current;
  current.format.setBackground(QColor(0xFF, 0xF8, 0xD8));
  current.format.setProperty(QTextFormat::FullWidthSelection, true);
  current.cursor = textCursor();
  // The band over the full width is meant for a cursor without a selection; with one, the selected
  // text would be coloured as well.
  current.cursor.clearSelection();
  selections.append(current);
  selections.append(findingSelections_);
  setExtraSelections(selections);
}

int CodeEdit::MarginWidth() const {
  int digits = 1;
  // One digit more for each division: 120 becomes 12, then 1, which makes 3. The 14 pixels hold
  // the dot, from 3 to 10, and the 3 left free right of the number.
  for (int n = qMax(1, blockCount()); n >= 10; n /= 10) ++digits;
  return 14 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void CodeEdit::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect inner = contentsRect();
  // Covers the space that setViewportMargins() keeps free, so both must use MarginWidth().
  margin_->setGeometry(QRect(inner.left(), inner.top(), MarginWidth(), inner.height()));
}

bool CodeEdit::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = MessagesOfLine(cursorForPosition(help->pos()).blockNumber() + 1);
    if (text.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), text, viewport());
    }
    // Handled here even without a message, so the base class does not show a tip of its own.
    return true;
  }
  return QPlainTextEdit::viewportEvent(event);
}

// Called from the margin's paintEvent(), the only time a painter may be opened on it. Goes down
// from the first visible line and stops below the area to be painted, so a long text costs no more
// than a short one.
void CodeEdit::PaintMargin(QPaintEvent* event) {
  QPainter painter(margin_);
  painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  const int current = textCursor().blockNumber();
  const int height = fontMetrics().height();
  while (block.isValid() && top <= event->rect().bottom()) {
    const int bottom = top + qRound(blockBoundingRect(block).height());
    if (block.isVisible() && bottom >= event->rect().top()) {
      const int line = block.blockNumber() + 1;
      const auto worst = worst_.constFind(line);
      if (worst != worst_.constEnd()) {
        painter.setBrush(SeverityColour(*worst));
        painter.setPen(Qt::NoPen);
        // Centred on the first text row: with a height of 17 the dot of 7 starts 5 pixels below
        // the top.
        painter.drawEllipse(QRect(3, top + (height - 7) / 2, 7, 7));
      }
      // Set for each line, because drawing a dot leaves the painter without a pen and the number
      // would not appear.
      painter.setPen(block.blockNumber() == current ? palette().color(QPalette::Text)
                                                    : palette().color(QPalette::PlaceholderText));
      painter.drawText(0, top, margin_->width() - 3, height, Qt::AlignRight,
                       QString::number(line));
    }
    block = block.next();
    top = bottom;
  }
}
