// SPDX-License-Identifier: GPL-3.0-or-later
// „Katalogformat“: the help page on writing a catalogue, shipped with the program, in a window
// of its own.
#pragma once

#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Returns the browser that shows the page.
  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};
