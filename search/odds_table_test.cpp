// SPDX-License-Identifier: GPL-3.0-or-later
// The odds as a table: German numbers, rows, aligned text and semicolon-separated text.
#include "search/odds_table.h"

#include <algorithm>

#include <QBuffer>

#include <gtest/gtest.h>

#include "search/testing/area_type_list.h"
#include "search/testing/print_qstring.h"
#include "search/testing/sample_coast.h"

namespace mArea {
namespace {

// Chances normally show one decimal, and the cases mark where that would mislead. 0.0004 would
// round to 0,0 % and 0.99996 to 100,0 %, so each gets as many decimals as it needs. 1e-13 is 1e-11
// %, less than the smallest step shown, and becomes a bound. Only an exact 0 or 1 may read 0,0 %
// or 100,0 %.
TEST(OddsTableTest, FormatsChancesAsGermanPercentagesThatNeverHideAPossibleOutcome) {
  const struct {
    Chance chance;
    const char* text;
  } cases[] = {
      {0, "0,0 %"},           {1, "100,0 %"},        {0.125L, "12,5 %"},
      {1.0L / 3, "33,3 %"},   {0.0004L, "0,04 %"},   {0.00004L, "0,004 %"},
      {0.99996L, "99,996 %"}, {1e-13L, "< 0,00000001 %"}, {1 - 1e-13L, "> 99,99999999 %"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatChance(c.chance), QString::fromUtf8(c.text)) << static_cast<double>(c.chance);
  }
}

// The same idea for plain numbers with three decimals: 0.0004 would read 0,000 and so gains a
// fourth, while an exact 0 keeps the three zeros.
TEST(OddsTableTest, FormatsExpectedNumbersWithThreeDecimalsOrMoreForSmallOnes) {
  const struct {
    Chance expected;
    const char* text;
  } cases[] = {{0, "0,000"}, {0.375L, "0,375"}, {2.5L, "2,500"}, {0.0004L, "0,0004"},
               {1e-12L, "< 0,00000001"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatExpected(c.expected), QString::fromUtf8(c.text));
  }
}

TEST(OddsTableTest, NamesTheNumberOfAttemptsAndTheTargetInTheLastHeaders) {
  // A single attempt takes the singular, other numbers the plural "Versuchen" with a dot between
  // thousands.
  EXPECT_EQ(OddsHeaders(1).at(kOddsInAttempts), QStringLiteral("Chance in 1 Versuch"));
  EXPECT_EQ(OddsHeaders(10000).at(kOddsInAttempts), QStringLiteral("Chance in 10.000 Versuchen"));
  // Without a second argument the target is 90 percent. A whole target is written without
  // decimals, 99.9 with a German comma.
  EXPECT_EQ(OddsHeaders(5).last(), QStringLiteral("Versuche für 90 %"));
  EXPECT_EQ(OddsHeaders(5, 95).last(), QStringLiteral("Versuche für 95 %"));
  EXPECT_EQ(OddsHeaders(5, 99.9).last(), QStringLiteral("Versuche für 99,9 %"));
  EXPECT_EQ(OddsHeaders(5).first(), QStringLiteral("Typ"));
  EXPECT_EQ(OddsHeaders(5).size(), kOddsColumnCount);
}

TEST(OddsTableTest, WritesTheCoastAsAlignedTextWithItsSummary) {
  const Catalogue coast = SampleCoast();
  // The last argument asks for every type, whatever the list has selected.
  const AreaOdds odds = ComputeAreaOdds(coast, kKueste, AreaTypeList(coast, kKueste), true);
  // Worked row, Kiesel: it is missed in an attempt with chance 0.6461, hence 35,4 %. Five attempts
  // miss with 0.6461⁵ ≈ 0.113, hence 88,7 %, and the sixth brings the miss to 0.073, below the 10
  // % left by the target, hence 6. The mussels have chance 0, so their target is never reached,
  // and the chance of finding every item is 0 as well. No find at all is the product over the
  // types: 1 · 0.1387 · 0.7 ≈ 9,7 %.
  EXPECT_EQ(OddsText(odds, 5),
            QStringLiteral(
                "Küste (Muscheln, Steine, Treibgut)\n"
                "\n"
                "Typ       Fund         Klasse(n)     Chance je Versuch  erwartete Anzahl  Chance in 5 Versuchen  Versuche für 90 %\n"
                "--------  -----------  ------------  -----------------  ----------------  ---------------------  -----------------\n"
                "Muscheln  Miesmuschel  Sehr häufig               0,0 %             0,000                  0,0 %                nie\n"
                "Muscheln  Herzmuschel  Sehr häufig               0,0 %             0,000                  0,0 %                nie\n"
                "Muscheln  (nichts)                             100,0 %             1,000                100,0 %                  1\n"
                "Steine    Kiesel       Sehr häufig              35,4 %             0,420                 88,7 %                  6\n"
                "Steine    Sandstein    Sehr häufig              35,4 %             0,420                 88,7 %                  6\n"
                "Steine    Feuerstein   Häufig                   24,2 %             0,270                 74,9 %                  9\n"
                "Steine    Achat        Gelegentlich             15,8 %             0,170                 57,8 %                 14\n"
                "Steine    Jaspis       Gelegentlich             15,8 %             0,170                 57,8 %                 14\n"
                "Steine    Bernstein    Sehr selten               4,9 %             0,050                 22,2 %                 46\n"
                "Steine    (nichts)                              13,9 %             0,139                 52,6 %                 16\n"
                "Treibgut  Planke       Selten                   15,0 %             0,150                 55,6 %                 15\n"
                "Treibgut  Tauende      Selten                   15,0 %             0,150                 55,6 %                 15\n"
                "Treibgut  (nichts)                              70,0 %             0,700                 99,8 %                  2\n"
                "\n"
                "Muscheln – Anzahl der Vorkommen: 0: 100,0 %; findet nichts: 100,0 %\n"
                "Steine – Anzahl der Vorkommen (W-2): 1: 50,0 %, 2: 16,7 %, 3: 16,7 %, 4: 16,7 %; "
                "findet nichts: 13,9 %\n"
                "Treibgut – Anzahl der Vorkommen (W1): 1: 100,0 %; findet nichts: 70,0 %\n"
                "Kein Fund im ganzen Versuch: 9,7 %\n"
                "Jeder Fund mindestens einmal in 5 Versuchen: 0,0 %\n"));
}

// One type of `n` items under "Sehr häufig", one of them with a semicolon and quotes.
Catalogue Hoard(int n) {
  Catalogue c;
  const int a = c.AddArea(QStringLiteral("Hort"));
  const int t = c.AddType(a, QStringLiteral("Schatz"));
  // Occurrence 4 gives exactly one find per attempt, which keeps the expected chances simple: 15
  // of 20 faces open a pool of the n items, so each has 0.75 / n.
  c.SetOccurrence(a, t, 4);
  QStringList items{QStringLiteral("Rum; \"alt\"")};
  // Counting starts at 1 because the rum is already the first item, so the list ends with n
  // entries.
  for (int i = 1; i < n; ++i) items.append(QStringLiteral("Münze %1").arg(i));
  // Items are separated by commas, so the semicolon in the first one stays part of its text.
  c.AddClassItems(a, t, items.join(QStringLiteral(", ")), 0);
  c.BuildRanges();
  return c;
}

TEST(OddsTableTest, QuotesCsvFieldsThatHoldSemicolonsOrQuotes) {
  const Catalogue hoard = Hoard(2);
  const AreaOdds odds = ComputeAreaOdds(hoard, 0, AreaTypeList(hoard, 0), true);
  // A field with a semicolon or quote is wrapped in quotes and its own quotes are doubled; the
  // others stay bare. With two items each has 0.75 / 2 = 0.375, so two attempts give 1 − 0.625² ≈
  // 60,9 %. Five attempts are needed because 0.625⁴ ≈ 0.153 is still above 0.1 and 0.625⁵ ≈ 0.095
  // is not. For nothing, 0.75⁸ ≈ 0.1001 just fails, hence 9.
  EXPECT_EQ(OddsCsv(odds, 2),
            QStringLiteral("Typ;Fund;Klasse(n);Chance je Versuch;erwartete Anzahl;"
                           "Chance in 2 Versuchen;Versuche für 90 %\n"
                           "Schatz;\"Rum; \"\"alt\"\"\";Sehr häufig;37,5 %;0,375;60,9 %;5\n"
                           "Schatz;Münze 1;Sehr häufig;37,5 %;0,375;60,9 %;5\n"
                           "Schatz;(nichts);;25,0 %;0,250;43,8 %;9\n"));
  // The target names the last header and moves the attempts: 0,625⁹ > 0,01 ≥ 0,625¹⁰.
  EXPECT_TRUE(OddsCsv(odds, 2, 99).startsWith(QStringLiteral(
      "Typ;Fund;Klasse(n);Chance je Versuch;erwartete Anzahl;Chance in 2 Versuchen;"
      "Versuche für 99 %\nSchatz;\"Rum; \"\"alt\"\"\";Sehr häufig;37,5 %;0,375;60,9 %;10\n")));
}

TEST(OddsTableTest, SaysWhenEveryItemCanOnlyBeBoundedOrThereIsNoItem) {
  // One item more than the exact sum takes, so the summary has to give two bounds and the reason
  // for them.
  const Catalogue hoard = Hoard(kExactCollectionItems + 1);
  const AreaOdds many = ComputeAreaOdds(hoard, 0, AreaTypeList(hoard, 0), true);
  EXPECT_TRUE(OddsSummary(many, 400).last().startsWith(
      QStringLiteral("Jeder Fund mindestens einmal in 400 Versuchen: zwischen ")))
      << OddsSummary(many, 400).last().toStdString();
  EXPECT_TRUE(OddsSummary(many, 400).last().endsWith(
      QStringLiteral(" (zu viele Funde je Typ für die genaue Rechnung)")));

  const Catalogue coast = SampleCoast();
  const AreaOdds empty = ComputeAreaOdds(coast, kLeer, AreaTypeList(coast, kLeer), true);
  // Without types an attempt surely finds nothing, and with no item to collect the last line shows
  // a dash instead of a chance.
  EXPECT_EQ(OddsSummary(empty, 1),
            QStringList({QStringLiteral("Kein Fund im ganzen Versuch: 100,0 %"),
                         QStringLiteral("Jeder Fund mindestens einmal in 1 Versuch: –")}));
  // An area without types gives no row, not even one for "(nichts)".
  EXPECT_TRUE(OddsRows(empty, 1).empty());
}

// The rows of a large area are made in slices of rows, on several threads, a slice ending
// within a type: each row is the one of its type alone.
TEST(OddsTableTest, RowsOfManyTypesAreEachTypesRowsInOrder) {
  Catalogue c;
  const int a = c.AddArea(QStringLiteral("Gebiet"));
  // The remainders run at different lengths, so neighbouring types differ in their count die,
  // number of items and classes. Names repeat after 23 items, so longer types list the same item
  // several times and must still give one row for it.
  for (int t = 0; t < 3000; ++t) {
    const int type = c.AddType(a, QStringLiteral("Typ %1").arg(t));
    c.SetOccurrence(a, type, t % 5);
    for (int i = 0; i < t % 61; ++i) {
      c.AddClassItems(a, type, QStringLiteral("Fund %1").arg(i % 23), (i * 5 + t) % kClassCount);
    }
  }
  QStringList many;
  // Base 36 gives 70,000 short, distinct texts. That is more than 65,536 rows for this one type.
  for (int i = 0; i < 70000; ++i) many.append(QString::number(i, 36));
  c.AddClassItems(a, c.AddType(a, QStringLiteral("Groß")), many.join(u','), 3);
  c.BuildRanges();
  const AreaOdds odds = ComputeAreaOdds(c, a, AreaTypeList(c, a), true);
  const std::vector<OddsRow> rows = OddsRows(odds, 7, 95);
  // Runs through all rows of the area while the loops below go from type to type, so a row that is
  // lost, doubled or out of order shifts every later comparison.
  size_t r = 0;
  for (const TypeOdds& type : odds.Types) {
    AreaOdds alone;
    alone.Types.push_back(type);
    for (const OddsRow& expected : OddsRows(alone, 7, 95)) {
      // An assertion rather than an expectation, since it must end the test before the next line
      // reads past the last row.
      ASSERT_LT(r, rows.size());
      const OddsRow& row = rows[r++];
      // The index printed on failure is one past the row compared, because r has already moved on.
      ASSERT_EQ(row.Type, expected.Type) << r;
      ASSERT_EQ(row.Item, expected.Item) << r;
      ASSERT_EQ(row.Classes, expected.Classes) << r;
      ASSERT_EQ(row.FirstClass, expected.FirstClass) << r;
      ASSERT_EQ(row.Nothing, expected.Nothing) << r;
      // Chances are compared exactly, without tolerance: both sides start from the same odds, and
      // where a slice ends must not change a single bit.
      ASSERT_EQ(row.PerAttempt, expected.PerAttempt) << r;
      ASSERT_EQ(row.Expected, expected.Expected) << r;
      ASSERT_EQ(row.InAttempts, expected.InAttempts) << r;
      ASSERT_EQ(row.ForTarget.reach, expected.ForTarget.reach) << r;
      ASSERT_EQ(row.ForTarget.attempts, expected.ForTarget.attempts) << r;
    }
  }
  // The loop looks only at rows it expects, so surplus rows at the end show up here.
  EXPECT_EQ(r, rows.size());
  EXPECT_GT(rows.size(), size_t(1) << 16);  // more than one slice, the large type across two
}

TEST(OddsTableTest, SummaryOfAtMostSomeTypesCountsTheOthersInOneLine) {
  Catalogue c;
  const int a = c.AddArea(QStringLiteral("Gebiet"));
  for (int t = 0; t < 5; ++t) {
    c.AddClassItems(a, c.AddType(a, QStringLiteral("Typ %1").arg(t)), QStringLiteral("Fund"), 0);
  }
  c.BuildRanges();
  const AreaOdds odds = ComputeAreaOdds(c, a, AreaTypeList(c, a), true);
  const QStringList full = OddsSummary(odds, 3);
  // Five lines for the types, then the one for no find at all and the one for every find. The cuts
  // at 5 below rely on this.
  ASSERT_EQ(full.size(), 7);
  struct Case {
    int mostTypes;
    const char* more;  // the line for the others, none when empty
  };
  const Case cases[] = {{0, "… und 5 weitere Typen"}, {2, "… und 3 weitere Typen"},
                        {4, "… und 1 weiterer Typ"}, {5, ""}, {9, ""}};
  for (const Case& k : cases) {
    // The limit is capped at the five type lines. With 9, mid would also take the two closing
    // lines, which are added again below.
    QStringList want = full.mid(0, std::min(k.mostTypes, 5));
    if (*k.more != '\0') want.append(QString::fromUtf8(k.more));
    // The closing lines stay whatever the limit. For a limit of 2 the result is two type lines,
    // the line for the 3 others and these two.
    want += full.mid(5);
    EXPECT_EQ(OddsSummary(odds, 3, k.mostTypes), want) << k.mostTypes;
  }
}

}  // namespace
// The aligned text as the table's parts give it, cell by cell: the plain reference for the text
// that WriteOddsText makes as it goes.
QString PlainOddsText(const AreaOdds& odds, int attempts, double target) {
  const QStringList headers = OddsHeaders(attempts, target);
  // The second line stays empty until the widths are known and then takes the dashes; with no
  // cells it adds nothing to the widths.
  std::vector<QStringList> lines{headers, {}};
  for (const OddsRow& row : OddsRows(odds, attempts, target)) {
    QStringList cells;
    for (int c = 0; c < kOddsColumnCount; ++c) cells.append(OddsCell(row, c));
    lines.push_back(cells);
  }
  std::vector<qsizetype> widths(kOddsColumnCount, 0);
  for (const QStringList& cells : lines) {
    // Widths count UTF-16 units, so a character of two units takes two places, and the written
    // text has to pad by the same measure.
    for (int c = 0; c < cells.size(); ++c) widths[c] = std::max(widths[c], cells[c].size());
  }
  for (int c = 0; c < kOddsColumnCount; ++c) lines[1].append(QString(widths[c], u'-'));
  QString text = OddsTitle(odds) + QStringLiteral("\n\n");
  for (const QStringList& cells : lines) {
    QString line;
    for (int c = 0; c < kOddsColumnCount; ++c) {
      if (c > 0) line += QStringLiteral("  ");
      const QString pad(widths[c] - cells[c].size(), u' ');
      // Number columns are padded on the left so that their digits line up, text columns on the
      // right. The padding is never negative, as the width is the largest size in its column.
      line += IsNumberColumn(c) ? pad + cells[c] : cells[c] + pad;
    }
    while (line.endsWith(u' ')) line.chop(1);
    text += line + u'\n';
  }
  text += u'\n';
  for (const QString& summary : OddsSummary(odds, attempts)) text += summary + u'\n';
  return text;
}

// Three types of many items whose chances differ from item to item and repeat across types,
// with umlauts, quotes, semicolons and a character of two UTF-16 units: a table of many blocks.
Catalogue Market() {
  Catalogue c;
  const int a = c.AddArea(QStringLiteral("Markt"));
  const QString names[] = {QStringLiteral("Stoffe"), QStringLiteral("Gewürze \U0001F3B2"),
                           QStringLiteral("Waren; \"fein\"")};
  for (int t = 0; t < 3; ++t) {
    const int type = c.AddType(a, names[t]);
    c.SetOccurrence(a, type, t + 1);
    for (int k = 0; k < kClassCount; ++k) {
      QStringList items;
      for (int i = 0; i < 700; ++i) {
        // Item i goes under class k when bit k of (i + 1) % 63 is set: i = 4 gives 5, binary 101,
        // so classes 0 and 2. Where the remainder is 0, first at i = 62, the item is listed
        // nowhere.
        if (((i + 1) % 63 >> k & 1) == 0) continue;
        // The factor t + 1 makes some texts recur across types, such as "Ware 2" for i = 2 in the
        // first and i = 1 in the second, while within one type they stay distinct.
        items.append(i % 7 == 0 ? QStringLiteral("Würfel \U0001F3B2 %1").arg(i)
                     : i % 5 == 0 ? QStringLiteral("Rum; \"alt\" %1").arg(i)
                                  : QStringLiteral("Ware %1").arg(i * (t + 1)));
      }
      c.AddClassItems(a, type, items.join(QStringLiteral(", ")), k);
    }
  }
  c.BuildRanges();
  return c;
}

TEST(OddsTableTest, WritesTheSameTextAsTheTablesCellsGiveInEveryBlockAndEveryStream) {
  const Catalogue market = Market();
  const AreaOdds odds = ComputeAreaOdds(market, 0, AreaTypeList(market, 0), true);
  for (const auto& [attempts, target] : {std::pair{5, 90.0}, std::pair{1, 99.9}, std::pair{40, 50.0}}) {
    const QString want = PlainOddsText(odds, attempts, target);
    // Guards the test itself: a smaller table could fit into one block, and the joins between
    // blocks would go unchecked.
    ASSERT_GT(want.toUtf8().size(), 3 << 16);  // several blocks
    EXPECT_EQ(OddsText(odds, attempts, target), want) << attempts;

    QByteArray bytes;
    int blocks = 0;
    // The sink returns true to ask for more. Blocks are simply appended, so a character cut, lost
    // or repeated at a join would show in the comparison.
    EXPECT_TRUE(WriteOddsText(
        [&](QByteArrayView block) {
          bytes += block.toByteArray();
          ++blocks;
          return true;
        },
        odds, attempts, target));
    EXPECT_EQ(bytes, want.toUtf8()) << attempts;
    EXPECT_GT(blocks, 2);

    // Into a device after what the stream held, and through a stream that encodes otherwise.
    QByteArray device;
    QTextStream out(&device);
    // This text may still sit in the stream's buffer when the table is written, so the table must
    // not reach the device ahead of it.
    out << QStringLiteral("vorher ä\n");
    EXPECT_TRUE(WriteOddsText(out, odds, attempts, target));
    out << QStringLiteral("nachher");
    // QTextStream buffers, so the byte array is complete only after the flush.
    out.flush();
    EXPECT_EQ(device, (QStringLiteral("vorher ä\n") + want + QStringLiteral("nachher")).toUtf8());
    QByteArray latin;
    QTextStream latinOut(&latin);
    // The stream writes UTF-16, so the table has to pass through its encoder; UTF-8 blocks put
    // straight into the device would give other bytes.
    latinOut.setEncoding(QStringConverter::Utf16LE);
    EXPECT_TRUE(WriteOddsText(latinOut, odds, attempts, target));
    latinOut.flush();
    // The expected bytes are the string's own memory, two per unit with no byte order mark, which
    // matches on a host that stores the low byte first.
    EXPECT_EQ(latin, QByteArray(reinterpret_cast<const char*>(want.utf16()), want.size() * 2));
  }
}

TEST(OddsTableTest, WritesTheSameCsvAsTheTablesCellsGive) {
  const Catalogue market = Market();
  const AreaOdds odds = ComputeAreaOdds(market, 0, AreaTypeList(market, 0), true);
  QString want;
  // A plain reference for the quoting, applied to the headers as well as the rows. The field is
  // copied before its quotes are doubled because replace changes the string in place.
  const auto line = [&want](const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) {
      const bool plain = !field.contains(u';') && !field.contains(u'"');
      quoted.append(plain ? field : u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"');
    }
    want += quoted.join(u';') + u'\n';
  };
  line(OddsHeaders(7, 95));
  for (const OddsRow& row : OddsRows(odds, 7, 95)) {
    QStringList fields;
    for (int c = 0; c < kOddsColumnCount; ++c) fields.append(OddsCell(row, c));
    line(fields);
  }
  EXPECT_EQ(OddsCsv(odds, 7, 95), want);
  QByteArray bytes;
  EXPECT_TRUE(WriteOddsCsv([&bytes](QByteArrayView block) { bytes += block.toByteArray(); return true; },
                           odds, 7, 95));
  EXPECT_EQ(bytes, want.toUtf8());
}

TEST(OddsTableTest, StopsWritingOnceTheOutputFails) {
  const Catalogue market = Market();
  const AreaOdds odds = ComputeAreaOdds(market, 0, AreaTypeList(market, 0), true);
  for (const bool csv : {false, true}) {
    int calls = 0;
    // Accepts the first block and refuses the second. A count of exactly 2 afterwards shows that
    // nothing more was offered once the sink had refused.
    const Utf8Sink failing = [&calls](QByteArrayView) { return ++calls < 2; };
    EXPECT_FALSE(csv ? WriteOddsCsv(failing, odds, 5) : WriteOddsText(failing, odds, 5));
    EXPECT_EQ(calls, 2) << csv;

    QByteArray held("fest");
    QBuffer readOnly(&held);
    // A buffer opened only for reading refuses every write, which stands for a device that fails.
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    QTextStream out(&readOnly);
    // The failure has to come back from the call itself, as the test never flushes the stream.
    EXPECT_FALSE(csv ? WriteOddsCsv(out, odds, 5) : WriteOddsText(out, odds, 5));
    EXPECT_EQ(out.status(), QTextStream::WriteFailed);
    EXPECT_EQ(held, QByteArray("fest"));
  }
}

}  // namespace mArea
