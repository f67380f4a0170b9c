// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/program_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "gtest/gtest.h"

namespace mString {
namespace {

// These tests build small folder trees below a temporary root and check how paths are joined,
// which data folder is picked, what counts as writable and where the three files end up.
// FolderTest owns the root, and the test groups that need one are aliases of it, so each test
// starts with an empty tree. Touch and SetMode prepare files and permission bits. Files have to be
// in place before a folder loses its write bits.
TEST(JoinPathTest, PutsOneSeparatorBetweenFolderAndName) {
  const struct {
    QString folder;
    QStringView name;
    QString path;
  } cases[] = {
      {"/opt/fundwurf", kCatalogueFileName, "/opt/fundwurf/suche.ini"},
      {"/opt/fundwurf/", kCatalogueFileName, "/opt/fundwurf/suche.ini"},  // no doubled separator
      {"/", kReportFileName, "/output.html"},
      {"/home/jo/Mein Ordner", kTemplateFileName, "/home/jo/Mein Ordner/output.html.template"},
      {"", kCatalogueFileName, "suche.ini"},  // no folder: the name alone
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoinPath(c.folder, c.name), QDir::toNativeSeparators(c.path))
        << c.folder.toStdString();
  }
}

// Only builds strings, so the folder named here need not exist.
TEST(ProgramFilesTest, InFolderPutsTheThreeFilesIntoThatFolder) {
  const ProgramFiles files = ProgramFiles::InFolder(QStringLiteral("/srv/spiel"));
  EXPECT_EQ(files.Catalogue, QDir::toNativeSeparators("/srv/spiel/suche.ini"));
  EXPECT_EQ(files.Template, QDir::toNativeSeparators("/srv/spiel/output.html.template"));
  EXPECT_EQ(files.Report, QDir::toNativeSeparators("/srv/spiel/output.html"));
}

// Sets the permission bits of `path`.
void SetMode(const QString& path, mode_t mode) {
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// Creates the file `path` with the text `text`.
void Touch(const QString& path, const QByteArray& text = "GEBIET=Heide\r\n") {
  // The file is closed when `file` goes out of scope, so the text is written by the time the
  // helper returns.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(text);
}

// A temporary root for folder layouts, made writable again before it is removed.
class FolderTest : public ::testing::Test {
 protected:
  // Runs before `root_` is destroyed. A folder left at 0555 or 0000 could keep its contents from
  // being deleted. Only folders directly below the root are reset, so tests must change the mode
  // of those alone.
  void TearDown() override {
    for (const QString& f : QDir(root_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      ::chmod(QFile::encodeName(root_.filePath(f)).constData(), 0755);
    }
  }
  // Returns `relative` below the root, created as a folder when `make` is set.
  QString Folder(const QString& relative, bool make = true) const {
    if (make) {
      // EXPECT rather than ASSERT, as ASSERT cannot be used in a function that returns a value.
      EXPECT_TRUE(QDir(root_.path()).mkpath(relative));
    }
    return QDir::toNativeSeparators(root_.filePath(relative));
  }
  QTemporaryDir root_;
};

using ProgramDataFolderTest = FolderTest;

// Each row lays out a program folder and perhaps a shared one, then asks for the data folder. In
// the "build folder" row `build/share` exists but holds no `fundwurf`, so the program folder is
// the answer; a plain file of that name does not count either.
TEST_F(ProgramDataFolderTest, IsTheShareFolderBesideTheProgramWhenPresentElseTheProgramFolder) {
  const struct {
    const char* what;
    const char* programFolder;
    const char* sharedFolder;  // created below the root; nullptr: none
    bool sharedIsFile;
    const char* dataFolder;
  } cases[] = {
      {"system install of a game", "usr/games", "usr/share/games/fundwurf", false,
       "usr/share/games/fundwurf"},
      {"system install", "usr/bin", "usr/share/fundwurf", false, "usr/share/fundwurf"},
      {"relocated prefix", "opt/Mein Spiel/games", "opt/Mein Spiel/share/games/fundwurf", false,
       "opt/Mein Spiel/share/games/fundwurf"},
      {"per-user install", "home/lib/fundwurf", nullptr, false, "home/lib/fundwurf"},
      {"build folder", "build/bin", "build/share", false, "build/bin"},
      {"a file of that name", "opt/bin", "opt/share/fundwurf", true, "opt/bin"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A subtree for each row, so that the share folder of one row is not found by another.
    const QString base = QStringLiteral("case%1/").arg(n++);
    const QString program = Folder(base + c.programFolder);
    if (c.sharedFolder != nullptr && c.sharedIsFile) {
      // Creates just the parent, which leaves the last part of the path free for the file.
      Folder(QFileInfo(base + c.sharedFolder).path());
      Touch(root_.filePath(base + c.sharedFolder));
    } else if (c.sharedFolder != nullptr) {
      Folder(base + c.sharedFolder);
    }
    // The expected path is only spelled out, not created, by the `false` below.
    EXPECT_EQ(ProgramDataFolder(program).toStdString(),
              Folder(base + c.dataFolder, false).toStdString());
  }
}

using FolderWritableTest = FolderTest;

// The same answers for root and for any other user: the folders are the caller's own.
TEST_F(FolderWritableTest, NeedsAFolderTheUserMayWriteWithAWriteBitForSomebody) {
  const struct {
    const char* name;
    int mode;  // -1: no such folder; -2: a file
    bool writable;
  } cases[] = {
      {"open", 0755, true},      {"owner only", 0700, true},
      {"no write bit", 0555, false}, {"nothing at all", 0000, false},
      {"missing", -1, false},    {"file", -2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both negative marks skip the creation: -1 leaves nothing at the path, and -2 leaves it free
    // for the file that Touch makes.
    const QString path = Folder(QString::fromLatin1(c.name), c.mode >= 0);
    if (c.mode == -2) Touch(path);
    if (c.mode >= 0) SetMode(path, static_cast<mode_t>(c.mode));
    EXPECT_EQ(FolderWritable(path), c.writable);
  }
}

// A folder of another user with the usual bits (0755) is writable only for root; the test
// run as another user gets one from FUNDWURF_FOREIGN_FOLDER.
TEST(FolderWritableForeignTest, AFolderOfAnotherUserIsNotWritable) {
  const QString foreign = qEnvironmentVariable("FUNDWURF_FOREIGN_FOLDER");
  if (foreign.isEmpty() || ::geteuid() == 0) GTEST_SKIP() << "needs another user's folder";
  // FolderWritable also returns false for a missing path, so without this check a mistyped
  // variable would let the test pass for the wrong reason.
  ASSERT_TRUE(QFileInfo(foreign).isDir());
  EXPECT_FALSE(FolderWritable(foreign));
}

using ResolveTest = FolderTest;

// The first row has user files as well, to show that they are ignored while the data folder is
// writable. In the other rows each own file replaces its shipped one separately, and the report
// moves to the user's folder even when that does not exist yet.
TEST_F(ResolveTest, UsesTheUsersFolderWhenTheDataFolderCannotBeWritten) {
  const struct {
    const char* what;
    bool dataWritable;
    QStringList userFiles;  // in the user's folder; the folder is missing when empty
    // True expects the file in the user's folder, false in the data folder.
    bool userCatalogue, userTemplate, reportInUserFolder;
  } cases[] = {
      {"writable: all beside the program", true, {"suche.ini", "output.html.template"},
       false, false, false},
      {"read-only, no user folder yet", false, {}, false, false, true},
      {"read-only, own catalogue", false, {"suche.ini"}, true, false, true},
      {"read-only, own template", false, {"output.html.template"}, false, true, true},
      {"read-only, both own", false, {"suche.ini", "output.html.template"}, true, true, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString data = Folder(QStringLiteral("data%1").arg(n));
    // `n` goes up only here, after the data folder has used it, so data0 belongs to user0.
    const QString user = Folder(QStringLiteral("user%1/fundwurf").arg(n++), !c.userFiles.empty());
    // Both shipped files exist in each row, so the outcome depends only on the user's files and
    // the write bits.
    Touch(JoinPath(data, kCatalogueFileName));
    Touch(JoinPath(data, kTemplateFileName));
    for (const QString& f : c.userFiles) Touch(JoinPath(user, f));
    // Comes after the files are made, because a user other than root cannot create any in a folder
    // with mode 0555.
    if (!c.dataWritable) SetMode(data, 0555);

    const ProgramFiles files = ProgramFiles::Resolve(data, user);
    EXPECT_EQ(files.Catalogue, JoinPath(c.userCatalogue ? user : data, kCatalogueFileName));
    EXPECT_EQ(files.Template, JoinPath(c.userTemplate ? user : data, kTemplateFileName));
    EXPECT_EQ(files.Report, JoinPath(c.reportInUserFolder ? user : data, kReportFileName));
    // Folder goes with the report, not with the catalogue, which may still be the shipped one.
    EXPECT_EQ(files.Folder, c.reportInUserFolder ? user : data);
  }
}

using MakeFolderTest = FolderTest;

TEST_F(MakeFolderTest, CreatesTheMissingUsersFolderWithItsParents) {
  // Passing false leaves the whole chain missing, so MakeFolder has to create `home`, `.local`,
  // `share` and `fundwurf`.
  ProgramFiles files =
      ProgramFiles::InFolder(Folder(QStringLiteral("home/.local/share/fundwurf"), false));
  EXPECT_TRUE(files.MakeFolder());
  EXPECT_TRUE(QFileInfo(files.Folder).isDir());
  EXPECT_TRUE(files.MakeFolder());  // there already

  Touch(root_.filePath(QStringLiteral("datei")));
  files = ProgramFiles::InFolder(Folder(QStringLiteral("datei/fundwurf"), false));
  EXPECT_FALSE(files.MakeFolder());  // a file where a folder is needed
}

// Points XDG_DATA_HOME, which Qt uses for the data folder on Linux, at a temporary folder and
// expects `fundwurf` below it. EXPECT_EQ does not end the test on failure, so the variable is put
// back either way.
TEST(UserFolderTest, IsFundwurfInTheUsersDataFolder) {
  QTemporaryDir home;
  const QByteArray old = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
  EXPECT_EQ(UserFolder(), QDir::toNativeSeparators(home.path() + "/fundwurf"));
  qputenv("XDG_DATA_HOME", old);
  // qgetenv returns an empty array for an unset variable too, so an empty old value is taken as
  // unset and the variable is removed.
  if (old.isEmpty()) qunsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace mString
