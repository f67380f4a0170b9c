// SPDX-License-Identifier: GPL-3.0-or-later
// Bad files through the real window (offscreen): catalogues that give no or odd areas, and a
// report that cannot be written. The window starts, rolls and shows "Fehler beim Speichern!"
// where the report fails, opens nothing then, leaves the old report whole, and rolls and prints
// again once the cause is gone.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "catalogue/mstring.h"
#include "tests/hardening/hardening_support.h"
#include "window/testing/opened_urls.h"
#include "window/form1.h"
#include "window/testing/stand_in_controls.h"

namespace hardening {
namespace {

const QString kReport = QStringLiteral("output.html");
const QString kTemplate = QStringLiteral("output.html.template");
const QString kSaveFailed = QStringLiteral("Fehler beim Speichern!");
const QByteArray kOldReport = "<p>alter Bericht</p>\r\n";

// A program directory with a catalogue, the window on it, and what it showed and opened.
class WindowOnDir {
 public:
  explicit WindowOnDir(const QByteArray& catalogue, const QByteArray& templ = "%innertable%") {
    WriteBytes(dir_.filePath(QStringLiteral("suche.ini")), catalogue);
    WriteBytes(dir_.filePath(kTemplate), templ);
    form_ = std::make_unique<Form1>(dir_.path(), &messages_);
  }
  ~WindowOnDir() {
    form_.reset();
    MakeRemovable(dir_.path());
  }

  QString Dir() const { return dir_.path(); }
  QString File(const QString& name) const { return dir_.filePath(name); }
  template <typename W>
  W* Child(const char* name) const {
    return form_->findChild<W*>(QString::fromLatin1(name));
  }
  // Types `count` into Text2 and presses "Auswürfeln:".
  void Roll(const QString& count) {
    Child<QLineEdit>("Text2")->setText(count);
    Child<QPushButton>("Command1")->click();
  }
  // Presses "Druckansicht".
  void Print() { Child<QPushButton>("Command4")->click(); }
  int Attempts() const { return Child<QListWidget>("List3")->count(); }

  toolkit::StandInMessageBox messages_;
  OpenedUrls opener_;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Form1> form_;
};

TEST(WindowFilesTest, CataloguesWithoutAreasStartTheWindowAndRollNothing) {
  for (const QByteArray& catalogue :
       {QByteArray(), QByteArray("\xEF\xBB\xBF"), QByteArray("TYP\0=x\r\nGEB\0IET=y", 17)}) {
    SCOPED_TRACE(catalogue.toHex().toStdString());
    WindowOnDir w(catalogue);
    EXPECT_EQ(w.Child<QListWidget>("List1")->count(), 0);
    w.Roll(QStringLiteral("3"));
    EXPECT_EQ(w.Attempts(), 0);
    EXPECT_TRUE(w.messages_.shown.isEmpty());
    // The report of the empty register is still written and opened.
    w.Print();
    EXPECT_EQ(w.opener_.urls.size(), 1);
    EXPECT_TRUE(ReadBytes(w.File(kReport)).startsWith("  <tr><th>Gebiet</th><th>#</th><th>"));
  }
}

TEST(WindowFilesTest, CatalogueWithNulBytesAndATenMegabyteLineRolls) {
  static const char kStart[] = "GEBIET=Mo\0or\r\nTYP=Mo\0os\r\nWEITERE=Torf\0moos\r\nGEBIET=";
  QByteArray catalogue(kStart, sizeof kStart - 1);
  catalogue += QByteArray(10 << 20, 'x');
  WindowOnDir w(catalogue);
  QListWidget* list1 = w.Child<QListWidget>("List1");
  ASSERT_EQ(list1->count(), 2);
  EXPECT_EQ(list1->item(0)->text(), QString::fromUtf16(u"Mo\0or", 5));
  w.Roll(QStringLiteral("2"));
  EXPECT_EQ(w.Attempts(), 2);
  list1->setCurrentRow(1);  // the area of ten million characters, without types
  w.Roll(QStringLiteral("1"));
  EXPECT_EQ(w.Attempts(), 3);
  w.Print();
  EXPECT_EQ(w.opener_.urls.size(), 1);
  EXPECT_GT(ReadBytes(w.File(kReport)).size(), 10 << 20);
}

struct WindowReportCase {
  const char* name;
  std::function<void(const WindowOnDir&)> setup;
  std::function<bool(const std::function<bool()>&)> during;  // wraps the press; plain if null
  const char* reason;  // a part of the message below "Fehler beim Speichern!"
};

void PrintTo(const WindowReportCase& c, std::ostream* os) { *os << c.name; }

const WindowReportCase kReportCases[] = {
    {"ReportReadOnly",
     [](const WindowOnDir& w) {
       WriteBytes(w.File(kReport), kOldReport);
       Chmod(w.File(kReport), 0444);
     },
     nullptr, "ist schreibgesch\u00FCtzt"},
    {"DirectoryInPlaceOfReport",
     [](const WindowOnDir& w) { ASSERT_TRUE(QDir(w.Dir()).mkdir(kReport)); }, nullptr,
     "ist ein Ordner, keine Datei"},
    {"ProgramDirectoryUnwritable",
     [](const WindowOnDir& w) {
       WriteBytes(w.File(kReport), kOldReport);
       Chmod(w.Dir(), 0555);
     },
     nullptr, "Der Ordner"},
    {"DiskFullWhileWriting",
     [](const WindowOnDir& w) {
       WriteBytes(w.File(kTemplate), QByteArray(1 << 20, 'x') + "%innertable%");
       WriteBytes(w.File(kReport), kOldReport);
     },
     [](const std::function<bool()>& press) { return WithFileSizeLimit(64 << 10, press); },
     "konnte nicht geschrieben werden"},
    // A template that would hang or fill the window is not read; the attempts stay.
    {"TemplateIsAFifo", [](const WindowOnDir& w) {
       QFile::remove(w.File(kTemplate));
       MakeFifo(w.File(kTemplate));
     }, nullptr, "keine gew\u00F6hnliche Datei (benannte Pipe"},
    {"TemplateLinkedToDevUrandom", [](const WindowOnDir& w) {
       QFile::remove(w.File(kTemplate));
       Symlink("/dev/urandom", w.File(kTemplate));
     }, nullptr, "keine gew\u00F6hnliche Datei (Ger\u00E4t"},
    {"TemplateLargerThanAllowed", [](const WindowOnDir& w) {
       MakeSparse(w.File(kTemplate), (16 << 20) + 1);
     }, nullptr, "zu gro\u00DF"},
};

class WindowReportFileTest : public ::testing::TestWithParam<WindowReportCase> {};

TEST_P(WindowReportFileTest, ShowsTheMessageOpensNothingAndPrintsOnceTheCauseIsGone) {
  const WindowReportCase& c = GetParam();
  WindowOnDir w(GoodCatalogueBytes());
  w.Roll(QStringLiteral("4"));
  ASSERT_EQ(w.Attempts(), 4);
  c.setup(w);
  if (HasFatalFailure()) return;
  const Snapshot before = TakeSnapshot(w.Dir());

  const auto press = [&] {
    w.Print();
    return true;
  };
  c.during ? c.during(press) : press();
  ASSERT_EQ(w.messages_.shown.size(), 1);
  EXPECT_TRUE(w.messages_.shown[0].startsWith(kSaveFailed + QStringLiteral("\n\n")));
  EXPECT_TRUE(w.messages_.shown[0].contains(QString::fromUtf8(c.reason)))
      << w.messages_.shown[0].toStdString();
  EXPECT_TRUE(w.opener_.urls.isEmpty());
  EXPECT_TRUE(TakeSnapshot(w.Dir()) == before) << "a failed report changed the program directory";
  EXPECT_EQ(w.Attempts(), 4);

  // Once the cause is gone the window rolls and prints again.
  MakeRemovable(w.Dir());
  QFile::remove(w.File(kReport));
  QDir(w.File(kReport)).removeRecursively();
  QFile::remove(w.File(kTemplate));
  WriteBytes(w.File(kTemplate), "%innertable%");
  w.Roll(QStringLiteral("2"));
  EXPECT_EQ(w.Attempts(), 6);
  w.Print();
  EXPECT_EQ(w.messages_.shown.size(), 1);
  ASSERT_EQ(w.opener_.urls.size(), 1);
  EXPECT_EQ(w.opener_.urls[0], QUrl::fromLocalFile(w.File(kReport)));
  EXPECT_EQ(ReadBytes(w.File(kReport)).count("</tr>\r\n"), 1 + 6);
}

INSTANTIATE_TEST_SUITE_P(Hardening, WindowReportFileTest, ::testing::ValuesIn(kReportCases),
                         [](const ::testing::TestParamInfo<WindowReportCase>& info) {
                           return std::string(info.param.name);
                         });

// A catalogue that cannot be read (UnreadableCatalogueCases) starts the window all the same; the
// status line says why (where the catalogue was expected when there is none), and the attempts
// of a good catalogue can be rolled and printed in the same directory afterwards.
class WindowCatalogueFileTest : public ::testing::TestWithParam<UnreadableCatalogueCase> {};

TEST_P(WindowCatalogueFileTest, WindowStartsAndTheStatusLineSaysWhy) {
  const UnreadableCatalogueCase& c = GetParam();
  // The part of the status line that says why.
  const QString why = c.status == mString::ReadStatus::kMissing
                          ? QStringLiteral("erwartet in: ")
                          : QString::fromUtf8(c.reason);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("suche.ini"));
  c.make(path);
  if (HasFatalFailure()) return;
  const Snapshot before = TakeSnapshot(dir.path());
  toolkit::StandInMessageBox messages;
  {
    Form1 form(dir.path(), &messages);
    EXPECT_EQ(form.findChild<QListWidget*>(QStringLiteral("List1"))->count(), 0);
    const QString status = form.findChild<QLabel*>(QStringLiteral("Label1"))->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("Keine Gebiete gefunden \u2013 ")));
    EXPECT_TRUE(status.contains(why)) << status.toStdString();
    EXPECT_TRUE(status.contains(path)) << status.toStdString();
    EXPECT_TRUE(messages.shown.isEmpty());
  }
  EXPECT_TRUE(TakeSnapshot(dir.path()) == before) << "starting changed the program directory";

  // Once the cause is gone the window rolls and prints.
  QFile::remove(path);
  QDir(path).removeRecursively();
  WindowOnDir w(GoodCatalogueBytes());
  w.Roll(QStringLiteral("3"));
  EXPECT_EQ(w.Attempts(), 3);
  w.Print();
  EXPECT_EQ(w.opener_.urls.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Hardening, WindowCatalogueFileTest, ::testing::ValuesIn(UnreadableCatalogueCases()),
                         [](const ::testing::TestParamInfo<UnreadableCatalogueCase>& info) {
                           return std::string(info.param.name);
                         });

// "output.html" planted as a link to another user's login script: the report replaces the
// link, the script stays as it was, and the report is opened.
TEST(WindowFilesTest, ReportReplacesALinkPlantedInItsPlace) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString profile = home.filePath(QStringLiteral(".profile"));
  WriteBytes(profile, "PATH=$HOME/bin:$PATH\n");
  WindowOnDir w(GoodCatalogueBytes(), "<p>echo gehackt</p>%innertable%");
  Symlink(profile, w.File(kReport));
  w.Roll(QStringLiteral("2"));
  w.Print();
  EXPECT_TRUE(w.messages_.shown.isEmpty());
  EXPECT_EQ(ReadBytes(profile), "PATH=$HOME/bin:$PATH\n");
  EXPECT_FALSE(QFileInfo(w.File(kReport)).isSymLink());
  EXPECT_TRUE(ReadBytes(w.File(kReport)).startsWith("<p>echo gehackt</p>  <tr>"));
  EXPECT_EQ(w.opener_.urls.size(), 1);
}


// A program folder that others may write to, with the catalogue and the template planted as
// links to another user's private files: neither is read, the window says so, and the report
// holds nothing of the private template. As two users: root gives the links and the files their
// owners (CI runs as root).
TEST(WindowFilesTest, LinksPlantedInASharedFolderToAnotherUsersFilesAreNotRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the files two owners";
  constexpr uid_t kAttacker = 12345;
  constexpr uid_t kVictim = 65534;
  WindowOnDir w("GEBIET=Heide\r\nTYP=Beeren\r\nSEHR H\xC4UFIG=Blaubeere\r\n");
  QTemporaryDir victim;
  ASSERT_TRUE(victim.isValid());
  const QString secretCatalogue = victim.filePath(QStringLiteral("geheim.ini"));
  const QString secretTemplate = victim.filePath(QStringLiteral("geheim.html"));
  WriteBytes(secretCatalogue, "GEBIET=Geheimversteck\r\n");
  WriteBytes(secretTemplate, "GEHEIM %innertable% GEHEIM");
  for (const QString& path : {secretCatalogue, secretTemplate}) {
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chmod(name.constData(), 0600), 0);
    ASSERT_EQ(::chown(name.constData(), kVictim, kVictim), 0);
  }
  const auto plant = [&](const QString& at, const QString& target) {
    const QByteArray name = QFile::encodeName(at);
    ASSERT_TRUE(QFile::remove(at));
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), name.constData()), 0);
    ASSERT_EQ(::lchown(name.constData(), kAttacker, kAttacker), 0);
  };
  plant(w.File(QStringLiteral("suche.ini")), secretCatalogue);
  plant(w.File(kTemplate), secretTemplate);
  ASSERT_EQ(::chmod(QFile::encodeName(w.Dir()).constData(), 0777), 0);

  Form1 planted(w.Dir(), &w.messages_);
  EXPECT_EQ(planted.findChild<QListWidget*>(QStringLiteral("List1"))->count(), 0);
  EXPECT_TRUE(planted.findChild<QLabel*>(QStringLiteral("Label1"))
                  ->text()
                  .contains(QStringLiteral("wird nicht gelesen")));
  planted.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
  const QByteArray report = ReadBytes(w.File(kReport));
  EXPECT_FALSE(report.contains("GEHEIM"));
  EXPECT_FALSE(report.isEmpty());
  ASSERT_EQ(w.messages_.shown.size(), 1);
  EXPECT_TRUE(w.messages_.shown[0].contains(QStringLiteral("mitgelieferten Vorlage")))
      << w.messages_.shown[0].toStdString();
  ASSERT_EQ(::chmod(QFile::encodeName(w.Dir()).constData(), 0755), 0);
}

}  // namespace
}  // namespace hardening
