// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads of every control of the main window and of the windows its menu
// opens: read through the accessibility interface, as the screen reader's bridge does.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "search/testing/print_qstring.h"
#include "window/main_window.h"
#include "window/testing/form_fixture.h"

namespace {

constexpr char kCatalogue[] = "GEBIET=Küste\nTYP=Steine\nVORKOMMEN=Häufig\nHÄUFIG=Kiesel\n";

class AccessibilityTest : public WindowTest<MainWindow> {
 protected:
  void SetUp() override {
    dir_.Write(QString::fromUtf8(kCatalogue));
    ASSERT_TRUE(shown_.Open());
  }

  QAction* Action(const char* name) const { return Control<QAction>(*shown_.window, name); }
};

// Returns the names of the controls of `window` that a screen reader cannot name: every control
// the user works with must have a name, and a label must be read by its text.
QStringList Unnamed(QWidget* window) {
  QStringList unnamed;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // A table's headers are read as the table's column names, not as controls of their own.
    if (!w->isVisible() || qobject_cast<QHeaderView*>(w)) continue;
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                         qobject_cast<QAbstractItemView*>(w);
    auto* label = qobject_cast<QLabel*>(w);
    if (!control && label == nullptr) continue;
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(w);
    const QString name = access != nullptr ? access->text(QAccessible::Name) : QString();
    const QString what = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                         w->objectName();
    if (label != nullptr) {
      // A label of text is read by that text (its role may be described beside it).
      if (!label->text().isEmpty() && name != label->text()) unnamed << what + QStringLiteral(" reads „") + name + QStringLiteral("“");
    } else if (name.trimmed().isEmpty()) {
      unnamed << what;
    }
  }
  return unnamed;
}

TEST_F(AccessibilityTest, EveryControlOfTheMainWindowHasAName) {
  EXPECT_EQ(Unnamed(shown_.window.get()), QStringList());
}

TEST_F(AccessibilityTest, EveryControlOfTheOddsAndCheckWindowsHasAName) {
  for (const char* action : {"odds", "checkCatalogue"}) {
    SCOPED_TRACE(action);
    const QWidgetList before = QApplication::topLevelWidgets();
    Action(action)->trigger();
    QWidget* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!before.contains(w) && w->isVisible()) opened = w;
      if (w->isVisible() && w != shown_.window.get() && w->parentWidget() == shown_.window.get()) opened = w;
    }
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
    EXPECT_EQ(Unnamed(opened), QStringList());
    opened->close();
  }
}

TEST_F(AccessibilityTest, EveryControlOfTheSeedDialogHasAName) {
  QStringList unnamed{QStringLiteral("(not opened)")};
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    unnamed = Unnamed(dialog);
    dialog->reject();
  });
  Action("seed")->trigger();
  EXPECT_EQ(unnamed, QStringList());
}

}  // namespace
