// SPDX-License-Identifier: GPL-3.0-or-later
// SessionActions: undo and redo of the attempt list, and the journal of the session.
//
// The menu „Bearbeiten“ (between „Datei“ and „Extras“) undoes and redoes the rolls, deletions
// and clearings of the run (attempts/attempt_history.h); its keys yield to the text boxes, which
// keep Ctrl+Z for their own text. After every change of the attempt list the journal
// (attempts/journal.h) is written to the user's state folder on a thread of its own. When the
// run changes the list for the first time, the journal of the run before becomes
// „vorige-sitzung.fwj“, which „Datei › Letzte Sitzung wiederherstellen“ brings back;
// „Sitzung speichern unter…“ and „Sitzung öffnen…“ keep and open named journals.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "attempts/attempt_history.h"
#include "attempts/journal.h"
#include "window/export_actions.h"
#include "window/toolkit.h"

class Form1;
class MainWindow;
class QAction;

namespace attempts {
class JournalWriter;
}

namespace window {

// Asks for a file to open, with the dialog's parent, caption, folder and filter; returns the
// chosen path, or the empty text when the user cancelled.
using OpenFileAsker = std::function<QString(QWidget* parent, const QString& caption,
                                            const QString& folder, const QString& filter)>;

// Asks with the desktop's open dialog (QFileDialog).
QString AskDesktopForOpenFile(QWidget* parent, const QString& caption, const QString& folder,
                              const QString& filter);

class SessionActions : public QObject {
 public:
  // Adds the menu „Bearbeiten“ and the session entries of „Datei“ to `window`, over its form,
  // keeping the journal at `journalFile`; messages go to `messages`.
  SessionActions(MainWindow& window, toolkit::MessageBox& messages,
                 const QString& journalFile = attempts::LastSessionFile());
  // Writes the journal still pending before it goes.
  ~SessionActions() override;

  // „Rückgängig“ and „Wiederherstellen“ of the last change of the attempt list.
  void Undo();
  void Redo();
  // „Letzte Sitzung wiederherstellen“: brings back the attempts, the roll log and the seed of
  // the run before (or of this run's journal while it has changed nothing).
  void RestoreLastSession();
  // „Sitzung speichern unter…“: writes the journal to the file the user picks.
  bool SaveSessionAs(const SaveFileAsker& ask = AskDesktopForSaveFile);
  // „Sitzung öffnen…“: replaces the attempts by those of the journal the user picks.
  bool OpenSession(const OpenFileAsker& ask = AskDesktopForOpenFile);

  // Returns the journal of the running session, and where the one of the run before is kept.
  const QString& JournalFile() const { return journalFile_; }
  QString PreviousJournalFile() const;
  // Returns once every journal handed to the writer is on the disk.
  void WaitForJournal();

 private:
  // Records a change of the form's commands and writes the journal.
  void Changed(attempts::AttemptChange change, const QStringList& rollLogs);
  // Replaces the attempts by `journal`'s, as one change, with its roll log and seed.
  void Replace(attempts::Journal journal);
  // Reads the journal at `path` into the window, or says why it cannot.
  bool Open(const QString& path);
  // Returns the journal of the window as it stands, sharing its records.
  attempts::Journal Snapshot() const;
  // Hands the journal to the writer; the first time, keeps the run before's journal aside.
  void WriteJournal();
  // Says, once until a write works again, that the journal cannot be written.
  void JournalWritten(const QString& path, const QString& reason);
  // Enables „Rückgängig“ and „Wiederherstellen“ when there is something to undo or redo.
  void UpdateActions();

  MainWindow& window_;
  Form1& form_;
  QPointer<Form1> formAlive_;
  toolkit::MessageBox& messages_;
  QString journalFile_;
  attempts::AttemptHistory history_;
  QStringList lastLog_;  // the roll log of the last press, as the journal keeps it
  std::optional<std::uint64_t> lastSeed_;
  bool runWritten_ = false;
  bool failureShown_ = false;
  QAction* undo_;
  QAction* redo_;
  std::unique_ptr<attempts::JournalWriter> writer_;
};

}  // namespace window
