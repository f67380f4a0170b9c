// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue.h"

#include <memory>

#include <QStringList>

#include "catalogue/frequency.h"
#include "gtest/gtest.h"

namespace mArea {
namespace {

QStringList Items(const cList& list) { return list.Items(); }

TEST(CatalogueTest, AddAreaTrimsAndNeverMerges) {
  Catalogue catalogue;
  EXPECT_EQ(catalogue.AddArea("  Moor "), 0);
  EXPECT_EQ(catalogue.AddArea("Moor"), 1);
  EXPECT_EQ(catalogue.AddArea(""), 2);
  ASSERT_EQ(catalogue.AreaCount, 3);
  ASSERT_EQ(catalogue.Areas.size(), 3);
  EXPECT_EQ(catalogue.Areas[0].Name, "Moor");
  EXPECT_EQ(catalogue.Areas[1].Name, "Moor");
  EXPECT_EQ(catalogue.Areas[2].Name, "");
  EXPECT_EQ(catalogue.Areas[0].TypeCount, 0);
}

TEST(CatalogueTest, AddTypeNeedsAValidArea) {
  Catalogue catalogue;
  EXPECT_EQ(catalogue.AddType(0, "Moos"), -1);  // no area at all
  catalogue.AddArea("Moor");
  EXPECT_EQ(catalogue.AddType(-1, "Moos"), -1);
  EXPECT_EQ(catalogue.AddType(1, "Moos"), -1);  // equal to AreaCount
  EXPECT_EQ(catalogue.Areas[0].TypeCount, 0);
  EXPECT_EQ(catalogue.AddType(0, " Moos  "), 0);
  EXPECT_EQ(catalogue.AddType(0, "Moos"), 1);  // equal names are not merged
  const tArea& area = catalogue.Areas[0];
  ASSERT_EQ(area.TypeCount, 2);
  ASSERT_EQ(area.Types.size(), 2);
  EXPECT_EQ(area.Types[0].Name, "Moos");
  EXPECT_EQ(area.Types[0].Occurrence, 0);
  for (int k = 0; k < kClassCount; ++k) {
    EXPECT_EQ(catalogue.ClassItems(0, 0, k).Length(), 0);
    EXPECT_EQ(catalogue.RangeItems(0, 0, k).Length(), 0);
  }
}

// Names of the types of every area, area by area.
QList<QStringList> TypeNames(const Catalogue& catalogue) {
  QList<QStringList> names;
  for (const tArea& area : catalogue.Areas) {
    QStringList types;
    for (const tType& type : area.Types) types << type.Name;
    EXPECT_EQ(area.Types.size(), area.TypeCount);
    names << types;
  }
  return names;
}

// Types and items added to the areas in turn, as the file never does, stay with their own area
// and type however often the list of all types moves; a copy of the catalogue changes apart
// from the original and outlives it.
TEST(CatalogueTest, TypesAddedToAreasInTurnStayWithTheirArea) {
  auto catalogue = std::make_unique<Catalogue>();
  catalogue->AddArea("Heide");
  catalogue->AddArea("Moor");
  QList<QStringList> want(2);
  for (int i = 0; i < 500; ++i) {
    for (int a : {1, 0}) {
      const QString name = QStringLiteral("T%1-%2").arg(a).arg(i);
      ASSERT_EQ(catalogue->AddType(a, name), i);
      catalogue->SetOccurrence(a, i, i % 6);
      catalogue->AddClassItems(a, i, name + ", x", i % 6);
      want[a] << name;
    }
  }
  catalogue->BuildRanges();
  EXPECT_EQ(TypeNames(*catalogue), want);
  for (int a : {0, 1}) {
    for (int t = 0; t < 500; t += 37) {
      EXPECT_EQ(catalogue->Areas[a].Types[t].Occurrence, t % 6);
      EXPECT_EQ(Items(catalogue->RangeItems(a, t, 5)), QStringList({want[a][t], "x"}));
    }
  }

  Catalogue copy = *catalogue;
  copy.AddType(0, "Neu");
  copy.SetOccurrence(1, 0, 4);
  copy.AddClassItems(1, 0, "y", 0);
  copy.BuildRanges();
  EXPECT_EQ(TypeNames(*catalogue), want);
  EXPECT_EQ(catalogue->Areas[1].Types[0].Occurrence, 0);
  EXPECT_EQ(Items(catalogue->RangeItems(1, 0, 5)), QStringList({"T1-0", "x"}));
  catalogue.reset();
  want[0] << "Neu";
  EXPECT_EQ(TypeNames(copy), want);
  EXPECT_EQ(copy.Areas[1].Types[0].Occurrence, 4);
  EXPECT_EQ(Items(copy.RangeItems(1, 0, 5)), QStringList({"T1-0", "x", "y"}));
}

TEST(CatalogueTest, SetOccurrenceReplacesAndIgnoresInvalidPositions) {
  Catalogue catalogue;
  catalogue.AddArea("Moor");
  catalogue.AddType(0, "Moos");
  catalogue.SetOccurrence(0, 0, 3);
  catalogue.SetOccurrence(0, 0, 4);  // the second one counts
  catalogue.SetOccurrence(0, 1, 2);
  catalogue.SetOccurrence(0, -1, 2);
  catalogue.SetOccurrence(1, 0, 2);
  catalogue.SetOccurrence(-1, 0, 2);
  EXPECT_EQ(catalogue.Areas[0].Types[0].Occurrence, 4);
  catalogue.SetOccurrence(0, 0, 17);  // unchecked
  EXPECT_EQ(catalogue.Areas[0].Types[0].Occurrence, 17);
}

TEST(CatalogueTest, AddClassItemsSplitsAtEveryComma) {
  const struct {
    QString text;
    QStringList items;
  } cases[] = {
      {"a, b,,c ,", {"a", "b", "", "c", ""}},
      {"", {}},
      {" ", {""}},
      {",", {"", ""}},
      {"Blaubeere", {"Blaubeere"}},
      {" rote  Beere , \"a,b\"", {"rote  Beere", "\"a", "b\""}},  // no quoting
  };
  for (const auto& c : cases) {
    Catalogue catalogue;
    catalogue.AddArea("Heide");
    catalogue.AddType(0, "Beeren");
    catalogue.AddClassItems(0, 0, c.text, 2);
    EXPECT_EQ(Items(catalogue.ClassItems(0, 0, 2)), c.items) << c.text.toStdString();
    for (const int k : {0, 1, 3, 4, 5}) {
      EXPECT_EQ(catalogue.ClassItems(0, 0, k).Length(), 0);
    }
  }
}

TEST(CatalogueTest, AddClassItemsAccumulatesAndIgnoresInvalidPositions) {
  Catalogue catalogue;
  catalogue.AddArea("Heide");
  catalogue.AddType(0, "Beeren");
  catalogue.AddClassItems(0, 0, "a, b", 3);
  catalogue.AddClassItems(0, 0, "b, c", 3);
  catalogue.AddClassItems(0, 1, "x", 3);
  catalogue.AddClassItems(1, 0, "x", 3);
  catalogue.AddClassItems(-1, 0, "x", 3);
  EXPECT_EQ(Items(catalogue.ClassItems(0, 0, 3)), QStringList({"a", "b", "b", "c"}));
}

TEST(CatalogueTest, BuildRangesPoolsClassesCumulatively) {
  Catalogue catalogue;
  catalogue.AddArea("Heide");
  catalogue.AddType(0, "Beeren");
  catalogue.AddType(0, "Pilze");
  catalogue.AddClassItems(0, 0, "a", 0);
  catalogue.AddClassItems(0, 0, "b, a", 2);
  catalogue.AddClassItems(0, 1, "x", 5);
  catalogue.BuildRanges();
  catalogue.BuildRanges();  // made anew, never doubled
  const QStringList beeren[kClassCount] = {
      {"a"}, {"a"}, {"a", "b", "a"}, {"a", "b", "a"}, {"a", "b", "a"}, {"a", "b", "a"}};
  const QStringList pilze[kClassCount] = {{}, {}, {}, {}, {}, {"x"}};
  for (int k = 0; k < kClassCount; ++k) {
    EXPECT_EQ(Items(catalogue.RangeItems(0, 0, k)), beeren[k]) << k;
    EXPECT_EQ(Items(catalogue.RangeItems(0, 1, k)), pilze[k]) << k;
  }
  // The pools are copies: items added afterwards show only after the next build.
  catalogue.AddClassItems(0, 0, "c", 0);
  EXPECT_EQ(Items(catalogue.RangeItems(0, 0, 0)), QStringList({"a"}));
  catalogue.BuildRanges();
  EXPECT_EQ(Items(catalogue.RangeItems(0, 0, 5)), QStringList({"a", "c", "b", "a"}));
}

// The pools share one list: each pool must end at its own length, not at the list's end.
TEST(CatalogueTest, RangeReadsStopAtTheEndOfTheirPool) {
  Catalogue catalogue;
  catalogue.AddArea("Heide");
  catalogue.AddType(0, "Beeren");
  catalogue.AddClassItems(0, 0, "a", 0);
  catalogue.AddClassItems(0, 0, "b, a", 2);
  for (int k = -1; k <= kClassCount; ++k) {
    EXPECT_EQ(catalogue.RangeLength(0, 0, k), 0) << "before BuildRanges, pool " << k;
    EXPECT_EQ(catalogue.RangeItem(0, 0, k, 0), "") << "before BuildRanges, pool " << k;
  }
  catalogue.BuildRanges();
  const struct {
    int k;
    int i;
    QString item;
  } cases[] = {
      {0, 0, "a"}, {0, 1, ""},  // "b" follows in the list but belongs to pool 2
      {1, 0, "a"}, {1, 1, ""},  {2, 1, "b"}, {2, 2, "a"}, {2, 3, ""},
      {5, 2, "a"}, {5, 3, ""},  {5, -1, ""}, {-1, 0, ""}, {6, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(catalogue.RangeItem(0, 0, c.k, c.i), c.item) << "pool " << c.k << " item " << c.i;
  }
  const int lengths[] = {1, 1, 3, 3, 3, 3};
  for (int k = 0; k < kClassCount; ++k) {
    EXPECT_EQ(catalogue.RangeLength(0, 0, k), lengths[k]) << k;
    EXPECT_EQ(catalogue.RangeItems(0, 0, k).Length(), lengths[k]) << k;
  }
  for (int k : {-1, kClassCount}) {
    EXPECT_EQ(catalogue.RangeLength(0, 0, k), 0) << k;
    EXPECT_EQ(catalogue.RangeItems(0, 0, k).Length(), 0) << k;
  }
  // Positions outside the catalogue read as empty pools.
  for (const auto& [a, t] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    EXPECT_EQ(catalogue.RangeLength(a, t, 5), 0) << a << " " << t;
    EXPECT_EQ(catalogue.RangeItem(a, t, 5, 0), "") << a << " " << t;
    EXPECT_EQ(catalogue.RangeItems(a, t, 5).Length(), 0) << a << " " << t;
    EXPECT_EQ(catalogue.ClassItems(a, t, 0).Length(), 0) << a << " " << t;
  }
}

// A type whose items are all in one class: its pools stay as built while that class grows.
TEST(CatalogueTest, PoolsOfASingleClassKeepTheirItemsUntilRebuilt) {
  Catalogue catalogue;
  catalogue.AddArea("Moor");
  catalogue.AddType(0, "Treibgut");
  catalogue.AddClassItems(0, 0, "x", 5);
  catalogue.BuildRanges();
  catalogue.AddClassItems(0, 0, "y", 5);
  EXPECT_EQ(Items(catalogue.RangeItems(0, 0, 5)), QStringList({"x"}));
  EXPECT_EQ(catalogue.RangeLength(0, 0, 5), 1);
  EXPECT_EQ(catalogue.RangeItem(0, 0, 5, 1), "");
  EXPECT_EQ(Items(catalogue.ClassItems(0, 0, 5)), QStringList({"x", "y"}));
  catalogue.BuildRanges();
  EXPECT_EQ(Items(catalogue.RangeItems(0, 0, 5)), QStringList({"x", "y"}));
  EXPECT_EQ(catalogue.RangeLength(0, 0, 4), 0);
}

TEST(FrequencyTest, FromTextUpperCasesAndTrims) {
  const struct {
    QString text;
    int frequency;
  } cases[] = {
      {" sehr h\u00E4ufig ", 0},
      {"Häufig", 1},
      {"HÄUFIG", 1},
      {"gelegentlich", 2},
      {"Selten", 3},
      {"sehr selten", 4},
      {"weitere", 5},
      {"", 0},
      {"oft", 0},
      {"SEHR  SELTEN", 0},  // two blanks: no key
      {"\tSelten", 0},      // only blanks are trimmed
      {"Seltener", 0},      // equal, not a prefix
      {"HÃ„UFIG", 0},       // Häufig saved as UTF-8 and read byte by byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrequencyFromText(c.text), c.frequency) << c.text.toStdString();
    EXPECT_EQ(FrequencyFromText(QStringView(c.text)), c.frequency) << c.text.toStdString();
  }
}

// The loader passes a part of a line; it must be read exactly like a text of its own, also
// where upper-casing is more than a letter-for-letter map.
TEST(FrequencyTest, ViewAndTextAgree) {
  const QString texts[] = {"ſelten",  // long s: upper case is S
                           "SEİLTEN", "gelegentlichß", "Straße", "sehr hÄufig",
                           "  weitere  ", "HÄUFIǴ", "häufig", "ı", ""};
  for (const QString& text : texts) {
    EXPECT_EQ(FrequencyFromText(QStringView(text)), FrequencyFromText(text))
        << text.toStdString();
  }
}

TEST(FrequencyTest, LabelsAndKeys) {
  const QString labels[] = {"Sehr häufig", "Häufig", "Gelegentlich", "Selten", "Sehr selten",
                            "Weitere"};
  for (int c = 0; c < kClassCount; ++c) {
    EXPECT_EQ(FrequencyLabel(c), labels[c]);
    EXPECT_EQ(FrequencyFromText(FrequencyLabel(c)), c);
    EXPECT_EQ(FrequencyFromText(FrequencyKey(c)), c);
  }
  EXPECT_EQ(FrequencyLabel(5), "Weitere");
  for (const int c : {-1, 6, 1000}) {
    EXPECT_EQ(FrequencyLabel(c), "");
    EXPECT_EQ(FrequencyKey(c), "");
  }
}

}  // namespace
}  // namespace mArea
