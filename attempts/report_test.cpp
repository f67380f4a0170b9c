// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/report.h"

#include <initializer_list>
#include <ostream>
#include <utility>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "catalogue/mstring.h"
#include "files/ansi_codec.h"
#include "files/testing/file_bytes.h"
#include "attempts/testing/register_records.h"
#include "tests/fuzz/reference_report.h"

using attempts::MergeReport;
using attempts::ReportInnerTable;
using attempts::ReportResult;
using attempts::WriteReport;

namespace {

using mArea::tAttempt;

// Checks the report from its table rows up to the file on disk. Registers built in memory are
// turned into table text or bytes and compared with literal HTML, or with the table of a separate
// reference function. The merge of table and template is then tested on plain strings, and the
// file tests run template, table and output together in a temporary folder of their own. Expected
// texts spell out the CRLF after each row, since the comparisons are exact to the byte.
const QString kNichts = QStringLiteral("(nichts)");

// The three attempts over Heide and Moor that the report's worked example uses.
AttemptRegister WorkedExample() {
  // The types are first met in the order Beeren, Pilze, Steine, which fixes the columns. Heide was
  // not searched for Steine nor Moor for Beeren, so the example has cells without a finding beside
  // cells that say "(nichts)".
  return Register({Record("Heide", {{"Beeren", "Brombeere, Himbeere"}, {"Pilze", kNichts}}),
                   Record("Heide", {{"Beeren", kNichts}, {"Pilze", "Pfifferling"}}),
                   Record("Moor", {{"Pilze", kNichts}, {"Steine", "Feuerstein"}})});
}

// A type that was not searched gives a bare empty cell, while a search that found nothing gives
// the text in a light cell. The second Heide row leaves its area cell empty because the row above
// already names it.
const QString kWorkedExampleTable = QStringLiteral(
    "  <tr><th>Gebiet</th><th>#</th><th>Beeren</th><th>Pilze</th><th>Steine</th></tr>\r\n"
    "  <tr><td>Heide</td><td>1</td><td>Brombeere, Himbeere</td><td class=\"light\">(nichts)</td>"
    "<td></td></tr>\r\n"
    "  <tr><td></td><td>2</td><td class=\"light\">(nichts)</td><td>Pfifferling</td><td></td></tr>\r\n"
    "  <tr><td>Moor</td><td>3</td><td></td><td class=\"light\">(nichts)</td><td>Feuerstein</td>"
    "</tr>\r\n");

// The worked example's table as the bytes of the file: it is ASCII, the same in every encoding
// but UTF-16.
const QByteArray kWorkedExampleBytes = kWorkedExampleTable.toLatin1();

TEST(ReportInnerTableTest, WorkedExample) {
  EXPECT_EQ(ReportInnerTable(WorkedExample()), kWorkedExampleTable);
}

TEST(ReportInnerTableTest, EmptyRegisterGivesTheHeaderRowWithOneEmptyTypeCell) {
  EXPECT_EQ(ReportInnerTable(AttemptRegister()),
            QStringLiteral("  <tr><th>Gebiet</th><th>#</th><th></th></tr>\r\n"));
}

TEST(ReportInnerTableTest, AttemptsWithoutTypesAddNoColumn) {
  // With no columns the header still has its one empty type cell, but the rows get no type cell at
  // all: three header cells stand over two cells in each row.
  EXPECT_EQ(ReportInnerTable(Register({Record("K\u00FCste", {}), Record("Moor", {})})),
            QStringLiteral("  <tr><th>Gebiet</th><th>#</th><th></th></tr>\r\n"
                           "  <tr><td>K\u00FCste</td><td>1</td></tr>\r\n"
                           "  <tr><td>Moor</td><td>2</td></tr>\r\n"));
}

TEST(ReportInnerTableTest, AreaNameOnlyWhereItDiffersExactlyFromTheRowAbove) {
  // Only the row directly above counts, not the areas seen so far: the fourth record names Heide
  // again because Moor stands between. The last two differ from their neighbours in case and in a
  // trailing space alone.
  const AttemptRegister reg = Register({Record("Heide", {}), Record("Heide", {}), Record("Moor", {}),
                                        Record("Heide", {}), Record("heide", {}),
                                        Record("heide ", {})});
  EXPECT_EQ(ReportInnerTable(reg),
            QStringLiteral("  <tr><th>Gebiet</th><th>#</th><th></th></tr>\r\n"
                           "  <tr><td>Heide</td><td>1</td></tr>\r\n"
                           "  <tr><td></td><td>2</td></tr>\r\n"
                           "  <tr><td>Moor</td><td>3</td></tr>\r\n"
                           "  <tr><td>Heide</td><td>4</td></tr>\r\n"
                           "  <tr><td>heide</td><td>5</td></tr>\r\n"
                           "  <tr><td>heide </td><td>6</td></tr>\r\n"));
}

TEST(ReportInnerTableTest, OnlyTheExactNothingTextIsLight) {
  const AttemptRegister reg = Register({Record(
      "Heide", {{"A", "(nichts)"}, {"B", "Moos (nichts)"}, {"C", "(Nichts)"}, {"D", "(nichts) "},
                {"E", ""}})});
  // Section 1 between the line ends is the single record row, after the header as section 0. Only
  // A equals the text exactly; E was searched and holds an empty finding, which looks like a type
  // that was not searched.
  EXPECT_EQ(ReportInnerTable(reg).section(QStringLiteral("\r\n"), 1, 1),
            QStringLiteral("  <tr><td>Heide</td><td>1</td><td class=\"light\">(nichts)</td>"
                           "<td>Moos (nichts)</td><td>(Nichts)</td><td>(nichts) </td><td></td></tr>"));
}

TEST(ReportInnerTableTest, ColumnsAreExactNamesInOrderOfFirstOccurrence) {
  // Pilze of Heide and Pilze of Moor share a column; pilze and "Pilze " are columns of their own.
  // A type name twice in one record shows the findings of its first position.
  const AttemptRegister reg = Register({Record("Heide", {{"Pilze", "P1"}, {"Beeren", "B1"}}),
                                        Record("Moor", {{"pilze", "p2"}, {"Pilze", "P2"}}),
                                        Record("Moor", {{"Pilze ", "P3"}, {"Pilze", "P4"},
                                                        {"Pilze", "P5"}})});
  // The columns are Pilze 0, Beeren 1, pilze 2 and "Pilze " 3. The third record's names therefore
  // map to 3, 0, 0, and as Cells goes backwards, position 1 overwrites position 2 in column 0: P4
  // is shown and P5 is not.
  EXPECT_EQ(ReportInnerTable(reg),
            QStringLiteral("  <tr><th>Gebiet</th><th>#</th><th>Pilze</th><th>Beeren</th>"
                           "<th>pilze</th><th>Pilze </th></tr>\r\n"
                           "  <tr><td>Heide</td><td>1</td><td>P1</td><td>B1</td><td></td><td></td>"
                           "</tr>\r\n"
                           "  <tr><td>Moor</td><td>2</td><td>P2</td><td></td><td>p2</td><td></td>"
                           "</tr>\r\n"
                           "  <tr><td></td><td>3</td><td>P4</td><td></td><td></td><td>P3</td>"
                           "</tr>\r\n"));
}

TEST(ReportInnerTableTest, RecordsSharingTheirTypeNamesKeepTheirOwnCells) {
  // As after a roll, consecutive records hold the very same name texts: a record takes the
  // columns of the one before only where its names are those, position by position.
  const QString pilze = QStringLiteral("Pilze");
  // With equal lengths, the size check in SameSharedText cannot tell these names apart, so only
  // the comparison of the data pointers keeps a wrong column from being reused.
  const QString kraut = QStringLiteral("Kraut");  // names of one length
  const QString beere = QStringLiteral("Beere");
  // Takes names and findings as separate lists so that their lengths can differ, which a list of
  // name and finding pairs cannot express.
  const auto record = [](std::initializer_list<QString> names,
                         std::initializer_list<QString> finds) {
    tAttempt attempt;
    attempt.AreaName = QStringLiteral("Heide");
    for (const QString& name : names) attempt.TypeNames.add(name);
    for (const QString& found : finds) attempt.Findings.add(found);
    return attempt;
  };
  const AttemptRegister reg = Register({
      record({pilze, kraut, pilze}, {"P1", "K1", "x"}),
      record({pilze, kraut, pilze}, {"P2", "K2", "x"}),
      record({kraut, pilze, kraut}, {"K3", "P3", "x"}),  // the same names, another order
      record({kraut, pilze, kraut}, {"K4"}),             // fewer findings than names
      record({kraut, pilze, beere}, {"K5", "P5", "B5"}),  // a new name in the last place
  });
  // Pilze is column 0, Kraut 1 and Beere 2. Record 3 maps to 1, 0, 1, so its first Kraut gives K3
  // and the "x" stays hidden. In record 4 Pilze stands at position 1, past its only finding, and
  // the cell is empty. Record 5 reuses 1 and 0 and adds column 2 for its last name.
  EXPECT_EQ(ReportInnerTable(reg),
            QStringLiteral("  <tr><th>Gebiet</th><th>#</th><th>Pilze</th><th>Kraut</th>"
                           "<th>Beere</th></tr>\r\n"
                           "  <tr><td>Heide</td><td>1</td><td>P1</td><td>K1</td><td></td></tr>\r\n"
                           "  <tr><td></td><td>2</td><td>P2</td><td>K2</td><td></td></tr>\r\n"
                           "  <tr><td></td><td>3</td><td>P3</td><td>K3</td><td></td></tr>\r\n"
                           "  <tr><td></td><td>4</td><td></td><td>K4</td><td></td></tr>\r\n"
                           "  <tr><td></td><td>5</td><td>P5</td><td>K5</td><td>B5</td></tr>\r\n"));
}

TEST(ReportInnerTableTest, ALongRegisterShowsEveryRecordsOwnCells) {
  // Hundreds of records, their texts looked at a batch at a time: each row keeps its own
  // "(nichts)", plain text and text with a character of 0x80-0x9F, written as Windows-1252, and
  // a record without findings shows none.
  AttemptRegister reg;
  QString expected = QStringLiteral("  <tr><th>Gebiet</th><th>#</th><th>Steine</th></tr>\r\n");
  for (int i = 1; i <= 300; ++i) {
    // The kinds repeat every five records: 1 is "(nichts)", 3 holds the euro sign, 2 and 4 are
    // plain ASCII, and 0 has no types. Neighbouring rows thus always differ in kind, and a cell
    // taken from the wrong record shows up.
    const int kind = i % 5;
    const QString found = kind == 1   ? kNichts
                          : kind == 3 ? QStringLiteral("M\u00FCnze zu %1 \u20AC").arg(i)
                                      : QStringLiteral("Kiesel %1").arg(i);
    reg.Attempts.append(kind == 0 ? Record("Heide", {}) : Record("Heide", {{"Steine", found}}));
    // A record without types still gets an empty cell here, because other records have made the
    // column Steine.
    const QString cell = kind == 0   ? QStringLiteral("<td></td>")
                         : kind == 1 ? QStringLiteral("<td class=\"light\">(nichts)</td>")
                                     : QStringLiteral("<td>") + found + QStringLiteral("</td>");
    // All records lie in Heide, so only the first row names the area.
    expected += QStringLiteral("  <tr><td>%1</td><td>%2</td>%3</tr>\r\n")
                    .arg(i == 1 ? QStringLiteral("Heide") : QString())
                    .arg(i)
                    .arg(cell);
  }
  // The records were appended straight to Attempts, so the count is set by hand to match.
  reg.AttemptCount = static_cast<int>(reg.Attempts.size());
  attempts::InnerTable table;
  ASSERT_TRUE(table.Write(reg, attempts::TextWay::kAnsi));
  // The euro sign is U+20AC but the single byte 0x80 in Windows-1252, so copying the low byte of
  // each unit would give 0xAC and fail here.
  EXPECT_EQ(table.Bytes(), mString::EncodeAnsi(expected));
}

// Forty records to be read in slices: columns first met in later slices, names shared across
// the cuts, an area running on over them, and cells of every kind.
AttemptRegister SlicedRegister() {
  const QString pilze = QStringLiteral("Pilze");
  const QString moos = QStringLiteral("Moos");
  const QString erz = QStringLiteral("Erz");
  // Five kinds of finding: the light text, an empty one, plain ASCII twice, and one with
  // characters above 0x7F that takes a different number of bytes in each encoding.
  const QStringList finds = {kNichts, QString(), QStringLiteral("Gold"),
                             QStringLiteral("M\u00FCnze zu 2 \u20AC"), QStringLiteral("Kiesel")};
  AttemptRegister reg;
  for (int i = 0; i < 40; ++i) {
    tAttempt attempt;
    // The area changes between records 24 and 25 only. A slice that starts elsewhere must
    // therefore know the area of the record before its first, or it would name the area again.
    attempt.AreaName = i < 25 ? QStringLiteral("Heide") : QStringLiteral("Moor");
    // Record 39 alone has Beere, and Erz first occurs at record 31, so both columns appear late
    // and yet every earlier row needs an empty cell for them. Records with i % 4 == 2 hold Moos
    // twice, and their order differs from that of their neighbours.
    const QList<QString> names = i == 39       ? QList<QString>{QStringLiteral("Beere")}
                                 : i % 4 == 2  ? QList<QString>{moos, pilze, moos}
                                 : i % 4 == 3  ? (i > 30 ? QList<QString>{erz, pilze}
                                                         : QList<QString>{pilze})
                                               : QList<QString>{pilze, moos};
    for (qsizetype p = 0; p < names.size(); ++p) {
      attempt.TypeNames.add(names.at(p));
      // Where i % 7 is 5 only the first name gets a finding: record 5 has Pilze and Moos but one
      // finding, so its Moos cell is empty. The index i + p shifts the kinds along, so that they
      // meet different columns.
      if (i % 7 != 5 || p == 0) attempt.Findings.add(finds.at((i + p) % finds.size()));
    }
    reg.Attempts.append(attempt);
  }
  reg.AttemptCount = static_cast<int>(reg.Attempts.size());
  return reg;
}

TEST(InnerTableTest, TheBytesAreTheSameInEveryWayAndSlicing) {
  const AttemptRegister reg = SlicedRegister();
  // The expected table comes from a separate function, so an error shared by all slicings of
  // InnerTable would still be noticed.
  const QString reference = fuzz::ReferenceInnerTable(reg);
  // The bytes can start uninitialized because the loop sets both bytes of each unit. Shifting and
  // masking gives the low byte first on a machine of either byte order: U+20AC becomes AC 20.
  QByteArray utf16(reference.size() * 2, Qt::Uninitialized);
  for (qsizetype k = 0; k < reference.size(); ++k) {
    utf16[2 * k] = static_cast<char>(reference.at(k).unicode() & 0xFF);
    utf16[2 * k + 1] = static_cast<char>(reference.at(k).unicode() >> 8);
  }
  const std::pair<attempts::TextWay, QByteArray> ways[] = {
      {attempts::TextWay::kAnsi, mString::EncodeAnsi(reference)},
      {attempts::TextWay::kUtf8, reference.toUtf8()},
      {attempts::TextWay::kUtf16, utf16},
  };
  for (const auto& [way, expected] : ways) {
    // The counts include 1 for no cut, 7, which does not divide the 40 records evenly, and 100,
    // which is more slices than there are records.
    for (const int slices : {1, 2, 3, 7, 40, 100}) {
      attempts::InnerTable table;
      ASSERT_TRUE(table.Write(reg, way, -1, slices));
      EXPECT_EQ(table.Bytes(), expected) << static_cast<int>(way) << " " << slices;
      // Size is checked apart from Bytes, as the two are separate calls and the size must count
      // the slices together.
      EXPECT_EQ(table.Size(), expected.size());
    }
  }
}

TEST(InnerTableTest, ALimitHoldsForAllSlicesTogether) {
  // Sixty rows of 10 KB: a third of them stays below half the table, all of them do not.
  AttemptRegister reg;
  // Each row carries 10,000 characters, so the table is a little over 600,000 bytes and the markup
  // hardly matters.
  for (int i = 0; i < 60; ++i) reg.Attempts.append(Record("Moor", {{"Moos", QString(10000, u'x')}}));
  reg.AttemptCount = static_cast<int>(reg.Attempts.size());
  attempts::InnerTable whole;
  ASSERT_TRUE(whole.Write(reg, attempts::TextWay::kAnsi));
  // The exact size is measured from an unlimited run, so the cases need no hand-counted number and
  // stay right if the markup changes.
  const qint64 size = whole.Size();
  const struct {
    qint64 maxBytes;
    bool fits;
  } cases[] = {{size, true}, {size - 1, false}, {size / 2, false}};
  // The limit is inclusive: a table of exactly maxBytes fits, and one byte less refuses it. At
  // half the size, about 300,000, each of three slices holds only about 200,000 bytes, so slices
  // that checked just their own bytes would pass wrongly.
  for (const auto& c : cases) {
    for (const int slices : {1, 3}) {
      attempts::InnerTable table;
      EXPECT_EQ(table.Write(reg, attempts::TextWay::kAnsi, c.maxBytes, slices), c.fits)
          << c.maxBytes << " " << slices;
    }
  }
}

TEST(ReportInnerTableTest, MarkupPassesUnchanged) {
  const AttemptRegister reg =
      Register({Record("<i>Heide</i>", {{"B&amp;C", "<b>Gold</b> & \"Silber\" 'x' > 1"}})});
  // Names and findings go into the cells as HTML. Escaping them would turn "B&amp;C" into
  // "B&amp;amp;C" and show the tags as text.
  EXPECT_EQ(ReportInnerTable(reg),
            QStringLiteral("  <tr><th>Gebiet</th><th>#</th><th>B&amp;C</th></tr>\r\n"
                           "  <tr><td><i>Heide</i></td><td>1</td>"
                           "<td><b>Gold</b> & \"Silber\" 'x' > 1</td></tr>\r\n"));
}

TEST(ReportInnerTableTest, RowNumbersCloseUpAfterADeletion) {
  AttemptRegister reg = WorkedExample();
  // Removes the first Heide record. The second one becomes the first row, so it must now name the
  // area itself, and the numbers start at 1 again because they follow the position in the
  // register.
  reg.DeleteSelected([](int i) { return i == 0; });
  EXPECT_EQ(ReportInnerTable(reg),
            QStringLiteral("  <tr><th>Gebiet</th><th>#</th><th>Beeren</th><th>Pilze</th>"
                           "<th>Steine</th></tr>\r\n"
                           "  <tr><td>Heide</td><td>1</td><td class=\"light\">(nichts)</td>"
                           "<td>Pfifferling</td><td></td></tr>\r\n"
                           "  <tr><td>Moor</td><td>2</td><td></td><td class=\"light\">(nichts)</td>"
                           "<td>Feuerstein</td></tr>\r\n"));
}

// One row of the merge table: a label, the template and the expected page, the texts in UTF-8.
struct MergeCase {
  const char* name;
  const char* templ;
  const char* expected;
};

// GoogleTest finds this function by the argument's type, so it must stay in the namespace of
// MergeCase. Without it a failing case would be printed as the raw bytes of its pointers instead
// of its label.
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class MergeReportTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeReportTest, ReplacesEveryExactPlaceholderOnce) {
  const MergeCase& c = GetParam();
  // The table itself holds the placeholder: it must not be searched again.
  EXPECT_EQ(MergeReport(QString::fromUtf8(c.templ), QStringLiteral("[T %innertable%]")),
            QString::fromUtf8(c.expected));
}

// In the overlapping case the first match takes 12 characters, including the middle percent sign.
// The search goes on behind it, where "innertable%" has lost its opening sign and stays as text.
INSTANTIATE_TEST_SUITE_P(
    Merge, MergeReportTest,
    ::testing::Values(
        MergeCase{"once", "<table>\r\n%innertable%</table>", "<table>\r\n[T %innertable%]</table>"},
        MergeCase{"twice", "a%innertable%b%innertable%c",
                  "a[T %innertable%]b[T %innertable%]c"},
        MergeCase{"adjacent", "%innertable%%innertable%", "[T %innertable%][T %innertable%]"},
        MergeCase{"overlapping_left_to_right", "%innertable%innertable%",
                  "[T %innertable%]innertable%"},
        MergeCase{"other_case", "%InnerTable% %INNERTABLE%", "%InnerTable% %INNERTABLE%"},
        MergeCase{"incomplete", "%innertable innertable%", "%innertable innertable%"},
        MergeCase{"absent", "<p>kein Platzhalter</p>", "<p>kein Platzhalter</p>"},
        MergeCase{"empty", "", ""}));

using testing_files::ReadBytes;
using testing_files::WriteBytes;

TEST(WriteReportTest, MergesTheTableIntoTheTemplateAndWritesWindows1252) {
  // The folder and its files are removed when dir goes out of scope.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString templ = dir.filePath("output.html.template");
  const QString report = dir.filePath("output.html");
  // "Fundwurf – Gebiete" with an en dash (0x96) and "ä" (0xE4), lines ending in LF only.
  const QByteArray page =
      "<h1>Fundwurf \x96 Gebiete \xE4</h1>\n<table>\n%innertable%</table>\n%InnerTable%"
      "<table>%innertable%</table>";
  ASSERT_TRUE(WriteBytes(templ, page));

  ASSERT_TRUE(WriteReport(WorkedExample(), templ, report));
  const QByteArray& table = kWorkedExampleBytes;
  // The template's lines keep their bare LF while the table brings its CRLF, so line ends are not
  // converted. The placeholder in another case stays, and both exact ones are replaced.
  EXPECT_EQ(ReadBytes(report), "<h1>Fundwurf \x96 Gebiete \xE4</h1>\n<table>\n" + table +
                                   "</table>\n%InnerTable%<table>" + table + "</table>");
  EXPECT_EQ(ReadBytes(templ), page);
}

TEST(WriteReportTest, MissingTemplateWritesAnEmptyReport) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString report = dir.filePath("output.html");
  // The old content makes sure that the report is really emptied and not just left alone.
  ASSERT_TRUE(WriteBytes(report, "old report"));

  EXPECT_TRUE(WriteReport(WorkedExample(), dir.filePath("output.html.template"), report));
  EXPECT_TRUE(QFile::exists(report));
  EXPECT_EQ(ReadBytes(report), QByteArray());
}

TEST(WriteReportTest, TextOutsideTheCodePageTurnsTheWholeFileToUtf16) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString templ = dir.filePath("output.html.template");
  const QString report = dir.filePath("output.html");
  // An area name with a character outside the Basic Multilingual Plane (a surrogate pair), once
  // in the table and once in the template.
  const AttemptRegister reg = Register({Record(QStringLiteral("H\U0001F344"), {})});
  const QString table = QStringLiteral(
      "  <tr><th>Gebiet</th><th>#</th><th></th></tr>\r\n"
      "  <tr><td>H\U0001F344</td><td>1</td></tr>\r\n");
  // An empty text marks the case whose report is expected in UTF-8. In the first template 0xE4 is
  // followed by a percent sign, which is not valid UTF-8, so only the pair in the table moves that
  // report away from Windows-1252.
  const struct {
    const char* what;
    QByteArray templ;
    QString text;  // the report's text, written as UTF-16 low byte first
  } cases[] = {
      {"pair in the table", "\xE4%innertable%", QStringLiteral("\u00E4") + table},
      {"UTF-8 template with a pair", "\xF0\x9F\x8D\x84 %innertable%", QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteBytes(templ, c.templ));
    ASSERT_TRUE(WriteReport(reg, templ, report));
    QByteArray utf16;
    // Goes through UTF-16 units, not characters: U+1F344 is the pair D83C DF44 and becomes the
    // bytes 3C D8 44 DF. No byte order mark is expected in front.
    for (const QChar ch : c.text) {
      utf16.append(static_cast<char>(ch.unicode() & 0xFF));
      utf16.append(static_cast<char>(ch.unicode() >> 8));
    }
    // A UTF-8 template gives a UTF-8 report, pair and all.
    EXPECT_EQ(ReadBytes(report),
              c.text.isEmpty() ? "\xF0\x9F\x8D\x84 " + table.toUtf8() : utf16);
  }

  // Without the placeholder the table is not written, and its pair changes nothing.
  ASSERT_TRUE(WriteBytes(templ, "\xE4 ohne Platzhalter"));
  ASSERT_TRUE(WriteReport(reg, templ, report));
  // The byte 0xE4 stays a single byte, where UTF-16 would have made it E4 00.
  EXPECT_EQ(ReadBytes(report), "\xE4 ohne Platzhalter");
}

TEST(WriteReportTest, ShippedTemplateTakesTheTableOnceInsideItsTable) {
  QString templ;
  ASSERT_TRUE(mString::ReadTextFile(QStringLiteral(FUNDWURF_SHIPPED_TEMPLATE), templ, -1));
  EXPECT_EQ(templ.count(QStringLiteral("%innertable%")), 1);
  // The page tells the browser its encoding, so this declaration must agree with the bytes the
  // file is saved in.
  EXPECT_TRUE(templ.contains(QStringLiteral("<meta charset=\"windows-1252\">")));
  // Saved in Windows-1252: the en dash is the one byte 0x96, not three bytes of UTF-8.
  EXPECT_TRUE(templ.contains(QStringLiteral("<title>Fundwurf \u2013 Suchergebnisse</title>")));
  // The placeholder must follow the line end of the opening tag and touch the closing tag. The
  // table ends in CRLF itself, so the closing tag still starts a line of its own.
  EXPECT_TRUE(MergeReport(templ, kWorkedExampleTable)
                  .contains(QStringLiteral("<table id=\"ergebnisse\">\r\n") + kWorkedExampleTable +
                            QStringLiteral("</table>")));
}

// The template's bytes decide how the report is written: UTF-8 where the template is UTF-8 (its
// byte order mark kept), and Windows-1252 byte for byte otherwise.
TEST(WriteReportTest, WritesTheReportInTheEncodingOfTheTemplate) {
  // Pure ASCII is valid UTF-8 as well but gives a Windows-1252 report, while a byte order mark
  // alone is enough for UTF-8. One invalid sequence decides for the whole template: C3 A4 is
  // valid, but C3 before a percent sign is not.
  const struct {
    const char* what;
    QByteArray templ;
    QByteArray before, after;  // the report: before + table + after
    bool utf8;
  } cases[] = {
      {"Windows-1252 umlauts", "<p>K\xFCste \xE4</p>%innertable%.", "<p>K\xFCste \xE4</p>", ".",
       false},
      {"UTF-8 umlauts", "<p>K\xC3\xBCste \xE2\x80\x93</p>%innertable%.",
       "<p>K\xC3\xBCste \xE2\x80\x93</p>", ".", true},
      {"UTF-8 byte order mark", "\xEF\xBB\xBF<p>%innertable%</p>", "\xEF\xBB\xBF<p>", "</p>", true},
      {"byte order mark only", "\xEF\xBB\xBF%innertable%", "\xEF\xBB\xBF", "", true},
      {"ASCII", "<p>%innertable%</p>", "<p>", "</p>", false},
      {"invalid UTF-8 after valid sequences", "\xC3\xA4 \xC3%innertable%", "\xC3\xA4 \xC3", "",
       false},
      {"bytes 0x80 to 0x9F", "\x80\x84\x93\x96\x9F%innertable%", "\x80\x84\x93\x96\x9F", "",
       false},
  };
  // A register with umlauts and a character of 0x80–0x9F, so that the table shows the encoding.
  const AttemptRegister reg = Register({Record(QStringLiteral("K\u00FCste"),
                                               {{QStringLiteral("Steine"), QStringLiteral("\u20AC")}})});
  // The same table in both encodings: the umlaut is FC or C3 BC, the euro sign 80 or E2 82 AC.
  const QByteArray ansiTable = "  <tr><th>Gebiet</th><th>#</th><th>Steine</th></tr>\r\n"
                               "  <tr><td>K\xFCste</td><td>1</td><td>\x80</td></tr>\r\n";
  const QByteArray utf8Table = "  <tr><th>Gebiet</th><th>#</th><th>Steine</th></tr>\r\n"
                               "  <tr><td>K\xC3\xBCste</td><td>1</td><td>\xE2\x82\xAC</td></tr>\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so that no report of an earlier case can be read by mistake.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(WriteBytes(dir.filePath("output.html.template"), c.templ));
    const ReportResult result =
        WriteReport(reg, dir.filePath("output.html.template"), dir.filePath("output.html"));
    ASSERT_TRUE(result.written) << result.reason.toStdString();
    EXPECT_EQ(ReadBytes(dir.filePath("output.html")),
              c.before + (c.utf8 ? utf8Table : ansiTable) + c.after);
  }
}

TEST(WriteReportTest, ShippedTemplateStandsInForAMissingOneOnly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString templ = dir.filePath("output.html.template");
  const QString report = dir.filePath("output.html");
  // The last argument is a template's content, used here because no template file exists yet.
  ASSERT_TRUE(WriteReport(WorkedExample(), templ, report, "<s>%innertable%</s>"));
  EXPECT_EQ(ReadBytes(report), "<s>" + kWorkedExampleBytes + "</s>");

  // An empty template of the user's own is the user's: it gives an empty report.
  ASSERT_TRUE(WriteBytes(templ, ""));
  ASSERT_TRUE(WriteReport(WorkedExample(), templ, report, "<s>%innertable%</s>"));
  EXPECT_EQ(ReadBytes(report), QByteArray());
}

TEST(WriteReportTest, ReportBeyondTheLimitIsRefusedBeforeAnythingIsWritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString templ = dir.filePath("output.html.template");
  const QString report = dir.filePath("output.html");
  ASSERT_TRUE(WriteBytes(report, "alt"));
  // 100 KB of placeholders and a table of 200 KB: 1.7 GB of report, beyond 1 GiB.
  QByteArray placeholders;
  while (placeholders.size() < 100000) placeholders += "%innertable%";
  // The loop stops at 8334 placeholders of 12 bytes, 100,008 in all. Each would be replaced by
  // more than 200,000 bytes, which makes over 1,666,800,000, while 1 GiB is 1,073,741,824.
  ASSERT_TRUE(WriteBytes(templ, placeholders));
  const AttemptRegister reg = Register({Record("Moor", {{"Moos", QString(200000, u'x')}})});
  const ReportResult result = WriteReport(reg, templ, report);
  EXPECT_FALSE(result.written);
  EXPECT_TRUE(result.reason.contains(QStringLiteral("gr\u00F6\u00DFer als die erlaubten 1 GiB")))
      << result.reason.toStdString();
  EXPECT_EQ(ReadBytes(report), "alt");
  // The two files are the template and the old report. Hidden files are counted too, so a
  // temporary file left behind would make it three.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(WriteReportTest, FailedWriteReportsFalse) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The template is missing as well, but that alone gives a successful empty report, so the
  // failure comes from the folder that does not exist.
  EXPECT_FALSE(WriteReport(WorkedExample(), dir.filePath("output.html.template"),
                           dir.filePath("no such folder/output.html")));
}

}  // namespace
