// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled-in sample catalogue and writing it where the catalogue is missing.
#include "attempts/sample_catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "files/testing/file_bytes.h"

namespace mArea {
namespace {

// Compares the compiled-in sample with the shipped file and runs EnsureCatalogueFile against what
// a path can hold: nothing, a file, a link, a folder. Each test works in a temporary folder of its
// own, which goes with the fixture.
class SampleCatalogueTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir_;
};

TEST_F(SampleCatalogueTest, CompiledInSampleIsTheShippedFile) {
  QFile shipped(QStringLiteral(FUNDWURF_SHIPPED_CATALOGUE));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  const QByteArray bytes = shipped.readAll();
  // SampleCatalogueBytes returns an empty array when its resource cannot be opened, so an empty
  // shipped file would make the comparison below pass without a sample.
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_EQ(SampleCatalogueBytes(), bytes);
}

TEST_F(SampleCatalogueTest, WritesTheSampleOnlyWhereNoFileIs) {
  const QString missing = Path("suche.ini");
  QString reason;
  bool written = false;
  ASSERT_TRUE(EnsureCatalogueFile(missing, &written, &reason)) << reason.toStdString();
  EXPECT_TRUE(written);
  EXPECT_EQ(testing_files::ReadBytes(missing), SampleCatalogueBytes());

  const QString own = Path("eigen.ini");
  ASSERT_TRUE(testing_files::WriteBytes(own, "GEBIET=Moor\r\n"));
  // `written` is still true from the first call, so the false below shows that the function resets
  // it.
  EXPECT_TRUE(EnsureCatalogueFile(own, &written, &reason));
  EXPECT_FALSE(written);
  EXPECT_EQ(testing_files::ReadBytes(own), QByteArray("GEBIET=Moor\r\n"));

  // A link to a file counts as the file; the file stays as it is.
  const QString link = Path("link.ini");
  // The existence check follows the link to `own`, so this takes the same branch as a plain file.
  ASSERT_TRUE(QFile::link(own, link));
  EXPECT_TRUE(EnsureCatalogueFile(link, &written, &reason));
  EXPECT_FALSE(written);
  EXPECT_EQ(testing_files::ReadBytes(own), QByteArray("GEBIET=Moor\r\n"));
}

TEST_F(SampleCatalogueTest, SaysWhyWhenNoFileCanBeThere) {
  struct Case {
    const char* what;
    QString path;
    const char* reason;  // empty: any reason
  };
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("ordner.ini")));
  // The target is never created: such a link does not exist to QFileInfo, yet is a link, and must
  // be refused before anything is written over it.
  ASSERT_TRUE(QFile::link(Path("fehlt.ini"), Path("tot.ini")));
  const Case cases[] = {
      {"a folder", Path("ordner.ini"), "Dort ist keine Datei, sondern ein Ordner."},
      {"a dangling link", Path("tot.ini"),
       "Dort ist eine Verknüpfung auf eine Datei, die es nicht gibt."},
      {"a missing folder", Path("nirgends/suche.ini"), ""},
  };
  for (const Case& c : cases) {
    QString reason;
    // Starts as true, so that a failure has to clear it.
    bool written = true;
    EXPECT_FALSE(EnsureCatalogueFile(c.path, &written, &reason)) << c.what;
    EXPECT_FALSE(written) << c.what;
    EXPECT_FALSE(reason.isEmpty()) << c.what;
    // The missing folder passes both checks of EnsureCatalogueFile and fails only in the writing,
    // whose message is not pinned here; it just must not be empty.
    if (*c.reason != '\0') {
      EXPECT_EQ(reason, QString::fromUtf8(c.reason)) << c.what;
    }
  }
  // The dangling link is still a link, not a file.
  EXPECT_TRUE(QFileInfo(Path("tot.ini")).isSymLink());
}

}  // namespace
}  // namespace mArea
