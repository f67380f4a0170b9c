// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/item_store.h"

#include <QStringList>

#include "gtest/gtest.h"

namespace mArea {
namespace {

// The pools of `run` as lists, k = 0 to 5.
std::vector<QStringList> Pools(const ItemStore& store, quint32 run) {
  std::vector<QStringList> pools;
  for (int k = 0; k < kClassCount; ++k) pools.push_back(store.Pool(run, k).Items());
  return pools;
}

// Lines of classes in any order: the pools take every class in turn, each in the order of its
// lines, whatever the order of the lines; items within a class keep their order through the
// sort also when many lines take turns.
TEST(ItemStoreTest, PoolsFollowTheClassesWhateverTheOrderOfTheLines) {
  ItemStore store;
  quint32 run = 0;
  store.Add(run, 5, u"w1, w2");
  store.Add(run, 0, u"a1");
  store.Add(run, 2, u"g1");
  store.Add(run, 0, u"a2,a3");
  store.Add(run, 5, u"w3");
  store.BuildPools(run);
  const std::vector<QStringList> want = {{"a1", "a2", "a3"},
                                         {"a1", "a2", "a3"},
                                         {"a1", "a2", "a3", "g1"},
                                         {"a1", "a2", "a3", "g1"},
                                         {"a1", "a2", "a3", "g1"},
                                         {"a1", "a2", "a3", "g1", "w1", "w2", "w3"}};
  EXPECT_EQ(Pools(store, run), want);
  EXPECT_EQ(store.ClassItems(run, 5).Items(), QStringList({"w1", "w2", "w3"}));

  ItemStore many;
  quint32 turns = 0;
  QStringList first, last;
  for (int i = 0; i < 1000; ++i) {
    many.Add(turns, 4, QStringLiteral("s%1").arg(i));
    many.Add(turns, 1, QStringLiteral("h%1").arg(i));
    last << QStringLiteral("s%1").arg(i);
    first << QStringLiteral("h%1").arg(i);
  }
  many.BuildPools(turns);
  EXPECT_EQ(many.Pool(turns, 1).Items(), first);
  EXPECT_EQ(many.Pool(turns, 5).Items(), first + last);
  EXPECT_EQ(many.ClassItems(turns, 4).Items(), last);
}

// Two runs filled in turn: each keeps only its own items, also after being moved to the end,
// and items added after a build wait for the next one.
TEST(ItemStoreTest, RunsFilledInTurnKeepTheirOwnItems) {
  ItemStore store;
  quint32 one = 0;
  quint32 two = 0;
  store.Add(one, 3, u"a, b");
  store.Add(two, 3, u"x");
  store.Add(one, 3, u"c");
  store.BuildPools(one);
  store.BuildPools(two);
  EXPECT_EQ(store.Pool(one, 3).Items(), QStringList({"a", "b", "c"}));
  EXPECT_EQ(store.Pool(two, 3).Items(), QStringList({"x"}));
  store.Add(two, 0, u"y");
  store.Add(one, 3, u"d");
  EXPECT_EQ(store.Pool(two, 5).Items(), QStringList({"x"}));
  EXPECT_EQ(store.ClassItems(two, 0).Items(), QStringList({"y"}));
  EXPECT_EQ(store.ClassItems(one, 3).Items(), QStringList({"a", "b", "c", "d"}));
  store.BuildPools(two);
  EXPECT_EQ(store.Pool(two, 5).Items(), QStringList({"y", "x"}));
  EXPECT_EQ(store.PoolItem(two, 0, 0), "y");
  EXPECT_EQ(store.PoolItem(two, 0, 1), "");
  EXPECT_EQ(store.Pool(one, 5).Items(), QStringList({"a", "b", "c"}));
}

// Texts of every length come back as they went in: empty ones, NUL characters, and texts
// around the length where the stored length takes a second code unit.
TEST(ItemStoreTest, TextsOfEveryLengthComeBackWhole) {
  const QString nul = QString::fromUtf16(u"a\0b", 3);
  const QStringList texts = {"", "x", nul, QString(0x7FFF, 'p'), QString(0x8000, 'q'),
                             QString(0x12345, 'r'), "z"};
  ItemStore store;
  quint32 run = 0;
  for (const QString& text : texts) store.Add(run, 2, text + ",");
  store.BuildPools(run);
  QStringList want;
  for (const QString& text : texts) want << text << "";
  EXPECT_EQ(store.Pool(run, 2).Items(), want);
  for (int i = 0; i < want.size(); ++i) {
    EXPECT_EQ(store.PoolItem(run, 2, i), want[i]) << i;
    EXPECT_EQ(store.PoolItemView(run, 2, i), want[i]) << i;
  }
  EXPECT_EQ(store.PoolItemView(run, 2, want.size()), u"");
  EXPECT_EQ(store.PoolItemView(run, 1, 0), u"");
  store.Squeeze();
  EXPECT_EQ(store.Pool(run, 5).Items(), want);
}

// Blanks around a piece are left out however long it is, also where its length takes a second
// code unit and the text moves up to make room for it.
TEST(ItemStoreTest, PiecesOfEveryLengthAreTrimmed) {
  for (const int n : {0, 1, 0x7FFE, 0x7FFF, 0x8000, 0x8001}) {
    const QString piece(n, 'q');
    ItemStore store;
    quint32 run = 0;
    store.Add(run, 1, "  " + piece + "   , x ,,  ");
    store.BuildPools(run);
    EXPECT_EQ(store.Pool(run, 1).Items(), QStringList({piece, "x", "", ""})) << n;
  }
}

}  // namespace
}  // namespace mArea
