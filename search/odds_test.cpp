// SPDX-License-Identifier: GPL-3.0-or-later
// The odds against every combination of die faces: each combination rolled through the real
// SearchArea with the scripted random source, what it finds counted with the combination's chance.
#include "search/odds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>

#include "search/area_search.h"
#include "search/testing/face_paths.h"
#include "search/testing/print_qstring.h"
#include "search/testing/sample_coast.h"
#include "search/testing/scripted_random_source.h"

namespace mArea {
namespace {

constexpr long double kExact = 1e-12L;

// The type list of one area with some entries selected; `extra` entries beyond the area's types
// stand for a list out of step with the catalogue.
class ChosenTypeList : public TypeList {
 public:
  ChosenTypeList(const tArea& area, std::set<int> selected, int extra = 0)
      : area_(area), selected_(std::move(selected)), extra_(extra) {}
  int Count() const override { return area_.TypeCount + extra_; }
  QString Text(int i) const override {
    return i < area_.TypeCount ? area_.Types.at(i).Name : QStringLiteral("Fremd %1").arg(i);
  }
  bool Selected(int i) const override { return selected_.count(i) > 0; }

 private:
  const tArea& area_;
  std::set<int> selected_;
  int extra_;
};

// What the enumeration found, each outcome weighted by its chance. Types are counted by their
// position among the searched types, items by their text.
struct Tally {
  std::map<std::pair<int, QString>, long double> foundOnce;    // in the first attempt
  std::map<std::pair<int, QString>, long double> expected;     // number in the first attempt
  std::map<std::pair<int, QString>, long double> foundInAll;   // in some of the attempts
  std::map<int, long double> typeNothing;                      // first attempt
  long double noFind = 0;                                      // first attempt
  long double everyItem = 0;                                   // over all attempts
};

// Returns the finds of one type as its Findings entry holds them.
QStringList Finds(const QString& findings) {
  if (findings == NothingFound()) return {};
  return findings.split(QStringLiteral(", "));
}

// Rolls every combination of faces of `attempts` attempts at area `a` over `list` and tallies
// the finds; every combination must use exactly its own draws.
Tally Enumerate(const Catalogue& catalogue, int a, const TypeList& list, int attempts) {
  std::vector<FacePath> one{FacePath{}};
  std::vector<std::set<QString>> items;  // per searched type, every item it has
  for (const int t : ChosenEntries(list, true)) {
    std::set<QString> all;
    if (catalogue.IsType(a, t)) {
      one = Then(one, TypePaths(catalogue, a, t));
      const cList pool = catalogue.RangeItems(a, t, kClassCount - 1);
      for (const QString& item : pool.Items()) all.insert(item);
    }
    items.push_back(all);
  }
  std::vector<FacePath> paths{FacePath{}};
  for (int i = 0; i < attempts; ++i) paths = Then(paths, one);

  Tally tally;
  int misfits = 0;
  for (const FacePath& path : paths) {
    ScriptedRandomSource source(path.Values);
    std::vector<std::set<QString>> seen(items.size());
    QString log;
    for (int i = 0; i < attempts; ++i) {
      const tAttempt attempt = SearchArea(catalogue, a, list, log, true);
      bool nothing = true;
      for (int j = 0; j < attempt.Findings.Length(); ++j) {
        const QStringList finds = Finds(attempt.Findings.GetItem(j));
        for (const QString& item : finds) seen[static_cast<size_t>(j)].insert(item);
        if (i > 0) continue;
        nothing = nothing && finds.isEmpty();
        if (finds.isEmpty()) tally.typeNothing[j] += path.Chance;
        std::set<QString> once;
        for (const QString& item : finds) {
          tally.expected[{j, item}] += path.Chance;
          if (once.insert(item).second) tally.foundOnce[{j, item}] += path.Chance;
        }
      }
      if (i == 0 && nothing) tally.noFind += path.Chance;
    }
    if (source.Remaining() != 0) ++misfits;
    bool every = true;
    for (size_t j = 0; j < items.size(); ++j) {
      for (const QString& item : seen[j]) tally.foundInAll[{static_cast<int>(j), item}] += path.Chance;
      every = every && seen[j] == items[j];
    }
    if (every) tally.everyItem += path.Chance;
  }
  EXPECT_EQ(misfits, 0) << "combinations whose draws the search did not use up";
  return tally;
}

long double At(const std::map<std::pair<int, QString>, long double>& map, int j, const QString& s) {
  const auto it = map.find({j, s});
  return it == map.end() ? 0 : it->second;
}

// Area "Gemischt": Kräuter (Selten) with a listed under two classes, b, and an empty item under
// Weitere; Steine (Sehr selten) with items only under Selten, so the narrower pools are empty;
// Muscheln (Weitere) and Sand (occurrence 7), whose items are never found. Area "Beeren":
// Beeren (Gelegentlich) with x under Sehr häufig and x, y under Sehr selten. Area "Paar": Paar
// (Sehr selten) with a and b. Area "Leer" has no types.
Catalogue SmallCatalogue() {
  Catalogue c;
  const int mixed = c.AddArea(QStringLiteral("Gemischt"));
  const int herbs = c.AddType(mixed, QStringLiteral("Kräuter"));
  c.SetOccurrence(mixed, herbs, 3);
  c.AddClassItems(mixed, herbs, QStringLiteral("a"), 0);
  c.AddClassItems(mixed, herbs, QStringLiteral("b"), 2);
  c.AddClassItems(mixed, herbs, QStringLiteral("a"), 3);
  c.AddClassItems(mixed, herbs, QStringLiteral(" "), 5);
  const int stones = c.AddType(mixed, QStringLiteral("Steine"));
  c.SetOccurrence(mixed, stones, 4);
  c.AddClassItems(mixed, stones, QStringLiteral("c"), 3);
  const int shells = c.AddType(mixed, QStringLiteral("Muscheln"));
  c.SetOccurrence(mixed, shells, 5);
  c.AddClassItems(mixed, shells, QStringLiteral("m"), 0);
  const int sand = c.AddType(mixed, QStringLiteral("Sand"));
  c.SetOccurrence(mixed, sand, 7);
  c.AddClassItems(mixed, sand, QStringLiteral("s"), 0);

  const int berries = c.AddArea(QStringLiteral("Beeren"));
  const int b = c.AddType(berries, QStringLiteral("Beeren"));
  c.SetOccurrence(berries, b, 2);
  c.AddClassItems(berries, b, QStringLiteral("x"), 0);
  c.AddClassItems(berries, b, QStringLiteral("x, y"), 4);

  const int pair = c.AddArea(QStringLiteral("Paar"));
  const int p = c.AddType(pair, QStringLiteral("Paar"));
  c.SetOccurrence(pair, p, 4);
  c.AddClassItems(pair, p, QStringLiteral("a"), 0);
  c.AddClassItems(pair, p, QStringLiteral("b"), 4);

  c.AddArea(QStringLiteral("Leer"));
  c.BuildRanges();
  return c;
}

struct EnumerationCase {
  const char* name;
  int area;
  std::set<int> selected;
  int extra;
  int attempts;
};

void PrintTo(const EnumerationCase& c, std::ostream* os) { *os << c.name; }

class OddsEnumerationTest : public ::testing::TestWithParam<EnumerationCase> {};

TEST_P(OddsEnumerationTest, AgreesWithEveryCombinationOfFaces) {
  const EnumerationCase& c = GetParam();
  const Catalogue catalogue = SmallCatalogue();
  const ChosenTypeList list(catalogue.Areas.at(c.area), c.selected, c.extra);
  const AreaOdds odds = ComputeAreaOdds(catalogue, c.area, list, true);
  const Tally tally = Enumerate(catalogue, c.area, list, c.attempts);

  EXPECT_EQ(odds.AreaName, catalogue.Areas.at(c.area).Name);
  ASSERT_EQ(static_cast<int>(odds.Types.size()), ChosenEntries(list, true).size());
  EXPECT_NEAR(odds.Nothing, tally.noFind, kExact);
  for (size_t j = 0; j < odds.Types.size(); ++j) {
    const TypeOdds& type = odds.Types[j];
    const int jj = static_cast<int>(j);
    SCOPED_TRACE(type.Name.toStdString());
    EXPECT_NEAR(type.Nothing, tally.typeNothing.count(jj) ? tally.typeNothing.at(jj) : 0, kExact);
    long double counts = 0;
    for (const Chance p : type.Counts) counts += p;
    EXPECT_NEAR(counts, 1, kExact);
    for (const ItemOdds& item : type.Items) {
      const QString text = item.Item.toString();
      SCOPED_TRACE(text.toStdString());
      EXPECT_NEAR(item.PerAttempt, At(tally.foundOnce, jj, text), kExact);
      EXPECT_NEAR(type.Expected(item), At(tally.expected, jj, text), kExact);
      EXPECT_NEAR(ChanceInAttempts(item.PerAttempt, c.attempts),
                  At(tally.foundInAll, jj, text), kExact);
    }
  }
  const ChanceRange every = AllItemsChance(odds, c.attempts);
  EXPECT_TRUE(every.Exact);
  EXPECT_NEAR(every.Low, tally.everyItem, kExact);
}

INSTANTIATE_TEST_SUITE_P(
    SmallCatalogues, OddsEnumerationTest,
    ::testing::Values(EnumerationCase{"AllTypesOfTheMixedArea", 0, {}, 0, 1},
                      EnumerationCase{"TheSelectedTypesOnly", 0, {0, 3}, 0, 1},
                      EnumerationCase{"AnEntryThatIsNoType", 0, {1, 4}, 1, 2},
                      EnumerationCase{"UpToThreeFindsOfATwiceListedItem", 1, {}, 0, 1},
                      EnumerationCase{"ThreeAttempts", 2, {}, 0, 3},
                      EnumerationCase{"AnAreaWithoutTypes", 3, {}, 0, 1}),
    [](const ::testing::TestParamInfo<EnumerationCase>& info) { return info.param.name; });

TEST(OddsTest, CountsFollowTheCountDieOfEachOccurrenceClass) {
  const struct {
    int occurrence;
    std::vector<Chance> counts;
  } cases[] = {
      {0, {0, 1.0L / 6, 1.0L / 6, 1.0L / 6, 1.0L / 6, 1.0L / 6, 1.0L / 6}},
      {1, {0, 3.0L / 6, 1.0L / 6, 1.0L / 6, 1.0L / 6}},
      {2, {0, 1.0L / 3, 1.0L / 3, 1.0L / 3}},
      {3, {0, 5.0L / 6, 1.0L / 6}},
      {4, {0, 1}},
      {5, {1}},
      {-1, {1}},
      {6, {1}},
  };
  for (const auto& c : cases) {
    Catalogue catalogue;
    const int a = catalogue.AddArea(QStringLiteral("Gebiet"));
    const int t = catalogue.AddType(a, QStringLiteral("Typ"));
    catalogue.SetOccurrence(a, t, c.occurrence);
    catalogue.BuildRanges();
    const TypeOdds odds = ComputeTypeOdds(catalogue, a, t, QStringLiteral("Typ"));
    ASSERT_EQ(odds.Counts.size(), c.counts.size()) << c.occurrence;
    for (size_t n = 0; n < c.counts.size(); ++n) {
      EXPECT_NEAR(odds.Counts[n], c.counts[n], kExact) << c.occurrence << " count " << n;
    }
    // With no items every find comes to nothing.
    EXPECT_EQ(odds.Nothing, 1) << c.occurrence;
  }
}

// The count die of W6 and W-2 rolls up to six finds, too many combinations for the enumeration;
// there the per-find chance is the enumerated one and the number of finds comes from the die.
TEST(OddsTest, ManyFindsOfOneItemFollowTheCountDie) {
  const Catalogue coast = SampleCoast();
  const TypeOdds steine = ComputeTypeOdds(coast, kKueste, kSteine, QStringLiteral("Steine"));
  ASSERT_EQ(steine.Items.size(), 6u);
  const ItemOdds& kiesel = steine.Items[0];
  EXPECT_EQ(kiesel.Item, QStringLiteral("Kiesel"));
  // (1/20)(1/6 + 2/6 + 3/5 + 3/5 + 3/3 + 3/2): every pool's share, weighted by its W20 faces.
  EXPECT_NEAR(kiesel.PerFind, 0.21L, kExact);
  EXPECT_NEAR(steine.Expected(kiesel), 2 * 0.21L, kExact);  // W-2 gives 2 finds on average
  const Chance miss = 0.79L;
  EXPECT_NEAR(kiesel.PerAttempt,
              1 - (miss / 2 + (miss * miss + miss * miss * miss + miss * miss * miss * miss) / 6),
              kExact);
  // Nothing: every find misses (W20 16 to 20, 1 in 4), over the counts of W-2.
  EXPECT_NEAR(steine.Nothing, 0.25L / 2 + (0.0625L + 0.015625L + 0.00390625L) / 6, kExact);
}

TEST(OddsTest, KnowsAnItemByItsTextWithItsClassesInOrder) {
  const Catalogue catalogue = SmallCatalogue();
  const TypeOdds herbs = ComputeTypeOdds(catalogue, 0, 0, QStringLiteral("Kräuter"));
  ASSERT_EQ(herbs.Items.size(), 3u);
  EXPECT_EQ(herbs.Items[0].Item, QStringLiteral("a"));
  EXPECT_EQ(ClassList(herbs.Items[0].Classes), QList<int>({0, 3}));
  EXPECT_EQ(herbs.Items[1].Item, QStringLiteral("b"));
  EXPECT_EQ(herbs.Items[2].Item, QString());
  EXPECT_EQ(ClassList(herbs.Items[2].Classes), QList<int>({5}));
}

// So many items that some of their texts share a hash: each is still one item of its own, and
// one listed under two classes far apart is still one item with both.
TEST(OddsTest, KnowsEachOfManyItemsByItsTextAlone) {
  constexpr int kItems = 300000;
  QStringList forward;
  QStringList backward;
  for (int i = 0; i < kItems; ++i) {
    forward.append(QString::number(i, 36));
    backward.prepend(QString::number(i, 36));
  }
  Catalogue c;
  const int a = c.AddArea(QStringLiteral("Gebiet"));
  const int t = c.AddType(a, QStringLiteral("Typ"));
  c.AddClassItems(a, t, forward.join(u','), 1);
  c.AddClassItems(a, t, backward.join(u','), 4);
  c.AddClassItems(a, t, QStringLiteral("0,0"), 5);
  c.BuildRanges();
  const TypeOdds type = ComputeTypeOdds(c, a, t, QStringLiteral("Typ"));
  ASSERT_EQ(type.Items.size(), static_cast<size_t>(kItems));
  const Chance once = type.Items[1].PerFind;
  for (int i = 0; i < kItems; ++i) {
    const ItemOdds& item = type.Items[static_cast<size_t>(i)];
    ASSERT_EQ(item.Item, forward[i]);
    ASSERT_EQ(ClassList(item.Classes), i == 0 ? QList<int>({1, 4, 5}) : QList<int>({1, 4})) << i;
    if (i > 0) {
      ASSERT_EQ(item.PerFind, once) << i;
    }
  }
  EXPECT_GT(type.Items[0].PerFind, once);
}

// A computation that is told to stop leaves off: a type's items incomplete, an area's types too.
TEST(OddsTest, StopsOnceTheStopCheckSaysSo) {
  QStringList items;
  for (int i = 0; i < 100000; ++i) items.append(QString::number(i));
  Catalogue c;
  const int a = c.AddArea(QStringLiteral("Gebiet"));
  for (const QString& name : {QStringLiteral("Eins"), QStringLiteral("Zwei")}) {
    c.AddClassItems(a, c.AddType(a, name), items.join(u','), 2);
  }
  c.BuildRanges();
  int asked = 0;
  const StopCheck later = [&asked] { return ++asked > 3; };
  const TypeOdds type = ComputeTypeOdds(c, a, 0, QStringLiteral("Eins"), later);
  EXPECT_LT(type.Items.size(), items.size());
  const ChosenTypeList list(c.Areas.at(a), {});
  EXPECT_TRUE(ComputeAreaOdds(c, a, list, true, [] { return true; }).Types.empty());
  EXPECT_EQ(ComputeAreaOdds(c, a, list, true, [] { return false; }).Types.size(), 2u);
}

TEST(OddsTest, GivesNoTypesForAnInvalidAreaAndNothingForAnInvalidType) {
  const Catalogue catalogue = SmallCatalogue();
  const ChosenTypeList list(catalogue.Areas.at(0), {});
  for (const int a : {-1, catalogue.AreaCount}) {
    const AreaOdds odds = ComputeAreaOdds(catalogue, a, list, true);
    EXPECT_TRUE(odds.Types.empty());
    EXPECT_EQ(odds.Nothing, 1);
  }
  const TypeOdds none = ComputeTypeOdds(catalogue, 0, 9, QStringLiteral("X"));
  EXPECT_EQ(none.Name, QStringLiteral("X"));
  EXPECT_TRUE(none.Items.empty());
  EXPECT_EQ(none.Nothing, 1);
  // Without the all-types flag an empty selection searches nothing.
  EXPECT_TRUE(ComputeAreaOdds(catalogue, 0, list, false).Types.empty());
}

TEST(OddsTest, ChanceInAttemptsCountsAnInvalidNumberAsNoAttemptAndKeepsSmallChances) {
  EXPECT_EQ(ChanceInAttempts(0.5L, 0), 0);
  EXPECT_EQ(ChanceInAttempts(0.5L, -3), 0);
  EXPECT_NEAR(ChanceInAttempts(0.5L, 3), 0.875L, kExact);
  EXPECT_EQ(ChanceInAttempts(1, 7), 1);
  EXPECT_NEAR(ChanceInAttempts(1e-15L, 1000) / 1e-12L, 1, 1e-9L);
}

// A type of n items all listed once under "Sehr häufig" and found once per attempt: the chance
// of all n in N attempts by the sum over the number of items missed (every item is alike).
long double AllOfLikeItems(int n, int attempts) {
  const long double perFind = 0.75L / n;  // 15 of 20 W20 faces open a pool of the n items
  long double sum = 0;
  long double binomial = 1;
  for (int k = 0; k <= n; ++k) {
    const long double term = binomial * std::pow(1 - k * perFind, static_cast<long double>(attempts));
    sum += (k % 2 == 0) ? term : -term;
    binomial = binomial * (n - k) / (k + 1);
  }
  return sum;
}

Catalogue LikeItems(int n) {
  Catalogue c;
  const int a = c.AddArea(QStringLiteral("Gebiet"));
  const int t = c.AddType(a, QStringLiteral("Typ"));
  c.SetOccurrence(a, t, 4);
  QStringList items;
  for (int i = 0; i < n; ++i) items.append(QStringLiteral("Fund %1").arg(i));
  c.AddClassItems(a, t, items.join(QStringLiteral(", ")), 0);
  c.BuildRanges();
  return c;
}

TEST(OddsTest, AllItemsIsExactUpToTheLimitAndBoundedAboveIt) {
  const int attempts = 200;
  const TypeOdds exact = ComputeTypeOdds(LikeItems(kExactCollectionItems), 0, 0, QString());
  const ChanceRange atLimit = AllItemsChance(exact, attempts);
  EXPECT_TRUE(atLimit.Exact);
  EXPECT_NEAR(atLimit.Low, AllOfLikeItems(kExactCollectionItems, attempts), kExact);
  // One find per attempt: fewer attempts than items can never find them all, though the sum
  // over the subsets cancels terms of up to 12,870 times that size.
  EXPECT_NEAR(AllItemsChance(exact, kExactCollectionItems - 1).Low, 0, kExact);

  const int many = kExactCollectionItems + 1;
  const TypeOdds bounded = ComputeTypeOdds(LikeItems(many), 0, 0, QString());
  const ChanceRange above = AllItemsChance(bounded, attempts);
  const long double truth = AllOfLikeItems(many, attempts);
  EXPECT_FALSE(above.Exact);
  EXPECT_LE(above.Low, truth);
  EXPECT_GE(above.High, truth);
  EXPECT_GT(above.Low, 0.5L);  // the union bound is close when every item is likely
  // Too few attempts for the bound to say anything: 0 below, the single item's chance above.
  const ChanceRange few = AllItemsChance(bounded, 2);
  EXPECT_EQ(few.Low, 0);
  EXPECT_NEAR(few.High, ChanceInAttempts(bounded.Items[0].PerAttempt, 2), kExact);
}

// The plain sum over every subset of a type's items, one term per subset.
long double AllItemsBySubsets(const TypeOdds& type, int attempts) {
  const size_t n = type.Items.size();
  long double sum = 0;
  for (size_t s = 0; s < (size_t{1} << n); ++s) {
    long double perFind = 0;
    int size = 0;
    for (size_t i = 0; i < n; ++i) {
      if ((s >> i & 1) == 0) continue;
      perFind += type.Items[i].PerFind;
      ++size;
    }
    long double miss = 0;
    for (size_t c = 0; c < type.Counts.size(); ++c) {
      miss += type.Counts[c] * std::pow(1 - perFind, static_cast<long double>(c));
    }
    const long double term = std::pow(miss, static_cast<long double>(attempts));
    sum += size % 2 == 0 ? term : -term;
  }
  return sum;
}

// A type of `items` items with occurrence `occurrence`, item i listed under the classes of the
// bits of `classes(i)`.
template <typename Classes>
Catalogue ListedType(int occurrence, int items, Classes classes) {
  Catalogue c;
  const int a = c.AddArea(QStringLiteral("Gebiet"));
  const int t = c.AddType(a, QStringLiteral("Typ"));
  c.SetOccurrence(a, t, occurrence);
  for (int i = 0; i < items; ++i) {
    for (int k = 0; k < kClassCount; ++k) {
      if ((classes(i) >> k & 1) != 0) c.AddClassItems(a, t, QStringLiteral("Fund %1").arg(i), k);
    }
  }
  c.BuildRanges();
  return c;
}

TEST(OddsTest, AllItemsTakesItemsOfOneChanceTogetherAsTheSumOverEverySubsetDoes) {
  struct Case {
    const char* name;
    int occurrence;
    int items;
    int (*classes)(int);
    int attempts;
  };
  const Case cases[] = {
      {"each item a chance of its own", 0, 12, [](int i) { return (i + 1) % 63; }, 30},
      {"one class each, round the classes", 1, 13, [](int i) { return 1 << (i % 6); }, 40},
      {"two groups of unequal size", 2, 11, [](int i) { return i < 3 ? 1 : 16; }, 60},
      {"listed twice or once", 3, 10, [](int i) { return i % 2 == 0 ? 5 : 1; }, 25},
      {"as many finds as items", 0, 6, [](int) { return 1; }, 1},
  };
  for (const Case& c : cases) {
    const TypeOdds type = ComputeTypeOdds(ListedType(c.occurrence, c.items, c.classes), 0, 0,
                                          QString());
    ASSERT_EQ(type.Items.size(), static_cast<size_t>(c.items)) << c.name;
    const ChanceRange all = AllItemsChance(type, c.attempts);
    EXPECT_TRUE(all.Exact) << c.name;
    EXPECT_NEAR(all.Low, AllItemsBySubsets(type, c.attempts), kExact) << c.name;
    EXPECT_GT(all.Low, 0) << c.name;
  }
}

TEST(OddsTest, AllItemsOfAnAreaGivesARangeOnceItsTypesTakeTooManyTermsForTheExactSum) {
  // Types of 16 items of 16 chances: 2^16 terms each, so the budget holds that many types.
  const int exactTypes = static_cast<int>(kExactCollectionTerms) >> kExactCollectionItems;
  Catalogue c;
  const int a = c.AddArea(QStringLiteral("Gebiet"));
  for (int t = 0; t <= exactTypes; ++t) {
    c.AddType(a, QStringLiteral("Typ %1").arg(t));
    for (int i = 0; i < kExactCollectionItems; ++i) {
      for (int k = 0; k < kClassCount; ++k) {
        if (((i + 1) % 63 >> k & 1) != 0) {
          c.AddClassItems(a, t, QStringLiteral("Fund %1").arg(i), k);
        }
      }
    }
  }
  c.BuildRanges();
  const AreaOdds all = ComputeAreaOdds(c, a, ChosenTypeList(c.Areas.at(a), {}), true);
  ASSERT_EQ(CollectionTerms(all.Types.front()), 1 << kExactCollectionItems);

  const int attempts = 300;
  long double truth = 1;
  for (const TypeOdds& type : all.Types) truth *= AllItemsChance(type, attempts).Low;
  const ChanceRange area = AllItemsChance(all, attempts);
  EXPECT_FALSE(area.Exact);
  EXPECT_LE(area.Low, truth + kExact);
  EXPECT_GE(area.High, truth - kExact);
  EXPECT_LT(area.Low, area.High);

  // One type fewer fits, and so does any number of types that cannot find all their items.
  AreaOdds fits = all;
  fits.Types.pop_back();
  EXPECT_TRUE(AllItemsChance(fits, attempts).Exact);
  const ChanceRange tooFew = AllItemsChance(all, 2);  // at most 12 finds for 16 items
  EXPECT_TRUE(tooFew.Exact);
  EXPECT_EQ(tooFew.Low, 0);
}

// The types of a large area are computed in slices on several threads: the odds, their order
// and the chance of every item are bit for bit those of one thread, and of each type alone.
TEST(OddsTest, AnAreaOfManyTypesHasTheSameOddsOnAnyNumberOfThreads) {
  Catalogue c;
  const int a = c.AddArea(QStringLiteral("Gebiet"));
  constexpr int kTypes = 10000;  // a few slices, and more terms than the exact sum takes
  for (int t = 0; t < kTypes; ++t) {
    const int type = c.AddType(a, QStringLiteral("Typ %1").arg(t));
    c.SetOccurrence(a, type, t % 5);
    for (int i = 0; i <= t % 13; ++i) {
      c.AddClassItems(a, type, QStringLiteral("Fund %1").arg((i * 7 + t) % 17), (i + t) % kClassCount);
    }
  }
  c.BuildRanges();
  const ChosenTypeList list(c.Areas.at(a), {});
  QThreadPool* pool = QThreadPool::globalInstance();
  const int threads = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  const AreaOdds alone = ComputeAreaOdds(c, a, list, true);
  const ChanceRange allAlone = AllItemsChance(alone, 2000);
  pool->setMaxThreadCount(std::max(4, QThread::idealThreadCount()));
  const AreaOdds shared = ComputeAreaOdds(c, a, list, true);
  const ChanceRange allShared = AllItemsChance(shared, 2000);
  pool->setMaxThreadCount(threads);

  ASSERT_EQ(shared.Types.size(), static_cast<size_t>(kTypes));
  ASSERT_EQ(alone.Types.size(), static_cast<size_t>(kTypes));
  EXPECT_EQ(shared.Nothing, alone.Nothing);
  EXPECT_EQ(allShared.Low, allAlone.Low);
  EXPECT_EQ(allShared.High, allAlone.High);
  EXPECT_EQ(allShared.Exact, allAlone.Exact);
  EXPECT_FALSE(allShared.Exact);
  EXPECT_GT(allShared.High, 0);
  Chance nothing = 1;
  for (int t = 0; t < kTypes; ++t) {
    const TypeOdds one = ComputeTypeOdds(c, a, t, c.Areas.at(a).Types.at(t).Name);
    nothing *= one.Nothing;
    for (const AreaOdds* odds : {&shared, &alone}) {
      const TypeOdds& type = odds->Types[static_cast<size_t>(t)];
      ASSERT_EQ(type.Name, one.Name);
      ASSERT_EQ(type.Nothing, one.Nothing) << t;
      ASSERT_EQ(type.Items.size(), one.Items.size()) << t;
      for (size_t i = 0; i < one.Items.size(); ++i) {
        ASSERT_EQ(type.Items[i].Item, one.Items[i].Item) << t;
        ASSERT_EQ(type.Items[i].PerFind, one.Items[i].PerFind) << t;
        ASSERT_EQ(type.Items[i].PerAttempt, one.Items[i].PerAttempt) << t;
        ASSERT_EQ(type.Items[i].Classes, one.Items[i].Classes) << t;
      }
    }
  }
  EXPECT_EQ(shared.Nothing, nothing);
}

TEST(OddsTest, AllItemsIsExactlyZeroWhenAnItemIsNeverFound) {
  const Catalogue catalogue = SmallCatalogue();
  const ChosenTypeList list(catalogue.Areas.at(0), {});
  const ChanceRange every = AllItemsChance(ComputeAreaOdds(catalogue, 0, list, true), 1000);
  EXPECT_TRUE(every.Exact);
  EXPECT_EQ(every.Low, 0);
  EXPECT_EQ(every.High, 0);
}

}  // namespace
}  // namespace mArea
