// SPDX-License-Identifier: GPL-3.0-or-later
// Captions that fit their controls: a button or label whose caption is wider than the place in
// which its style draws it gets the smallest smaller font that makes it fit.
//
// Every other control keeps the toolkit's default font. The fit is made again whenever the
// control's font, the application's font or the style changes.
#pragma once

#include <QRect>

class QWidget;

namespace toolkit {

// No caption is made smaller than this, in points: smaller text is hard to read.
inline constexpr double kSmallestCaptionPoints = 7.0;

// Returns the rectangle in which `control`, a push button or a label, draws its caption.
QRect CaptionRect(const QWidget& control);

// Returns the width of the caption of `control`, a push button or a label, in its font.
int CaptionWidth(const QWidget& control);

// Fits the caption of `control` now and after every change of font or style.
void FitCaption(QWidget* control);

}  // namespace toolkit
