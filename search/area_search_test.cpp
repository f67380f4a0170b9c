// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/area_search.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "search/testing/print_qstring.h"
#include "search/testing/sample_coast.h"
#include "search/testing/scripted_random_source.h"

namespace mArea {
namespace {

using S = ScriptedRandomSource;

// A type list held in memory: entry i is a text and a selected flag.
class VectorTypeList : public TypeList {
 public:
  // The flag is stored per entry, so a list can hold the same text twice with only one of them
  // selected.
  struct Entry {
    QString text;
    bool selected;
  };
  VectorTypeList(std::vector<Entry> entries) : entries_(std::move(entries)) {}
  // Returns a list of `texts` with the entries at `selected` selected.
  static VectorTypeList Of(const QStringList& texts, const std::vector<int>& selected = {}) {
    // Every entry starts unselected, and then the given positions are switched on: {1} over the
    // three coast types selects only "Steine". Each position must be below the number of texts,
    // because operator[] does not check it; a position given twice does no harm.
    std::vector<Entry> entries;
    for (const QString& t : texts) entries.push_back({t, false});
    for (int i : selected) entries[i].selected = true;
    return VectorTypeList(std::move(entries));
  }

  int Count() const override { return static_cast<int>(entries_.size()); }
  // at() throws for a position outside the list, so a search that reads beyond Count() fails the
  // test instead of reading stray memory.
  QString Text(int i) const override { return entries_.at(i).text; }
  bool Selected(int i) const override { return entries_.at(i).selected; }

 private:
  std::vector<Entry> entries_;
};

QStringList Items(const cList& list) { return QStringList(list.Items()); }

// The order matters: entry i stands for type i of the area, and the cases use kMuscheln, kSteine
// and kTreibgut as positions in this list.
const QStringList kCoastTypes = {"Muscheln", "Steine", "Treibgut"};
const QString kCrLf = QStringLiteral("\r\n");

// One search of the coast with its input and expected outcome. Both parameterised tests below run
// over the same cases, so the full search and the log-only search are held to the same log and the
// same number of draws.
struct CoastCase {
  const char* name;
  std::vector<int> selected;
  bool allTypes;
  // The random values in the order in which the search draws them. The size is an expectation too:
  // the tests compare it with the number of draws made.
  std::vector<float> script;
  QString caption;
  QStringList typeNames;
  QStringList findings;
  // Only what the search itself writes, without the text that the tests put into the log
  // beforehand.
  QString log;
};

// GoogleTest finds this overload through the namespace of CoastCase and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const CoastCase& c, std::ostream* os) { *os << c.name; }

class CoastSearchTest : public ::testing::TestWithParam<CoastCase> {};

TEST_P(CoastSearchTest, SearchesTheChosenTypesInListOrder) {
  const CoastCase& c = GetParam();
  const Catalogue catalogue = SampleCoast();
  const VectorTypeList list = VectorTypeList::Of(kCoastTypes, c.selected);
  // The source installs itself as the current one when constructed and removes itself when
  // destroyed, so it has to exist before the search starts and stay in scope until its draws are
  // counted.
  S source(c.script);
  // Old text is put in so that the comparison with c.log also proves that SearchArea empties the
  // log before it writes.
  QString log = QStringLiteral("alter Text\r\n");

  const tAttempt attempt = SearchArea(catalogue, kKueste, list, log, c.allTypes);

  EXPECT_EQ(attempt.Caption, c.caption);
  EXPECT_EQ(attempt.AreaName, QStringLiteral("Küste"));
  EXPECT_EQ(Items(attempt.TypeNames), c.typeNames);
  EXPECT_EQ(Items(attempt.Findings), c.findings);
  EXPECT_EQ(log, c.log);
  EXPECT_EQ(source.Draws(), c.script.size());
}

// The roll that keeps no record draws the same values and writes the same log.
TEST_P(CoastSearchTest, TheLogAloneIsTheSameLog) {
  const CoastCase& c = GetParam();
  const Catalogue catalogue = SampleCoast();
  S source(c.script);
  QString log = QStringLiteral("alter Text\r\n");

  // The type list is a temporary that is gone after this statement. That is enough, since the
  // choice holds its own positions and texts and no reference to the list.
  AppendAreaLog(catalogue,
                ChooseArea(catalogue, kKueste, VectorTypeList::Of(kCoastTypes, c.selected),
                           c.allTypes),
                log);

  // Unlike SearchArea, AppendAreaLog keeps what the log already holds, so the old text is expected
  // in front.
  EXPECT_EQ(log, QStringLiteral("alter Text\r\n") + c.log);
  EXPECT_EQ(source.Draws(), c.script.size());
}

// "Muscheln" writes a log but draws nothing, which is why no script has a part for it; "Treibgut"
// does draw and still ends as "(nichts)". The last case is a valid area with no types taken: it
// keeps its name and gets the caption "Küste ()", while an invalid area leaves even the caption
// empty. The case names become part of the test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Coast, CoastSearchTest,
    ::testing::Values(
        CoastCase{"SteineAndTreibgutSelected",
                  {kSteine, kTreibgut},
                  true,
                  Join({SteineScript(), TreibgutScript()}),
                  QStringLiteral("Küste (Steine, Treibgut)"),
                  {"Steine", "Treibgut"},
                  {"Achat, Kiesel", "(nichts)"},
                  SteineLog() + kCrLf + TreibgutLog() + kCrLf},
        // With a selection the flag makes no difference.
        CoastCase{"SteineAndTreibgutSelectedFlagOff",
                  {kSteine, kTreibgut},
                  false,
                  Join({SteineScript(), TreibgutScript()}),
                  QStringLiteral("Küste (Steine, Treibgut)"),
                  {"Steine", "Treibgut"},
                  {"Achat, Kiesel", "(nichts)"},
                  SteineLog() + kCrLf + TreibgutLog() + kCrLf},
        CoastCase{"NothingSelectedMeansAll",
                  {},
                  true,
                  Join({SteineScript(), TreibgutScript()}),
                  QStringLiteral("Küste (Muscheln, Steine, Treibgut)"),
                  {"Muscheln", "Steine", "Treibgut"},
                  {"(nichts)", "Achat, Kiesel", "(nichts)"},
                  MuschelnLog() + kCrLf + SteineLog() + kCrLf + TreibgutLog() + kCrLf},
        CoastCase{"FirstAndThirdSelected",
                  {kMuscheln, kTreibgut},
                  true,
                  TreibgutScript(),
                  QStringLiteral("Küste (Muscheln, Treibgut)"),
                  {"Muscheln", "Treibgut"},
                  {"(nichts)", "(nichts)"},
                  MuschelnLog() + kCrLf + TreibgutLog() + kCrLf},
        CoastCase{"NothingSelectedFlagOffSearchesNothing",
                  {},
                  false,
                  {},
                  QStringLiteral("Küste ()"),
                  {},
                  {},
                  QString()}),
    [](const ::testing::TestParamInfo<CoastCase>& info) { return std::string(info.param.name); });

// A choice taken once serves every attempt after it: each appends its log and has findings of
// its own beside the shared names.
TEST(SearchAreaTest, AChoiceSearchedTwiceAppendsTwoLogsAndGivesTwoRecords) {
  const Catalogue catalogue = SampleCoast();
  const VectorTypeList list = VectorTypeList::Of(kCoastTypes, {1});
  // The script for "Steine" is needed twice: the choice fixes only which types are searched, and
  // each search draws its own values.
  S source(Join({SteineScript(), SteineScript()}));
  const AreaChoice choice = ChooseArea(catalogue, kKueste, list, true);
  QString log = QStringLiteral("alt");

  const tAttempt first = AppendAreaSearch(catalogue, choice, log);
  const tAttempt second = AppendAreaSearch(catalogue, choice, log);

  for (const tAttempt* attempt : {&first, &second}) {
    EXPECT_EQ(attempt->Caption, QStringLiteral("Küste (Steine)"));
    EXPECT_EQ(attempt->AreaName, QStringLiteral("Küste"));
    EXPECT_EQ(Items(attempt->TypeNames), QStringList{"Steine"});
    EXPECT_EQ(Items(attempt->Findings), QStringList{"Achat, Kiesel"});
  }
  // "alt" survives and the second log follows the first, because AppendAreaSearch never clears the
  // log; only SearchArea does.
  EXPECT_EQ(log, QStringLiteral("alt") + SteineLog() + kCrLf + SteineLog() + kCrLf);
  // Each attempt starts as a copy of choice.names and adds its findings to that copy. Were they
  // added to the shared record, the second attempt would also carry those of the first.
  EXPECT_EQ(choice.names.Findings.Length(), 0);
  EXPECT_EQ(source.Remaining(), 0u);
}

TEST(SearchAreaTest, AnEntryBeyondTheAreasTypesFindsNothing) {
  const Catalogue catalogue = SampleCoast();
  // The list has four entries but the area only three types, so "Geister" at position 3 has no
  // type behind it. It is still searched as an entry and keeps its place in the caption, the names
  // and the findings.
  const VectorTypeList list =
      VectorTypeList::Of({"Muscheln", "Steine", "Treibgut", "Geister"});
  S source(Join({SteineScript(), TreibgutScript()}));
  QString log;

  const tAttempt attempt = SearchArea(catalogue, kKueste, list, log, true);

  EXPECT_EQ(attempt.Caption, QStringLiteral("Küste (Muscheln, Steine, Treibgut, Geister)"));
  EXPECT_EQ(Items(attempt.TypeNames), QStringList({"Muscheln", "Steine", "Treibgut", "Geister"}));
  EXPECT_EQ(Items(attempt.Findings),
            QStringList({"(nichts)", "Achat, Kiesel", "(nichts)", "(nichts)"}));
  // The last CR LF stands alone: "Geister" adds no log text, but the line end is appended after
  // every entry taken, whether or not it wrote something.
  EXPECT_EQ(log, MuschelnLog() + kCrLf + SteineLog() + kCrLf + TreibgutLog() + kCrLf + kCrLf);
  EXPECT_EQ(source.Remaining(), 0u);
}

TEST(SearchAreaTest, AnEmptyFindIsAFindNotNothing) {
  // Kräuter's only item is an empty text: the type found something, so no "(nichts)".
  const Catalogue catalogue = SampleCoast();
  const VectorTypeList list = VectorTypeList::Of({"Kräuter"});
  S source({S::Face(1, 1), S::Face(13, 20), S::Face(1, 1)});
  QString log;

  const tAttempt attempt = SearchArea(catalogue, kHeide, list, log, true);

  // The expected list has one empty text, which is not the same as an empty list. AppendAreaSearch
  // decides by the count that AppendTypeFindings returns, not by whether the joined text is empty.
  EXPECT_EQ(Items(attempt.Findings), QStringList{QString()});
  EXPECT_EQ(source.Remaining(), 0u);
}

TEST(SearchAreaTest, AnAreaWithoutTypesGivesAnEmptyAttempt) {
  const Catalogue catalogue = SampleCoast();
  S source;
  QString log = QStringLiteral("alt");

  const tAttempt attempt = SearchArea(catalogue, kLeer, VectorTypeList::Of({}), log, true);

  // The area is valid, so its name and the brackets appear although there is nothing to put
  // between them.
  EXPECT_EQ(attempt.Caption, QStringLiteral("Leer ()"));
  EXPECT_EQ(attempt.AreaName, QStringLiteral("Leer"));
  EXPECT_EQ(attempt.TypeNames.Length(), 0);
  EXPECT_EQ(attempt.Findings.Length(), 0);
  // The old text is gone even though nothing was searched, since SearchArea empties the log before
  // it makes the choice.
  EXPECT_TRUE(log.isEmpty());
}

TEST(SearchAreaTest, AnInvalidAreaGivesAnEmptyRecordAndDrawsNothing) {
  const Catalogue catalogue = SampleCoast();
  const VectorTypeList list = VectorTypeList::Of(kCoastTypes);
  // The two positions just outside the valid range of 0 to AreaCount - 1.
  for (int a : {-1, catalogue.AreaCount}) {
    SCOPED_TRACE(a);
    S source;  // any draw throws
    QString log = QStringLiteral("alt");
    const tAttempt attempt = SearchArea(catalogue, a, list, log, true);
    EXPECT_TRUE(attempt.Caption.isEmpty());
    EXPECT_TRUE(attempt.AreaName.isEmpty());
    EXPECT_EQ(attempt.TypeNames.Length(), 0);
    EXPECT_EQ(attempt.Findings.Length(), 0);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(source.Draws(), 0u);
  }
}

TEST(JoinTypeNamesTest, JoinsTheTakenEntriesWithCommaAndBlank) {
  // JoinTypeNames does not look for an empty selection itself. Two unselected entries without
  // allEntries give an empty text, and with allEntries a selection is ignored, so {1} of "A", "B",
  // "C" still gives all three. Turning "nothing selected" into "all" is left to the caller.
  const struct {
    QStringList texts;
    std::vector<int> selected;
    bool allEntries;
    QString expected;
  } cases[] = {
      {{}, {}, true, ""},
      {{"A", "B"}, {}, false, ""},
      {{"A", "B"}, {}, true, "A, B"},
      {{"A"}, {0}, false, "A"},
      {{"A", "B", "C"}, {0, 2}, false, "A, C"},
      {{"A", "B", "C"}, {1}, true, "A, B, C"},
      // The first entry is known by position, not by an empty result.
      {{"", "X"}, {}, true, ", X"},
      {{"", "X"}, {0, 1}, false, ", X"},
      {{"A", "", "B"}, {}, true, "A, , B"},
  };
  for (const auto& c : cases) {
    // The joined texts label a failure, as the cases have no names.
    SCOPED_TRACE(c.texts.join('|').toStdString());
    EXPECT_EQ(JoinTypeNames(VectorTypeList::Of(c.texts, c.selected), c.allEntries), c.expected);
  }
}

TEST(AnySelectedTest, IsTrueWhenAnyEntryIsSelected) {
  EXPECT_FALSE(AnySelected(VectorTypeList::Of({})));
  EXPECT_FALSE(AnySelected(VectorTypeList::Of({"A", "B"})));
  EXPECT_TRUE(AnySelected(VectorTypeList::Of({"A", "B"}, {1})));
  EXPECT_TRUE(AnySelected(VectorTypeList::Of({"A", "B"}, {0, 1})));
}

}  // namespace
}  // namespace mArea
