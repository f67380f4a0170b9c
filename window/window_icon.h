// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon: a die, drawn as SVG and built into the program.
#pragma once

#include <QIcon>

namespace window {

// Returns the die icon rendered at the usual icon sizes; a null icon if it cannot be drawn.
QIcon FundwurfIcon();

}  // namespace window
