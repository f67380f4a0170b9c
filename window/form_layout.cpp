// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form_layout.h"

#include <climits>
#include <cmath>

namespace window {

namespace {

float ToSingle(double value) { return static_cast<float>(value); }

}  // namespace

int LayoutGap(const ResizedControls& c) {
  const double gap = static_cast<double>(c.List2.Left()) - c.List1.Left() - c.List1.Width();
  if (std::isnan(gap)) return 0;
  if (gap >= INT_MAX) return INT_MAX;
  if (gap <= INT_MIN) return INT_MIN;
  return static_cast<int>(std::lround(gap));
}

void LayOutForm(const toolkit::Window& window, const ResizedControls& c) {
  const double w = window.InnerWidth();
  const double h = window.InnerHeight();

  // 1. The gap between the two left lists.
  const int gap = LayoutGap(c);
  const long long twoGaps = 2LL * gap;

  // 2. The status line sits on the bottom edge.
  c.Label1.SetTop(ToSingle(h - c.Label1.Height()));
  // 3.-5. The three lists end one gap above the status line.
  c.List1.SetHeight(ToSingle(static_cast<double>(c.Label1.Top()) - c.List1.Top() - gap));
  c.List2.SetHeight(ToSingle(static_cast<double>(c.Label1.Top()) - c.List2.Top() - gap));
  c.List3.SetHeight(ToSingle(static_cast<double>(c.Label1.Top()) - c.List3.Top() - gap));
  // 6. The roll log is as tall as the attempt list turned out.
  c.Text1.SetHeight(c.List3.Height());
  // 7.-9. The roll log and the attempt list share the width right of the roll log's left edge.
  c.Text1.SetWidth(ToSingle((w - c.Text1.Left() - twoGaps) * 0.65));
  c.List3.SetLeft(ToSingle(static_cast<double>(c.Text1.Left()) + c.Text1.Width() + gap));
  c.List3.SetWidth(ToSingle((w - c.Text1.Left() - twoGaps) * 0.35));
  // 10.-12. The three buttons line up from the attempt list's left edge.
  c.Command2.SetLeft(c.List3.Left());
  c.Command3.SetLeft(ToSingle(static_cast<double>(c.Command2.Left()) + c.Command2.Width() + gap));
  c.Command4.SetLeft(ToSingle(static_cast<double>(c.Command3.Left()) + c.Command3.Width() + gap));
}

}  // namespace window
