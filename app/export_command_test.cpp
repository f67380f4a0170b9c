// SPDX-License-Identifier: GPL-3.0-or-later
// `--export`: the find tables of the shipped sample as the exchange's tables, and its errors.
#include "app/export_command.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include "catalogue/loader.h"
#include "exchange/find_table.h"
#include "exchange/table_export.h"
#include "files/testing/file_bytes.h"
#include "search/testing/print_qstring.h"

namespace {

// Runs the export form inside the test process, with its output caught in memory, and compares it
// with tables that the exchange functions build from the same catalogue. The fixture loads the
// shipped sample before each test, and Export uses that same file unless a test names another, so
// both sides see the same areas and types. The tests go from whole areas through chosen types and
// file output to calls that must fail.
const QString kShipped = QStringLiteral(FUNDWURF_SHIPPED_CATALOGUE);

// What one run of the form gave.
struct ExportRun {
  // Not one of the form's exit statuses 0, 1 and 2, so a status that was never set cannot pass for
  // a result.
  int status = -1;
  QByteArray out;
  QString err;
};

ExportRun Export(const QStringList& arguments, const QString& catalogue = kShipped) {
  ExportRun run;
  // A stream over a QByteArray has a device, so the form takes its branch that writes raw bytes,
  // and the tests can compare exact bytes.
  QTextStream out(&run.out);
  QTextStream err(&run.err);
  run.status = commandline::RunExportCommand(QStringList{"--export"} + arguments, out, err, catalogue);
  // Whatever the stream still buffers has to be in run.out before the run is returned.
  out.flush();
  return run;
}

class ExportCommandTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running on an empty catalogue.
  void SetUp() override { ASSERT_TRUE(mArea::LoadCatalogue(catalogue_, kShipped).Read()); }
  mArea::Catalogue catalogue_;
  QTemporaryDir dir_;
};

// Every weight of every result of every type equals the exchange's exact table: the program
// writes the chances the search has.
TEST_F(ExportCommandTest, TheFoundryTablesOfEveryTypeOfTheSampleHaveTheExactWeights) {
  // Makes sure that the loop below really covers several areas.
  ASSERT_GT(catalogue_.AreaCount, 1);
  for (int a = 0; a < catalogue_.AreaCount; ++a) {
    const mArea::tArea& area = catalogue_.Areas.at(a);
    SCOPED_TRACE(area.Name.toStdString());
    // Without --types the form exports the area's types in catalogue order, which is why index t
    // below serves both the documents and the area.
    const ExportRun run = Export({"foundry", area.Name});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonDocument json = QJsonDocument::fromJson(run.out);
    // One type gives one document, more give an array of them.
    const QJsonArray documents =
        json.isArray() ? json.array() : QJsonArray{json.object()};
    ASSERT_EQ(documents.size(), area.TypeCount);
    for (int t = 0; t < area.TypeCount; ++t) {
      exchange::FindTable table;
      QString reason;
      ASSERT_TRUE(exchange::MakeFindTable(catalogue_, a, t, &table, &reason));
      const QJsonObject document = documents.at(t).toObject();
      EXPECT_EQ(document.value("name").toString(), area.Name + QStringLiteral(" – ") + table.type);
      // A table with a total of 400, for example, must have the formula "1d400".
      EXPECT_EQ(document.value("formula").toString(), QStringLiteral("1d%1").arg(table.total));
      const QJsonArray results = document.value("results").toArray();
      // The sizes must agree before the loop uses one index for both lists.
      ASSERT_EQ(results.size(), table.results.size()) << table.type.toStdString();
      for (int r = 0; r < results.size(); ++r) {
        EXPECT_EQ(results.at(r).toObject().value("text").toString(), table.results.at(r).name);
        EXPECT_EQ(results.at(r).toObject().value("weight").toInteger(), table.results.at(r).weight);
      }
    }
  }
}

TEST_F(ExportCommandTest, NamedTypesAndMarkdownGoWhereAsked) {
  const mArea::tArea& area = catalogue_.Areas.at(0);
  ASSERT_GE(area.TypeCount, 2);
  // The last type is taken, and the area must have at least two, so that a run which ignored
  // --types or just took the first type would be noticed.
  const QString last = area.Types.at(area.TypeCount - 1).Name;
  const ExportRun one = Export({"foundry", area.Name, "--types", last});
  ASSERT_EQ(one.status, 0) << one.err.toStdString();
  exchange::FindTable table;
  QString reason;
  ASSERT_TRUE(exchange::MakeFindTable(catalogue_, 0, area.TypeCount - 1, &table, &reason));
  // A single type comes out as the bare table, without an array around it.
  EXPECT_EQ(one.out, exchange::FoundryTable(table));

  const QString file = dir_.filePath(QStringLiteral("tabellen.md"));
  const ExportRun md = Export({"markdown", area.Name, "--output", file});
  ASSERT_EQ(md.status, 0) << md.err.toStdString();
  // With --output the tables go to the file alone.
  EXPECT_EQ(md.out, QByteArray());
  // MarkdownTables wants the indexes of the types, so a call without --types corresponds to the
  // full list 0, 1, 2 and so on.
  QList<int> all;
  for (int t = 0; t < area.TypeCount; ++t) all.append(t);
  EXPECT_EQ(testing_files::ReadBytes(file), exchange::MarkdownTables(catalogue_, 0, all));
}

TEST_F(ExportCommandTest, WrongCallsSayWhatIsKnownAndWriteNothing) {
  const QString area = catalogue_.Areas.at(0).Name;
  // The directory "fehlt" does not exist, so the file cannot be created: the call itself is right,
  // hence status 1 and not 2.
  const QString missing = dir_.filePath(QStringLiteral("fehlt/t.json"));
  const struct {
    QStringList arguments;
    int status;
    QString message;  // the start of the first line after "fundwurf: "
  } cases[] = {
      {{"json", area}, 2, "Unbekanntes Format \u201Ejson\u201C. Bekannte Formate: \u201Efoundry\u201C, \u201Emarkdown\u201C"},
      {{"Foundry", area}, 2, "Unbekanntes Format \u201EFoundry\u201C."},
      {{"foundry"}, 2, "\u201E--export\u201C braucht nach FORMAT noch GEBIET."},
      {{}, 2, "Die Option \u201E--export\u201C braucht einen Wert."},
      {{"foundry", "Sumpf"}, 2, "Unbekanntes Gebiet \u201ESumpf\u201C. Bekannte Gebiete: "},
      {{"foundry", area, "--types", "Sand"}, 2, "Unbekannter Typ \u201ESand\u201C im Gebiet "},
      {{"foundry", area, "Moor"}, 2, "--export erwartet kein weiteres Argument: \u201EMoor\u201C"},
      {{"foundry", area, "--output="}, 2, "Die Option \u201E--output\u201C braucht einen Dateinamen."},
      {{"markdown", area, "--output", missing}, 1, "Fehler beim Speichern! "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const ExportRun run = Export(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, QByteArray());
    // Only the start is compared, so the rows need not repeat the names of areas and types that
    // the sample's messages go on to list.
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("fundwurf: ") + c.message)) << run.err.toStdString();
  }
  // The call is right but its catalogue does not exist, which must give status 1 and name the
  // path.
  const ExportRun noCatalogue = Export({"foundry", area}, dir_.filePath(QStringLiteral("suche.ini")));
  EXPECT_EQ(noCatalogue.status, 1);
  EXPECT_TRUE(noCatalogue.err.contains(dir_.filePath(QStringLiteral("suche.ini"))));
}

}  // namespace
