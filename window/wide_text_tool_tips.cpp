// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/wide_text_tool_tips.h"

#include <utility>

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolTip>

#include "window/caption_fit.h"

namespace toolkit {
namespace {

// Shows `text` as the tooltip of `widget` at the place of `event`, or hides any tooltip when
// `text` is empty.
void ShowToolTip(const QHelpEvent& event, const QString& text, QWidget* widget) {
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(event.globalPos(), text, widget);
  }
}

// Answers the tooltip requests of a label.
class CaptionToolTip : public QObject {
 public:
  explicit CaptionToolTip(QLabel* label) : QObject(label), label_(label) {
    label_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != label_ || event->type() != QEvent::ToolTip) {
      return QObject::eventFilter(watched, event);
    }
    const bool wide = CaptionWidth(*label_) > CaptionRect(*label_).width();
    ShowToolTip(*static_cast<QHelpEvent*>(event), wide ? label_->text() : QString(), label_);
    return true;
  }

 private:
  QLabel* label_;
};

// Answers the tooltip requests of a list's entries.
class EntryToolTip : public QObject {
 public:
  EntryToolTip(QListWidget* list, std::function<QString(int)> describe)
      : QObject(list), list_(list), viewport_(list->viewport()), describe_(std::move(describe)) {
    viewport_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Compared by address only: while the list is being destroyed, its viewport still hears
    // events, and the list may no longer be asked anything.
    if (watched != viewport_ || event->type() != QEvent::ToolTip) {
      return QObject::eventFilter(watched, event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QListWidgetItem* item = list_->itemAt(help->pos());
    QString text;
    if (item != nullptr) {
      if (describe_) {
        text = describe_(list_->row(item));
      } else if (Wide(*item)) {
        text = item->text();
      }
    }
    ShowToolTip(*help, text, viewport_);
    return true;
  }

 private:
  // Returns whether `item` reaches beyond the visible part of the list.
  bool Wide(const QListWidgetItem& item) const {
    const QRect rect = list_->visualItemRect(&item);
    // An entry's text is drawn one focus frame margin plus one pixel in from either side.
    const int margin = list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
    const int width = list_->fontMetrics().horizontalAdvance(item.text()) + 2 * margin;
    return rect.left() < 0 || rect.left() + width > list_->viewport()->width();
  }

  QListWidget* list_;
  QWidget* viewport_;
  std::function<QString(int)> describe_;
};

}  // namespace

void ShowWideCaptionAsToolTip(QLabel* label) { new CaptionToolTip(label); }

void ShowWideEntriesAsToolTips(QListWidget* list, std::function<QString(int)> describe) {
  new EntryToolTip(list, std::move(describe));
}

}  // namespace toolkit
