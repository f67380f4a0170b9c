// SPDX-License-Identifier: GPL-3.0-or-later
// Where the odds window opens beside the main window on screens of several sizes.
#include "window/odds_window_place.h"

#include <ostream>

#include <gtest/gtest.h>

namespace window {
namespace {

// Keeps the main window and the wanted size fixed and varies only the screen, so the cases walk
// down the order of preference from the right side to covering the main window. Each result is
// compared with an exact rectangle and also checked to lie within the screen.
TEST(OddsWindowPlaceTest, OpensBesideTheMainWindowAndOverItOnlyWhereNoSideHasRoom) {
  const QRect main(100, 50, 600, 400);  // x 100 to 699, y 50 to 449
  const QSize size(860, 560);
  struct Case {
    const char* name;
    QRect room;
    QRect expected;
  };
  // The x of 708 is 699 + 1 + 8. A screen 708 + 860 wide leaves exactly 860 pixels; one less would
  // narrow the window to 859.
  const Case cases[] = {
      {"right has room", QRect(0, 0, 1920, 1080), QRect(708, 50, 860, 560)},
      {"right has exactly room", QRect(0, 0, 708 + 860, 1080), QRect(708, 50, 860, 560)},
      {"left has room", QRect(-1000, 0, 1800, 1080), QRect(-768, 50, 860, 560)},
      {"right narrower", QRect(0, 0, 1280, 1024), QRect(708, 50, 572, 560)},
      {"left narrower", QRect(-500, 0, 1300, 1024), QRect(-500, 50, 592, 560)},
      {"pushed up to stay on the screen", QRect(0, 0, 1280, 580), QRect(708, 20, 572, 560)},
      {"below", QRect(0, 0, 800, 1100), QRect(0, 458, 800, 560)},
      {"above, made lower", QRect(0, -300, 800, 750), QRect(0, -300, 800, 342)},
      {"no room anywhere: at the right edge", QRect(0, 0, 800, 600), QRect(0, 40, 800, 560)},
  };
  for (const Case& c : cases) {
    const QRect place = OddsWindowPlace(main, size, c.room);
    EXPECT_EQ(place, c.expected) << c.name;
    EXPECT_TRUE(c.room.contains(place)) << c.name;
  }
}

}  // namespace
}  // namespace window
