// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "files/testing/file_bytes.h"
#include "files/write_text_file.h"

namespace mString {
namespace {

using testing_files::ReadBytes;
using testing_files::WriteBytes;

// The mode a new file gets under the current umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

struct Lstat {
  explicit Lstat(const QString& path) {
    exists = ::lstat(QFile::encodeName(path).constData(), &st) == 0;
  }
  bool IsRegular() const { return exists && S_ISREG(st.st_mode); }
  mode_t Mode() const { return st.st_mode & 07777; }
  bool exists = false;
  struct stat st {};
};

void Link(const QString& target, const QString& path) {
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
            0);
}

// What a link case leaves outside the program directory: the target, which must stay as it was.
struct LinkCase {
  const char* name;
  // Sets up `report` in `dir`, with what it points to in `elsewhere`.
  std::function<void(const QString& dir, const QString& elsewhere, const QString& report)> setup;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

const LinkCase kLinkCases[] = {
    {"LinkToAFile",
     [](const QString&, const QString& e, const QString& r) {
       ASSERT_TRUE(WriteBytes(e + "/.profile", "echo hallo\n"));
       ASSERT_EQ(::chmod(QFile::encodeName(e + "/.profile").constData(), 0640), 0);
       Link(e + "/.profile", r);
     }},
    {"ChainOfLinks",
     [](const QString& d, const QString& e, const QString& r) {
       ASSERT_TRUE(WriteBytes(e + "/.profile", "echo hallo\n"));
       Link(e + "/.profile", e + "/zwischen");
       Link(e + "/zwischen", d + "/zwischen");
       Link(d + "/zwischen", r);
     }},
    {"DanglingLink",
     [](const QString&, const QString& e, const QString& r) { Link(e + "/neu.html", r); }},
    {"LinkToADirectory",
     [](const QString&, const QString& e, const QString& r) {
       ASSERT_TRUE(QDir().mkdir(e + "/ordner"));
       ASSERT_TRUE(WriteBytes(e + "/ordner/inhalt.txt", "bleibt"));
       Link(e + "/ordner", r);
     }},
    {"LinkToItself", [](const QString&, const QString&, const QString& r) { Link(r, r); }},
};

class ReplaceLinkTest : public ::testing::TestWithParam<LinkCase> {};

// Only the path itself is replaced: whatever a link there points to stays as it was, and the new
// file gets the mode of a new file, not that of the link's target.
TEST_P(ReplaceLinkTest, ReplacesTheLinkItselfAndLeavesItsTargetAlone) {
  QTemporaryDir dir, elsewhere;
  ASSERT_TRUE(dir.isValid() && elsewhere.isValid());
  const QString report = dir.filePath("output.html");
  GetParam().setup(dir.path(), elsewhere.path(), report);
  if (HasFatalFailure()) return;
  const QStringList outside = QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden |
                                                               QDir::System | QDir::NoDotAndDotDot);
  QMap<QString, QByteArray> before;
  QMap<QString, mode_t> modes;
  for (const QString& name : outside) {
    before[name] = ReadBytes(elsewhere.filePath(name));
    modes[name] = Lstat(elsewhere.filePath(name)).Mode();
  }

  QString reason;
  ASSERT_TRUE(WriteBytesFile(report, "<p>neu</p>", &reason)) << reason.toStdString();
  const Lstat now(report);
  ASSERT_TRUE(now.IsRegular());
  EXPECT_EQ(now.Mode(), NewFileMode());
  EXPECT_EQ(ReadBytes(report), "<p>neu</p>");
  EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                             QDir::NoDotAndDotDot),
            outside);
  for (const QString& name : outside) {
    EXPECT_EQ(ReadBytes(elsewhere.filePath(name)), before[name]) << name.toStdString();
    EXPECT_EQ(Lstat(elsewhere.filePath(name)).Mode(), modes[name]) << name.toStdString();
  }
  if (QFileInfo::exists(elsewhere.filePath("ordner"))) {
    EXPECT_EQ(QDir(elsewhere.filePath("ordner")).entryList(QDir::Files), QStringList{"inhalt.txt"});
  }
}

INSTANTIATE_TEST_SUITE_P(Links, ReplaceLinkTest, ::testing::ValuesIn(kLinkCases),
                         [](const ::testing::TestParamInfo<LinkCase>& info) {
                           return std::string(info.param.name);
                         });

class FileReplacerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const QString& name = QStringLiteral("output.html")) const {
    return dir_.filePath(name);
  }
  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                       QDir::NoDotAndDotDot);
  }
  QTemporaryDir dir_;
};

TEST_F(FileReplacerTest, WritesPiecesAndReplacesOnlyOnCommit) {
  ASSERT_TRUE(WriteBytes(Path(), "alt"));
  {
    FileReplacer file(Path());
    ASSERT_TRUE(file.Ok()) << file.Reason().toStdString();
    ASSERT_TRUE(file.Write("ne", 2));
    ASSERT_TRUE(file.Write(QByteArray("u")));
    EXPECT_EQ(ReadBytes(Path()), "alt");  // the old file until the end
    EXPECT_EQ(Entries().size(), 2);       // and the temporary file beside it
    ASSERT_TRUE(file.Commit());
  }
  EXPECT_EQ(ReadBytes(Path()), "neu");
  EXPECT_EQ(Entries(), QStringList{"output.html"});
}

TEST_F(FileReplacerTest, AReplacerNotCommittedLeavesTheOldFileAndNoTemporaryFile) {
  ASSERT_TRUE(WriteBytes(Path(), "alt"));
  {
    FileReplacer file(Path());
    ASSERT_TRUE(file.Write("neu", 3));
  }
  EXPECT_EQ(ReadBytes(Path()), "alt");
  EXPECT_EQ(Entries(), QStringList{"output.html"});
}

TEST_F(FileReplacerTest, StopsAtItsLimitAndKeepsTheOldFile) {
  ASSERT_TRUE(WriteBytes(Path(), "alt"));
  FileReplacer file(Path(), 5);
  EXPECT_TRUE(file.Write("12345", 5));
  EXPECT_FALSE(file.Write("6", 1));
  EXPECT_FALSE(file.Ok());
  EXPECT_TRUE(file.Reason().contains(QStringLiteral("erlaubten 5 Bytes"))) << file.Reason().toStdString();
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(ReadBytes(Path()), "alt");
  EXPECT_EQ(Entries(), QStringList{"output.html"});
}

// A regular file of the writing user keeps its mode; another user's file does not lend its mode
// (nor its owner) to the new file.
TEST_F(FileReplacerTest, KeepsTheModeOnlyOfTheWritersOwnFile) {
  ASSERT_TRUE(WriteBytes(Path(), "alt"));
  ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), 0604), 0);
  ASSERT_TRUE(WriteBytesFile(Path(), "neu"));
  EXPECT_EQ(Lstat(Path()).Mode(), 0604u);

  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  ASSERT_EQ(::chown(QFile::encodeName(Path()).constData(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), 0666), 0);
  ASSERT_TRUE(WriteBytesFile(Path(), "neuer"));
  EXPECT_EQ(Lstat(Path()).Mode(), NewFileMode());
  EXPECT_EQ(Lstat(Path()).st.st_uid, ::geteuid());
}

TEST_F(FileReplacerTest, RefusesWhatCannotBeReplacedAndSaysWhy) {
  const struct {
    const char* what;
    std::function<void()> setup;
    QString path;
    const char* reason;
  } cases[] = {
      {"read-only file",
       [&] {
         ASSERT_TRUE(WriteBytes(Path(), "alt"));
         ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), 0444), 0);
       },
       Path(), "ist schreibgesch\u00FCtzt"},
      {"directory", [&] { ASSERT_TRUE(QDir().mkdir(Path("ordner.html"))); }, Path("ordner.html"),
       "ist ein Ordner, keine Datei"},
      {"fifo",
       [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.html")).constData(), 0644), 0); },
       Path("pipe.html"), "ist keine gew\u00F6hnliche Datei (benannte Pipe)"},
      {"missing folder", [] {}, Path("fehlt/output.html"), "gibt es nicht"},
      {"read-only folder",
       [&] {
         ASSERT_TRUE(QDir().mkdir(Path("nurlesen")));
         ASSERT_EQ(::chmod(QFile::encodeName(Path("nurlesen")).constData(), 0555), 0);
       },
       Path("nurlesen/output.html"), "Der Ordner"},
      {"no name", [] {}, QString(), "kein Dateiname"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.setup();
    const Lstat before(c.path);
    const QByteArray old = before.IsRegular() ? ReadBytes(c.path) : QByteArray();
    QString reason;
    EXPECT_FALSE(WriteBytesFile(c.path, "neu", &reason));
    EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason))) << reason.toStdString();
    const Lstat after(c.path);
    EXPECT_EQ(after.exists, before.exists);
    EXPECT_EQ(after.Mode(), before.Mode());
    if (before.IsRegular()) {
      EXPECT_EQ(ReadBytes(c.path), old);
    }
  }
  ::chmod(QFile::encodeName(Path("nurlesen")).constData(), 0755);
  EXPECT_EQ(QDir(Path("nurlesen")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
}

}  // namespace
}  // namespace mString
