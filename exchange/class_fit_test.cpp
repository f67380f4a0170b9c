// SPDX-License-Identifier: GPL-3.0-or-later
// The fit of an imported table to a type: exported tables come back exactly, equal weights as
// equal chances, and every part passes the catalogue check.
#include "exchange/class_fit.h"

#include <QJsonDocument>

#include "catalogue/catalogue_check.h"
#include "catalogue/loader.h"
#include "exchange/find_table.h"
#include "exchange/table_export.h"
#include "search/testing/print_qstring.h"
#include "gtest/gtest.h"

namespace exchange {
namespace {

// Expects the part of `fit` to pass the catalogue check without Fehler and Warnungen.
void ExpectCleanPart(const ClassFit& fit) {
  const mArea::SeverityCounts counts =
      mArea::CountSeverities(mArea::CheckCatalogueBytes(fit.part.toUtf8()));
  EXPECT_EQ(counts.errors, 0) << fit.part.toStdString();
  EXPECT_EQ(counts.warnings, 0) << fit.part.toStdString();
}

// Exports every type of `catalogue` as Foundry JSON, reads it back and fits it; expects the same
// finds with the same classes and chances.
void ExpectRoundTrips(const mArea::Catalogue& catalogue) {
  for (int a = 0; a < catalogue.Areas.size(); ++a) {
    for (int t = 0; t < catalogue.Areas[a].Types.size(); ++t) {
      FindTable table;
      QString reason;
      ASSERT_TRUE(MakeFindTable(catalogue, a, t, &table, &reason));
      SCOPED_TRACE((table.area + u'/' + table.type).toStdString());
      QList<ImportedTable> read;
      ASSERT_TRUE(ReadFoundryTables(FoundryTables({table}), &read, &reason)) << reason.toStdString();
      ASSERT_EQ(read.size(), 1);
      ASSERT_EQ(read[0].occurrence, table.occurrence);
      ClassFit fit;
      ASSERT_TRUE(FitClasses(read[0].results, table.area, table.type, read[0].occurrence, &fit,
                             &reason))
          << reason.toStdString();
      ExpectCleanPart(fit);
      EXPECT_TRUE(fit.exact) << fit.part.toStdString();
      EXPECT_EQ(fit.largestDeviation, 0.0);
      // The same finds, each with the same classes and, crosswise, the same chance.
      QList<FitRow> rows = fit.rows;
      if (rows.last().weight == 0 && table.results.last().name != QString::fromUtf16(kNothing)) {
        ASSERT_EQ(rows.last().achieved, 0);
        rows.removeLast();
      }
      ASSERT_EQ(rows.size(), table.results.size()) << fit.part.toStdString();
      for (int i = 0; i < rows.size(); ++i) {
        const FindResult& want = table.results[i];
        EXPECT_EQ(rows[i].name, want.name);
        EXPECT_EQ(rows[i].classes, want.classes) << want.name.toStdString() << "\n"
                                                 << fit.part.toStdString();
        EXPECT_EQ(rows[i].achieved * table.total, want.weight * fit.achievedTotal);
      }
    }
  }
}

TEST(ClassFitTest, EveryTypeOfTheShippedCatalogueComesBackAsItWas) {
  mArea::Catalogue catalogue;
  ASSERT_TRUE(mArea::LoadCatalogue(catalogue, QStringLiteral(FUNDWURF_SHIPPED_CATALOGUE)).Read());
  ASSERT_GT(catalogue.Areas.size(), 1);
  ExpectRoundTrips(catalogue);
}

TEST(ClassFitTest, TypesWithItemsInSeveralClassesComeBackAsTheyWere) {
  const char* const catalogues[] = {
      // An item in two classes, a pool left empty at the start, a rare class alone.
      "GEBIET=Küste\nTYP=Steine\nVORKOMMEN=Häufig\nSEHR HÄUFIG=Kiesel\nHÄUFIG=Achat,Kiesel\n"
      "SELTEN=Bernstein\nTYP=Treibgut\nVORKOMMEN=Selten\nGELEGENTLICH=Planke,Tau,Kiste\n",
      // All six classes, one item in every class.
      "GEBIET=Höhle\nTYP=Alles\nVORKOMMEN=Gelegentlich\nSEHR HÄUFIG=A,B\nHÄUFIG=C\n"
      "GELEGENTLICH=D,E,F\nSELTEN=G\nSEHR SELTEN=H,I\nWEITERE=J,A\n",
      // Only the last class: the W20 finds something on one face.
      "GEBIET=Moor\nTYP=Irrlicht\nVORKOMMEN=Sehr selten\nWEITERE=Flämmchen\n",
  };
  for (const char* text : catalogues) {
    mArea::Catalogue catalogue;
    mArea::LoadCatalogueText(catalogue, QString::fromUtf8(text));
    ExpectRoundTrips(catalogue);
  }
}

TEST(ClassFitTest, EqualWeightsComeBackAsEqualChances) {
  for (int n : {1, 2, 5, 7, 40, 500}) {
    SCOPED_TRACE(n);
    QList<ImportedResult> results;
    for (int i = 0; i < n; ++i) results.append({QStringLiteral("Fund %1").arg(i), 3});
    results.append({QString::fromUtf16(kNothing), n});  // a quarter finds nothing
    ClassFit fit;
    QString reason;
    ASSERT_TRUE(FitClasses(results, QStringLiteral("G"), QStringLiteral("T"), 1, &fit, &reason));
    ExpectCleanPart(fit);
    EXPECT_TRUE(fit.exact) << fit.part.toStdString();
    EXPECT_EQ(fit.largestDeviation, 0.0);
    for (int i = 1; i < n; ++i) EXPECT_EQ(fit.rows[i].achieved, fit.rows[0].achieved);
  }
}

TEST(ClassFitTest, ComesAsCloseAsTheClassesAllow) {
  // Without „(nichts)“ the table cannot be met: a find rolls nothing on 5 of 20 faces at least.
  // Two equal results then share the rest equally, and the largest deviation is that quarter.
  ClassFit fit;
  QString reason;
  ASSERT_TRUE(FitClasses({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}}, QStringLiteral("G"),
                         QStringLiteral("T"), 0, &fit, &reason));
  ASSERT_EQ(fit.rows.size(), 3);
  EXPECT_EQ(fit.rows[0].achieved, fit.rows[1].achieved);
  EXPECT_FALSE(fit.exact);
  EXPECT_DOUBLE_EQ(fit.largestDeviation, 0.25);

  // Many different weights: the fit does better than everything in one class would.
  QList<ImportedResult> results;
  qint64 total = 0;
  for (int i = 1; i <= 300; ++i) {
    results.append({QStringLiteral("F%1").arg(i), i * i});
    total += i * i;
  }
  results.append({QString(), total / 3});
  ASSERT_TRUE(FitClasses(results, QStringLiteral("G"), QStringLiteral("T"), 0, &fit, &reason));
  ExpectCleanPart(fit);
  EXPECT_LT(fit.largestDeviation, 0.75 * 300 * 300 / (total + total / 3.0));
}

TEST(ClassFitTest, FitsTheLargestTableThatIsRead) {
  QList<ImportedResult> results;
  for (int i = 0; i < kMaxTableResults; ++i) results.append({QStringLiteral("F%1").arg(i), 1 + i % 997});
  ClassFit fit;
  QString reason;
  ASSERT_TRUE(FitClasses(results, QStringLiteral("G"), QStringLiteral("T"), 0, &fit, &reason))
      << reason.toStdString();
  EXPECT_EQ(fit.rows.size(), kMaxTableResults + 1);
  EXPECT_GT(fit.achievedTotal, 0);
}

TEST(ClassFitTest, NamesBecomeCatalogueItemsAndDuplicatesAddUp) {
  ClassFit fit;
  QString reason;
  ASSERT_TRUE(FitClasses({{QStringLiteral(" Seil,\tlang "), 1},
                          {QStringLiteral("Fackel"), 1},
                          {QStringLiteral("Seil; lang"), 1},
                          {QStringLiteral("Leer"), 0},
                          {QString(), 1}},
                         QStringLiteral("Ge\nbiet"), QStringLiteral("Typ"), 2, &fit, &reason))
      << reason.toStdString();
  ExpectCleanPart(fit);
  EXPECT_TRUE(fit.part.startsWith(QStringLiteral("GEBIET=Ge biet\nTYP=Typ\nVORKOMMEN=Gelegentlich\n")));
  ASSERT_EQ(fit.rows.size(), 4);
  EXPECT_EQ(fit.rows[0].name, QStringLiteral("Seil; lang"));
  EXPECT_EQ(fit.rows[0].weight, 2);
  EXPECT_EQ(fit.rows[2].name, QStringLiteral("Leer"));
  EXPECT_EQ(fit.rows[2].achieved, 0);
  EXPECT_TRUE(fit.rows[2].classes.isEmpty());
  EXPECT_EQ(fit.rows[3].name, QString::fromUtf16(kNothing));
  EXPECT_EQ(fit.total, 4);
}

TEST(ClassFitTest, RefusesWhatCannotMakeAType) {
  struct Case {
    const char* what;
    QList<ImportedResult> results;
    QString area;
    int occurrence;
  };
  const Case cases[] = {
      {"nothing but „(nichts)“", {{QString::fromUtf16(kNothing), 3}, {QStringLiteral("A"), 0}},
       QStringLiteral("G"), 0},
      {"no results", {}, QStringLiteral("G"), 0},
      {"an area without a name", {{QStringLiteral("A"), 1}}, QStringLiteral("  "), 0},
      {"an occurrence outside the classes", {{QStringLiteral("A"), 1}}, QStringLiteral("G"), 6},
      {"a negative weight", {{QStringLiteral("A"), -1}}, QStringLiteral("G"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClassFit fit;
    QString reason;
    EXPECT_FALSE(FitClasses(c.results, c.area, QStringLiteral("T"), c.occurrence, &fit, &reason));
    EXPECT_FALSE(reason.isEmpty());
  }
}

}  // namespace
}  // namespace exchange
