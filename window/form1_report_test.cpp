// SPDX-License-Identifier: GPL-3.0-or-later
// "Druckansicht" through the real window: the report written into the program directory and
// opened as a local file, or the message when it cannot be saved. Opening is stubbed.
#include <sys/stat.h>

#include <QDesktopServices>
#include <QDir>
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

// The template that comes with the program, as it stands in the source tree.
QByteArray ShippedTemplate() {
  QFile file(QStringLiteral(FUNDWURF_SOURCE_DIR "/data/output.html.template"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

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
    const char* reason = "";  // a part of the message's second paragraph
  };
  const Case cases[] = {
      {"empty register", [] {},
       "<table>\r\n  <tr><th>Gebiet</th><th>#</th><th></th></tr>\r\n</table>\n", true},
      // The template that comes with the program stands in for a missing one.
      {"no template",
       [this] { QFile::remove(InDir(QStringLiteral("output.html.template"))); },
       ShippedTemplate().replace("%innertable%",
                                 "  <tr><th>Gebiet</th><th>#</th><th></th></tr>\r\n"),
       true},
      {"read-only report",
       [this] {
         WriteFile(QStringLiteral("output.html"), "alt");
         ASSERT_TRUE(SetMode(InDir(QStringLiteral("output.html")), 0444));
       },
       "alt", false, "output.html\u201C ist schreibgesch\u00FCtzt."},
      {"unwritable directory",
       [this] { ASSERT_TRUE(SetMode(dir_.Path(), 0555)); }, "(missing)", false,
       "ist schreibgesch\u00FCtzt."},
      {"unwritable directory with a report",
       [this] {
         WriteFile(QStringLiteral("output.html"), "alt");
         ASSERT_TRUE(SetMode(dir_.Path(), 0555));
       },
       "alt", false, "Der Ordner \u201E"},
      {"template a directory",
       [this] {
         QFile::remove(InDir(QStringLiteral("output.html.template")));
         ASSERT_TRUE(QDir(dir_.Path()).mkdir(QStringLiteral("output.html.template")));
       },
       "(missing)", false, "Die Vorlage ist nicht lesbar: \u201E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMode(dir_.Path(), 0755);
    QFile::remove(InDir(QStringLiteral("output.html")));
    QDir(InDir(QStringLiteral("output.html.template"))).removeRecursively();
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
      ASSERT_EQ(messages_.shown.size(), 1);
      // The program's one line stays as it is; the reason follows in a paragraph of its own.
      EXPECT_TRUE(messages_.shown[0].startsWith(QStringLiteral("Fehler beim Speichern!\n\n")));
      EXPECT_TRUE(messages_.shown[0].contains(QString::fromUtf8(c.reason)))
          << messages_.shown[0].toStdString();
      EXPECT_TRUE(opened_.urls.isEmpty());
      EXPECT_EQ(QFileInfo(InDir(QStringLiteral("output.html"))).permissions(), mode);
    }
  }
}

// A report that the desktop cannot open is still saved, and the user is told where it is.
TEST_F(Form1ReportTest, ReportTheDesktopCannotOpenIsSavedAndNamed) {
  RollThreeAttempts();
  opened_.urls.clear();
  {
    OpenedUrls refusing(OpenedUrls::kRefuses);
    Press("Command4");
  }
  EXPECT_TRUE(ReadFile(QStringLiteral("output.html")).startsWith("<table>\r\n  <tr><th>Gebiet"));
  EXPECT_EQ(messages_.shown,
            QStringList{QStringLiteral("Der Bericht wurde gespeichert, kann aber nicht "
                                       "ge\u00F6ffnet werden:\n\n") +
                        InDir(QStringLiteral("output.html")) +
                        QStringLiteral("\n\n\u00D6ffnen Sie die Datei selbst, zum Beispiel mit "
                                       "Ihrem Browser.")});
  EXPECT_EQ(Entries(list3_).size(), 3);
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
  EXPECT_EQ(text, QStringLiteral("Fehler beim Speichern!\n\n\u201E") +
                      InDir(QStringLiteral("output.html")) +
                      QStringLiteral("\u201C ist schreibgesch\u00FCtzt."));
  EXPECT_EQ(caption, QStringLiteral("Fundwurf"));
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_TRUE(modal);
  EXPECT_TRUE(opened_.urls.isEmpty());
  EXPECT_EQ(ReadFile(QStringLiteral("output.html")), QByteArray("alt"));
}

}  // namespace

