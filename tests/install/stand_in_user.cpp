// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in user for the install and package tests, loaded into the installed program with
// LD_PRELOAD: once the window is up it reports the areas listed, presses "Auswürfeln:" and
// "Druckansicht", reports the file that the program asks the desktop to open (opening nothing:
// a stand-in xdg-open first on PATH records it) or the message it shows, and ends the program.
// With FUNDWURF_STAND_IN_USER=watch it only reports that the window is up and leaves the program
// running. Only Qt's public API: it knows the window by its controls' names.
#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {

// Prints one line of the report for the test script.
void Say(const QString& key, const QString& value) {
  std::printf("probe %s: %s\n", qPrintable(key), qPrintable(value));
  std::fflush(stdout);
}

// A stand-in for the desktop's opener, first on PATH: it records the file it is given in
// `opened` beside it and opens nothing.
class StandInOpener {
 public:
  StandInOpener() {
    const QString script = dir_.filePath(QStringLiteral("xdg-open"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened.new\"\n"
               "mv \"$(dirname \"$0\")/opened.new\" \"$(dirname \"$0\")/opened\"\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                        QFileDevice::ExeOwner);
    qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + qgetenv("PATH"));
    // The stand-in user (and a sanitizer's runtime) belongs to the program, not to the processes
    // it starts: a shell with them preloaded may not even start.
    qunsetenv("LD_PRELOAD");
  }

  // Waits a while for the opener to be started and returns the file it was given, if any.
  QString Opened() const {
    QFile file(dir_.filePath(QStringLiteral("opened")));
    QElapsedTimer waited;
    waited.start();
    while (!file.exists() && waited.elapsed() < 20000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(20);
    }
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
  }

 private:
  QTemporaryDir dir_;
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

  StandInOpener opener;
  // A message box runs its own event loop; this closes it and reports its text.
  static bool said = false;
  auto* closer = new QTimer(qApp);
  QObject::connect(closer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      Say(QStringLiteral("message"), box->text());
      said = true;
      box->done(0);
    }
  });
  closer->start(50);
  for (const char* name : {"Command1", "Command4"}) {
    if (auto* button = form->findChild<QPushButton*>(QLatin1String(name))) button->click();
  }
  // A report that could not be saved is not handed to the desktop.
  if (!said) {
    const QString opened = opener.Opened();
    if (!opened.isEmpty()) Say(QStringLiteral("opened"), opened);
  }
  QCoreApplication::exit(0);
}

// Runs once the program's QApplication exists; Drive runs when its event loop has started.
void Start() { QTimer::singleShot(500, &Drive); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
