// SPDX-License-Identifier: GPL-3.0-or-later
// Where the odds window opens: beside the main window, never over it while the screen has room.
#pragma once

#include <QRect>
#include <QSize>

namespace window {

// The narrowest and lowest the odds window is made to fit beside or below the main window.
inline constexpr int kOddsLeastWidth = 420;
inline constexpr int kOddsLeastHeight = 260;

// Returns the place and size of a window of `size` beside the window at `main` within `room`:
// to its right where that has room for it, else to its left, else on the wider of the two
// sides made narrower down to kOddsLeastWidth, else below or above it made lower down to
// kOddsLeastHeight; only a screen without room for any of them gets it over the main window,
// at its right edge. Never outside `room` where `room` can hold it.
QRect OddsWindowPlace(const QRect& main, const QSize& size, const QRect& room);

}  // namespace window
