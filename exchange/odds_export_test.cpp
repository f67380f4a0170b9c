// SPDX-License-Identifier: GPL-3.0-or-later
// The odds exported as CSV and as the game master's sheet, read back cell by cell and compared
// with the odds table of the window and `--odds`.
#include "exchange/odds_export.h"

#include <vector>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "catalogue/loader.h"
#include "exchange/catalogue_export.h"
#include "exchange/find_table.h"
#include "search/odds_table.h"
#include "search/testing/print_qstring.h"
#include "gtest/gtest.h"

namespace exchange {
namespace {

// Checks both exports through readers that share no code with the writers: Python's csv module for
// the CSV and regular expressions for the sheet. The expected cells come from odds computed type
// by type and laid out by the odds table. The shipped catalogue covers ordinary data, while small
// catalogues written in the tests bring names that look like formulas or markup. The tests get
// their bytes through ExportTables, so the choice of types and format is covered too.
const QByteArray kBom = "\xEF\xBB\xBF";

// A function that returns a value cannot use ASSERT, so a file that fails to open is only recorded
// here. The callers stop on their own check that there are areas.
mArea::Catalogue Shipped() {
  QFile file(QStringLiteral(FUNDWURF_SHIPPED_CATALOGUE));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  mArea::Catalogue catalogue;
  mArea::LoadCatalogueBytes(catalogue, file.readAll());
  return catalogue;
}

// Returns the odds of area `a` over all its types, type by type, apart from the export's way.
mArea::AreaOdds AllTypeOdds(const mArea::Catalogue& catalogue, int a) {
  mArea::AreaOdds odds;
  odds.AreaName = catalogue.Areas.at(a).Name;
  for (int t = 0; t < catalogue.Areas.at(a).TypeCount; ++t) {
    // Calls the odds of a single type directly and so bypasses SelectedTypes and OddsOfTypes; a
    // type they dropped or reordered would show up as a difference.
    odds.Types.push_back(
        mArea::ComputeTypeOdds(catalogue, a, t, catalogue.Areas.at(a).Types.at(t).Name));
    // The chance that no type finds anything is the product of the single chances: 0.5 and 0.4
    // give 0.2.
    odds.Nothing *= odds.Types.back().Nothing;
  }
  return odds;
}

// The tests rely on an empty `types` standing for all types of the area, while {1} picks the
// second one alone.
QByteArray Exported(const mArea::Catalogue& catalogue, int a, const QList<int>& types,
                    TableFormat format) {
  QByteArray bytes;
  QString reason;
  EXPECT_TRUE(ExportTables(catalogue, a, types, format, &bytes, &reason)) << reason.toStdString();
  return bytes;
}

// Returns the rows of each CSV file at `paths` as Python's csv module reads them.
QList<QList<QStringList>> ReadWithPython(const QString& python, const QStringList& paths) {
  // The codec utf-8-sig strips the byte order mark, which would otherwise stick to the first
  // header. An empty newline argument leaves the line ends to the csv module. The JSON is written
  // as bytes, so the console's encoding plays no part.
  const QString script = QStringLiteral(
      "import csv, json, sys\n"
      "files = []\n"
      "for path in sys.argv[1:]:\n"
      "    with open(path, newline='', encoding='utf-8-sig') as f:\n"
      "        files.append(list(csv.reader(f, delimiter=';')))\n"
      "sys.stdout.buffer.write(json.dumps(files).encode('utf-8'))\n");
  QProcess process;
  // With -c the paths start at sys.argv[1], and the files come back in the order of `paths`.
  process.start(python, QStringList{QStringLiteral("-c"), script} + paths);
  EXPECT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  QList<QList<QStringList>> files;
  // Output that is not valid JSON gives an empty array, which the callers notice by the number of
  // files.
  for (const QJsonValue& file : QJsonDocument::fromJson(process.readAllStandardOutput()).array()) {
    QList<QStringList> rows;
    for (const QJsonValue& row : file.toArray()) {
      QStringList fields;
      for (const QJsonValue& field : row.toArray()) fields.append(field.toString());
      rows.append(fields);
    }
    files.append(rows);
  }
  return files;
}

// The rows a spreadsheet should read from the CSV of `odds`.
QList<QStringList> ExpectedCsvRows(const mArea::AreaOdds& odds) {
  // Holds the plain cells without CsvField, so it suits data that needs no apostrophe in front.
  QList<QStringList> rows{QStringList{QStringLiteral("Gebiet")} +
                          mArea::OddsHeaders(kExportAttempts)};
  for (const mArea::OddsRow& row : mArea::OddsRows(odds, kExportAttempts)) {
    QStringList fields{odds.AreaName};
    for (int c = 0; c < mArea::kOddsColumnCount; ++c) fields.append(mArea::OddsCell(row, c));
    rows.append(fields);
  }
  return rows;
}

TEST(OddsCsvExportTest, ASpreadsheetReaderGetsTheOddsRowsOfEveryTypeOfTheSample) {
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  // Without the interpreter there is no independent reader, so the test is skipped and does not
  // fail.
  if (python.isEmpty()) GTEST_SKIP() << "python3 is missing (scripts/deps installs it)";
  const mArea::Catalogue catalogue = Shipped();
  ASSERT_GT(catalogue.AreaCount, 0);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QStringList paths;
  QList<QList<QStringList>> expected;
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    const QByteArray bytes = Exported(catalogue, a, {}, TableFormat::kCsv);
    EXPECT_TRUE(bytes.startsWith(kBom + "Gebiet;Typ;Fund;")) << a;
    // A bare LF raises only the second count: three lines with one bare LF give 2 against 3.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << "every line ends in CR LF";
    paths.append(dir.filePath(QStringLiteral("%1.csv").arg(a)));
    // The file is local to the loop body, so its destructor flushes and closes it before Python
    // reads the paths.
    QFile file(paths.back());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    expected.append(ExpectedCsvRows(AllTypeOdds(catalogue, a)));
  }
  const QList<QList<QStringList>> read = ReadWithPython(python, paths);
  // Must hold before the loop below, which indexes both lists with the same a.
  ASSERT_EQ(read.size(), expected.size());
  for (int a = 0; a < read.size(); ++a) EXPECT_EQ(read.at(a), expected.at(a)) << a;
}

TEST(OddsCsvExportTest, HostileNamesComeBackAsTextAndOnlyTheChosenTypesAreWritten) {
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (python.isEmpty()) GTEST_SKIP() << "python3 is missing (scripts/deps installs it)";
  mArea::Catalogue catalogue;
  // The first = ends the key and the second belongs to the area's name. That name also contains
  // the CSV separator, and the type's name contains quotes, so both need quoting to survive.
  mArea::LoadCatalogueText(catalogue, QStringLiteral(
      "GEBIET==SUMME(A1);x\nTYP=Leer\nVORKOMMEN=Häufig\nSELTEN=Nichts\n"
      "TYP=-Typ \"2\"\nVORKOMMEN=Häufig\nHÄUFIG=@Kiesel,+Achat\n"));
  ASSERT_EQ(catalogue.AreaCount, 1);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("x.csv"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(Exported(catalogue, 0, {1}, TableFormat::kCsv));
  // This file stays in scope while Python runs, so it has to be closed by hand to get its contents
  // onto the disk.
  file.close();
  const QList<QList<QStringList>> read = ReadWithPython(python, {path});
  ASSERT_EQ(read.size(), 1);
  const QList<QStringList>& rows = read.front();
  // The type „Leer“ would add two more rows, its find and its nothing row, if the choice of types
  // were ignored.
  ASSERT_EQ(rows.size(), 4);  // headers, Kiesel, Achat, (nichts)
  // Names starting with =, -, @ or + come back with an apostrophe in front, which makes a
  // spreadsheet take them as text. The nothing row starts with a bracket and stays as it is.
  const QStringList wanted[] = {
      {QStringLiteral("'=SUMME(A1);x"), QStringLiteral("'-Typ \"2\""), QStringLiteral("'@Kiesel")},
      {QStringLiteral("'=SUMME(A1);x"), QStringLiteral("'-Typ \"2\""), QStringLiteral("'+Achat")},
      {QStringLiteral("'=SUMME(A1);x"), QStringLiteral("'-Typ \"2\""), QStringLiteral("(nichts)")},
  };
  // Compares the area, type and find columns and leaves the numbers aside.
  for (int r = 0; r < 3; ++r) EXPECT_EQ(rows.at(r + 1).mid(0, 3), wanted[r]) << r;
}

// Returns `html` with the sheet's escapes undone.
QString Unescaped(QString html) {
  // The ampersand has to come last. A name containing the text &lt; is written as &amp;lt; and
  // must come back as &lt;, but undoing the ampersand first would turn it into a bare bracket.
  return html.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
      .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
      .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// Returns the texts of every element `tag` in `html`, unescaped, in order.
QStringList Texts(const QString& html, const QString& tag) {
  QStringList texts;
  // The lazy group ends at the first closing tag, and the dot does not cross a line break, so an
  // element must stand on one line. The tag is matched as a prefix: p would also match pre, which
  // the sheet does not use.
  const QRegularExpression element(QStringLiteral("<%1[^>]*>(.*?)</%1>").arg(tag));
  for (const QRegularExpressionMatch& m : element.globalMatch(html)) {
    texts.append(Unescaped(m.captured(1)));
  }
  return texts;
}

TEST(OddsSheetTest, EveryCellOfEveryAreaOfTheSampleIsTheOddsTableCell) {
  const mArea::Catalogue catalogue = Shipped();
  ASSERT_GT(catalogue.AreaCount, 0);
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    const QString html = QString::fromUtf8(Exported(catalogue, a, {}, TableFormat::kSheet));
    const mArea::AreaOdds odds = AllTypeOdds(catalogue, a);
    EXPECT_EQ(Texts(html, QStringLiteral("h1")),
              QStringList{QStringLiteral("Spielleiterblatt: ") + odds.AreaName});
    QStringList types, counts, cells;
    for (const mArea::TypeOdds& type : odds.Types) {
      types.append(type.Name);
      counts.append(FindCountText(type.Occurrence));
    }
    // The cells of all types go into one flat list, so a row that slipped into a neighbouring
    // table's place, or got lost between two tables, breaks the comparison.
    for (const mArea::OddsRow& row : mArea::OddsRows(odds, kExportAttempts)) {
      for (int c = mArea::kOddsItem; c < mArea::kOddsColumnCount; ++c) {
        cells.append(mArea::OddsCell(row, c));
      }
    }
    EXPECT_EQ(Texts(html, QStringLiteral("h2")), types) << a;
    EXPECT_EQ(Texts(html, QStringLiteral("p")), counts) << a;
    EXPECT_EQ(Texts(html, QStringLiteral("td")), cells) << a;
    // The 5 in this header is kExportAttempts and has to change with it.
    EXPECT_TRUE(Texts(html, QStringLiteral("th")).contains(QStringLiteral("Chance in 5 Versuchen")));
    EXPECT_TRUE(html.contains(QStringLiteral("size: A4 portrait")));
    EXPECT_TRUE(html.contains(QStringLiteral("width: 100%")));
  }
}

TEST(OddsSheetTest, HostileNamesAreEscapedEverywhere) {
  mArea::Catalogue catalogue;
  // Area, type and item each carry markup. The second item already looks like an escape and must
  // be escaped once more, or a browser would show it as a&b.
  mArea::LoadCatalogueText(catalogue, QStringLiteral(
      "GEBIET=<script>&\"\nTYP=<b>Typ</b>\nVORKOMMEN=Häufig\nHÄUFIG=<script>alert(1)</script>,a&amp;b\n"));
  ASSERT_EQ(catalogue.AreaCount, 1);
  const QString html = QString::fromUtf8(Exported(catalogue, 0, {}, TableFormat::kSheet));
  // The sheet writes no script or b element of its own, so a match could come only from a name
  // that was not escaped.
  EXPECT_FALSE(html.contains(QStringLiteral("<script")));
  EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
  EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;&amp;&quot;")));
  EXPECT_EQ(Texts(html, QStringLiteral("title")),
            QStringList{QStringLiteral("Spielleiterblatt: <script>&\"")});
  EXPECT_EQ(Texts(html, QStringLiteral("h2")), QStringList{QStringLiteral("<b>Typ</b>")});
  const QStringList cells = Texts(html, QStringLiteral("td"));
  // Guards front() below, which must not be called on an empty list.
  ASSERT_FALSE(cells.isEmpty());
  EXPECT_EQ(cells.front(), QStringLiteral("<script>alert(1)</script>"));
  EXPECT_TRUE(cells.contains(QStringLiteral("a&amp;b")));
}

}  // namespace
}  // namespace exchange
