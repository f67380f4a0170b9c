// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/area_lists.h"

#include <initializer_list>
#include <limits>
#include <utility>

#include <gtest/gtest.h>

#include "window/testing/stand_in_controls.h"

namespace mArea {
namespace {

using toolkit::StandInLabel;
using toolkit::StandInListBox;

// A catalogue from (area, types) pairs, kept in the order given.
Catalogue MakeCatalogue(
    std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> areas) {
  Catalogue catalogue;
  for (const auto& [name, types] : areas) {
    // AddArea returns the index under which the types are added; an area with an empty list, such
    // as "Wüste" below, simply gets none.
    const int a = catalogue.AddArea(QString::fromUtf8(name));
    for (const char* type : types) catalogue.AddType(a, QString::fromUtf8(type));
  }
  return catalogue;
}

QStringList Texts(std::initializer_list<const char*> texts) {
  // Decoded as UTF-8, as in MakeCatalogue, so that umlauts compare equal on both sides of an
  // expectation.
  QStringList list;
  for (const char* t : texts) list.append(QString::fromUtf8(t));
  return list;
}

// The area list, the type list and the status line wired as in the main window.
struct AreaWindow {
  // The handler holds `this`, so an AreaWindow must stay where it was built: a copy's handler
  // would still fill the lists of the first one.
  explicit AreaWindow(Catalogue c) : catalogue(std::move(c)) {
    list1.onClick = [this] {
      ++list1Clicks;
      FillTypeList(list2, catalogue, list1.CurrentIndex(), true);
      // Has to follow the refill, since the status line reads the selection from list2; the other
      // way round it would put the old area's types behind the new area's name.
      ShowAreaStatus(catalogue, list1.CurrentIndex(), list2, label1);
    };
  }
  // Chooses area `a` as a user's click would, keeping the type selection.
  void ChooseArea(int a) { list1.SetCurrentIndex(a); }
  // Replaces the type selection and rewrites the status line, as a click in List2 does.
  void ChooseTypes(std::initializer_list<int> rows) {
    // Every row is cleared first, so that `rows` becomes the whole selection rather than an
    // addition to it. list2 has no click handler here, which is why the status line is rewritten
    // by hand.
    for (int i = 0; i < list2.Count(); ++i) list2.SetSelected(i, false);
    for (int i : rows) list2.SetSelected(i, true);
    ShowAreaStatus(catalogue, list1.CurrentIndex(), list2, label1);
  }

  Catalogue catalogue;
  StandInListBox list1{StandInListBox::Mode::kSingle};
  StandInListBox list2{StandInListBox::Mode::kExtended};
  StandInLabel label1;
  int list1Clicks = 0;
};

TEST(FillAreaListTest, ListsAreasAndChoosesTheFirstBeforeReturning) {
  AreaWindow w(MakeCatalogue({{"Heide", {"Zweige", "Beeren", "Pilze"}}, {"Moor", {"Moos"}}}));
  // The old entries in both lists must be gone afterwards: list1's through FillAreaList itself,
  // list2's through the click that it raises.
  w.list1.Append(QStringLiteral("alt"));
  w.list2.AppendAll(Texts({"x", "y"}));

  FillAreaList(w.list1, w.catalogue);

  EXPECT_EQ(w.list1.Texts(), Texts({"Heide", "Moor"}));
  EXPECT_EQ(w.list1.CurrentIndex(), 0);
  EXPECT_EQ(w.list1Clicks, 1);
  EXPECT_EQ(w.list2.Texts(), Texts({"Zweige", "Beeren", "Pilze"}));  // catalogue order
  EXPECT_TRUE(w.list2.SelectedIndices().isEmpty());
  // The refill sets selections only, never a current row, so list2 has none even though it has
  // entries.
  EXPECT_EQ(w.list2.CurrentIndex(), -1);
  EXPECT_EQ(w.label1.Caption(), QStringLiteral("Heide ()"));
}

TEST(FillAreaListTest, NoAreasLeavesEverythingEmptyAndRaisesNothing) {
  // With no areas FillAreaList skips SetCurrentIndex, so the handler does not run and the click
  // count stays 0.
  AreaWindow w(Catalogue{});
  w.list1.AppendAll(Texts({"alt", "älter"}));
  FillAreaList(w.list1, w.catalogue);
  EXPECT_EQ(w.list1.Count(), 0);
  EXPECT_EQ(w.list1.CurrentIndex(), -1);
  EXPECT_EQ(w.list1Clicks, 0);
}

// Each row: the type list before (texts, selected rows), the new area's types, and which of
// them the refill selects.
TEST(FillTypeListTest, KeepsSelectedTypesByExactName) {
  struct Case {
    const char* what;
    QStringList before;
    QList<int> selectedBefore;
    QStringList types;
    QList<int> selectedAfter;
  };
  // Matching is by text, not by row. With "Moos" twice and only row 1 selected, the one remembered
  // text selects both rows, {0, 1}; with both selected and a single "Moos" in the new area, the
  // two remembered texts fall together in the hash and select row 1 once. In the first row "Pilze"
  // is remembered but has no counterpart, and "Moos" is new, so only "Beeren" at 0 is selected.
  const Case cases[] = {
      {"twin kept, others not", Texts({"Beeren", "Pilze"}), {0, 1}, Texts({"Beeren", "Moos"}),
       {0}},
      {"case matters", Texts({"Beeren"}), {0}, Texts({"beeren", "BEEREN", "Beeren"}), {2}},
      {"whole text only", Texts({"Beere"}), {0}, Texts({"Beeren", "Beere n", "Beere"}), {2}},
      {"every duplicate selected", Texts({"Pilze", "Moos"}), {0},
       Texts({"Pilze", "Moos", "Pilze"}), {0, 2}},
      {"selected twice, once there", Texts({"Moos", "Moos"}), {0, 1}, Texts({"Gras", "Moos"}),
       {1}},
      {"one of two equal texts selected", Texts({"Moos", "Moos"}), {1}, Texts({"Moos", "Moos"}),
       {0, 1}},
      {"nothing selected before", Texts({"Beeren", "Pilze"}), {}, Texts({"Beeren", "Pilze"}),
       {}},
      {"unselected entries are not kept", Texts({"Beeren", "Pilze"}), {1},
       Texts({"Beeren", "Pilze"}), {1}},
      {"empty names", Texts({"", "A"}), {0}, Texts({"A", ""}), {1}},
      {"umlauts exact", Texts({"Äste"}), {0}, Texts({"äste", "Äste"}), {1}},
      {"empty before", {}, {}, Texts({"A"}), {}},
      {"area without types", Texts({"A"}), {0}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh catalogue and list for each row keep one case's selection from being carried into
    // the next.
    Catalogue catalogue;
    const int a = catalogue.AddArea(QStringLiteral("Gebiet"));
    for (const QString& t : c.types) catalogue.AddType(a, t);
    StandInListBox list;
    list.AppendAll(c.before);
    for (int i : c.selectedBefore) list.Select(i);

    FillTypeList(list, catalogue, a, true);

    EXPECT_EQ(list.Texts(), c.types);
    EXPECT_EQ(list.SelectedIndices(), c.selectedAfter);
    EXPECT_EQ(list.CurrentIndex(), -1);
  }
}

TEST(FillTypeListTest, WithoutKeepOrValidAreaNothingIsKept) {
  const Catalogue catalogue = MakeCatalogue({{"Heide", {"Beeren", "Pilze"}}});
  struct Case {
    int area;
    bool keep;
    QStringList types;
  };
  // The first row names a valid area, so only `keep` being false stops the selection. The others
  // are invalid: -1 is the current index of a list without a choice, 1 equals the area count and
  // so lies just past the end, and the last is the smallest int, written as a difference because
  // 2147483648 does not fit an int before the minus is applied.
  const Case cases[] = {{0, false, Texts({"Beeren", "Pilze"})},
                        {-1, true, {}},
                        {1, true, {}},
                        {-2147483647 - 1, true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "area " << c.area << " keep " << c.keep);
    StandInListBox list;
    list.AppendAll(Texts({"Beeren", "Pilze"}));
    // Both entries have the same names as the types of area 0, so with `keep` they would both be
    // selected again.
    list.Select(0);
    list.Select(1);
    FillTypeList(list, catalogue, c.area, c.keep);
    EXPECT_EQ(list.Texts(), c.types);
    EXPECT_TRUE(list.SelectedIndices().isEmpty());
  }
}

TEST(ShowAreaStatusTest, NamesAreaAndSelectedTypesInListOrder) {
  const Catalogue catalogue =
      MakeCatalogue({{"Heide", {"Beeren", "Moos", "Pilze"}}, {"Moor", {}}});
  struct Case {
    int area;
    QStringList entries;
    QList<int> selected;
    const char* status;
  };
  // Rows 2 and 0 are selected in that order, yet the status gives "Beeren, Pilze", the order of
  // the list. An empty type name still counts as an entry, hence the bare comma in "(, Moos)".
  // Areas -1 and 2 lie outside the two areas and give an empty status although an entry is
  // selected.
  const Case cases[] = {
      {0, Texts({"Beeren", "Moos", "Pilze"}), {2, 0}, "Heide (Beeren, Pilze)"},
      {0, Texts({"Beeren", "Moos", "Pilze"}), {1}, "Heide (Moos)"},
      {0, Texts({"Beeren", "Moos", "Pilze"}), {}, "Heide ()"},
      {0, Texts({"", "Moos"}), {0, 1}, "Heide (, Moos)"},
      {1, {}, {}, "Moor ()"},
      {-1, Texts({"Beeren"}), {0}, ""},
      {2, Texts({"Beeren"}), {0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    StandInListBox types;
    types.AppendAll(c.entries);
    for (int i : c.selected) types.Select(i);
    StandInLabel status;
    // A caption left from before shows that the status is replaced whole, and emptied for an
    // invalid area rather than left standing.
    status.SetCaption(QStringLiteral("Heide (Beeren, Pilze) - Brombeere, (nichts)"));
    ShowAreaStatus(catalogue, c.area, types, status);
    EXPECT_EQ(status.Caption(), QString::fromUtf8(c.status));
  }
}

// The selection is remembered only across one change of area.
TEST(AreaWindowTest, ChoosingAreasCarriesTheTypeSelectionAlong) {
  AreaWindow w(MakeCatalogue({{"Heide", {"Beeren", "Pilze"}},
                              {"Moor", {"Moos", "Beeren"}},
                              {"Wald", {"Pilze"}},
                              {"Wüste", {}}}));
  FillAreaList(w.list1, w.catalogue);

  w.ChooseTypes({0, 1});
  EXPECT_EQ(w.label1.Caption(), QStringLiteral("Heide (Beeren, Pilze)"));
  // "Beeren" and "Pilze" are remembered from Heide, but Moor has only "Beeren", now at row 1;
  // "Pilze" is forgotten here.
  w.ChooseArea(1);
  EXPECT_EQ(w.list2.SelectedIndices(), QList<int>{1});
  EXPECT_EQ(w.label1.Caption(), QStringLiteral("Moor (Beeren)"));
  w.ChooseArea(2);  // no Beeren in Wald: nothing left to carry
  // Wald does have "Pilze", which was selected in Heide, but each refill remembers only what was
  // selected in the list just before it.
  EXPECT_TRUE(w.list2.SelectedIndices().isEmpty());
  EXPECT_EQ(w.label1.Caption(), QStringLiteral("Wald ()"));
  w.ChooseArea(0);
  EXPECT_TRUE(w.list2.SelectedIndices().isEmpty());
  EXPECT_EQ(w.label1.Caption(), QStringLiteral("Heide ()"));

  w.ChooseTypes({1});
  // An area without types is still valid: the list is emptied, and the status names the area with
  // empty brackets.
  w.ChooseArea(3);
  EXPECT_EQ(w.list2.Count(), 0);
  EXPECT_EQ(w.label1.Caption(), QStringLiteral("Wüste ()"));

  // Choosing the current area again refills the same entries with the same selection.
  w.ChooseArea(1);
  w.ChooseTypes({1});
  w.ChooseArea(1);
  EXPECT_EQ(w.list2.Texts(), Texts({"Moos", "Beeren"}));
  EXPECT_EQ(w.list2.SelectedIndices(), QList<int>{1});
}

// A count whose entries' bytes overflow the size of an allocation has no room, rather than the
// room of the small number it wraps to.
TEST(RoomForEntriesTest, CountsBeyondAnyAddressSpaceHaveNoRoom) {
  // Even no entries ask for one byte, because RoomForEntries adds 1 to the product.
  EXPECT_TRUE(RoomForEntries(0));
  EXPECT_TRUE(RoomForEntries(1000));
  EXPECT_FALSE(RoomForEntries(-1));
  EXPECT_FALSE(RoomForEntries(std::numeric_limits<qsizetype>::max()));
  // Twice 256 bytes are asked per entry, so this count is about double the largest one accepted.
  // With a 64-bit qsizetype it is 2^55, and times 512 that is 2^64, which would wrap to 0; the
  // bound is therefore checked before multiplying.
  EXPECT_FALSE(RoomForEntries(std::numeric_limits<qsizetype>::max() / 256 + 1));
}

}  // namespace
}  // namespace mArea
