// SPDX-License-Identifier: GPL-3.0-or-later
// The weights of a find's table against the real search: every W20 face and every face of the
// die over its pool rolled through SearchType, the names found counted as exact fractions.
#include "exchange/find_table.h"

#include <numeric>

#include <QFile>
#include <QHash>

#include "catalogue/loader.h"
#include "search/testing/face_paths.h"
#include "search/testing/print_qstring.h"
#include "search/type_search.h"
#include "gtest/gtest.h"

namespace exchange {
namespace {

const char kSmall[] =
    "GEBIET=Küste\nTYP=Steine\nVORKOMMEN=Häufig\nSEHR HÄUFIG=Kiesel\nHÄUFIG=Achat,Kiesel\n"
    "SELTEN=Bernstein\nWEITERE=Meteorit\n"
    "TYP=Treibgut\nVORKOMMEN=Sehr selten\nGELEGENTLICH=Planke,Tau,Kiste\nSEHR SELTEN=Flaschenpost\n"
    "TYP=Leer\nVORKOMMEN=Selten\n"
    "GEBIET=Moor\nTYP=Pilze\nVORKOMMEN=Weitere\nSEHR HÄUFIG=Torfpilz\n"
    "TYP=Vielerlei\nSEHR HÄUFIG=a,b,c,d,e,f,g\nHÄUFIG=h,i,j,k,l\nGELEGENTLICH=m,n,o\n"
    "SELTEN=p,q,r,s,t,u,v,w,x,y,z\nSEHR SELTEN=α,β,γ,δ,ε,ζ,η,θ,ι,κ,λ,μ,ν\n";

// The chance of each name in one find, as a numerator over 20 × lcm of the pools' lengths,
// counted by rolling every face combination through the search.
struct Counted {
  QHash<QString, qint64> numerators;
  qint64 denominator = 0;
};

Counted CountBySearch(const mArea::Catalogue& catalogue, int a, int t) {
  qint64 lcm = 1;
  for (int x = 1; x <= mArea::kHighestFindingRoll; ++x) {
    const qint64 n = catalogue.RangeLength(a, t, mArea::RangeForRoll(x));
    if (n > 0) lcm = std::lcm(lcm, n);
  }
  Counted counted;
  counted.denominator = mArea::kD20Sides * lcm;
  // A search of one find: the count die shows its first face, which counts 1 for every class.
  const mArea::CountDie* die = mArea::CountDieOf(catalogue.Areas[a].Types[t].Occurrence);
  for (const mArea::FacePath& path : mArea::FindPaths(catalogue, a, t)) {
    std::vector<float> values{mArea::ScriptedRandomSource::Face(1, die->sides)};
    values.insert(values.end(), path.Values.begin(), path.Values.end());
    mArea::ScriptedRandomSource source(values);
    QString log;
    cList finds;
    mArea::SearchType(catalogue, a, t, log, finds);
    const QString name = finds.Length() == 0 ? QString::fromUtf16(kNothing) : finds.GetItem(0);
    // The path's chance is 1/20, divided by the pool's length when a die over it was rolled.
    const qint64 pool = path.Values.size() == 2
                            ? catalogue.RangeLength(a, t, mArea::RangeForRoll(static_cast<int>(
                                                              path.Values[0] * 20) + 1))
                            : 1;
    counted.numerators[name] += lcm / pool;
  }
  return counted;
}

// Checks every type of `catalogue`: the same names, each weight ÷ sum equal to its counted chance.
void ExpectExactWeights(const mArea::Catalogue& catalogue) {
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    for (int t = 0; t < catalogue.Areas[a].TypeCount; ++t) {
      // A type that occurs „Weitere“ draws no find to roll.
      if (mArea::CountDieOf(catalogue.Areas[a].Types[t].Occurrence) == nullptr) continue;
      SCOPED_TRACE((catalogue.Areas[a].Name + u'/' + catalogue.Areas[a].Types[t].Name).toStdString());
      FindTable table;
      QString reason;
      ASSERT_TRUE(MakeFindTable(catalogue, a, t, &table, &reason)) << reason.toStdString();
      const Counted counted = CountBySearch(catalogue, a, t);
      qint64 sum = 0;
      QStringList names;
      for (const FindResult& r : table.results) {
        names << r.name;
        sum += r.weight;
        EXPECT_GT(r.weight, 0) << r.name.toStdString();
        // weight / total == numerator / denominator, by cross-multiplying.
        EXPECT_EQ(r.weight * counted.denominator, counted.numerators.value(r.name) * table.total)
            << r.name.toStdString();
      }
      EXPECT_EQ(sum, table.total);
      EXPECT_EQ(names.size(), counted.numerators.size());
      EXPECT_EQ(names.count(QString::fromUtf16(kNothing)) <= 1, true);
      if (names.contains(QString::fromUtf16(kNothing))) {
        EXPECT_EQ(names.last(), QString::fromUtf16(kNothing));
      }
    }
  }
}

TEST(FindTableTest, WeightsAreExactlyTheChancesOfOneFind) {
  mArea::Catalogue catalogue;
  mArea::LoadCatalogueText(catalogue, QString::fromUtf8(kSmall));
  ASSERT_EQ(catalogue.AreaCount, 2);
  ExpectExactWeights(catalogue);
}

TEST(FindTableTest, WeightsOfTheShippedSampleAreExact) {
  QFile file(QStringLiteral(FUNDWURF_SHIPPED_CATALOGUE));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  mArea::Catalogue catalogue;
  mArea::LoadCatalogueBytes(catalogue, file.readAll());
  ASSERT_GT(catalogue.AreaCount, 0);
  ExpectExactWeights(catalogue);
}

TEST(FindTableTest, ANameInSeveralClassesIsOneResultWithItsClasses) {
  mArea::Catalogue catalogue;
  mArea::LoadCatalogueText(catalogue, QString::fromUtf8(kSmall));
  FindTable table;
  QString reason;
  ASSERT_TRUE(MakeFindTable(catalogue, 0, 0, &table, &reason));
  EXPECT_EQ(table.area, QStringLiteral("Küste"));
  EXPECT_EQ(table.type, QStringLiteral("Steine"));
  ASSERT_EQ(table.results.size(), 5);  // Kiesel, Achat, Bernstein, Meteorit, (nichts)
  EXPECT_EQ(table.results[0].name, QStringLiteral("Kiesel"));
  EXPECT_EQ(table.results[0].classes, (QList<int>{0, 1}));
  EXPECT_EQ(table.results[3].classes, (QList<int>{5}));
  // Five W20 faces of twenty find nothing at least.
  EXPECT_GE(table.results.last().weight * 4, table.total);
}

TEST(FindTableTest, SaysHowManyFindsASearchDraws) {
  EXPECT_EQ(FindCountText(1), QStringLiteral("W-2 Funde (1, 1, 1, 2, 3 oder 4; Vorkommen Häufig)"));
  EXPECT_EQ(FindCountText(4), QStringLiteral("W1 Funde (1; Vorkommen Sehr selten)"));
  EXPECT_EQ(FindCountText(5), QStringLiteral("keine Funde (Vorkommen Weitere)"));
}

}  // namespace
}  // namespace exchange
