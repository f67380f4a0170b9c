// SPDX-License-Identifier: GPL-3.0-or-later
// The attempt commands of Form1: roll, clear, delete, the detail line and the report.
//
// Each handler leaves the attempt list `List3` in step with the register: one entry per record,
// showing its caption, in order. The program's own refills of the list raise no Click of it.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QUrl>

#include "attempts/attempt_count.h"
#include "attempts/report.h"
#include "files/file_error.h"
#include "window/form1.h"
#include "window/list_type_list.h"
#include "window/open_saved_file.h"
#include "window/report_print.h"
#include "window/shipped_template.h"

namespace {

// The message of a failed report: the program's one line, then why, naming the file.
QString SavingFailed(const QString& reason) {
  return QStringLiteral("Fehler beim Speichern!\n\n") + reason;
}

// What is said when the desktop cannot open the written report.
const window::OpeningFailure kReportNotOpened{
    QStringLiteral("Der Bericht wurde gespeichert, kann aber nicht ge\u00F6ffnet werden"),
    QStringLiteral("\u00D6ffnen Sie die Datei selbst, zum Beispiel mit Ihrem Browser.")};

}  // namespace

void Form1::Command1Click() {
  toolkit::BusyCursor busy;
  const int before = register_.AttemptCount;
  const RollResult rolled =
      register_.Roll(catalogue_, List1.CurrentIndex(), mArea::ListTypeList(List2),
                     attempts::AttemptCountFromText(Text2.Text(), UserLocale()));
  switch (rolled.outcome) {
    case RollResult::Outcome::kNoArea:
      ShowNoCatalogue();
      return;
    case RollResult::Outcome::kRefused:
      busy.End();
      Messages().Show(rolled.Refusal);
      return;
    case RollResult::Outcome::kRolled:
      break;
  }
  // The whole log in one step: the roll log then shows only this press's attempts, and the
  // widget lays it out once rather than once per attempt.
  Text1.SetTextInParts(rolled.Logs);
  Text1.SetCaret(Text1.Length());
  List3.AppendAll(rolled.Captions);
  List3.ShowLastEntry();
  if (attemptsChanged_ && register_.AttemptCount > before) {
    attemptsChanged_(attempts::AttemptChange::Appended(before, register_.AttemptCount - before),
                     rolled.Logs);
  }
}

void Form1::Command2Click() {
  attempts::AttemptChange change;
  change.removed = register_.Attempts;  // shares the records; the clearing leaves them to it
  for (int i = 0; i < register_.AttemptCount; ++i) change.removedPositions.append(i);
  register_.Clear();
  List3.Clear();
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
  register_.DeleteSelected([this](int i) { return List3.Selected(i); });
  List3.Clear();
  List3.AppendAll(register_.Captions());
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

void Form1::List3Click() {
  const int index = List3.CurrentIndex();
  if (index >= 0 && index < register_.AttemptCount) Label1.SetCaption(register_.DetailLine(index));
}

void Form1::Command4Click() {
  const QString& report = files_.Report;
  const attempts::ReportResult written =
      files_.MakeFolder()
          ? attempts::WriteReport(register_, files_.Template, report, window::ShippedTemplate())
          : attempts::ReportResult{
                false, QStringLiteral("Der Ordner %1 kann nicht angelegt werden.")
                           .arg(mString::QuotedPath(files_.Folder))};
  if (!written) {
    Messages().Show(SavingFailed(written.reason));
    return;
  }
  window::OpeningFailure failure = kReportNotOpened;
  failure.more.append({QStringLiteral("Drucken\u2026"), [this] { window::PrintReport(*this); }});
  window::OpenSavedFile(report, failure, Messages(), this);
}
