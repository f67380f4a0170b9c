// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/odds_window_place.h"

#include <algorithm>

namespace window {
namespace {

// Tries the places around the main window in turn and returns at the first that fits: full width
// right or left, narrowed on the wider side, below or above, and last over the main window. The
// size is cut to the room first, so every later step works with a window the room can hold.
constexpr int kGap = 8;

// Returns `top` moved so that a window of `height` stays within `room`'s height.
int Within(int top, int height, int roomTop, int roomHeight) {
  // The outer max wins if both limits clash. A top of 50 with height 560 in a room of 600 becomes
  // 40.
  return std::max(roomTop, std::min(top, roomTop + roomHeight - height));
}

}  // namespace

QRect OddsWindowPlace(const QRect& main, const QSize& size, const QRect& room) {
  const int width = std::min(size.width(), room.width());
  const int height = std::min(size.height(), room.height());
  const int top = Within(main.top(), height, room.top(), room.height());
  // QRect::right() is the last pixel inside, so 1279 − 699 − 8 gives 572 free pixels.
  const int rightRoom = room.right() - main.right() - kGap;  // pixels free right of the gap
  const int leftRoom = main.left() - kGap - room.left();
  if (rightRoom >= width) return QRect(main.right() + 1 + kGap, top, width, height);
  if (leftRoom >= width) return QRect(main.left() - kGap - width, top, width, height);
  if (std::max(rightRoom, leftRoom) >= kOddsLeastWidth) {
    if (rightRoom >= leftRoom) return QRect(main.right() + 1 + kGap, top, rightRoom, height);
    return QRect(room.left(), top, leftRoom, height);
  }
  const int left = Within(main.left(), width, room.left(), room.width());
  const int belowRoom = room.bottom() - main.bottom() - kGap;
  const int aboveRoom = main.top() - kGap - room.top();
  // A window already lower than kOddsLeastHeight needs only its own height.
  if (std::max(belowRoom, aboveRoom) >= std::min(height, kOddsLeastHeight)) {
    if (belowRoom >= aboveRoom) {
      return QRect(left, main.bottom() + 1 + kGap, width, std::min(height, belowRoom));
    }
    const int h = std::min(height, aboveRoom);
    // Measured up from the main window, so a lowered window still keeps the gap.
    return QRect(left, main.top() - kGap - h, width, h);
  }
  return QRect(room.left() + room.width() - width, top, width, height);
}

}  // namespace window
