// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's odds pane: the odds of one area as the odds window has them (search/odds_table.h),
// with the number of attempts to count them for.
#pragma once

#include <functional>

#include <QWidget>

#include "search/odds.h"

class QLabel;
class QSpinBox;
class QTableWidget;

class OddsPane : public QWidget {
 public:
  // Calls `attemptsChanged` when the user sets another number of attempts.
  explicit OddsPane(std::function<void()> attemptsChanged, QWidget* parent = nullptr);

  // Shows `odds` for the number of attempts chosen; `inArea` false shows that there is no area.
  void Show(const mArea::AreaOdds& odds, bool inArea);
  // Returns the table, to give it the focus.
  QTableWidget* Table() const { return table_; }

 private:
  QLabel* title_;
  QSpinBox* attempts_;
  QTableWidget* table_;
  QLabel* summary_;
};
