// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the entries of a list box that are wider than it elided with "…", never cut.
#pragma once

#include <QListWidget>

namespace toolkit {

// Makes every entry of `list` as wide as its visible area at most, so that a wider entry is
// drawn elided at its end ("…") and no horizontal scroll bar appears, whatever the other
// entries are. Its tooltip (wide_text_tool_tips.h) still shows the whole text.
void ElideWideEntries(QListWidget* list);

}  // namespace toolkit
