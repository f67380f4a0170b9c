// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/session_actions.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <utility>

#include "attempts/journal_writer.h"
#include "search/random_source.h"
#include "window/form1.h"
#include "window/main_window.h"

namespace window {

namespace {

// Connects the form's attempt list with an undo history and a journal on the disk. Changes made by
// the form arrive in Changed() and are recorded, while Undo(), Redo() and Replace() edit the list
// themselves through EditAttempts(). All four then submit a snapshot to the writer and refresh the
// menu entries. The writer reports from its own thread, and the report is queued over to the
// window's thread before it touches any state here.
const QString kFilter = QStringLiteral("Fundwurf-Sitzungen (*.fwj);;Alle Dateien (*)");

// Returns the message of a journal that cannot be opened.
QString CannotOpen(const QString& reason) {
  return QStringLiteral(
             "Die Sitzung kann nicht ge\u00F6ffnet werden.\n\n%1\n\n"
             "Die Versuche im Fenster bleiben, wie sie sind.")
      .arg(reason);
}

}  // namespace

QString AskDesktopForOpenFile(QWidget* parent, const QString& caption, const QString& folder,
                              const QString& filter) {
  return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

SessionActions::SessionActions(MainWindow& window, toolkit::MessageBox& messages,
                               const QString& journalFile)
    : QObject(&window),
      window_(window),
      form_(window.Form()),
      formAlive_(&window.Form()),
      messages_(messages),
      journalFile_(journalFile) {
  // The path and the reason are captured by value, because the queued call runs after the writer's
  // callback has returned. With `this` as its context, Qt drops the call if the object is gone by
  // then.
  writer_ =
      std::make_unique<attempts::JournalWriter>([this](const QString& path, const QString& reason) {
        // Told on the writer's thread; the window hears of it on its own.
        QMetaObject::invokeMethod(
            this, [this, path, reason] { JournalWritten(path, reason); }, Qt::QueuedConnection);
      });

  auto* edit = new QMenu(QStringLiteral("&Bearbeiten"), &window);
  edit->setObjectName(QStringLiteral("editMenu"));
  window.menuBar()->insertMenu(window.ExtrasMenu()->menuAction(), edit);
  // Text boxes claim Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z for their own text before any shortcut
  // (Qt's ShortcutOverride), so these keys undo attempts only outside them.
  undo_ = edit->addAction(QStringLiteral("&R\u00FCckg\u00E4ngig"), this, [this] { Undo(); });
  undo_->setObjectName(QStringLiteral("undo"));
  undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redo_ = edit->addAction(QStringLiteral("&Wiederherstellen"), this, [this] { Redo(); });
  redo_->setObjectName(QStringLiteral("redo"));
  redo_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

  QAction* open =
      window.AddFileAction(QStringLiteral("Sitzung &\u00F6ffnen\u2026"), [this] { OpenSession(); });
  open->setObjectName(QStringLiteral("openSession"));
  // Puts the separator before the open entry, which sets the session entries apart from those
  // above them.
  window.FileMenu()->insertSeparator(open);
  window
      .AddFileAction(QStringLiteral("Sitzung speichern &unter\u2026"), [this] { SaveSessionAs(); })
      ->setObjectName(QStringLiteral("saveSessionAs"));
  window
      .AddFileAction(QStringLiteral("&Letzte Sitzung wiederherstellen"),
                     [this] { RestoreLastSession(); })
      ->setObjectName(QStringLiteral("restoreLastSession"));

  form_.OnAttemptsChanged([this](attempts::AttemptChange change, const QStringList& logs) {
    Changed(std::move(change), logs);
  });
  // The history is still empty, so both entries start disabled.
  UpdateActions();
}

SessionActions::~SessionActions() {
  // The form, the window's older child, usually goes first.
  if (!formAlive_.isNull()) form_.OnAttemptsChanged({});
  writer_.reset();  // writes what is pending, while this object still stands
}

QString SessionActions::PreviousJournalFile() const {
  return QFileInfo(journalFile_).dir().filePath(QStringLiteral("vorige-sitzung.fwj"));
}

void SessionActions::WaitForJournal() { writer_->Wait(); }

void SessionActions::Changed(attempts::AttemptChange change, const QStringList& rollLogs) {
  // Only a change that inserts attempts brings a new log and seed. After a roll and then a
  // deletion, the journal still carries the log and seed of that roll. The test comes first
  // because the change is moved away below.
  if (!change.insertedPositions.isEmpty()) {
    lastLog_ = rollLogs;
    lastSeed_ = mArea::RandomSourceSeed();
  }
  history_.Record(std::move(change));
  WriteJournal();
  UpdateActions();
}

void SessionActions::Undo() {
  if (!history_.CanUndo()) return;
  // Only the list goes back; lastLog_ and lastSeed_ stay those of the last press or opened
  // journal.
  form_.EditAttempts([this](QList<mArea::tAttempt>& attempts) { history_.Undo(attempts); });
  WriteJournal();
  UpdateActions();
}

void SessionActions::Redo() {
  if (!history_.CanRedo()) return;
  form_.EditAttempts([this](QList<mArea::tAttempt>& attempts) { history_.Redo(attempts); });
  WriteJournal();
  UpdateActions();
}

void SessionActions::Replace(attempts::Journal journal) {
  attempts::AttemptChange change;
  form_.EditAttempts([&](QList<mArea::tAttempt>& attempts) {
    // The old positions are counted before the list is moved out. Replacing three attempts by two
    // records removals at 0, 1, 2 and insertions at 0, 1 in a single change, so one undo brings
    // the old list back.
    for (int i = 0; i < attempts.size(); ++i) change.removedPositions.append(i);
    change.removed = std::move(attempts);
    attempts = std::move(journal.attempts);
    for (int i = 0; i < attempts.size(); ++i) change.insertedPositions.append(i);
  });
  lastLog_ = journal.rollLog;
  lastSeed_ = journal.seed;
  form_.SetRollLog(lastLog_);
  // A journal without a seed leaves the random source as it is.
  if (lastSeed_) mArea::SeedRandomSource(*lastSeed_);
  history_.Record(std::move(change));
  WriteJournal();
  UpdateActions();
}

bool SessionActions::Open(const QString& path) {
  attempts::Journal journal;
  QString reason;
  // Reads into a local journal, so a file that fails halfway leaves the window's attempts, log and
  // seed untouched.
  if (!attempts::ReadJournalFile(path, &journal, &reason)) {
    messages_.Show(CannotOpen(reason));
    return false;
  }
  Replace(std::move(journal));
  return true;
}

void SessionActions::RestoreLastSession() {
  // Until this run first writes, journalFile_ still holds the run before; from then on that
  // journal lies under the other name.
  Open(runWritten_ ? PreviousJournalFile() : journalFile_);
}

bool SessionActions::OpenSession(const OpenFileAsker& ask) {
  const QString path =
      ask(&window_, QStringLiteral("Sitzung \u00F6ffnen"), QDir::homePath(), kFilter);
  return !path.isEmpty() && Open(path);
}

bool SessionActions::SaveSessionAs(const SaveFileAsker& ask) {
  const QString path = ask(&window_, QStringLiteral("Sitzung speichern unter"),
                           QDir(QDir::homePath()).filePath(QStringLiteral("sitzung.fwj")), kFilter);
  if (path.isEmpty()) return false;
  QString reason;
  // Written directly and not through the writer, so the result is known when the function returns.
  // False means cancelled or failed, and only a failure shows a message.
  if (!attempts::WriteJournalFile(path, Snapshot(), &reason)) {
    messages_.Show(QStringLiteral("Fehler beim Speichern!\n\n") + reason);
    return false;
  }
  return true;
}

attempts::Journal SessionActions::Snapshot() const {
  return attempts::Journal{lastSeed_, lastLog_, form_.Register().Attempts};
}

void SessionActions::WriteJournal() {
  if (!runWritten_) {
    // Moving the old journal aside may happen once per run: a second time would replace it with
    // this run's own journal.
    runWritten_ = true;
    QDir().mkpath(QFileInfo(journalFile_).path());
    // The run before's journal stays to be brought back; a missing one leaves nothing to keep.
    if (QFileInfo(journalFile_).exists()) {
      // QFile::rename() does not overwrite an existing file, so the older copy has to go first.
      QFile::remove(PreviousJournalFile());
      QFile::rename(journalFile_, PreviousJournalFile());
    }
  }
  // The snapshot is taken here on the window's thread, so the writer never reads the list while it
  // is edited.
  writer_->Submit(journalFile_, Snapshot());
}

void SessionActions::JournalWritten(const QString& path, const QString& reason) {
  // An empty reason means the write succeeded and rearms the message: of failure, failure,
  // success, failure, the first and the last are shown.
  if (reason.isEmpty()) {
    failureShown_ = false;
    return;
  }
  if (failureShown_) return;
  // Set before the message, since a box that waits for the user can let further queued reports in.
  failureShown_ = true;
  messages_.Show(QStringLiteral("Die Sitzung kann nicht gesichert werden:\n\n%1\n\n%2\n\n"
                                "Die Versuche bleiben im Fenster; sichern Sie sie mit "
                                "\u201EDatei \u203A Sitzung speichern unter\u2026\u201C.")
                     .arg(QDir::toNativeSeparators(path), reason));
}

void SessionActions::UpdateActions() {
  undo_->setEnabled(history_.CanUndo());
  redo_->setEnabled(history_.CanRedo());
}

}  // namespace window
