// SPDX-License-Identifier: GPL-3.0-or-later
// The resize procedure of the main window: places the controls for the window's inner size.
//
// Twelve steps in a fixed order, each reading the controls as the steps before
// left them (a control may take a value other than the one written). The gap
// between the two left lists sets every spacing. Widths and heights that come
// out negative are refused by the controls and that step has no effect; places
// are applied as computed. The procedure keeps no state of its own.
#pragma once

#include "window/toolkit.h"

namespace window {

// The controls that the resize procedure reads, moves or sizes.
struct ResizedControls {
  toolkit::Control& List1;
  toolkit::Control& List2;
  toolkit::Control& List3;
  toolkit::Control& Text1;
  toolkit::Control& Label1;
  toolkit::Control& Command2;
  toolkit::Control& Command3;
  toolkit::Control& Command4;
};

// Lays the controls out for the inner size of `window`.
void LayOutForm(const toolkit::Window& window, const ResizedControls& controls);

// Returns the gap between the two left lists, in whole twips (the distances of the layout).
int LayoutGap(const ResizedControls& controls);

}  // namespace window
