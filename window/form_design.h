// SPDX-License-Identifier: GPL-3.0-or-later
// The design of the main window: its start size and each control's place and size, in twips.
//
// These are the values the controls are created with. The resize procedure
// moves and sizes some of them as soon as the window is first shown.
#pragma once

namespace design {

// A control's place and size as designed, in twips.
struct Rect {
  float left;
  float top;
  float width;
  float height;
};

inline constexpr float kInnerWidth = 14265;  // 951 px
inline constexpr float kInnerHeight = 7635;  // 509 px

inline constexpr Rect kList1{120, 480, 2655, 6495};
inline constexpr Rect kList2{2880, 480, 2535, 6495};
inline constexpr Rect kLabel1{120, 7320, 12375, 255};
inline constexpr Rect kText1{5520, 480, 3975, 6855};
inline constexpr Rect kCommand1{3960, 120, 975, 255};
inline constexpr Rect kText2{5040, 120, 495, 285};
inline constexpr Rect kLabel2{5640, 165, 975, 255};
inline constexpr Rect kList3{9600, 480, 2895, 6885};
inline constexpr Rect kCommand2{8760, 120, 735, 255};
inline constexpr Rect kCommand3{9600, 120, 855, 255};
inline constexpr Rect kCommand4{10560, 120, 1095, 255};
inline constexpr Rect kLabel3{120, 240, 1815, 255};
inline constexpr Rect kLabel4{2040, 240, 1815, 255};

}  // namespace design
