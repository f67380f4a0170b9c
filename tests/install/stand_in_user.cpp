// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in user for the install and package tests, loaded into the installed program with
// LD_PRELOAD: once the window is up it reports the areas listed, presses "Auswürfeln:" and
// "Druckansicht", reports the file that the program asks the desktop to open (opening nothing)
// or the message it shows, and ends the program. With FUNDWURF_STAND_IN_USER=watch it only reports
// that the window is up and leaves the program running. Only Qt's public API: it knows the window
// by its controls' names.
#include <cstdio>

#include <QApplication>
#include <QDesktopServices>
#include <QListWidget>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {

// Prints one line of the report for the test script.
void Say(const QString& key, const QString& value) {
  std::printf("probe %s: %s\n", qPrintable(key), qPrintable(value));
  std::fflush(stdout);
}

// Receives the program's request to open a file.
class Opener : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 public slots:
  // Reports the file instead of opening it.
  void Open(const QUrl& url) { Say(QStringLiteral("opened"), url.toLocalFile()); }
};

// Returns the form, the main window's central widget.
QWidget* FindWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String("Form1")) return w;
    if (auto* form = w->findChild<QWidget*>(QStringLiteral("Form1"))) return form;
  }
  return nullptr;
}

void Drive() {
  QWidget* form = FindWindow();
  if (form == nullptr) {
    Say(QStringLiteral("error"), QStringLiteral("no window Form1"));
    QCoreApplication::exit(3);
    return;
  }
  if (qEnvironmentVariable("FUNDWURF_STAND_IN_USER") == QLatin1String("watch")) {
    Say(QStringLiteral("ready"), form->objectName());
    return;
  }
  auto* list1 = form->findChild<QListWidget*>(QStringLiteral("List1"));
  QStringList areas;
  for (int i = 0; list1 != nullptr && i < list1->count(); ++i) areas << list1->item(i)->text();
  Say(QStringLiteral("areas"), areas.join(QLatin1Char('|')));

  auto* opener = new Opener(qApp);
  QDesktopServices::setUrlHandler(QStringLiteral("file"), opener, "Open");
  // A message box runs its own event loop; this closes it and reports its text.
  auto* closer = new QTimer(qApp);
  QObject::connect(closer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      Say(QStringLiteral("message"), box->text());
      box->done(0);
    }
  });
  closer->start(50);
  for (const char* name : {"Command1", "Command4"}) {
    if (auto* button = form->findChild<QPushButton*>(QLatin1String(name))) button->click();
  }
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QCoreApplication::exit(0);
}

// Runs once the program's QApplication exists; Drive runs when its event loop has started.
void Start() { QTimer::singleShot(500, &Drive); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)

#include "stand_in_user.moc"
