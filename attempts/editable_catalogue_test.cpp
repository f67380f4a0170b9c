// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/editable_catalogue.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "files/testing/file_bytes.h"
#include "gtest/gtest.h"

namespace mString {
namespace {

using testing_files::ReadBytes;
using testing_files::WriteBytes;

// The byte FC is "ü" in Windows-1252 but no valid UTF-8, and the lines end in CR LF. A copy that
// decoded the text or converted line ends would therefore differ from these bytes.
const QByteArray kShipped = "GEBIET=K\xFCste\r\nTYP=Steine\r\n";

// A shipped catalogue in a read-only data folder and a user's folder that does not exist yet.
class MakeCatalogueEditableTest : public ::testing::Test {
 protected:
  // The catalogue is written before the folder loses its write permission, because no file can be
  // created in it afterwards.
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(data_));
    ASSERT_TRUE(WriteBytes(JoinPath(data_, kCatalogueFileName), kShipped));
    ASSERT_EQ(::chmod(QFile::encodeName(data_).constData(), 0555), 0);
  }
  // Gives the write permission back before root_ is destroyed; without it the temporary folder's
  // contents could not be deleted.
  void TearDown() override { ::chmod(QFile::encodeName(data_).constData(), 0755); }

  // Must stay above data_ and user_: members are initialized in the order of their declaration,
  // and both paths are built from it.
  QTemporaryDir root_;
  const QString data_ = root_.filePath(QStringLiteral("share/games/fundwurf"));
  const QString user_ = root_.filePath(QStringLiteral("home/.local/share/fundwurf"));
  QString reason_;
};

TEST_F(MakeCatalogueEditableTest, CopiesTheShippedCatalogueIntoTheUsersFolder) {
  // With no catalogue in the user's folder, the shipped one is resolved, which is the case that
  // calls for a copy.
  ProgramFiles files = ProgramFiles::Resolve(data_, user_);
  ASSERT_EQ(files.Catalogue, JoinPath(data_, kCatalogueFileName));
  ASSERT_TRUE(MakeCatalogueEditable(files, &reason_)) << reason_.toStdString();
  EXPECT_EQ(files.Catalogue, JoinPath(user_, kCatalogueFileName));
  EXPECT_EQ(ReadBytes(files.Catalogue), kShipped);  // byte for byte, Windows-1252 kept

  // Once copied, the user's own stays as the user edited it, now and at the next start.
  ASSERT_TRUE(WriteBytes(files.Catalogue, "GEBIET=Eigenes\r\n"));
  // The catalogue is now the user's own, so the call returns before it reads or writes; a second
  // copy would overwrite the edit.
  EXPECT_TRUE(MakeCatalogueEditable(files, &reason_));
  ProgramFiles next = ProgramFiles::Resolve(data_, user_);
  EXPECT_EQ(next.Catalogue, JoinPath(user_, kCatalogueFileName));
  EXPECT_TRUE(MakeCatalogueEditable(next, &reason_));
  EXPECT_EQ(ReadBytes(next.Catalogue), QByteArray("GEBIET=Eigenes\r\n"));
}

TEST_F(MakeCatalogueEditableTest, LeavesACatalogueBesideAWritableProgramAsItIs) {
  ASSERT_TRUE(QDir().mkpath(user_));
  ProgramFiles files = ProgramFiles::InFolder(user_);  // no catalogue there yet
  EXPECT_TRUE(MakeCatalogueEditable(files, &reason_));
  EXPECT_EQ(files.Catalogue, JoinPath(user_, kCatalogueFileName));
  // Success here does not mean that a file exists: the path is already the user's own, and nothing
  // is created.
  EXPECT_FALSE(QFileInfo::exists(files.Catalogue));
}

TEST_F(MakeCatalogueEditableTest, SaysWhyInGermanWhenItCannotCopy) {
  const struct {
    const char* what;
    void (*setup)(const QString& data, const QString& user);
    const char* reasonStart;
  } cases[] = {
      {"no shipped catalogue",
       [](const QString& data, const QString&) {
         ::chmod(QFile::encodeName(data).constData(), 0755);
         // Removing a file needs write permission on its folder, hence the change of mode before
         // and after.
         QFile::remove(JoinPath(data, kCatalogueFileName));
         ::chmod(QFile::encodeName(data).constData(), 0555);
       },
       "Der mitgelieferte Katalog fehlt: "},
      {"a file in place of the user's folder",
       [](const QString&, const QString& user) {
         // Only the parent is made; a plain file then takes the folder's own path, so the folder
         // cannot be created.
         QDir().mkpath(QFileInfo(user).path());
         WriteBytes(user, "kein Ordner");
       },
       "Der Ordner kann nicht angelegt werden: "},
      {"a folder in place of the copy",
       [](const QString&, const QString& user) {
         // Creates a folder under the catalogue's file name, so that making the user's folder
         // succeeds and only writing the copy fails.
         QDir().mkpath(JoinPath(user, kCatalogueFileName));
       },
       "ist ein Ordner, keine Datei."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes what the row before left behind: a file or folder in the user's place, or a deleted
    // shipped catalogue.
    QDir(root_.filePath(QStringLiteral("home"))).removeRecursively();
    ::chmod(QFile::encodeName(data_).constData(), 0755);
    ASSERT_TRUE(WriteBytes(JoinPath(data_, kCatalogueFileName), kShipped));
    ::chmod(QFile::encodeName(data_).constData(), 0555);
    c.setup(data_, user_);
    ProgramFiles files = ProgramFiles::Resolve(data_, user_);
    const QString before = files.Catalogue;
    // Without this, the reason of an earlier row could satisfy the check below.
    reason_.clear();
    EXPECT_FALSE(MakeCatalogueEditable(files, &reason_));
    EXPECT_TRUE(reason_.contains(QString::fromUtf8(c.reasonStart))) << reason_.toUtf8().data();
    EXPECT_EQ(files.Catalogue, before);  // still the catalogue in use
  }
}

}  // namespace
}  // namespace mString
