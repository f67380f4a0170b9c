/*
 * Compares paths as text, first single joins from a table and then the three paths built for one
 * folder. The expected paths are written with forward slashes and converted to native separators,
 * so the same cases hold on each platform. The folders need not exist, since joining does not
 * touch the disk.
 */
#include "catalogue/program_files.h"

#include <QDir>

#include "gtest/gtest.h"

namespace mString {
namespace {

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
  // The folder is printed on failure to show which case broke.
  for (const auto& c : cases) {
    EXPECT_EQ(JoinPath(c.folder, c.name), QDir::toNativeSeparators(c.path))
        << c.folder.toStdString();
  }
}

TEST(ProgramFilesTest, InFolderPutsTheThreeFilesIntoThatFolder) {
  const ProgramFiles files = ProgramFiles::InFolder(QStringLiteral("/srv/spiel"));
  EXPECT_EQ(files.Catalogue, QDir::toNativeSeparators("/srv/spiel/suche.ini"));
  EXPECT_EQ(files.Template, QDir::toNativeSeparators("/srv/spiel/output.html.template"));
  EXPECT_EQ(files.Report, QDir::toNativeSeparators("/srv/spiel/output.html"));
}

}  // namespace
}  // namespace mString
