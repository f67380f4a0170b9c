// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/caption_fit.h"

#include <algorithm>

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace toolkit {
namespace {

// Steps in which the font is made smaller: fine enough that no more is taken than needed.
constexpr double kPointStep = 0.25;

// Returns the caption of `control`.
QString CaptionOf(const QWidget& control) {
  if (const auto* button = qobject_cast<const QPushButton*>(&control)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  return QString();
}

// Returns whether the caption of `control` fits when drawn in `font`.
bool FitsIn(const QWidget& control, const QFont& font) {
  return QFontMetrics(font).horizontalAdvance(CaptionOf(control)) <= CaptionRect(control).width();
}

// Fits one control's caption and fits it again whenever its font or the style changes.
class CaptionFitter : public QObject {
 public:
  explicit CaptionFitter(QWidget* control) : QObject(control), control_(control) {
    control_->installEventFilter(this);
    // A control whose font is set hears nothing of a new default font (Qt tells only the
    // application and the controls that inherit it), but its parent inherits it.
    if (QWidget* parent = control_->parentWidget()) parent->installEventFilter(this);
    Fit();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != control_ && event->type() == QEvent::FontChange) {
      FitSoon();
    } else if (watched == control_ && !fitting_) {
      switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::ApplicationFontChange:
        case QEvent::StyleChange:
        case QEvent::Resize:
          FitSoon();
          break;
        default:
          break;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Fits once the control has taken in the change it is being told of: this filter sees the
  // event before the control does, and so before the control's font follows a new default.
  void FitSoon() {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          pending_ = false;
          Fit();
        },
        Qt::QueuedConnection);
  }

  // Gives the control the inherited font, or, where the caption does not fit in it, the
  // largest smaller one in which it fits (never below kSmallestCaptionPoints).
  void Fit() {
    fitting_ = true;
    control_->setFont(QFont());  // back to the font that the control would have by default
    QFont font = control_->font();
    if (!FitsIn(*control_, font)) {
      const double points = font.pointSizeF() > 0
                                ? font.pointSizeF()
                                : font.pixelSize() * 72.0 / control_->logicalDpiY();
      double size = points;
      do {
        size = std::max(size - kPointStep, kSmallestCaptionPoints);
        font.setPointSizeF(size);
      } while (size > kSmallestCaptionPoints && !FitsIn(*control_, font));
      control_->setFont(font);
    }
    fitting_ = false;
  }

  QWidget* control_;
  bool fitting_ = false;
  bool pending_ = false;
};

}  // namespace

QRect CaptionRect(const QWidget& control) {
  if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->isFlat()) option.features |= QStyleOptionButton::Flat;
    if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  }
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    const int margin = label->margin();
    return label->contentsRect().adjusted(margin, margin, -margin, -margin);
  }
  return control.contentsRect();
}

int CaptionWidth(const QWidget& control) {
  return control.fontMetrics().horizontalAdvance(CaptionOf(control));
}

void FitCaption(QWidget* control) { new CaptionFitter(control); }

}  // namespace toolkit
