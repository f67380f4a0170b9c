// SPDX-License-Identifier: GPL-3.0-or-later
// Handing the report to the desktop through the real window, with stand-in openers that open,
// fail and hang: the window learns the opener's exit status and says what failed.
#include "window/desktop_opener.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "window/qt_message_box.h"
#include "window/testing/coast_window.h"

namespace {

class DesktopOpenerTest : public CoastWindowTest {
 protected:
  void SetUp() override {
    Open();
    ASSERT_TRUE(scripts_.isValid());
    Choose(mArea::kLeer);
    Roll(QStringLiteral("1"));
  }

  void TearDown() override { window::SetDesktopOpener({}); }

  // Writes a stand-in opener that records its argument in `called`, then runs `body`.
  QString Script(const char* body) {
    const QString path = scripts_.filePath(QStringLiteral("opener"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(Called()) + "'\n" +
               body + "\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
  }

  QString Called() const { return scripts_.filePath(QStringLiteral("called")); }

  // The arguments the stand-in opener was started with, one per start.
  QStringList CalledWith() const {
    QFile file(Called());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QString Report() const { return dir_.Path() + QStringLiteral("/output.html"); }

  QTemporaryDir scripts_;
};

// Waits until `done` has been called by the opener and returns its result.
window::OpenResult Wait(const window::Opener& opener, const QString& path) {
  bool called = false;
  window::OpenResult got;
  opener(path, [&](const window::OpenResult& result) {
    called = true;
    got = result;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return called; }, 20000));
  return got;
}

TEST_F(DesktopOpenerTest, ProcessOpenerReportsTheExitStatus) {
  struct Case {
    const char* body;
    bool opened;
    QString reason;
  } const cases[] = {
      {"exit 0", true, QString()},
      {"exit 3", false, window::OpenerExitReason(3)},
      {"exit 4", false, window::OpenerExitReason(4)},
      {"exit 9", false, window::OpenerExitReason(9)},
      {"kill -9 $$", false, QStringLiteral("Der Öffner des Desktops (xdg-open) ist abgestürzt.")},
      // Still running when its patience ends: counted as opened.
      {"exec sleep 2 2>/dev/null", true, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const window::OpenResult result = Wait(window::ProcessOpener(Script(c.body), 200), Report());
    EXPECT_EQ(result.opened, c.opened);
    EXPECT_EQ(result.reason, c.reason);
  }
  EXPECT_EQ(CalledWith().size(), std::size(cases));
  EXPECT_EQ(CalledWith().value(0), Report());

  const window::OpenResult missing =
      Wait(window::ProcessOpener(scripts_.filePath(QStringLiteral("none"))), Report());
  EXPECT_FALSE(missing.opened);
  EXPECT_TRUE(missing.reason.contains(QStringLiteral("nicht starten"))) << missing.reason.toStdString();
}

TEST_F(DesktopOpenerTest, AReportTheOpenerOpensIsNotMentioned) {
  window::SetDesktopOpener(window::ProcessOpener(Script("exit 0")));
  Press("Command4");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !CalledWith().isEmpty(); }, 20000));
  QTest::qWait(100);
  EXPECT_EQ(CalledWith(), QStringList{Report()});
  EXPECT_EQ(messages_.shown, QStringList());
}

TEST_F(DesktopOpenerTest, AFailingOpenerIsSaidWithThePathAndOffersTheFolderAndThePath) {
  window::SetDesktopOpener(window::ProcessOpener(Script("exit 3")));
  Press("Command4");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages_.shown.isEmpty(); }, 20000));
  EXPECT_EQ(messages_.shown,
            QStringList{QStringLiteral("Der Bericht wurde gespeichert, kann aber nicht geöffnet "
                                       "werden:\n\n") +
                        Report() + QStringLiteral("\n\n") + window::OpenerExitReason(3) +
                        QStringLiteral("\n\nÖffnen Sie die Datei selbst, zum Beispiel mit Ihrem "
                                       "Browser.")});
  EXPECT_TRUE(QFile::exists(Report()));
  ASSERT_EQ(messages_.offered.size(), 3);
  EXPECT_EQ(messages_.offered[0].label, QStringLiteral("Ordner öffnen"));
  EXPECT_EQ(messages_.offered[1].label, QStringLiteral("Pfad kopieren"));
  EXPECT_EQ(messages_.offered[2].label, QStringLiteral("Drucken…"));

  messages_.offered[1].run();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Report());

  // The folder goes to the same opener; that it cannot open it either is said too.
  messages_.offered[0].run();
  ASSERT_TRUE(QTest::qWaitFor([&] { return messages_.shown.size() == 2; }, 20000));
  EXPECT_EQ(CalledWith(), (QStringList{Report(), dir_.Path()}));
  EXPECT_TRUE(messages_.shown[1].startsWith(
      QStringLiteral("Der Ordner kann nicht geöffnet werden:\n\n") + dir_.Path()));
}

TEST_F(DesktopOpenerTest, AHangingOpenerDoesNotHoldTheWindow) {
  window::SetDesktopOpener(window::ProcessOpener(Script("exec sleep 2 2>/dev/null"), 200));
  Press("Command4");
  // The press has returned; the attempts can be rolled on while the opener runs.
  Roll(QStringLiteral("1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !CalledWith().isEmpty(); }, 20000));
  QTest::qWait(400);
  EXPECT_EQ(messages_.shown, QStringList());
}

// The program's message box shows the offered actions before OK and runs the one pressed.
TEST_F(DesktopOpenerTest, TheMessageBoxRunsTheActionPressed) {
  toolkit::QtMessageBox box(form_.get());
  QStringList labels;
  QTimer::singleShot(0, [&] {
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    for (QAbstractButton* button : shown->buttons()) labels << button->text();
    for (QAbstractButton* button : shown->buttons()) {
      if (button->text() == QStringLiteral("Zwei")) QTest::mouseClick(button, Qt::LeftButton);
    }
  });
  QString ran;
  box.ShowOffering(QStringLiteral("Text"), {{QStringLiteral("Eins"), [&] { ran = "Eins"; }},
                                            {QStringLiteral("Zwei"), [&] { ran = "Zwei"; }}});
  EXPECT_EQ(ran, QStringLiteral("Zwei"));
  EXPECT_TRUE(labels.contains(QStringLiteral("Eins")));
  EXPECT_EQ(labels.size(), 3);
}

}  // namespace
