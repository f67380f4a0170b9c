// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/sort_areas.h"

#include <random>
#include <utility>

#include <QCollator>
#include <QStringList>

#include "catalogue/catalogue.h"
#include "files/user_locale.h"
#include "gtest/gtest.h"

namespace mArea {
namespace {

// The exchange procedure as it is defined, on ranks: returns the original positions in the
// resulting order.
std::vector<int> LiteralOrder(std::vector<int> ranks) {
  std::vector<int> order(ranks.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  for (size_t i = 1; i < ranks.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (ranks[i] < ranks[j]) {
        std::swap(ranks[i], ranks[j]);
        std::swap(order[i], order[j]);
      }
    }
  }
  return order;
}

// The exchange procedure as it is defined, on the areas themselves, with the collator's compare.
void LiteralSortAreas(Catalogue& catalogue) {
  QCollator collator(UserLocale());
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  for (int i = 1; i < catalogue.AreaCount; ++i) {
    for (int j = 0; j < i; ++j) {
      if (collator.compare(catalogue.Areas[i].Name, catalogue.Areas[j].Name) < 0) {
        std::swap(catalogue.Areas[i], catalogue.Areas[j]);
      }
    }
  }
}

// A catalogue with one area per name; each area's one type is named after its position, so
// that the records can be told apart after sorting.
Catalogue Make(const QStringList& names) {
  Catalogue catalogue;
  for (const QString& name : names) {
    const int a = catalogue.AddArea(name);
    catalogue.AddType(a, QString::number(a));
  }
  return catalogue;
}

QStringList Names(const Catalogue& catalogue) {
  QStringList names;
  for (const tArea& area : catalogue.Areas) names << area.Name;
  return names;
}

QStringList Tags(const Catalogue& catalogue) {
  QStringList tags;
  for (const tArea& area : catalogue.Areas) tags << area.Types.at(0).Name;
  return tags;
}

// The orders are those of German collation, which the test main fixes whatever the machine's
// locale (in Swedish, say, Ä sorts after Z).
TEST(SortAreasTest, KnownOrders) {
  ASSERT_EQ(UserLocale().name(), "de_DE");
  const struct {
    QStringList in, out;
  } cases[] = {
      {{"Moor", "MOOR", "Heide"}, {"Heide", "MOOR", "Moor"}},  // ties change their order
      {{"Heide", "Moor"}, {"Heide", "Moor"}},
      {{"Moor", "Heide"}, {"Heide", "Moor"}},
      {{"Moor", "Moor"}, {"Moor", "Moor"}},  // names are never merged
      {{}, {}},
      {{"Wald"}, {"Wald"}},
      {{"Zwerggebirge", "\u00C4ngste", "birkenhain", "Aue", "Insel"},  // by collation, not code
       {"\u00C4ngste", "Aue", "birkenhain", "Insel", "Zwerggebirge"}},
      {{"wald", "Heide", "WALD", "Wald", "heide"}, {"Heide", "heide", "WALD", "Wald", "wald"}},
  };
  for (const auto& c : cases) {
    Catalogue catalogue = Make(c.in);
    catalogue.SortAreas();
    EXPECT_EQ(Names(catalogue), c.out) << c.in.join(',').toStdString();
    EXPECT_EQ(catalogue.AreaCount, c.in.size());
  }
}

TEST(SortAreasTest, MovesWholeRecords) {
  Catalogue catalogue = Make({"Moor", "Heide"});
  catalogue.AddType(0, "Moos");
  catalogue.AddClassItems(0, 1, "Torfmoos", 5);
  catalogue.SortAreas();
  ASSERT_EQ(Names(catalogue), QStringList({"Heide", "Moor"}));
  EXPECT_EQ(catalogue.Areas[0].TypeCount, 1);
  const tArea& moor = catalogue.Areas[1];
  ASSERT_EQ(moor.TypeCount, 2);
  EXPECT_EQ(moor.Types[1].Name, "Moos");
  EXPECT_EQ(catalogue.ClassItems(1, 1, 5).ToString(","), "Torfmoos");
}

// The fast order must equal the procedure's on every input; ties are what make it hard, so the
// inputs use few distinct ranks.
TEST(SortAreasTest, ExchangeOrderMatchesTheProcedureOnRandomRanks) {
  std::mt19937 random(20240611);
  for (int trial = 0; trial < 20000; ++trial) {
    const int n = static_cast<int>(random() % 41);
    const int distinct = 1 + static_cast<int>(random() % 6);
    std::vector<int> ranks(n);
    for (int& r : ranks) r = static_cast<int>(random() % distinct);
    ASSERT_EQ(ExchangeOrder(ranks), LiteralOrder(ranks)) << "ranks " << ::testing::PrintToString(ranks);
  }
  for (const int distinct : {2, 7, 50, 3000}) {
    std::vector<int> ranks(3000);
    for (int& r : ranks) r = static_cast<int>(random() % distinct);
    ASSERT_EQ(ExchangeOrder(ranks), LiteralOrder(ranks)) << distinct << " ranks";
  }
}

TEST(SortAreasTest, ExchangeOrderOfSortedAndUntiedInput) {
  // No ties: plain ascending order. All equal: nothing moves.
  EXPECT_EQ(ExchangeOrder({3, 0, 2, 1}), std::vector<int>({1, 3, 2, 0}));
  EXPECT_EQ(ExchangeOrder({0, 0, 0}), std::vector<int>({0, 1, 2}));
  EXPECT_EQ(ExchangeOrder({}), std::vector<int>());
  // Moor, MOOR, Heide.
  EXPECT_EQ(ExchangeOrder({1, 1, 0}), std::vector<int>({2, 1, 0}));
}

// SortAreas with the collator must give what the procedure gives with the collator's compare.
TEST(SortAreasTest, MatchesTheProcedureOnRandomNames) {
  const QStringList pool = {"Moor",  "MOOR",  "moor",  "Heide", "heide", "HEIDE", "K\u00FCste",
                            "K\u00DCSTE", "Kuste", "Wald",  "wald",  "",      " ",   "Au",
                            "au",    "\u00C4u", "Gebirge", "gebirge", "Moore", "Moor1"};
  std::mt19937 random(7);
  for (int trial = 0; trial < 6; ++trial) {
    QStringList names;
    const int n = 50 + trial * 60;
    for (int i = 0; i < n; ++i) names << pool.at(static_cast<int>(random() % pool.size()));
    Catalogue fast = Make(names);
    Catalogue literal = Make(names);
    fast.SortAreas();
    LiteralSortAreas(literal);
    ASSERT_EQ(Tags(fast), Tags(literal)) << "trial " << trial;
  }
}

}  // namespace
}  // namespace mArea
