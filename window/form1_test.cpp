// SPDX-License-Identifier: GPL-3.0-or-later
// The real window: its controls, tab order and layout in whole pixels.
#include "window/form1.h"

#include <QAction>
#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QFont>
#include <QMenu>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include "window/caption_fit.h"
#include "window/qt_translations.h"
#include "window/testing/form_fixture.h"
#include "window/testing/stand_in_controls.h"

// Prints a font as Qt describes it.
void PrintTo(const QFont& font, std::ostream* os) { *os << font.toString().toStdString(); }

namespace {

const char kCatalogue[] =
    "GEBIET=Heide\nTYP=Beeren\nVORKOMMEN=Häufig\nSEHR HÄUFIG=Blaubeere\nTYP=Pilze\n"
    "GEBIET=Moor\nTYP=Moos\n";

// A shown window over a small catalogue.
class Form1Test : public WindowTest<Form1> {
 protected:
  Form1Test() { dir_.Write(QString::fromUtf8(kCatalogue)); }

  // Creates and shows the window; it starts at its design size.
  Form1& Open() {
    EXPECT_TRUE(shown_.Open());
    return *form_;
  }

  QWidget* Named(const char* name) const { return Control<QWidget>(*form_, name); }
  QRect Geometry(const char* name) const { return Named(name)->geometry(); }

  std::unique_ptr<Form1>& form_ = shown_.window;
};

TEST_F(Form1Test, FirstLayoutInWholePixels) {
  Open();
  EXPECT_EQ(form_->size(), QSize(951, 509));
  struct Case {
    const char* control;
    QRect geometry;  // x, y, width, height in pixels
  };
  const Case cases[] = {
      {"List1", {8, 32, 177, 453}},     {"List2", {192, 32, 169, 453}},
      {"Label1", {8, 492, 825, 17}},    {"Text1", {368, 32, 370, 453}},
      {"Command1", {264, 8, 65, 17}},   {"Text2", {336, 8, 33, 19}},
      {"Label2", {376, 11, 65, 17}},    {"List3", {745, 32, 199, 453}},
      {"Command2", {745, 8, 49, 17}},   {"Command3", {801, 8, 57, 17}},
      {"Command4", {865, 8, 73, 17}},   {"Label3", {8, 16, 121, 17}},
      {"Label4", {136, 16, 121, 17}},
  };
  for (const Case& c : cases) EXPECT_EQ(Geometry(c.control), c.geometry) << c.control;
  EXPECT_EQ(messages_.shown, QStringList());
}

// Each row: a new inner size in pixels and what the moved and sized controls get, starting
// from the first layout (Text1 370 wide, the lists 453 high).
TEST_F(Form1Test, ResizingRearrangesTheControls) {
  struct Case {
    const char* what;
    QSize size;
    QRect text1, list3;
    int label1Top, listHeight, command3Left, command4Left;
  };
  const Case cases[] = {
      {"wider", {1051, 509}, {368, 32, 435, 453}, {810, 32, 234, 453}, 492, 453, 866, 930},
      {"taller", {951, 609}, {368, 32, 370, 553}, {745, 32, 199, 553}, 592, 553, 801, 865},
      {"smaller", {700, 300}, {368, 32, 207, 244}, {582, 32, 111, 244}, 283, 244, 638, 702},
      // Below 5730 twips the widths stay as they were.
      {"too narrow", {380, 509}, {368, 32, 370, 453}, {745, 32, 199, 453}, 492, 453, 801, 865},
      // Below 840 twips the heights stay as they were; the status line still moves.
      {"too short", {951, 55}, {368, 32, 370, 453}, {745, 32, 199, 453}, 38, 453, 801, 865},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    form_->resize(c.size);
    ASSERT_EQ(form_->size(), c.size);
    EXPECT_EQ(Geometry("Text1"), c.text1);
    EXPECT_EQ(Geometry("List3"), c.list3);
    EXPECT_EQ(Geometry("Label1"), QRect(8, c.label1Top, 825, 17));
    EXPECT_EQ(Geometry("List1"), QRect(8, 32, 177, c.listHeight));
    EXPECT_EQ(Geometry("List2"), QRect(192, 32, 169, c.listHeight));
    EXPECT_EQ(Geometry("Command2").x(), c.list3.x());
    EXPECT_EQ(Geometry("Command3").x(), c.command3Left);
    EXPECT_EQ(Geometry("Command4").x(), c.command4Left);
    EXPECT_EQ(Geometry("Command1"), QRect(264, 8, 65, 17));
    EXPECT_EQ(Geometry("Label4"), QRect(136, 16, 121, 17));
  }
}

TEST_F(Form1Test, MinimisingMovesOnlyTheStatusLineAndRestoringLaysOutAgain) {
  Open();
  const char* const names[] = {"List1", "List2", "List3", "Text1", "Command2", "Command3",
                               "Command4"};
  QList<QRect> shown;
  for (const char* name : names) shown.append(Geometry(name));

  form_->showMinimized();
  EXPECT_EQ(Geometry("Label1"), QRect(8, -17, 825, 17));
  for (int i = 0; i < shown.size(); ++i) EXPECT_EQ(Geometry(names[i]), shown[i]) << names[i];

  form_->showNormal();
  EXPECT_EQ(Geometry("Label1"), QRect(8, 492, 825, 17));
  for (int i = 0; i < shown.size(); ++i) EXPECT_EQ(Geometry(names[i]), shown[i]) << names[i];
}

TEST_F(Form1Test, TabMovesThroughTheControlsInOrderSkippingLabels) {
  Open();
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  ASSERT_EQ(QApplication::focusWidget(), Named("List1"));

  const char* const order[] = {"List2",    "Text1",    "Command1", "Text2", "List3",
                               "Command2", "Command3", "Command4", "List1"};
  for (const char* name : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Named(name)) << "expected " << name;
  }
  // The roll log hands Tab on rather than taking it as text.
  EXPECT_EQ(Control<QPlainTextEdit>(*form_, "Text1")->toPlainText(), QString());
}

TEST_F(Form1Test, ControlsStartWithTheirCaptionsAndKinds) {
  Open();
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Fundwurf"));
  EXPECT_FALSE(form_->windowIcon().isNull());
  EXPECT_TRUE(form_->minimumSize().isNull());
  EXPECT_EQ(form_->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

  struct Text {
    const char* control;
    const char* text;
  };
  for (const Text& b : {Text{"Command1", "Auswürfeln:"}, Text{"Command2", "Leeren"},
                        Text{"Command3", "Löschen"}, Text{"Command4", "Druckansicht"}}) {
    auto* button = Control<QPushButton>(*form_, b.control);
    EXPECT_EQ(button->text(), QString::fromUtf8(b.text));
    EXPECT_FALSE(button->isDefault()) << b.control;
    EXPECT_FALSE(button->autoDefault()) << b.control;
  }
  for (const Text& l : {Text{"Label2", "Versuche"}, Text{"Label3", "Gebiet:"},
                        Text{"Label4", "Typ:"}, Text{"Label1", "Heide ()"}}) {
    auto* label = Control<QLabel>(*form_, l.control);
    EXPECT_EQ(label->text(), QString::fromUtf8(l.text));
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus) << l.control;
  }
  EXPECT_EQ(Control<QLineEdit>(*form_, "Text2")->text(), QStringLiteral("5"));

  auto* log = Control<QPlainTextEdit>(*form_, "Text1");
  EXPECT_EQ(log->toPlainText(), QString());
  EXPECT_FALSE(log->isReadOnly());
  EXPECT_EQ(log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(log->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(log->lineWrapMode(), QPlainTextEdit::WidgetWidth);

  struct List {
    const char* control;
    QAbstractItemView::SelectionMode mode;
  };
  for (const List& l : {List{"List1", QAbstractItemView::SingleSelection},
                        List{"List2", QAbstractItemView::ExtendedSelection},
                        List{"List3", QAbstractItemView::ExtendedSelection}}) {
    auto* list = Control<QListWidget>(*form_, l.control);
    EXPECT_EQ(list->selectionMode(), l.mode) << l.control;
    EXPECT_TRUE(list->uniformItemSizes()) << l.control;
    EXPECT_FALSE(list->isSortingEnabled()) << l.control;
  }
  EXPECT_EQ(Control<QListWidget>(*form_, "List3")->count(), 0);
}

// Every caption can be read whole at the design size: its width in the control's font fits the
// rectangle in which the style draws it. Captions that fit in the default font keep it; the
// others are made only as small as needed, never below 7 pt.
TEST_F(Form1Test, EveryCaptionFitsItsControlAtTheDesignSize) {
  Open();
  const char* const captioned[] = {"Command1", "Command2", "Command3", "Command4",
                                   "Label2",   "Label3",   "Label4"};
  const auto check = [&](const char* phase) {
    SCOPED_TRACE(phase);
    // Qt passes a new default font on in a posted event, and the fit follows in one more.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    for (const char* name : captioned) {
      SCOPED_TRACE(name);
      QWidget* control = Named(name);
      const QString caption = control->property("text").toString();
      QRect room;
      if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = caption;
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      } else {
        room = control->contentsRect();
      }
      const QFont font = control->font();
      EXPECT_LE(QFontMetrics(font).horizontalAdvance(caption), room.width());
      const QFont standard = QApplication::font(control);
      if (QFontMetrics(standard).horizontalAdvance(caption) <= room.width()) {
        EXPECT_EQ(font, standard);
      } else {
        EXPECT_GE(font.pointSizeF(), toolkit::kSmallestCaptionPoints);
        QFont larger = font;
        larger.setPointSizeF(font.pointSizeF() + 0.25);
        EXPECT_GT(QFontMetrics(larger).horizontalAdvance(caption), room.width());
      }
    }
  };
  check("start");
  // Another default font: the captions are fitted again.
  const QFont before = QApplication::font();
  QFont smaller = before;
  smaller.setPointSizeF(before.pointSizeF() - 2);
  QApplication::setFont(smaller);
  check("smaller font");
  EXPECT_EQ(Named("Command1")->font(), QApplication::font(Named("Command1")));
  QApplication::setFont(before);
  check("font restored");
  // Another style draws captions in other rectangles: fitted again as well.
  const QString style = QApplication::style()->name();
  for (const QString& other : QStyleFactory::keys()) {
    if (other.compare(style, Qt::CaseInsensitive) == 0) continue;
    QApplication::setStyle(other);
    check(other.toUtf8().constData());
  }
  QApplication::setStyle(style);
  check("style restored");
}

TEST_F(Form1Test, ControlsHaveAccessibleNamesAndNoAccessKeys) {
  Open();
  struct Case {
    const char* control;
    const char* name;
  };
  // Read as a screen reader reads them: through the accessibility interface.
  for (const Case& c : {Case{"List1", "Gebiet"}, Case{"List2", "Typ"},
                        Case{"Text1", "Würfelprotokoll"}, Case{"Text2", "Anzahl der Versuche"},
                        Case{"List3", "Versuche"}}) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(Named(c.control));
    ASSERT_NE(access, nullptr) << c.control;
    EXPECT_EQ(access->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.control;
  }
  // The status line is read by its text, which changes; its role is its description.
  auto* status = static_cast<QLabel*>(Named("Label1"));
  status->setText(QStringLiteral("Küste (Steine)"));
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(status);
  ASSERT_NE(access, nullptr);
  EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Küste (Steine)"));
  EXPECT_EQ(access->text(QAccessible::Description), QStringLiteral("Statuszeile"));
  for (QLabel* label : form_->findChildren<QLabel*>()) {
    EXPECT_EQ(label->buddy(), nullptr) << label->objectName().toStdString();
  }
  for (QPushButton* button : form_->findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->text().contains(u'&')) << button->objectName().toStdString();
    EXPECT_TRUE(button->shortcut().isEmpty()) << button->objectName().toStdString();
  }
}

// Qt's own texts, such as the roll log's context menu, read German as the rest of the program.
TEST_F(Form1Test, TheRollLogsContextMenuReadsGerman) {
  ASSERT_TRUE(toolkit::InstallQtTranslations());
  ASSERT_TRUE(toolkit::InstallQtTranslations());  // once is enough; again changes nothing
  Open();
  for (const char* name : {"Text1", "Text2"}) {
    SCOPED_TRACE(name);
    QWidget* control = Named(name);
    std::unique_ptr<QMenu> menu;
    if (auto* log = qobject_cast<QPlainTextEdit*>(control)) {
      menu.reset(log->createStandardContextMenu());
    } else {
      menu.reset(qobject_cast<QLineEdit*>(control)->createStandardContextMenu());
    }
    QStringList texts;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) texts.append(action->text().remove(u'&').section(u'\t', 0, 0));
    }
    EXPECT_EQ(texts, (QStringList{"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren",
                                  "Einfügen", "Löschen", "Alles auswählen"}))
        << texts.join(u", ").toStdString();
  }
}

}  // namespace

// A caption wider than the attempt list is elided at its end, whether or not other entries are
// as wide: never cut mid-letter behind a scroll bar.
TEST_F(Form1Test, WideAttemptCaptionsAreElidedAlike) {
  Open();
  auto* list3 = static_cast<QListWidget*>(Named("List3"));
  const QString wide = QStringLiteral("Küste (") + QString(200, QLatin1Char('x')) + u')';
  for (const QStringList& entries : {QStringList{wide}, QStringList{QStringLiteral("Moor"), wide},
                                     QStringList{wide, wide + wide}}) {
    list3->clear();
    list3->addItems(entries);
    QApplication::processEvents();
    EXPECT_FALSE(list3->horizontalScrollBar()->isVisible());
    for (int i = 0; i < list3->count(); ++i) {
      EXPECT_LE(list3->visualItemRect(list3->item(i)).right(), list3->viewport()->width())
          << entries.join(u'|').size();
    }
  }
  EXPECT_EQ(list3->textElideMode(), Qt::ElideRight);
}
