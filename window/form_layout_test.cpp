// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form_layout.h"

#include <cmath>

#include <gtest/gtest.h>

#include "window/form_design.h"
#include "window/testing/stand_in_controls.h"

using window::LayOutForm;
using window::LayoutGap;
using window::ResizedControls;

namespace {

using toolkit::StandInButton;
using toolkit::StandInLabel;
using toolkit::StandInListBox;
using toolkit::StandInTextBox;
using toolkit::StandInWindow;

template <typename T>
T Make(const design::Rect& r) {
  return T(r.left, r.top, r.width, r.height);
}

StandInListBox MakeList(StandInListBox::Mode mode, const design::Rect& r) {
  return StandInListBox(mode, r.left, r.top, r.width, r.height);
}

// Geometry of one control, for comparing whole layouts.
struct Geometry {
  float left, top, width, height;
  friend bool operator==(const Geometry& a, const Geometry& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
  }
};

std::ostream& operator<<(std::ostream& os, const Geometry& g) {
  return os << "{" << g.left << ", " << g.top << ", " << g.width << ", " << g.height << "}";
}

Geometry Of(const toolkit::Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

// The controls of the window as designed, in memory, and a window of the start size.
struct DesignedForm {
  void LayOut(float width, float height) {
    window_.width = width;
    window_.height = height;
    LayOutForm(window_, layout_);
  }

  StandInWindow window_{design::kInnerWidth, design::kInnerHeight};
  StandInListBox list1_ = MakeList(StandInListBox::Mode::kSingle, design::kList1);
  StandInListBox list2_ = MakeList(StandInListBox::Mode::kExtended, design::kList2);
  StandInListBox list3_ = MakeList(StandInListBox::Mode::kExtended, design::kList3);
  StandInTextBox text1_ = Make<StandInTextBox>(design::kText1);
  StandInLabel label1_ = Make<StandInLabel>(design::kLabel1);
  StandInButton command2_ = Make<StandInButton>(design::kCommand2);
  StandInButton command3_ = Make<StandInButton>(design::kCommand3);
  StandInButton command4_ = Make<StandInButton>(design::kCommand4);
  ResizedControls layout_{list1_,  list2_,    list3_,    text1_,
                          label1_, command2_, command3_, command4_};
};

class FormLayoutTest : public ::testing::Test, protected DesignedForm {};

TEST_F(FormLayoutTest, FirstCallAtStartSizeGivesTheDocumentedValues) {
  LayOut(14265, 7635);

  EXPECT_EQ(LayoutGap(layout_), 105);
  EXPECT_EQ(label1_.Top(), 7380.0f);
  EXPECT_EQ(list1_.Height(), 6795.0f);
  EXPECT_EQ(list2_.Height(), 6795.0f);
  EXPECT_EQ(list3_.Height(), 6795.0f);
  EXPECT_EQ(text1_.Height(), 6795.0f);
  EXPECT_EQ(text1_.Width(), 5547.75f);
  EXPECT_EQ(list3_.Left(), 11172.75f);
  EXPECT_EQ(list3_.Width(), 2987.25f);
  EXPECT_EQ(command2_.Left(), 11172.75f);
  EXPECT_EQ(command3_.Left(), 12012.75f);
  EXPECT_EQ(command4_.Left(), 12972.75f);
  EXPECT_EQ(list3_.Left() + list3_.Width(), 14160.0f);  // one gap inside the right edge

  // What the procedure never changes.
  EXPECT_EQ(Of(list1_), (Geometry{120, 480, 2655, 6795}));
  EXPECT_EQ(Of(list2_), (Geometry{2880, 480, 2535, 6795}));
  EXPECT_EQ(Of(label1_), (Geometry{120, 7380, 12375, 255}));
  EXPECT_EQ(text1_.Left(), 5520.0f);
  EXPECT_EQ(text1_.Top(), 480.0f);
  EXPECT_EQ(list3_.Top(), 480.0f);
  for (const toolkit::Control* button : {&command2_, &command3_, &command4_}) {
    EXPECT_EQ(button->Top(), 120.0f);
    EXPECT_EQ(button->Height(), 255.0f);
  }
  EXPECT_EQ(command2_.Width(), 735.0f);
  EXPECT_EQ(command3_.Width(), 855.0f);
  EXPECT_EQ(command4_.Width(), 1095.0f);
}

// Each row: an inner size, and what the roll log, the attempt list and the status line get.
TEST_F(FormLayoutTest, SizesGiveTheirLayouts) {
  struct Case {
    const char* what;
    float width, height;
    Geometry text1, list3;
    float label1Top, listHeight;  // listHeight: List1 and List2
    float command3Left, command4Left;
  };
  const Case cases[] = {
      // 1000 twips wider: roll log +650, attempt list +350 and 650 further right.
      {"wider", 15265, 7635, {5520, 480, 6197.75f, 6795}, {11822.75f, 480, 3337.25f, 6795},
       7380, 6795, 12662.75f, 13622.75f},
      // 1000 twips taller: the status line 1000 lower, the lists and the roll log 1000 taller.
      {"taller", 14265, 8635, {5520, 480, 5547.75f, 7795}, {11172.75f, 480, 2987.25f, 7795},
       8380, 7795, 12012.75f, 12972.75f},
      // Narrower than the roll log's left edge plus two gaps: widths stay as designed, the
      // attempt list and the buttons are placed from the roll log's unchanged width.
      {"too narrow", 5729, 7635, {5520, 480, 3975, 6795}, {9600, 480, 2895, 6795}, 7380, 6795,
       10440, 11400},
      // Exactly that wide: both widths become 0, which is applied.
      {"no width left", 5730, 7635, {5520, 480, 0, 6795}, {5625, 480, 0, 6795}, 7380, 6795,
       6465, 7425},
      // Shorter than the lists' top plus a gap above the status line: heights stay as
      // designed, the roll log takes the attempt list's height, the status line still moves.
      {"too short", 14265, 839, {5520, 480, 5547.75f, 6885}, {11172.75f, 480, 2987.25f, 6885},
       584, 6495, 12012.75f, 12972.75f},
      {"no height left", 14265, 840, {5520, 480, 5547.75f, 0}, {11172.75f, 480, 2987.25f, 0},
       585, 0, 12012.75f, 12972.75f},
      // Lower than the status line: its top goes negative and is applied.
      {"tiny", 100, 100, {5520, 480, 3975, 6885}, {9600, 480, 2895, 6885}, -155, 6495, 10440,
       11400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignedForm fresh;  // every case starts from the design values
    fresh.LayOut(c.width, c.height);
    EXPECT_EQ(Of(fresh.text1_), c.text1);
    EXPECT_EQ(Of(fresh.list3_), c.list3);
    EXPECT_EQ(fresh.label1_.Top(), c.label1Top);
    EXPECT_EQ(fresh.list1_.Height(), c.listHeight);
    EXPECT_EQ(fresh.list2_.Height(), c.listHeight);
    EXPECT_EQ(fresh.command2_.Left(), c.list3.left);
    EXPECT_EQ(fresh.command3_.Left(), c.command3Left);
    EXPECT_EQ(fresh.command4_.Left(), c.command4Left);
    EXPECT_EQ(Of(fresh.list1_).width, 2655.0f);
    EXPECT_EQ(Of(fresh.label1_).width, 12375.0f);
  }
}

// Minimising reports 0 × 0: only the status line moves (to -255); restoring brings the full
// layout back. A too-short window keeps the heights the previous call gave.
TEST_F(FormLayoutTest, MinimiseAndRestoreKeepSizesAndComeBack) {
  LayOut(14265, 7635);
  const Geometry shown[] = {Of(list1_), Of(list2_), Of(list3_), Of(text1_),
                            Of(command2_), Of(command3_), Of(command4_)};

  LayOut(0, 0);
  EXPECT_EQ(label1_.Top(), -255.0f);
  const Geometry minimised[] = {Of(list1_), Of(list2_), Of(list3_), Of(text1_),
                                Of(command2_), Of(command3_), Of(command4_)};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(minimised[i], shown[i]) << "control " << i;

  LayOut(14265, 700);
  EXPECT_EQ(label1_.Top(), 445.0f);
  EXPECT_EQ(list1_.Height(), 6795.0f);
  EXPECT_EQ(text1_.Height(), 6795.0f);

  LayOut(14265, 7635);
  const Geometry restored[] = {Of(list1_), Of(list2_), Of(list3_), Of(text1_),
                               Of(command2_), Of(command3_), Of(command4_)};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(restored[i], shown[i]) << "control " << i;
  EXPECT_EQ(label1_.Top(), 7380.0f);
}

// A list that fits its height to whole rows: the roll log takes the height the attempt list
// actually got, and later steps use what the controls report.
TEST_F(FormLayoutTest, RollLogTakesTheAttemptListsActualHeight) {
  list3_.heightAdjust = [](float h) { return std::floor(h / 195.0f) * 195.0f; };
  LayOut(14265, 7635);
  EXPECT_EQ(list3_.Height(), 6630.0f);
  EXPECT_EQ(text1_.Height(), 6630.0f);
  EXPECT_EQ(list1_.Height(), 6795.0f);
}

TEST_F(FormLayoutTest, GapIsRoundedToWholeTwips) {
  struct Case {
    float list2Left;
    int gap;
  };
  const Case cases[] = {{2880, 105}, {2880.4f, 105}, {2880.5f, 106}, {2879.6f, 105}, {2775, 0},
                        {2700, -75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list2Left);
    list2_.SetLeft(c.list2Left);
    EXPECT_EQ(LayoutGap(layout_), c.gap);
  }
  list2_.SetLeft(2880.6f);  // a gap of 106: the attempt list ends 106 inside the right edge
  LayOut(14265, 7635);
  EXPECT_FLOAT_EQ(list3_.Left() + list3_.Width(), 14265.0f - 106.0f);
  EXPECT_EQ(label1_.Top(), 7380.0f);
  EXPECT_EQ(list1_.Height(), 7380.0f - 480.0f - 106.0f);
}

}  // namespace
