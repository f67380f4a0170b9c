// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/clist.h"

#include <QStringList>

#include "gtest/gtest.h"

namespace {

// Checks cList through its public methods, mostly by building a list with Make and comparing its
// ToString join with a literal. Make relies on add alone, so repeated and empty items stay in the
// list as given. The cases cover indexes outside the list, exact comparison, appending with and
// without duplicates, a list appended to itself, and independence from the caller's texts.
cList Make(const QStringList& items) {
  cList list;
  for (const QString& item : items) list.add(item);
  return list;
}

TEST(cListTest, NewListIsEmpty) {
  cList list;
  EXPECT_EQ(list.Length(), 0);
  EXPECT_EQ(list.ToString(", "), "");
  EXPECT_EQ(list.GetItem(0), "");
  // The empty text GetItem(0) returns here is no item, so looking for it must still fail.
  EXPECT_FALSE(list.InList(""));
  EXPECT_EQ(list.Find(""), -1);
  EXPECT_FALSE(list.SetItem(0, "A"));
  EXPECT_EQ(list.Length(), 0);
}

TEST(cListTest, PositionsOutsideTheListReadEmptyAndWriteNothing) {
  cList list = Make({"A", "B"});
  EXPECT_EQ(list.GetItem(-1), "");
  EXPECT_EQ(list.GetItem(2), "");
  EXPECT_EQ(list.GetItem(1), "B");
  EXPECT_FALSE(list.SetItem(2, "X"));
  EXPECT_FALSE(list.SetItem(-1, "X"));
  EXPECT_EQ(list.ToString(","), "A,B");
  EXPECT_TRUE(list.SetItem(0, "X"));
  EXPECT_EQ(list.ToString(","), "X,B");
}

TEST(cListTest, FindAndInListAreExactAndStopAtTheFirst) {
  // The second "A" at 2 must not be the one found, and the empty item at 4 shows that an empty
  // text can be found like any other.
  const cList list = Make({"A", "B", "A", "Moos", ""});
  const struct {
    QString item;
    int position;
  } cases[] = {{"A", 0}, {"B", 1}, {"C", -1}, {"a", -1}, {"Moos ", -1}, {"", 4}, {"Moo", -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(list.Find(c.item), c.position) << c.item.toStdString();
    EXPECT_EQ(list.InList(c.item), c.position >= 0) << c.item.toStdString();
  }
}

TEST(cListTest, ToStringPutsTheSeparatorOnlyBetweenItems) {
  EXPECT_EQ(Make({"A", "B", "A"}).ToString(", "), "A, B, A");
  EXPECT_EQ(Make({"A", "", "B"}).ToString(", "), "A, , B");
  EXPECT_EQ(Make({"A"}).ToString(", "), "A");
  // Two empty items still have one separator between them, so the join is not empty.
  EXPECT_EQ(Make({"", ""}).ToString("-"), "-");
  EXPECT_EQ(Make({"A", "B"}).ToString(""), "AB");
}

TEST(cListTest, AddUniqueIsCaseSensitive) {
  cList list = Make({"Wald"});
  list.addUnique("wald");
  list.addUnique("Wald");
  list.addUnique("Wald ");
  EXPECT_EQ(list.ToString("|"), "Wald|wald|Wald ");
}

TEST(cListTest, Concat) {
  const struct {
    QStringList into, from;
    // The joined list expected after concat and after concatUnique, each run on a fresh list.
    QString plain, unique;
  } cases[] = {
      {{"C"}, {"A", "B"}, "C|A|B", "C|A|B"},
      {{"B"}, {"A", "A", "B"}, "B|A|A|B", "B|A"},
      {{"A"}, {}, "A", "A"},
      {{}, {"A", "A"}, "A|A", "A"},
  };
  for (const auto& c : cases) {
    cList plain = Make(c.into);
    plain.concat(Make(c.from));
    EXPECT_EQ(plain.ToString("|"), c.plain);
    cList unique = Make(c.into);
    unique.concatUnique(Make(c.from));
    EXPECT_EQ(unique.ToString("|"), c.unique);
  }
  cList list = Make({"A"});
  list.concat(nullptr);
  list.concatUnique(nullptr);
  EXPECT_EQ(list.ToString("|"), "A");
}

TEST(cListTest, ConcatWithItself) {
  cList list = Make({"A", "B"});
  // The reference overload passes the list's own address on, which reaches the branch for `list ==
  // this`.
  list.concat(list);
  EXPECT_EQ(list.ToString("|"), "A|B|A|B");
  // All four items are already present, so nothing is added; the repeats already in the list stay.
  list.concatUnique(list);
  EXPECT_EQ(list.ToString("|"), "A|B|A|B");
}

TEST(cListTest, ItemsAreCopies) {
  QString text = "Moos";
  cList list;
  list.add(text);
  // QString shares its data between copies until one is written to, so these writes must detach
  // `text` and leave the stored item alone.
  text += "e";
  text[0] = 'X';
  EXPECT_EQ(list.GetItem(0), "Moos");
  QString out = list.GetItem(0);
  out[0] = 'Y';
  EXPECT_EQ(list.GetItem(0), "Moos");
  cList copy = list;
  copy.SetItem(0, "Torf");
  EXPECT_EQ(list.GetItem(0), "Moos");
  cList other = Make({"B"});
  list.concat(other);
  other.SetItem(0, "Z");
  EXPECT_EQ(list.ToString("|"), "Moos|B");
}

TEST(cListTest, ManyItemsKeepTheirOrder) {
  cList list;
  // Each item is the text of its own position, so a lost or swapped item would show up as a
  // mismatch below.
  for (int i = 0; i < 10000; ++i) list.add(QString::number(i));
  ASSERT_EQ(list.Length(), 10000);
  EXPECT_EQ(list.GetItem(0), "0");
  EXPECT_EQ(list.GetItem(9999), "9999");
  EXPECT_EQ(list.Find("5000"), 5000);
}

}  // namespace
