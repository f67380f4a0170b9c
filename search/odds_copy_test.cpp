// SPDX-License-Identifier: GPL-3.0-or-later
// The copy of a choice's types gives the same odds as the catalogue it was taken from.
#include "search/odds_copy.h"

#include <gtest/gtest.h>

#include "catalogue/loader.h"
#include "search/odds.h"
#include "search/odds_table.h"
#include "search/testing/print_qstring.h"

namespace mArea {
namespace {

// A type list of named entries, none selected: every entry is searched.
class NamedList : public TypeList {
 public:
  explicit NamedList(QStringList names) : names_(std::move(names)) {}
  int Count() const override { return static_cast<int>(names_.size()); }
  QString Text(int i) const override { return names_.value(i); }
  bool Selected(int) const override { return false; }

 private:
  QStringList names_;
};

// An item listed twice, an empty item, a type of the occurrence without a die, items added to
// a class after another class.
const char kCatalogue[] =
    "GEBIET=Küste\n"
    "TYP=Steine\nVORKOMMEN=Häufig\nSEHR HÄUFIG=Kiesel, Sandstein\nHÄUFIG=Feuerstein, Kiesel\n"
    "SELTEN=,Achat\nSEHR HÄUFIG=Jaspis\n"
    "TYP=Muscheln\nVORKOMMEN=Weitere\nWEITERE=Auster\n"
    "TYP=Leer\n";

TEST(OddsCopyTest, GivesTheOddsOfTheTypesItCopiedAndOfNoTypeForAPositionBeyondThem) {
  Catalogue catalogue;
  LoadCatalogueText(catalogue, QString::fromUtf8(kCatalogue));
  const QList<int> chosen = {2, 0, 7, 1};
  const QStringList names = {QStringLiteral("Leer"), QStringLiteral("Steine"),
                             QStringLiteral("Fremd"), QStringLiteral("Muscheln")};
  struct Chosen : TypeList {
    QStringList names;
    QList<int> chosen;
    int Count() const override { return 8; }
    QString Text(int i) const override { return names.value(chosen.indexOf(i)); }
    bool Selected(int i) const override { return chosen.contains(i); }
  } original;
  original.names = names;
  original.chosen = chosen;
  const AreaOdds expected = ComputeAreaOdds(catalogue, 0, original, true);

  const Catalogue copy = CopyOfTypes(catalogue, 0, chosen);
  ASSERT_EQ(copy.AreaCount, 1);
  const AreaOdds odds = ComputeAreaOdds(copy, 0, NamedList(names), true);
  // Types in the order of the list, so the chosen order {2, 0, 7, 1} compares sorted.
  std::vector<TypeOdds> inListOrder = {odds.Types[1], odds.Types[3], odds.Types[0], odds.Types[2]};
  AreaOdds reordered = odds;
  reordered.Types = inListOrder;
  EXPECT_EQ(OddsText(reordered, 7), OddsText(expected, 7));
  EXPECT_EQ(odds.Types[1].Items.size(), 6u);  // Kiesel once, the empty item too
}

TEST(OddsCopyTest, GivesAnEmptyCatalogueForAnInvalidArea) {
  Catalogue catalogue;
  LoadCatalogueText(catalogue, QString::fromUtf8(kCatalogue));
  EXPECT_EQ(CopyOfTypes(catalogue, 1, {0}).AreaCount, 0);
  EXPECT_EQ(CopyOfTypes(catalogue, -1, {0}).AreaCount, 0);
}

}  // namespace
}  // namespace mArea
