// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/shared_names.h"

#include <memory>

#include <QStringList>

#include "gtest/gtest.h"

namespace mArea {
namespace {

// Names cut from shared blocks behave as strings of their own: they outlive the store, end in
// a 0, and changing one changes no other.
TEST(SharedNamesTest, NamesBehaveAsStringsOfTheirOwn) {
  auto names = std::make_unique<SharedNames>();
  const QString long_name(5000, 'L');  // too long to share a block
  QString a = names->Add(u"Heide");
  const QString b = names->Add(u"Moor");
  const QString c = names->Add(long_name);
  QStringList many;
  for (int i = 0; i < 20000; ++i) many << names->Add(QString::number(i));  // several blocks
  EXPECT_TRUE(names->Add(u"").isEmpty());
  names.reset();

  EXPECT_EQ(a, "Heide");
  EXPECT_EQ(b, "Moor");
  EXPECT_EQ(c, long_name);
  for (int i = 0; i < 20000; i += 997) ASSERT_EQ(many[i], QString::number(i));
  EXPECT_EQ(a.utf16()[5], 0);
  EXPECT_EQ(b.utf16()[4], 0);
  a += "land";
  a.prepend("Die ");
  EXPECT_EQ(a, "Die Heideland");
  EXPECT_EQ(b, "Moor");
  many.clear();
  QString last = b;
  last.append(QString(100, 'x'));  // the block may now be this name's alone
  EXPECT_EQ(last, "Moor" + QString(100, 'x'));
  EXPECT_EQ(b, "Moor");
}

// A copied store fills blocks of its own, so names added to the copy and to the original
// never overwrite each other.
TEST(SharedNamesTest, ACopyNeverWritesIntoTheOriginalsBlock) {
  SharedNames names;
  const QString first = names.Add(u"Heide");
  SharedNames copy = names;
  const QString fromOriginal = names.Add(u"Moor");
  const QString fromCopy = copy.Add(u"Wald");
  EXPECT_EQ(first, "Heide");
  EXPECT_EQ(fromOriginal, "Moor");
  EXPECT_EQ(fromCopy, "Wald");
}

}  // namespace
}  // namespace mArea
