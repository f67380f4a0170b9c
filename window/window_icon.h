// The window icon: a die, drawn as SVG and built into the program.
#pragma once

#include <QIcon>

namespace mWindow {

// Returns the die icon rendered at the usual icon sizes; a null icon if it cannot be drawn.
QIcon FundwurfIcon();

}  // namespace mWindow
