// SPDX-License-Identifier: GPL-3.0-or-later
// StandardOutput: standard output as a device that remembers why a write to it failed.
//
// The command-line forms write through a QTextStream on it. Every write is checked, and Close
// closes the descriptor as GNU programs do at their end, so that output lost on a full disk or a
// closed descriptor is known and told, never taken for success.
#pragma once

#include <QIODevice>
#include <QString>

namespace commandline {

class StandardOutput : public QIODevice {
 public:
  StandardOutput();

  // Opens /dev/null on each of the standard descriptors that the program was started without,
  // so that no file opened later takes its number; remembers that standard output was closed.
  // Called first thing in main.
  static void GuardClosedDescriptors();

  // Closes standard output; returns the German reason why a write or the close failed, or the
  // empty text when everything written arrived.
  QString Finish();

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  int error_ = 0;  // errno of the first failure
};

}  // namespace commandline
