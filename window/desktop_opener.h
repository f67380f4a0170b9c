// SPDX-License-Identifier: GPL-3.0-or-later
// Hands a file or folder to the desktop's opener (xdg-open) and learns whether it opened it.
//
// The opener runs as a process of its own, so the window never waits for it: its exit status
// arrives later. xdg-open exits with 0 when it has opened the file and with 1 to 4 when it has
// not (3: no program found for the file). An opener that is still running after a few seconds is
// counted as having opened the file: some openers wait for the program they started.
#pragma once

#include <functional>

#include <QObject>
#include <QString>

namespace window {

// What became of handing a file to the desktop.
struct OpenResult {
  bool opened = false;
  QString reason;  // why not, in German; empty when opened
};

using OpenDone = std::function<void(const OpenResult&)>;
using Opener = std::function<void(const QString& path, OpenDone done)>;

// How long an opener may run before it counts as having opened the file.
inline constexpr int kOpenerPatienceMs = 5000;

// Returns an opener that starts `program` with the path as its one argument and reports its
// exit status; `patienceMs` as kOpenerPatienceMs.
Opener ProcessOpener(const QString& program, int patienceMs = kOpenerPatienceMs);

// Hands `path` to the desktop's opener; `done` runs later on this thread, unless `context` has
// been destroyed by then.
void OpenOnDesktop(const QString& path, QObject* context, OpenDone done);

// Makes `opener` the desktop's opener for OpenOnDesktop; an empty one brings back xdg-open.
void SetDesktopOpener(Opener opener);

// Returns the German reason for an exit status of xdg-open other than 0.
QString OpenerExitReason(int exitCode);

}  // namespace window
