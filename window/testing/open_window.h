// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: the real window opened over a temporary program folder of its own.
//
// OpenWindow makes Form1 alone or the MainWindow over it, with stand-in messages, shows it and
// waits until it is exposed or active. It is free of GoogleTest, so that the benchmarks of the
// window open it the same way as the tests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "catalogue/mstring.h"
#include "window/testing/stand_in_controls.h"

// A temporary program folder, removed with its files when it goes.
class ProgramFolder {
 public:
  // Returns the folder's path.
  QString Path() const { return dir_.path(); }
  // Returns the path of the file `name` in the folder.
  QString File(const QString& name) const { return dir_.filePath(name); }
  // Writes `bytes` as the file `name`, replacing what it held; returns whether all was written.
  bool WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile file(File(name));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
  }
  // Writes `text` as the catalogue "suche.ini", in Windows-1252, every "\n" as CR LF; returns
  // whether all was written.
  bool WriteCatalogue(const QString& text) const {
    QString lines = text;
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return WriteFile(QStringLiteral("suche.ini"), mString::EncodeAnsi(lines));
  }

 private:
  QTemporaryDir dir_;
};

// Shows `window` and waits until it is exposed; returns whether it was.
inline bool ShowExposed(QWidget& window) {
  window.show();
  return QTest::qWaitForWindowExposed(&window);
}

// Shows `window`, activates it and waits until it is active; returns whether it became so.
inline bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// How far Open waits for the window: until it is exposed, or until it is also active.
enum class Shown { kExposed, kActive };

// A window of class W (Form1, a class derived from it, or MainWindow) over the program folder
// `folder` (of class Folder, a ProgramFolder), its messages going to `messages`.
template <typename W, typename Folder = ProgramFolder>
class OpenWindow {
 public:
  // Closes the window left open, then makes a new one with the dice starting from `seed` (the
  // clock's when none) and shows it; returns whether it came up as `shown` asks.
  bool Open(Shown shown = Shown::kExposed, std::optional<std::uint64_t> seed = std::nullopt) {
    window.reset();
    window = std::make_unique<W>(folder.Path(), &messages, nullptr, seed);
    return shown == Shown::kActive ? ShowActive(*window) : ShowExposed(*window);
  }

  Folder folder;
  toolkit::StandInMessageBox messages;
  std::unique_ptr<W> window;
};
