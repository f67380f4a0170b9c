// SPDX-License-Identifier: GPL-3.0-or-later
// `--import`: the sample's own tables come back as they were, a plain table gets its chances, the
// part is a clean catalogue, and what cannot be imported writes nothing.
#include "app/import_command.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include "catalogue/catalogue_check.h"
#include "catalogue/loader.h"
#include "exchange/find_table.h"
#include "exchange/table_export.h"
#include "files/testing/file_bytes.h"
#include "search/testing/print_qstring.h"

namespace {

const QString kShipped = QStringLiteral(FUNDWURF_SHIPPED_CATALOGUE);

// What one run of the form gave.
struct ImportRun {
  int status = -1;
  QString out;
  QString err;
};

class ImportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("eigen")));
    files_ = mString::ProgramFiles::InFolder(dir_.filePath(QStringLiteral("eigen")));
  }

  ImportRun Import(const QStringList& arguments) {
    ImportRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = commandline::RunImportCommand(QStringList{"--import"} + arguments, out, err, files_);
    out.flush();
    err.flush();
    return run;
  }

  // Writes `bytes` as the file `name` in the test's folder; returns its path.
  QString Fixture(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(testing_files::WriteBytes(path, bytes));
    return path;
  }

  QTemporaryDir dir_;
  mString::ProgramFiles files_;
};

// Every type of the sample, exported for Foundry and imported again, has its own table: the same
// names, weights and classes, and no deviation.
TEST_F(ImportCommandTest, EveryExportedTypeOfTheSampleComesBackAsItWas) {
  mArea::Catalogue sample;
  ASSERT_TRUE(mArea::LoadCatalogue(sample, kShipped).Read());
  const QString part = dir_.filePath(QStringLiteral("teil.ini"));
  for (int a = 0; a < sample.AreaCount; ++a) {
    for (int t = 0; t < sample.Areas.at(a).TypeCount; ++t) {
      exchange::FindTable table;
      QString reason;
      ASSERT_TRUE(exchange::MakeFindTable(sample, a, t, &table, &reason));
      SCOPED_TRACE((table.area + " / " + table.type).toStdString());
      const QString json = Fixture(QStringLiteral("tabelle.json"), exchange::FoundryTable(table));
      const ImportRun run = Import({json, "--output", part});
      ASSERT_EQ(run.status, 0) << run.err.toStdString();
      EXPECT_TRUE(run.out.contains(QStringLiteral("\nGrößte Abweichung: 0,0 %"))) << run.out.toStdString();

      mArea::Catalogue back;
      ASSERT_TRUE(mArea::LoadCatalogue(back, part).Read());
      ASSERT_EQ(back.AreaCount, 1);
      EXPECT_EQ(back.Areas.at(0).Name, table.area);
      exchange::FindTable again;
      ASSERT_TRUE(exchange::MakeFindTable(back, 0, 0, &again, &reason));
      EXPECT_EQ(again.type, table.type);
      EXPECT_EQ(again.occurrence, table.occurrence);
      ASSERT_EQ(again.results.size(), table.results.size());
      for (int r = 0; r < table.results.size(); ++r) {
        EXPECT_EQ(again.results[r].name, table.results[r].name);
        EXPECT_EQ(again.results[r].weight * table.total, table.results[r].weight * again.total);
        EXPECT_EQ(again.results[r].classes, table.results[r].classes);
      }
    }
  }
}

// Equal weights give equal chances; the printed table is aligned, the part a clean catalogue,
// and the names come from the options.
TEST_F(ImportCommandTest, AnEqualWeightsCsvGivesEqualChancesAndACleanPart) {
  const QString csv = Fixture(QStringLiteral("kram.csv"),
                              "Gewicht;Name\n1;Seil\n1;Laterne\n1;Kreide\n1;Spiegel\n");
  const ImportRun run = Import({csv, "--area", "Keller", "--type", "Kram", "--occurrence",
                                "sehr häufig", "--output", dir_.filePath("teil.ini")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.err, QString());
  const QStringList lines = run.out.split(u'\n');
  ASSERT_GT(lines.size(), 8);
  EXPECT_EQ(lines[0], QStringLiteral("Keller – Kram"));
  const qsizetype end = lines[2].size();
  QStringList achieved;
  for (int i = 4; i < 8; ++i) {
    SCOPED_TRACE(lines[i].toStdString());
    EXPECT_EQ(lines[i].size(), end);  // right-aligned numbers end in the same column
    achieved.append(lines[i].section(QStringLiteral("  "), -2, -2, QString::SectionSkipEmpty));
  }
  EXPECT_EQ(achieved.count(achieved.first()), 4) << achieved.join('|').toStdString();

  const QByteArray part = testing_files::ReadBytes(dir_.filePath("teil.ini"));
  EXPECT_TRUE(part.startsWith("GEBIET=Keller\nTYP=Kram\nVORKOMMEN=Sehr häufig\n")) << part.toStdString();
  const mArea::SeverityCounts counts = mArea::CountSeverities(mArea::CheckCatalogueBytes(part));
  EXPECT_EQ(counts.errors, 0);
  EXPECT_EQ(counts.warnings, 0);
}

// Without --output the type is appended to the catalogue, the rest kept byte for byte; a second
// import of the same names would give the catalogue a Fehler or Warnung and is refused.
TEST_F(ImportCommandTest, AppendsToTheCatalogueAndRefusesAClash) {
  const QByteArray before = "GEBIET=Heide\r\nTYP=Beeren\r\nVORKOMMEN=HÄUFIG\r\nSEHR HÄUFIG=Blaubeere\r\n";
  ASSERT_TRUE(testing_files::WriteBytes(files_.Catalogue, before));
  const QString csv = Fixture(QStringLiteral("Pilze.csv"), "3;Steinpilz\n1;Fliegenpilz\n");
  const ImportRun run = Import({csv, "--area", "Wald"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.endsWith(QStringLiteral("An den Katalog angehängt: ") + files_.Catalogue + u'\n'));
  const QByteArray after = testing_files::ReadBytes(files_.Catalogue);
  EXPECT_TRUE(after.startsWith(before + "\r\nGEBIET=Wald\r\nTYP=Pilze\r\n")) << after.toStdString();
  const mArea::SeverityCounts counts = mArea::CountSeverities(mArea::CheckCatalogueBytes(after));
  EXPECT_EQ(counts.errors + counts.warnings, 0);

  const ImportRun again = Import({csv, "--area", "Wald"});
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(again.err.startsWith(QStringLiteral("fundwurf: Die Tabelle wird nicht angehängt: der Katalog bekäme die ")))
      << again.err.toStdString();
  EXPECT_EQ(testing_files::ReadBytes(files_.Catalogue), after);
}

// Of several tables the first is imported, and the note says so.
TEST_F(ImportCommandTest, OfSeveralTablesTheFirstIsImported) {
  const QString md = Fixture(QStringLiteral("zwei.md"),
                             "| W4 | Fund |\n|---|---|\n| 1-3 | Münze |\n| 4 | Ring |\n\n"
                             "| W2 | Fund |\n|---|---|\n| 1 | Krug |\n| 2 | Topf |\n");
  const ImportRun run = Import({md, "--output", dir_.filePath("teil.ini")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("enthält 2 Tabellen; importiert wird die erste.")));
  EXPECT_TRUE(run.out.contains(QStringLiteral("Münze")));
  EXPECT_FALSE(run.out.contains(QStringLiteral("Krug")));
}

// What cannot be read, fitted or named is a German message with its place, and nothing is
// written: neither the --output file nor the catalogue.
TEST_F(ImportCommandTest, WhatCannotBeImportedSaysWhereAndWritesNothing) {
  const QByteArray catalogue = "GEBIET=Heide\nTYP=Beeren\nVORKOMMEN=HÄUFIG\nSEHR HÄUFIG=Blaubeere\n";
  ASSERT_TRUE(testing_files::WriteBytes(files_.Catalogue, catalogue));
  const QString good = Fixture(QStringLiteral("gut.csv"), "1;Seil\n1;Kreide\n");
  const QString damaged = Fixture(QStringLiteral("kaputt.csv"), "1;Seil\n2;Laterne\nviel;Kreide\n");
  const QString json = Fixture(QStringLiteral("kaputt.json"),
                               R"({"name":"T","results":[{"text":"a","weight":1},{"text":"b","weight":"x"}]})");
  const QString huge = Fixture(QStringLiteral("riesig.csv"), "1;Seil\n1000000000000000000;Kreide\n");
  const QString output = dir_.filePath(QStringLiteral("teil.ini"));
  const struct {
    QStringList arguments;
    int status;
    QString message;  // a part of what is said on standard error
  } cases[] = {
      {{damaged, "--output", output}, 1, "Zeile 3"},
      {{damaged}, 1, "Zeile 3"},
      {{json, "--output", output}, 1, "results[1].weight"},
      {{huge, "--output", output}, 1, "Zeile 2"},
      {{dir_.filePath("fehlt.csv"), "--output", output}, 1, "fehlt.csv"},
      {{dir_.path(), "--output", output}, 1, "fundwurf: Die Tabelle kann nicht gelesen werden: "},
      {{good, "--occurrence", "oft", "--output", output}, 2, "Unbekanntes Vorkommen \u201Eoft\u201C. Bekannte Vorkommen: \u201ESehr häufig\u201C"},
      {{good, "--output="}, 2, "Die Option \u201E--output\u201C braucht einen Dateinamen."},
      {{}, 2, "Die Option \u201E--import\u201C braucht einen Wert."},
      {{good, "--area", "", "--output", output}, 1, "fundwurf: Die Tabelle ergibt keinen Typ: "},
      {{good, "--output", dir_.filePath("fehlt/teil.ini")}, 1, "Fehler beim Speichern! "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const ImportRun run = Import(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(testing_files::ReadBytes(files_.Catalogue), catalogue);
  }
}

}  // namespace
