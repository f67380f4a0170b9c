// SPDX-License-Identifier: GPL-3.0-or-later
// `fundwurf --check`: the findings on stdout with a summary and the exit code, or the reason on
// stderr when the file cannot be read.
#include "app/check_command.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "catalogue/catalogue_check.h"
#include "catalogue/finding_format.h"

using commandline::RunCheck;

namespace {

class CheckCommandTest : public ::testing::Test {
 protected:
  int Check(const QString& path) {
    out_.clear();
    err_.clear();
    QTextStream out(&out_);
    QTextStream err(&err_);
    return RunCheck(path, out, err);
  }

  QTemporaryDir dir_;
  QString out_, err_;
};

// Whatever the check finds in a file, the command prints it in file:line form and passes the
// catalogue only without Fehler and Warnungen.
TEST_F(CheckCommandTest, PrintsTheFindingsAndTheSummaryOfAReadableFile) {
  const QString path = dir_.filePath(QStringLiteral("mein katalog.ini"));
  for (const QByteArray& bytes :
       {QByteArray("GEBIET=Heide\r\nTYP=Beeren\r\nVORKOMMEN=H\xE4ufig\r\nSEHR H\xC4UFIG=Blaubeere\r\n"),
        QByteArray("TYP=Waise\r\nGEBIET\r\nVORKOMMEN=oft\r\nTYPEN=x,,\r\n"), QByteArray()}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    const QList<mArea::Finding> findings = mArea::CheckCatalogueFile(path);
    EXPECT_EQ(Check(path), mArea::HasFehlerOrWarnung(findings) ? 1 : 0);
    EXPECT_EQ(out_, mArea::FormatFindings(path, findings) + mArea::CheckSummary(path, findings) +
                        QLatin1Char('\n'));
    EXPECT_EQ(err_, QString());
  }
}

// Beyond 100,000 findings the rest are only counted; the summary still counts every one, and
// the numbers are grouped the German way.
TEST_F(CheckCommandTest, TheSummaryCountsTheFindingsNotPrintedInGermanNumbers) {
  const QString path = dir_.filePath(QStringLiteral("viel.ini"));
  QByteArray bytes = "GEBIET=Moor\nTYP=Moos\nSELTEN=a\n";
  for (int i = 0; i < 101500; ++i) bytes += "Notiz\n";
  bytes += "H\xC4UFG=a\nH\xC4UFG=a\n";  // two Warnungen, both beyond the limit
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  EXPECT_EQ(Check(path), 1);
  const QStringList lines = out_.split(u'\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(out_.contains(QStringLiteral(
      ": Warnung: Dazu kommen 1.502 weitere Meldungen, die nicht einzeln gezeigt werden: "
      "2 Warnungen und 1.500 Hinweise.\n")));
  // 101,500 Notiz lines and the note on the encoding; the line that sums up is none of them.
  EXPECT_EQ(lines.last(),
            QStringLiteral("Prüfung von ") + path + QStringLiteral(": 2 Warnungen, 101.501 Hinweise."));
}

TEST_F(CheckCommandTest, TheShippedSampleHasNoFehlerAndNoWarnung) {
  const QString path = QStringLiteral(FUNDWURF_SHIPPED_CATALOGUE);
  EXPECT_EQ(Check(path), 0) << out_.toStdString();
  EXPECT_EQ(out_, path + QStringLiteral(": Hinweis: Die Datei wird als Windows-1252 gelesen.\n"
                                        "Pr\u00FCfung von ") +
                      path + QStringLiteral(": 1 Hinweis.\n"));
}

TEST_F(CheckCommandTest, AnUnreadableFileGivesItsReasonOnStderrAndCode2) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("ordner.ini")));
  for (const QString& path : {dir_.filePath(QStringLiteral("fehlt.ini")),
                              dir_.filePath(QStringLiteral("ordner.ini"))}) {
    EXPECT_EQ(Check(path), 2);
    EXPECT_EQ(out_, QString());
    EXPECT_TRUE(err_.startsWith(QStringLiteral("fundwurf: ") + path + QStringLiteral(": Fehler: ")))
        << err_.toStdString();
    EXPECT_TRUE(err_.endsWith(QLatin1Char('\n')));
  }
}

}  // namespace
