// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/choice_by_name.h"

#include <gtest/gtest.h>

#include "search/testing/print_qstring.h"

using attempts::ChoiceByName;
using attempts::ChooseByName;
using attempts::SplitTypeNames;

namespace {

// Heide (Beeren, Pilze, Beeren), two areas Küste (Steine; Muscheln), Leer without types.
mArea::Catalogue Catalogue() {
  mArea::Catalogue c;
  // The position that AddArea returns tells AddType which area the type goes to.
  const int heide = c.AddArea(QStringLiteral("Heide"));
  c.AddType(heide, QStringLiteral("Beeren"));
  c.AddType(heide, QStringLiteral("Pilze"));
  c.AddType(heide, QStringLiteral("Beeren"));
  // The two areas of one name differ in their types, so a test can tell which was chosen: "Steine"
  // is found at area 1, while "Muscheln", held only by area 2, must be reported as unknown.
  c.AddType(c.AddArea(QStringLiteral("Küste")), QStringLiteral("Steine"));
  c.AddType(c.AddArea(QStringLiteral("Küste")), QStringLiteral("Muscheln"));
  // An area without types leads to the message that has no list of known types.
  c.AddArea(QStringLiteral("Leer"));
  return c;
}

// Each row gives the whole result. A failing row expects area -1 and no types along with its
// message, and a successful row expects an empty message, so a half-filled choice fails the test.
TEST(ChooseByNameTest, ChoosesByExactNamesAndNamesTheKnownOnesOtherwise) {
  const struct {
    const char* area;
    QStringList types;
    int chosenArea;
    QList<int> chosenTypes;
    const char* error;
  } cases[] = {
      {"Heide", {}, 0, {}, ""},
      {" Heide ", {" Pilze "}, 0, {1}, ""},
      // Every type of the name, in list order, each once.
      {"Heide", {"Beeren"}, 0, {0, 2}, ""},
      {"Heide", {"Pilze", "Beeren", "Pilze"}, 0, {0, 1, 2}, ""},
      // Of two areas of one name, the first in the list.
      {"Küste", {"Steine"}, 1, {0}, ""},
      {"Küste",
       {"Muscheln"},
       -1,
       {},
       "Unbekannter Typ „Muscheln“ im Gebiet „Küste“. Bekannte Typen: „Steine“"},
      {"heide",
       {},
       -1,
       {},
       "Unbekanntes Gebiet „heide“. Bekannte Gebiete: „Heide“, „Küste“, „Leer“"},
      {"", {}, -1, {}, "Unbekanntes Gebiet „“. Bekannte Gebiete: „Heide“, „Küste“, „Leer“"},
      {"Heide",
       {"beeren", "Pilze", "Moos", "Moos"},
       -1,
       {},
       "Unbekannte Typen „beeren“, „Moos“ im Gebiet „Heide“. Bekannte Typen: „Beeren“, „Pilze“"},
      {"Leer",
       {"Moos"},
       -1,
       {},
       "Unbekannter Typ „Moos“ im Gebiet „Leer“. Das Gebiet hat keine Typen."},
  };
  // One catalogue serves all rows, since ChooseByName takes it as const and cannot change it
  // between them.
  const mArea::Catalogue catalogue = Catalogue();
  for (const auto& c : cases) {
    const ChoiceByName choice = ChooseByName(catalogue, QString::fromUtf8(c.area), c.types);
    // Names the area in a failure message; rows that share an area differ in the expected values
    // printed with it.
    SCOPED_TRACE(c.area);
    EXPECT_EQ(choice.Area, c.chosenArea);
    EXPECT_EQ(choice.Types, c.chosenTypes);
    EXPECT_EQ(choice.Error, QString::fromUtf8(c.error));
  }
}

// A catalogue without areas needs its own case, as the table above uses one with four.
TEST(ChooseByNameTest, AnEmptyCatalogueSaysSo) {
  const ChoiceByName choice = ChooseByName(mArea::Catalogue(), QStringLiteral("Heide"), {});
  EXPECT_EQ(choice.Area, -1);
  EXPECT_EQ(choice.Error,
            QStringLiteral("Unbekanntes Gebiet „Heide“. Der Katalog enthält keine Gebiete."));
}

TEST(SplitTypeNamesTest, SplitsAtCommasAndDropsEmptyPieces) {
  const struct {
    const char* value;
    QStringList names;
  } cases[] = {
      {"Steine", {"Steine"}},
      {"Steine, Treibgut", {"Steine", "Treibgut"}},
      {" ,Steine,, ", {"Steine"}},
      {"Krause Glucke;Moos", {"Krause Glucke;Moos"}},
      {"", {}},
  };
  // The failing value is printed, since the list of names alone would not tell which row it came
  // from.
  for (const auto& c : cases)
    EXPECT_EQ(SplitTypeNames(QString::fromUtf8(c.value)), c.names) << c.value;
}

}  // namespace
