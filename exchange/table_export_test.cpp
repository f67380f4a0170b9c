// SPDX-License-Identifier: GPL-3.0-or-later
// The exported tables read back as their readers read them: Foundry's JSON by its fields, the
// Markdown by its dice tables.
#include "exchange/table_export.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QHash>
#include <QJsonObject>
#include <QRegularExpression>

#include "catalogue/loader.h"
#include "search/testing/print_qstring.h"
#include "gtest/gtest.h"

namespace exchange {
namespace {

// Checks the exporter by parsing its output again and comparing it with the FindTable made from
// the same small catalogue. The fixture loads this text before each test, and its Table() supplies
// the expected weights. The JSON test follows the ranges one by one, while the Markdown test
// rebuilds chances from the dice tables and compares them as whole-number fractions. The data
// holds two awkward cases: "Kiesel" stands in two classes, so its chances must add up, and
// "Bern|stein" has a bar that must survive the table syntax.
const char kCatalogue[] =
    "GEBIET=Küste\nTYP=Steine\nVORKOMMEN=Häufig\nSEHR HÄUFIG=Kiesel\nHÄUFIG=Achat,Kiesel\n"
    "SELTEN=Bern|stein\nTYP=Treibgut\nVORKOMMEN=Selten\nGELEGENTLICH=Planke,Tau,Kiste\n";

class TableExportTest : public ::testing::Test {
 protected:
  void SetUp() override { mArea::LoadCatalogueText(catalogue_, QString::fromUtf8(kCatalogue)); }

  // Makes the expected table for type `t` of area 0. It uses EXPECT because the fatal ASSERT
  // macros need a function returning void.
  FindTable Table(int t) const {
    FindTable table;
    QString reason;
    EXPECT_TRUE(MakeFindTable(catalogue_, 0, t, &table, &reason));
    return table;
  }

  mArea::Catalogue catalogue_;
};

TEST_F(TableExportTest, FoundryTablesHaveContiguousRangesAndTheExactWeights) {
  const QList<FindTable> tables{Table(0), Table(1)};
  const QJsonDocument doc = QJsonDocument::fromJson(FoundryTables(tables));
  ASSERT_TRUE(doc.isArray());
  ASSERT_EQ(doc.array().size(), 2);
  for (int i = 0; i < 2; ++i) {
    const QJsonObject table = doc.array()[i].toObject();
    const FindTable& want = tables[i];
    EXPECT_EQ(table[QStringLiteral("name")].toString(), QStringLiteral("Küste – ") + want.type);
    EXPECT_EQ(table[QStringLiteral("formula")].toString(), QStringLiteral("1d%1").arg(want.total));
    EXPECT_TRUE(table[QStringLiteral("replacement")].toBool());
    EXPECT_TRUE(table[QStringLiteral("description")].toString().contains(FindCountText(want.occurrence)));
    const QJsonArray results = table[QStringLiteral("results")].toArray();
    ASSERT_EQ(results.size(), want.results.size());
    // The face at which the next range must start. Weights 3 and 2 demand [1,3] and then [4,5],
    // leaving next = 6, so next - 1 is the total checked after the loop.
    qint64 next = 1;
    for (int r = 0; r < results.size(); ++r) {
      const QJsonObject result = results[r].toObject();
      EXPECT_EQ(result[QStringLiteral("text")].toString(), want.results[r].name);
      EXPECT_EQ(result[QStringLiteral("type")].toString(), QStringLiteral("text"));
      const qint64 weight = result[QStringLiteral("weight")].toInteger();
      EXPECT_EQ(weight, want.results[r].weight);
      const QJsonArray range = result[QStringLiteral("range")].toArray();
      EXPECT_EQ(range[0].toInteger(), next);
      EXPECT_EQ(range[1].toInteger(), next + weight - 1);
      next += weight;
    }
    EXPECT_EQ(next - 1, want.total);
  }
  // One table alone is one document, as „Import Data“ takes it.
  EXPECT_TRUE(QJsonDocument::fromJson(FoundryTables({Table(0)})).isObject());
}

// Reads the Markdown back: the W20 table and the pools' tables, and from them the chance of
// each name as a fraction, compared with the find's table.
TEST_F(TableExportTest, MarkdownDiceTablesGiveTheExactChances) {
  const QString md = QString::fromUtf8(MarkdownTables(catalogue_, 0, {0, 1}));
  for (int t = 0; t < 2; ++t) {
    const FindTable want = Table(t);
    const qsizetype from = md.indexOf(QStringLiteral("## Küste – ") + want.type);
    ASSERT_GE(from, 0);
    // The blank after the two signs keeps the pools' "###" headings from ending the section; the
    // last type has no successor and runs to the end of the text.
    const qsizetype to = md.indexOf(QStringLiteral("\n## "), from + 1);
    const QStringList lines = md.mid(from, to < 0 ? -1 : to - from).split(u'\n');
    // Each table under its heading: the W20's under the type's, each pool's under its name.
    struct Row {
      int from, to;
      QString text;
    };
    // From here on the name hides the fixture's Table(), so `want` has to be made before this
    // declaration.
    struct Table {
      QString heading;
      int sides = 0;
      QList<Row> rows;
    };
    QList<Table> tables;
    QString heading;  // the last heading read
    static const QRegularExpression kHead(QStringLiteral("^\\| dice: 1d([0-9]+) \\|"));
    // The second number is optional, so "3" and "1-4" both match, while the dice header and the
    // |---| line do not.
    static const QRegularExpression kRow(QStringLiteral("^\\| ([0-9]+)(?:-([0-9]+))? \\| (.*) \\|$"));
    for (const QString& line : lines) {
      if (line.startsWith(QStringLiteral("#"))) heading = line.section(u' ', 1);
      const QRegularExpressionMatch head = kHead.match(line);
      if (head.hasMatch()) {
        tables.append(Table{heading, head.captured(1).toInt(), {}});
        continue;
      }
      const QRegularExpressionMatch row = kRow.match(line);
      if (row.hasMatch() && !tables.isEmpty()) {
        const int a = row.captured(1).toInt();
        const int b = row.captured(2).isEmpty() ? a : row.captured(2).toInt();
        QString text = row.captured(3);
        // Undoes the escaping of bars so that the name equals the one in the find table.
        tables.last().rows.append(Row{a, b, text.replace(QStringLiteral("\\|"), QStringLiteral("|"))});
      }
    }
    ASSERT_GE(tables.size(), 1);
    ASSERT_EQ(tables[0].sides, 20);
    // The chance of each name as a numerator over 20 × the product of the pools' sides.
    qint64 denominator = 20;
    // Multiplying in all pool sizes keeps the divisions below free of remainders. With pools of 2
    // and 3 items the denominator is 120, and 4 faces leading to the pool of 2 give each of its
    // rows 4 * (120 / 20 / 2) = 12, that is 4/20 * 1/2.
    for (int i = 1; i < tables.size(); ++i) denominator *= tables[i].sides;
    QHash<QString, qint64> numerators;
    for (const Row& row : tables[0].rows) {
      const qint64 faces = row.to - row.from + 1;
      const Table* pool = nullptr;
      for (const Table& table : tables) {
        if (table.heading == row.text) pool = &table;
      }
      if (pool == nullptr) {
        // A row that leads to no pool must be the empty find; a pool heading worded differently
        // from its W20 cell would also fail here.
        ASSERT_EQ(row.text, QString::fromUtf16(kNothing));
        numerators[row.text] += faces * (denominator / 20);
        continue;
      }
      for (const Row& item : pool->rows) {
        numerators[item.text] += faces * (denominator / 20 / pool->sides);
      }
    }
    for (const FindResult& r : want.results) {
      // Compares weight/total with numerator/denominator by cross-multiplying, so no rounding
      // enters. value() gives 0 for an absent name without inserting it, which keeps the size
      // check below meaningful.
      EXPECT_EQ(r.weight * denominator, numerators.value(r.name) * want.total) << r.name.toStdString();
    }
    // Catches names that the Markdown has and the find table lacks, which the loop above would not
    // ask for.
    EXPECT_EQ(numerators.size(), want.results.size());
  }
}

}  // namespace
}  // namespace exchange
