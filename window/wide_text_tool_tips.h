// SPDX-License-Identifier: GPL-3.0-or-later
// Tooltips for texts wider than their control: the whole text of a list entry or of a label's
// caption that the control cannot show in full.
//
// The tooltip is worked out when the user hovers, from the text, font and size of that moment.
#pragma once

#include <functional>

#include <QString>

class QLabel;
class QListWidget;

namespace toolkit {

// Shows, as the tooltip of the label, its whole caption while the caption is wider than the
// label; no tooltip otherwise.
void ShowWideCaptionAsToolTip(QLabel* label);

// Shows, as the tooltip of an entry of `list`, its whole text while the entry is wider than the
// list shows it; no tooltip otherwise. With `describe`, every entry's tooltip is describe(row).
void ShowWideEntriesAsToolTips(QListWidget* list, std::function<QString(int)> describe = {});

}  // namespace toolkit
