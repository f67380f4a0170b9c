// SPDX-License-Identifier: GPL-3.0-or-later
// The attempt commands of Form1: roll, clear, delete, the detail line and the report.
//
// Each handler leaves the attempt list `List3` in step with the register: one entry per record,
// showing its caption, in order. The program's own refills of the list raise no Click of it.
#include <algorithm>
#include <new>

#include <QDir>
#include <QFile>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QStringList>
#include <QUrl>

#include "attempts/attempt_count.h"
#include "attempts/attempt_limits.h"
#include "attempts/report.h"
#include "attempts/shipped_template.h"
#include "files/file_error.h"
#include "window/area_lists.h"
#include "window/form1.h"
#include "window/list_type_list.h"
#include "window/memory_guard.h"
#include "window/open_saved_file.h"
#include "window/report_print.h"

namespace {

// The message of a failed report: the program's one line, then why, naming the file.
QString SavingFailed(const QString& reason) {
  return QStringLiteral("Fehler beim Speichern!\n\n") + reason;
}

// What is said when the desktop cannot open the written report.
const window::OpeningFailure kReportNotOpened{
    QStringLiteral("Der Bericht wurde gespeichert, kann aber nicht ge\u00F6ffnet werden"),
    QStringLiteral("\u00D6ffnen Sie die Datei selbst, zum Beispiel mit Ihrem Browser."),
    {}};

// Returns whether the memory that the roll log needs to show `logs` is there now: the joined
// text, the document's copy and the layout of its longest part (one attempt), for which Qt's text
// layout asks without checking that it got it. Under `ulimit -v 1300000` a press of one attempt
// over 100,000 types otherwise ends in a crash there (BM_PressMemoryOfShape/0/1); with no limit
// the memory is only reserved, not touched.
bool RoomToShow(const QStringList& logs) {
  qsizetype total = 0;
  qsizetype longest = 0;
  for (const QString& log : logs) {
    total += log.size();
    longest = std::max(longest, log.size());
  }
  return window::MemoryIsThere(static_cast<std::size_t>(4 * total + 12 * longest) + 1);
}

}  // namespace

void Form1::Command1Click() {
  if (const QString reason = UnsearchedAreaReason(); !reason.isEmpty()) {
    Messages().Show(reason);
    return;
  }
  toolkit::BusyCursor busy;
  // The roll log as it stands, line breaks and all, to put back should memory run out below.
  const QString previousLog = Text1.edit()->document()->toRawText();
  const int before = register_.AttemptCount;
  RollResult rolled =
      register_.Roll(*catalogue_, List1.CurrentIndex(), mArea::ListTypeList(List2),
                     attempts::AttemptCountFromText(Text2.Text(), UserLocale()));
  switch (rolled.outcome) {
    case RollResult::Outcome::kNoArea:
      ShowNoCatalogue();
      return;
    case RollResult::Outcome::kRefused:
    case RollResult::Outcome::kOutOfMemory:
      busy.End();
      Messages().Show(rolled.refusal);
      return;
    case RollResult::Outcome::kRolled:
      break;
  }
  try {
    if (!RoomToShow(rolled.logs)) throw std::bad_alloc();
    // The whole log in one step: the roll log then shows only this press's attempts, and the
    // widget lays it out once rather than once per attempt.
    Text1.SetTextInParts(rolled.logs);
    Text1.SetCaret(Text1.Length());
    List3.AppendAll(rolled.captions);
    List3.ShowLastEntry();
  } catch (const std::bad_alloc&) {
    // Undone whole: the press's attempts, their entries and the log go; the old log comes back.
    rolled = RollResult();
    register_.Truncate(before);
    {
      const QSignalBlocker quiet(List3.list());
      List3.list()->model()->removeRows(before, List3.Count() - before);
    }
    Text1.SetText(previousLog);
    busy.End();
    Messages().Show(attempts::PressOutOfMemory());
    return;
  }
  if (attemptsChanged_ && register_.AttemptCount > before) {
    attemptsChanged_(attempts::AttemptChange::Appended(before, register_.AttemptCount - before),
                     rolled.logs);
  }
}

void Form1::Command2Click() {
  attempts::AttemptChange change;
  change.removed = register_.Attempts;  // shares the records; the clearing leaves them to it
  for (int i = 0; i < register_.AttemptCount; ++i) change.removedPositions.append(i);
  // The list first: should it run out of memory, the register still holds every attempt, and
  // the list gets back what it lost.
  const QList<int> selected = SelectedRows(List3);
  try {
    List3.Clear();
  } catch (const std::bad_alloc&) {
    RefillList3(selected);
    throw;
  }
  register_.Clear();
  if (attemptsChanged_ && !change.Empty()) attemptsChanged_(std::move(change), {});
}

void Form1::Command3Click() { DeleteSelected(); }

void Form1::List3KeyDown(int key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_Delete) DeleteSelected();
}

void Form1::List3KeyPress(QChar character) {
  if (character == QLatin1Char('.')) DeleteSelected();
}

void Form1::DeleteSelected() {
  attempts::AttemptChange change;
  for (int i = 0; i < register_.AttemptCount; ++i) {
    if (List3.Selected(i)) {
      change.removedPositions.append(i);
      change.removed.append(register_.Attempts.at(i));
    }
  }
  // The register as it was, shared until the deletion changes it, to put back should memory run
  // out while the list is refilled.
  const AttemptRegister before = register_;
  const QList<int> selected = SelectedRows(List3);
  register_.DeleteSelected([this](int i) { return List3.Selected(i); });
  const QStringList captions = register_.Captions();
  try {
    List3.Clear();
    List3.AppendAll(captions);
  } catch (const std::bad_alloc&) {
    register_ = before;
    RefillList3(selected);
    throw;
  }
  if (attemptsChanged_ && !change.Empty()) attemptsChanged_(std::move(change), {});
}

void Form1::EditAttempts(const std::function<void(QList<mArea::tAttempt>&)>& edit) {
  edit(register_.Attempts);
  register_.AttemptCount = static_cast<int>(register_.Attempts.size());
  List3.Clear();
  List3.AppendAll(register_.Captions());
}

void Form1::SetRollLog(const QStringList& log) {
  Text1.SetTextInParts(log);
  Text1.SetCaret(Text1.Length());
}

QList<int> Form1::SelectedRows(const toolkit::QtListBox& list) {
  QList<int> rows;
  for (int i = 0; i < list.Count(); ++i) {
    if (list.Selected(i)) rows.append(i);
  }
  return rows;
}

void Form1::RefillList3(const QList<int>& selected) {
  if (List3.Count() != register_.AttemptCount) {
    List3.Clear();
    List3.AppendAll(register_.Captions());
  }
  List3.SelectAll(selected);
}

void Form1::List3Click() {
  const int index = List3.CurrentIndex();
  if (index >= 0 && index < register_.AttemptCount) Label1.SetCaption(register_.DetailLine(index));
}

void Form1::Command4Click() {
  const QString& report = files_.Report;
  const attempts::ReportResult written =
      files_.MakeFolder()
          ? attempts::WriteReport(register_, files_.Template, report, attempts::ShippedTemplateBytes())
          : attempts::ReportResult{
                false, QStringLiteral("Der Ordner %1 kann nicht angelegt werden.")
                           .arg(mString::QuotedPath(files_.Folder)),
                QString()};
  if (!written) {
    Messages().Show(SavingFailed(written.reason));
    return;
  }
  // A template passed over is said, the report written all the same.
  if (!written.notice.isEmpty()) Messages().Show(written.notice);
  window::OpeningFailure failure = kReportNotOpened;
  failure.more.append({QStringLiteral("Drucken\u2026"), [this] { window::PrintReport(*this); }});
  window::OpenSavedFile(report, failure, Messages(), this);
}
