// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/desktop_opener.h"

#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace window {
namespace {

// Hands a path to the desktop's opener, run as a separate process, and turns the outcome into one
// OpenResult for a callback. OpenOnDesktop ties the callback to the life of its context, then uses
// the opener stored here if one is set, or else ProcessOpener with the xdg-open it finds. The
// stored opener is shared by the whole process and not locked, so setting and using it belong on
// one thread.
Opener& CurrentOpener() {
  static Opener opener;
  return opener;
}

}  // namespace

QString OpenerExitReason(int exitCode) {
  switch (exitCode) {
    case 1:
      return QStringLiteral("Der Öffner des Desktops (xdg-open) hat den Aufruf nicht verstanden.");
    case 2:
      return QStringLiteral("Der Öffner des Desktops (xdg-open) findet die Datei nicht.");
    case 3:
      return QStringLiteral(
          "Auf diesem Desktop ist kein Programm für diese Art von Datei eingerichtet.");
    case 4:
      return QStringLiteral("Das Programm, das der Desktop für diese Datei gewählt hat, konnte "
                            "sie nicht öffnen.");
    // Takes every status without a sentence of its own: 9 gives "endete mit dem Status 9."
    default:
      return QStringLiteral("Der Öffner des Desktops (xdg-open) endete mit dem Status %1.")
          .arg(exitCode);
  }
}

Opener ProcessOpener(const QString& program, int patienceMs) {
  return [program, patienceMs](const QString& path, OpenDone done) {
    // The process belongs to the application, not the window: it may outlive the window, and it
    // deletes itself when it ends (or goes with the application, which ends it).
    auto* process = new QProcess(QCoreApplication::instance());
    // Reports once: the exit, a failure to start, or the end of the patience, whichever is first.
    auto report = std::make_shared<OpenDone>(std::move(done));
    // The handlers below hold copies of this lambda, but all copies share one callback through the
    // pointer; the first call takes it out, and later ones find it empty and return.
    auto finish = [report](const OpenResult& result) {
      if (!*report) return;
      // Emptied before the call, so that a callback running an event loop cannot be called again
      // when the timer fires meanwhile.
      const OpenDone once = std::exchange(*report, OpenDone());
      once(result);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, finish](int exitCode, QProcess::ExitStatus status) {
                       if (status != QProcess::NormalExit) {
                         finish({false, QStringLiteral("Der Öffner des Desktops (xdg-open) ist "
                                                       "abgestürzt.")});
                       } else if (exitCode == 0) {
                         finish({true, QString()});
                       } else {
                         finish({false, OpenerExitReason(exitCode)});
                       }
                       process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, finish, program](QProcess::ProcessError error) {
                       // A crash also raises this signal but is followed by finished, whose
                       // handler words it. After a failed start finished does not come, so the
                       // report and the deletion have to happen here.
                       if (error != QProcess::FailedToStart) return;
                       finish({false, QStringLiteral("Der Öffner des Desktops (%1) lässt sich "
                                                     "nicht starten.")
                                          .arg(program)});
                       process->deleteLater();
                     });
    // Ends only the waiting, not the process, which is deleted when it finishes. With a patience
    // of 5000, an exit with status 3 after seven seconds changes nothing: the caller has already
    // been told that the file was opened. As the process is the timer's context, no timeout comes
    // after its deletion.
    QTimer::singleShot(patienceMs, process, [finish] { finish({true, QString()}); });
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Started last, so that a failure during the start already finds its handler connected. The
    // path goes over as one argument without a shell, so blanks and quotes in it need no escaping.
    process->start(program, {QDir::toNativeSeparators(path)});
  };
}

void OpenOnDesktop(const QString& path, QObject* context, OpenDone done) {
  // Becomes null when the context is destroyed, and the result is then dropped. A null context
  // counts as destroyed from the outset, so `done` would never run.
  QPointer<QObject> alive(context);
  auto guarded = [alive, done = std::move(done)](const OpenResult& result) {
    if (alive) done(result);
  };
  if (CurrentOpener()) {
    CurrentOpener()(path, std::move(guarded));
    return;
  }
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (program.isEmpty()) {
    guarded({false, QStringLiteral("Der Öffner des Desktops (xdg-open) ist nicht installiert.")});
    return;
  }
  ProcessOpener(program)(path, std::move(guarded));
}

void SetDesktopOpener(Opener opener) { CurrentOpener() = std::move(opener); }

}  // namespace window
