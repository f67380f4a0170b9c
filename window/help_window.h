// SPDX-License-Identifier: GPL-3.0-or-later
// „Handbuch“: the German manual, compiled into the program, in a window of its own.
#pragma once

#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Returns the browser that shows the manual.
  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};
