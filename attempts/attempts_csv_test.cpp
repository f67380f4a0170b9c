// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/attempts_csv.h"

#include <initializer_list>
#include <utility>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "attempts/report.h"
#include "attempts/report_columns.h"
#include "files/csv_field.h"
#include "files/testing/file_bytes.h"
#include "attempts/testing/register_records.h"
#include "search/testing/print_qstring.h"

using attempts::AttemptsCsv;
using mString::CsvField;
using attempts::ReportColumns;
using attempts::ReportInnerTable;

namespace {

using mArea::tAttempt;

const QString kNichts = QStringLiteral("(nichts)");
const QByteArray kBom = "\xEF\xBB\xBF";

TEST(AttemptsCsvTest, WritesOneRowPerAttemptWithTheAreaOnEveryRow) {
  const AttemptRegister reg =
      Register({Record("Heide", {{"Beeren", "Brombeere, Himbeere"}, {"Pilze", kNichts}}),
                Record("Heide", {{"Beeren", kNichts}, {"Pilze", "Pfifferling"}}),
                Record("Moor", {{"Pilze", kNichts}, {"Steine", "Feuerstein"}})});
  EXPECT_EQ(AttemptsCsv(reg), kBom + QByteArray("Nr;Gebiet;Beeren;Pilze;Steine\r\n"
                                                "1;Heide;Brombeere, Himbeere;(nichts);\r\n"
                                                "2;Heide;(nichts);Pfifferling;\r\n"
                                                "3;Moor;;(nichts);Feuerstein\r\n"));
}

TEST(AttemptsCsvTest, AnEmptyRegisterGivesTheHeaderAlone) {
  EXPECT_EQ(AttemptsCsv(AttemptRegister()), kBom + QByteArray("Nr;Gebiet\r\n"));
  // An attempt over an area without types: its number and area, no type columns.
  EXPECT_EQ(AttemptsCsv(Register({Record("Leer", {})})),
            kBom + QByteArray("Nr;Gebiet\r\n1;Leer\r\n"));
}

TEST(AttemptsCsvTest, QuotesExactlyTheFieldsThatNeedIt) {
  const struct {
    const char* field;
    const char* written;
  } cases[] = {
      {"", ""},
      {"Kiesel, Sandstein", "Kiesel, Sandstein"},
      {" Blank am Rand ", " Blank am Rand "},
      {"Öl; Fass", "\"Öl; Fass\""},
      {"Der \"Stein\"", "\"Der \"\"Stein\"\"\""},
      {"\"", "\"\"\"\""},
      {"Zeile 1\r\nZeile 2", "\"Zeile 1\r\nZeile 2\""},
      {"nur\nLF", "\"nur\nLF\""},
      {"nur\rCR", "\"nur\rCR\""},
      {"'einfach'", "'einfach'"},
      // What a spreadsheet would run as a formula begins with a "'" and shows as text.
      {"=SUMME(A1:A9)", "'=SUMME(A1:A9)"},
      {"+49 Gold", "'+49 Gold"},
      {"-3 Pfeile", "'-3 Pfeile"},
      {"@HYPERLINK(\"x\")", "\"'@HYPERLINK(\"\"x\"\")\""},
      {"\t=1+1", "'\t=1+1"},
      {"\r=1+1", "\"'\r=1+1\""},
      {"=1;2", "\"'=1;2\""},
      {"Gold = 3 - 1", "Gold = 3 - 1"},
      {" =1", " =1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CsvField(QString::fromUtf8(c.field)), QString::fromUtf8(c.written)) << c.field;
  }
}

TEST(AttemptsCsvTest, TakesTheColumnsAndCellsOfTheReport) {
  // A name twice in one record (its first findings count), names differing only in case, a
  // type first met in a later record, and a record whose findings list is short.
  tAttempt shortFindings = Record("Moor", {{"Pilze", "Morchel"}});
  shortFindings.TypeNames.add(QStringLiteral("Moos"));
  const AttemptRegister reg = Register(
      {Record("Heide", {{"Beeren", "Blaubeere"}, {"beeren", kNichts}, {"Beeren", "Moltebeere"}}),
       shortFindings});
  EXPECT_EQ(ReportColumns(reg).Items(), (QStringList{"Beeren", "beeren", "Pilze", "Moos"}));
  EXPECT_EQ(AttemptsCsv(reg), kBom + QByteArray("Nr;Gebiet;Beeren;beeren;Pilze;Moos\r\n"
                                                "1;Heide;Blaubeere;(nichts);;\r\n"
                                                "2;Moor;;;Morchel;\r\n"));
  EXPECT_TRUE(ReportInnerTable(reg).startsWith(QStringLiteral(
      "  <tr><th>Gebiet</th><th>#</th><th>Beeren</th><th>beeren</th><th>Pilze</th><th>Moos</th>"
      "</tr>\r\n")));
}

// The file is written a block at a time: a register of many blocks gives the rows of a plain
// loop, and a file that cannot be replaced stays as it was.
TEST(WriteAttemptsCsvTest, WritesTheRowsBlockByBlockAndKeepsTheOldFileOnFailure) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  AttemptRegister reg;
  QByteArray expected = kBom + QByteArray("Nr;Gebiet;Beeren;Pilze\r\n");
  for (int i = 1; i <= 6000; ++i) {  // about 190 KB, three blocks
    reg.Attempts.append(i % 2 ? Record("Heide", {{"Beeren", "Brombeere; Himbeere"}})
                              : Record("K\u00FCste", {{"Pilze", kNichts}, {"Beeren", "Moos"}}));
    expected += QByteArray::number(i) + (i % 2 ? ";Heide;\"Brombeere; Himbeere\";\r\n"
                                               : ";K\xC3\xBCste;Moos;(nichts)\r\n");
  }
  reg.AttemptCount = static_cast<int>(reg.Attempts.size());
  const QString path = dir.filePath(QStringLiteral("Versuche.csv"));
  ASSERT_TRUE(testing_files::WriteBytes(path, "alt"));
  QString reason;
  ASSERT_TRUE(attempts::WriteAttemptsCsv(reg, path, &reason)) << reason.toStdString();
  EXPECT_EQ(testing_files::ReadBytes(path), expected);

  // A directory in place of the file: nothing written, the reason names the path.
  const QString folder = dir.filePath(QStringLiteral("Ordner.csv"));
  ASSERT_TRUE(QDir().mkdir(folder));
  EXPECT_FALSE(attempts::WriteAttemptsCsv(reg, folder, &reason));
  EXPECT_TRUE(reason.contains(QStringLiteral("ist ein Ordner"))) << reason.toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("Versuche.csv")});
}

// Reads the CSV file at `path` with Python's csv module as a German spreadsheet setting would
// (semicolons, UTF-8 with byte order mark) and returns its rows.
QList<QStringList> ReadWithPython(const QString& python, const QString& path) {
  const QString script = QStringLiteral(
      "import csv, json, sys\n"
      "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
      "    rows = list(csv.reader(f, delimiter=';'))\n"
      "sys.stdout.buffer.write(json.dumps(rows).encode('utf-8'))\n");
  QProcess process;
  process.start(python, {QStringLiteral("-c"), script, path});
  EXPECT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  QList<QStringList> rows;
  for (const QJsonValue& row : QJsonDocument::fromJson(process.readAllStandardOutput()).array()) {
    QStringList fields;
    for (const QJsonValue& field : row.toArray()) fields.append(field.toString());
    rows.append(fields);
  }
  return rows;
}

TEST(AttemptsCsvTest, ASpreadsheetReaderGetsBackEveryNameAndFinding) {
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (python.isEmpty()) GTEST_SKIP() << "python3 is missing (scripts/deps installs it)";

  const QString semicolon = QStringLiteral("Öl; Wein");
  const QString quotes = QStringLiteral("\"Großer\" Stein");
  const QString crlf = QStringLiteral("Zeile 1\r\nZeile 2");
  const QString lf = QStringLiteral("oben\nunten");
  const QString umlauts = QStringLiteral("Äpfel, Übermut, Größe, ß");
  const QString beyond = QStringLiteral("Gold 🪙 €");
  const AttemptRegister reg = Register({
      Record(semicolon, {{quotes, crlf}, {QStringLiteral("Typ;1"), kNichts}}),
      Record(semicolon, {{umlauts, lf}, {quotes, QStringLiteral(" Rand ")}}),
      Record(QString(), {{QStringLiteral("=SUMME(A1)"), beyond}}),
      Record(crlf, {}),
      // Hostile names: each would be a formula in a spreadsheet without its leading "'".
      Record(QStringLiteral("=HYPERLINK(\"http://x\";\"y\")"),
             {{QStringLiteral("+Typ"), QStringLiteral("-2+3")},
              {QStringLiteral("@Typ"), QStringLiteral("\t=cmd|' /C calc'!A0")}}),
      Record(QStringLiteral("\r=1"), {{QStringLiteral("+Typ"), QStringLiteral("=1;=2")}}),
  });
  const QList<QStringList> expected = {
      {"Nr", "Gebiet", quotes, "Typ;1", umlauts, "'=SUMME(A1)", "'+Typ", "'@Typ"},
      {"1", semicolon, crlf, kNichts, "", "", "", ""},
      {"2", semicolon, QStringLiteral(" Rand "), "", lf, "", "", ""},
      {"3", "", "", "", "", beyond, "", ""},
      {"4", crlf, "", "", "", "", "", ""},
      {"5", "'=HYPERLINK(\"http://x\";\"y\")", "", "", "", "", "'-2+3",
       "'\t=cmd|' /C calc'!A0"},
      {"6", "'\r=1", "", "", "", "", "'=1;=2", ""},
  };

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("versuche.csv"));
  ASSERT_TRUE(testing_files::WriteBytes(path, AttemptsCsv(reg)));
  EXPECT_EQ(ReadWithPython(python, path), expected);
}

}  // namespace
