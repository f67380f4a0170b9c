// "Druckansicht" through the real window: the report written into the program directory and
// opened as a local file, or the message when it cannot be saved. Opening is stubbed.
#include <sys/stat.h>

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

#include "window/testing/coast_window.h"
#include "window/testing/opened_urls.h"

namespace {

using mArea::kHeide;
using mArea::kKueste;
using mArea::kLeer;
using mArea::kMuscheln;
using mArea::kSteine;

const QByteArray kTemplate = "<table>\r\n%innertable%</table>\n";

// Sets the permission bits of `path`; returns whether it worked.
bool SetMode(const QString& path, mode_t mode) {
  return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

class Form1ReportTest : public CoastWindowTest {
 protected:
  void SetUp() override {
    Open();
    WriteFile(QStringLiteral("output.html.template"), kTemplate);
  }

  void TearDown() override {
    // Let the temporary directory be removed whatever a test left read-only.
    SetMode(dir_.Path(), 0755);
  }

  QString InDir(const QString& name) const { return dir_.Path() + QLatin1Char('/') + name; }

  void WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile file(InDir(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }

  QByteArray ReadFile(const QString& name) const {
    QFile file(InDir(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  }

  // Rolls Küste (Steine) finding Kiesel, Küste (Muscheln, Steine) finding Achat, and Leer.
  void RollThreeAttempts() {
    Choose(kKueste, {kSteine});
    for (float v : SteineFinds(1)) random_.Push(v);
    Roll(QStringLiteral("1"));
    Choose(kKueste, {kMuscheln, kSteine});
    for (float v : SteineFinds(4)) random_.Push(v);
    Roll(QStringLiteral("1"));
    Choose(kLeer);
    Roll(QStringLiteral("1"));
    ASSERT_EQ(Findings(), (QStringList{"Kiesel", "(nichts) / Achat", ""}));
  }

  OpenedUrls opened_;
};

TEST_F(Form1ReportTest, WritesTheReportIntoTheProgramDirectoryAndOpensIt) {
  RollThreeAttempts();
  const QStringList captions = Entries(list3_);
  const QString log = text1_->toPlainText();
  const QString status = label1_->text();

  Press("Command4");
  EXPECT_EQ(ReadFile(QStringLiteral("output.html")),
            QByteArray("<table>\r\n"
                       "  <tr><th>Gebiet</th><th>#</th><th>Steine</th><th>Muscheln</th></tr>\r\n"
                       "  <tr><td>K\xFCste</td><td>1</td><td>Kiesel</td><td></td></tr>\r\n"
                       "  <tr><td></td><td>2</td><td>Achat</td>"
                       "<td class=\"light\">(nichts)</td></tr>\r\n"
                       "  <tr><td>Leer</td><td>3</td><td></td><td></td></tr>\r\n"
                       "</table>\n"));
  EXPECT_EQ(opened_.urls, QList<QUrl>{QUrl::fromLocalFile(InDir(QStringLiteral("output.html")))});
  EXPECT_TRUE(messages_.shown.isEmpty());
  // The report only reads the register.
  EXPECT_EQ(Entries(list3_), captions);
  EXPECT_EQ(form_->Register().Captions(), captions);
  EXPECT_EQ(text1_->toPlainText(), log);
  EXPECT_EQ(label1_->text(), status);

  // Each press writes the register as it is now: the rows close up after a deletion.
  ClickEntry(list3_, 0);
  QTest::keyClick(list3_, Qt::Key_Delete);
  Press("Command4");
  EXPECT_EQ(ReadFile(QStringLiteral("output.html")),
            QByteArray("<table>\r\n"
                       "  <tr><th>Gebiet</th><th>#</th><th>Muscheln</th><th>Steine</th></tr>\r\n"
                       "  <tr><td>K\xFCste</td><td>1</td><td class=\"light\">(nichts)</td>"
                       "<td>Achat</td></tr>\r\n"
                       "  <tr><td>Leer</td><td>2</td><td></td><td></td></tr>\r\n"
                       "</table>\n"));
  EXPECT_EQ(opened_.urls.size(), 2);
}

// What is in the program directory decides whether the report is written and opened.
TEST_F(Form1ReportTest, SavingFailsOnlyWhereTheReportCannotBeWritten) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    QByteArray report;  // "(missing)" when there is none
    bool saved;
  };
  const Case cases[] = {
      {"empty register", [] {},
       "<table>\r\n  <tr><th>Gebiet</th><th>#</th><th></th></tr>\r\n</table>\n", true},
      {"no template",
       [this] { QFile::remove(InDir(QStringLiteral("output.html.template"))); },
       "", true},
      {"read-only report",
       [this] {
         WriteFile(QStringLiteral("output.html"), "alt");
         ASSERT_TRUE(SetMode(InDir(QStringLiteral("output.html")), 0444));
       },
       "alt", false},
      {"unwritable directory",
       [this] { ASSERT_TRUE(SetMode(dir_.Path(), 0555)); }, "(missing)", false},
      {"unwritable directory with a report",
       [this] {
         WriteFile(QStringLiteral("output.html"), "alt");
         ASSERT_TRUE(SetMode(dir_.Path(), 0555));
       },
       "alt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMode(dir_.Path(), 0755);
    QFile::remove(InDir(QStringLiteral("output.html")));
    WriteFile(QStringLiteral("output.html.template"), kTemplate);
    messages_.shown.clear();
    opened_.urls.clear();
    c.arrange();
    const QFile::Permissions mode = QFileInfo(InDir(QStringLiteral("output.html"))).permissions();

    Press("Command4");
    EXPECT_EQ(ReadFile(QStringLiteral("output.html")), c.report);
    if (c.saved) {
      EXPECT_TRUE(messages_.shown.isEmpty());
      EXPECT_EQ(opened_.urls, QList<QUrl>{QUrl::fromLocalFile(InDir("output.html"))});
    } else {
      EXPECT_EQ(messages_.shown, QStringList{"Fehler beim Speichern!"});
      EXPECT_TRUE(opened_.urls.isEmpty());
      EXPECT_EQ(QFileInfo(InDir(QStringLiteral("output.html"))).permissions(), mode);
    }
  }
}

// The message box of the window itself: the text, the caption "Fundwurf", OK only, no icon.
TEST_F(Form1ReportTest, FailedSavingShowsTheProgramsMessageBox) {
  form_ = std::make_unique<Form1>(dir_.Path());
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  WriteFile(QStringLiteral("output.html"), "alt");
  ASSERT_TRUE(SetMode(InDir(QStringLiteral("output.html")), 0444));

  QString text, caption;
  QMessageBox::Icon icon = QMessageBox::Warning;
  QMessageBox::StandardButtons buttons;
  bool modal = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    caption = box->windowTitle();
    icon = box->icon();
    buttons = box->standardButtons();
    modal = box->windowModality() == Qt::ApplicationModal;
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  Press("Command4");
  EXPECT_EQ(text, QStringLiteral("Fehler beim Speichern!"));
  EXPECT_EQ(caption, QStringLiteral("Fundwurf"));
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_TRUE(modal);
  EXPECT_TRUE(opened_.urls.isEmpty());
  EXPECT_EQ(ReadFile(QStringLiteral("output.html")), QByteArray("alt"));
}

}  // namespace

