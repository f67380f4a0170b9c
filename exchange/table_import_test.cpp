// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of other tools' tables: what each format means, and the place of every refusal.
#include "exchange/table_import.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "search/testing/print_qstring.h"
#include "gtest/gtest.h"

namespace exchange {
namespace {

using Reader = bool (*)(const QByteArray&, QList<ImportedTable>*, QString*);

// Returns the results of `table` as „name:weight“ joined by blanks.
QString Written(const ImportedTable& table) {
  QStringList out;
  // An empty name leaves just the colon and the weight, as in "Gold:3 :1". Blanks inside names are
  // not marked, so the text serves for comparison and cannot be split back into results.
  for (const ImportedResult& r : table.results) out << QStringLiteral("%1:%2").arg(r.name).arg(r.weight);
  return out.join(u' ');
}

// One input that its reader must accept. `results` has the form that Written gives and is itself
// UTF-8.
struct ReadCase {
  const char* what;
  Reader read;
  // Ends at the first NUL byte when the test makes a QByteArray of it, so a case here cannot hold
  // one.
  const char* bytes;
  const char* results;  // of the first table
};

// Widths count both ends: [1,4] weighs 4 - 1 + 1 = 4 and [5,5] weighs 1; a null weight falls back
// to the range, so [6,7] weighs 2. In the case told by its header, "2;B" must give B:1, a range of
// one, where a weight column would give B:2. The literals are split after \x93 because a hex
// escape takes in every hex digit that follows, and the digit of the range would become part of
// it.
const ReadCase kReadCases[] = {
    {"Foundry, older fields: text, numeric type, weight", ReadFoundryTables,
     R"({"name":"Beute","results":[{"type":0,"text":"Gold","weight":3,"range":[1,3]},)"
     R"({"type":0,"text":"","weight":1,"range":[4,4]}]})",
     "Gold:3 :1"},
    {"Foundry, newer fields: name or description, string type, weight from the range",
     ReadFoundryTables,
     R"({"results":[{"type":"text","name":"","description":"<p>Ein <b>Seil</b> &amp; Haken</p>",)"
     R"("range":[1,4]},{"type":"document","name":"Fackel","range":[5,5]},)"
     R"({"type":"text","description":"@UUID[Item.x]{Heiltrank}","weight":null,"range":[6,7]}]})",
     "Ein Seil & Haken:4 Fackel:1 Heiltrank:2"},
    {"Foundry, an array of tables: the first is read first", ReadFoundryTables,
     R"([{"results":[{"text":"A","weight":1}]},{"results":[{"text":"B","weight":2}]}])", "A:1"},
    {"CSV with ';', header and quotes holding the separator, a doubled quote and a line end",
     ReadCsvTable, "Gewicht;Name\r\n2;\"Seil; lang\"\r\n1;\"Der \"\"Alte\"\"\nStein\"\r\n",
     "Seil; lang:2 Der \"Alte\" Stein:1"},
    {"CSV with ',' and ranges, no header; a single number is a range of one", ReadCsvTable,
     "1-4,Kiesel\n5,Achat\n6\xe2\x80\x93" "9,\"Bern, Stein\"\n", "Kiesel:4 Achat:1 Bern, Stein:4"},
    {"CSV ranges told by the header alone", ReadCsvTable, "Von-Bis;Name\n1;A\n2;B\n",
     "A:1 B:1"},
    {"CSV in Windows-1252", ReadCsvTable, "3;H\xf6hle\n", "H\xc3\xb6hle:3"},
    {"Markdown with a dice header; a plain table before it is no dice table", ReadMarkdownTables,
     "# Beute\n\n| Name | Wert |\n|---|---|\n| Gold | viel |\n\n"
     "| dice: 1d6 | Fund |\n|:--|--:|\n| 1-3 | Gold |\n| 4 | Pfeil \\| Bogen |\n| 5\xe2\x80\x93" "6 | (nichts) |\n",
     "Gold:3 Pfeil | Bogen:1 (nichts):2"},
    {"Markdown with a first column of ranges and no dice header", ReadMarkdownTables,
     "|W|Fund|\n|-|-|\n|1-2|A|\n|3|B|\n", "A:2 B:1"},
};

TEST(TableImportTest, ReadsTheResultsWithTheirWeights) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.what);
    QList<ImportedTable> tables;
    QString reason;
    // A failed ASSERT ends the whole test, so the cases after it do not run; the trace names the
    // case that stopped it.
    ASSERT_TRUE(c.read(QByteArray(c.bytes), &tables, &reason)) << reason.toStdString();
    // Guards the index below, which an empty list would not survive.
    ASSERT_FALSE(tables.isEmpty());
    // Only the first table is compared: the case with an array of two expects "A:1" and says
    // nothing about the second.
    EXPECT_EQ(Written(tables[0]), QString::fromUtf8(c.results));
  }
}

TEST(TableImportTest, KeepsTheNameAndTheOccurrenceOfAnExportedTable) {
  QList<ImportedTable> tables;
  QString reason;
  // The second table has neither description nor results. It must still be returned, since an
  // empty result list is no error, and it shows the value used when no occurrence is named.
  ASSERT_TRUE(ReadFoundryTables(
      QByteArray(R"([{"name":"Küste – Steine","description":"<p>… (1, 2; Vorkommen Selten)</p>",)"
                 R"("results":[{"text":"A","weight":1}]},{"name":"X","results":[]}])"),
      &tables, &reason));
  ASSERT_EQ(tables.size(), 2);
  EXPECT_EQ(tables[0].name, QStringLiteral("Küste – Steine"));
  // "Vorkommen Selten" inside the HTML description is what yields class 3.
  EXPECT_EQ(tables[0].occurrence, 3);
  EXPECT_EQ(tables[1].occurrence, -1);
}

// Two headings of different level each name the table below them, without their number signs. Both
// tables must come back in file order.
TEST(TableImportTest, MarkdownTablesAreNamedByTheirHeading) {
  QList<ImportedTable> tables;
  QString reason;
  ASSERT_TRUE(ReadMarkdownTables("## Wald\n| dice: 1d2 | F |\n|---|---|\n| 1 | A |\n| 2 | B |\n"
                                 "### Höhle\n| dice: 1d1 | F |\n|---|---|\n| 1 | C |\n",
                                 &tables, &reason));
  ASSERT_EQ(tables.size(), 2);
  EXPECT_EQ(tables[0].name, QStringLiteral("Wald"));
  EXPECT_EQ(tables[1].name, QStringLiteral("Höhle"));
  // The range 1 to 1 gives weight 1, and the rows of the first table must not run on into the
  // second.
  EXPECT_EQ(Written(tables[1]), QStringLiteral("C:1"));
}

// One input that its reader must refuse. Only the start of the reason is compared, so the wording
// after the place may change without touching the cases.
struct RefusalCase {
  const char* what;
  Reader read;
  // A QByteArray and not a literal pointer, because the cases with too many results are built at
  // run time.
  QByteArray bytes;
  const char* place;  // the start of the reason
};

QByteArray ManyCsvRows(int rows) {
  QByteArray b;
  for (int i = 0; i < rows; ++i) b += "1;x\n";
  return b;
}

TEST(TableImportTest, RefusesDamagedTablesNamingThePlace) {
  const RefusalCase cases[] = {
      {"broken JSON", ReadFoundryTables, "{\n\"results\": [\n{\"text\": }", "Zeile 3, Zeichen"},
      {"no results", ReadFoundryTables, R"({"name":"x"})", "results: "},
      {"a result that is no object", ReadFoundryTables, R"({"results":[{"text":"a","weight":1},7]})",
       "results[1]: "},
      {"a negative weight", ReadFoundryTables, R"({"results":[{"text":"a","weight":-1}]})",
       "results[0].weight: "},
      {"a fractional weight", ReadFoundryTables, R"({"results":[{"text":"a","weight":1.5}]})",
       "results[0].weight: "},
      {"a huge weight", ReadFoundryTables, R"({"results":[{"text":"a","weight":1e300}]})",
       "results[0].weight: "},
      {"neither weight nor range", ReadFoundryTables, R"({"results":[{"text":"a"}]})",
       "results[0]: "},
      {"a range backwards", ReadFoundryTables, R"({"results":[{"text":"a","range":[5,2]}]})",
       "results[0]: "},
      {"a type that is an object", ReadFoundryTables,
       R"({"results":[{"type":{},"text":"a","weight":1}]})", "results[0].type: "},
      {"a table in an array, damaged", ReadFoundryTables,
       R"([{"results":[]},{"results":[{"text":"a","weight":"3"}]}])", "[1].results[0].weight: "},
      {"an empty array", ReadFoundryTables, "[]", "Die Datei enthält keine Tabelle"},
      {"too many results", ReadFoundryTables,
       "{\"results\":[" + QByteArray("{\"text\":\"a\",\"weight\":1},").repeated(kMaxTableResults) +
           "{\"text\":\"a\",\"weight\":1}]}",
       "results: "},
      {"CSV: three fields", ReadCsvTable, "Gewicht;Name\n1;a\n2;b;c\n", "Zeile 3: "},
      {"CSV: a weight that is no number", ReadCsvTable, "1;a\n\nzwei;b\n", "Zeile 3: "},
      {"CSV: a range among weights told by the header", ReadCsvTable, "Gewicht;Name\n1-2;a\n",
       "Zeile 2: "},
      {"CSV: an open quote", ReadCsvTable, "1;a\n2;\"b\n3;c\n", "Zeile 2: "},
      {"CSV: overlapping ranges", ReadCsvTable, "1-4;a\n5-6;b\n3;c\n", "Zeile 3: "},
      {"CSV: too many rows", ReadCsvTable, ManyCsvRows(kMaxTableResults + 1), "Zeile 10001: "},
      {"Markdown: a dice cell that is no range", ReadMarkdownTables,
       "x\n| dice: 1d6 | F |\n|---|---|\n| 1 | a |\n| sechs | b |\n", "Zeile 5: "},
      {"Markdown: overlapping ranges", ReadMarkdownTables,
       "| dice: 1d6 | F |\n|---|---|\n| 1-3 | a |\n| 3-6 | b |\n", "Zeile 4: "},
      {"Markdown: the second table damaged, the first one not returned", ReadMarkdownTables,
       "| dice: 1d2 | F |\n|---|---|\n| 1-2 | a |\n\n| dice: 1d6 | F |\n|---|---|\n| 1-3 | a |\n"
       "| 3-6 | b |\n",
       "Zeile 8: "},
      {"Markdown: no dice table", ReadMarkdownTables, "| a | b |\n|---|---|\n| x | y |\n",
       "Die Datei enthält keine Tabelle"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts with one table in the list, so the check for empty below shows that a refusal drops
    // old content too, and also tables read before the damaged one.
    QList<ImportedTable> tables{ImportedTable{}};
    QString reason;
    EXPECT_FALSE(c.read(c.bytes, &tables, &reason));
    EXPECT_TRUE(reason.startsWith(QString::fromUtf8(c.place))) << reason.toStdString();
    EXPECT_TRUE(tables.isEmpty());
  }
}

TEST(TableImportTest, ReadsOnlyRegularFilesInTheFormatOfTheirName) {
  // Removes the directory and the files in it when the test ends.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The file is closed when `f` goes out of scope, so its bytes are written out before the
  // returned path is read. EXPECT stands here because a failing ASSERT returns without a value,
  // which a lambda returning a QString does not allow.
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  QList<ImportedTable> tables;
  QString reason;
  EXPECT_TRUE(ReadTableFile(write(QStringLiteral("a.csv"), "2;A\n"), &tables, &reason));
  // The ending in capitals must select the Foundry reader as well; the Markdown reader would find
  // no table in this text.
  EXPECT_TRUE(ReadTableFile(write(QStringLiteral("a.JSON"), R"({"results":[{"text":"A","weight":2}]})"),
                            &tables, &reason));
  EXPECT_TRUE(ReadTableFile(write(QStringLiteral("a.md"), "|dice: 1d2|F|\n|-|-|\n|1-2|A|\n"),
                            &tables, &reason));
  // The reads above share one list, so a size of 1 shows that a read replaces the earlier tables
  // instead of adding to them.
  ASSERT_EQ(tables.size(), 1);
  EXPECT_EQ(Written(tables[0]), QStringLiteral("A:2"));

  const QString bad = write(QStringLiteral("b.csv"), "2;A\nx;B\n");
  EXPECT_FALSE(ReadTableFile(bad, &tables, &reason));
  // The file's path, in the platform's separators, comes first, and the reader's own reason with
  // its line follows after the closing quote.
  EXPECT_TRUE(reason.contains(QDir::toNativeSeparators(bad) + QStringLiteral("“: Zeile 2: ")))
      << reason.toStdString();
  EXPECT_FALSE(ReadTableFile(dir.path(), &tables, &reason));  // a directory
  EXPECT_FALSE(reason.isEmpty());
  QFile big(dir.filePath(QStringLiteral("big.csv")));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // Resizing gives the length without writing content: 16 MiB plus one byte, 16,777,217, the
  // smallest size that must be refused.
  ASSERT_TRUE(big.resize(kMaxTableFileBytes + 1));
  big.close();
  EXPECT_FALSE(ReadTableFile(big.fileName(), &tables, &reason));
  EXPECT_TRUE(tables.isEmpty());
}

}  // namespace
}  // namespace exchange
