// The attempt commands of Form1: roll, clear, delete, the detail line and the report.
//
// Each handler leaves the attempt list `List3` in step with the register: one entry per record,
// showing its caption, in order. The program's own refills of the list raise no Click of it.
#include <QDesktopServices>
#include <QDir>
#include <QStringList>
#include <QUrl>

#include "attempts/attempt_count.h"
#include "attempts/attempt_limits.h"
#include "attempts/report.h"
#include "window/form1.h"
#include "window/list_type_list.h"

namespace {

// The status line after a roll with no area to search (the catalogue has none).
QString NoAreaToSearch() {
  return QStringLiteral("Kein Gebiet zum Durchsuchen: Der Katalog enth\u00E4lt keine Gebiete.");
}

// The message of a failed report.
QString SavingFailed() { return QStringLiteral("Fehler beim Speichern!"); }

}  // namespace

void Form1::Command1Click() {
  const int count = AttemptCountFromText(Text2.Text(), UserLocale());
  const int area = List1.CurrentIndex();
  if (area < 0 || area >= catalogue_.AreaCount) {
    Label1.SetCaption(NoAreaToSearch());
    return;
  }
  const QString refusal = RollRefusal(count, register_.AttemptCount);
  if (!refusal.isEmpty()) {
    Messages().Show(refusal);
    return;
  }
  QStringList captions;
  const QString logs =
      register_.Roll(catalogue_, area, mArea::ListTypeList(List2), count, &captions);
  // The whole log in one step: the roll log then shows only this press's attempts, and the
  // widget lays it out once rather than once per attempt.
  Text1.SetText(logs);
  Text1.SetCaret(Text1.Length());
  List3.AppendAll(captions);
}

void Form1::Command2Click() {
  register_.Clear();
  List3.Clear();
}

void Form1::Command3Click() { DeleteSelected(); }

void Form1::List3KeyDown(int key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_Delete) DeleteSelected();
}

void Form1::List3KeyPress(QChar character) {
  if (character == QLatin1Char('.')) DeleteSelected();
}

void Form1::DeleteSelected() {
  register_.DeleteSelected([this](int i) { return List3.Selected(i); });
  List3.Clear();
  List3.AppendAll(register_.Captions());
}

void Form1::List3Click() {
  const int index = List3.CurrentIndex();
  if (index >= 0 && index < register_.AttemptCount) Label1.SetCaption(register_.DetailLine(index));
}

void Form1::Command4Click() {
  const QString& report = files_.Report;
  if (!files_.MakeFolder() || !WriteReport(register_, files_.Template, report)) {
    Messages().Show(SavingFailed());
    return;
  }
  // A local file URL reaches the desktop's application for any path, whatever its characters.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(report)));
}
