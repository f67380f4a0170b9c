// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/type_search.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search/testing/print_qstring.h"
#include "search/testing/sample_coast.h"
#include "search/testing/scripted_random_source.h"

namespace mArea {
namespace {

using S = ScriptedRandomSource;

// Returns the items of `list`.
QStringList Items(const cList& list) { return QStringList(list.Items()); }

// Returns a catalogue with one area "Probe" and one type "Probe" of occurrence `occurrence`,
// with the items `items` listed under the class of the same position.
Catalogue OneType(int occurrence, const std::vector<QString>& items = {}) {
  Catalogue c;
  const int a = c.AddArea(QStringLiteral("Probe"));
  const int t = c.AddType(a, QStringLiteral("Probe"));
  c.SetOccurrence(a, t, occurrence);
  // The position in `items` is the occurrence class, so items[0] is listed under "Sehr häufig" and
  // items[3] under "Selten".
  for (int k = 0; k < static_cast<int>(items.size()); ++k) c.AddClassItems(a, t, items[k], k);
  // Comes after the last item, because the searches read the pools through RangeLength and
  // RangeItemView.
  c.BuildRanges();
  return c;
}

// One type of the area Küste with the draws to feed in and the log and finds they must give. The
// script and the log are functions, so they are built when the test runs, not when the suite is
// registered.
struct WorkedCase {
  const char* name;
  int type;
  std::vector<float> (*script)();
  QString (*log)();
  QStringList finds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WorkedCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const WorkedCase& c, std::ostream* os) { *os << c.name; }

class WorkedLogTest : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedLogTest, ReplacesTheOutputsWithTheExactLogAndFinds) {
  const WorkedCase& c = GetParam();
  const Catalogue catalogue = SampleCoast();
  S source(c.script());
  // The old text and the old find must be gone afterwards: SearchType replaces its outputs,
  // whereas AppendTypeSearch would keep them.
  QString log = QStringLiteral("alter Text\r\n");
  cList finds;
  finds.add(QStringLiteral("alt"));

  SearchType(catalogue, kKueste, c.type, log, finds);

  EXPECT_EQ(log, c.log());
  EXPECT_EQ(Items(finds), c.finds);
  // Catches draws that were left out; one draw too many already throws in Next. Steine takes six:
  // one for the count, three W20 and two item dice, as the 17 ends its find without an item draw.
  EXPECT_EQ(source.Draws(), c.script().size());
}

std::vector<float> NoDraws() { return {}; }

// The three cases take different paths through RollType: finds with items, a class without a count
// die, and a find that meets an empty pool. The lambda names the tests, and GoogleTest accepts
// only unique names of letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Coast, WorkedLogTest,
    ::testing::Values(
        WorkedCase{"Steine", kSteine, SteineScript, SteineLog, {"Achat", "Kiesel"}},
        WorkedCase{"Muscheln", kMuscheln, NoDraws, MuschelnLog, {}},
        WorkedCase{"Treibgut", kTreibgut, TreibgutScript, TreibgutLog, {}}),
    [](const ::testing::TestParamInfo<WorkedCase>& info) { return std::string(info.param.name); });

// The count die of each occurrence class, with every W20 a 20 so that no find is made.
struct CountCase {
  int occurrence;
  int face;  // face of the count die, 0 when none is rolled
  int sides;
  // UTF-8 text of the log's first line, without its CR LF.
  const char* header;
  // Number of finds after offset and minimum: face 4 of W-2 gives 4 - 2 = 2, and face 3 gives 1.
  int count;
};

TEST(SearchTypeTest, RollsTheCountDieOfTheOccurrenceClass) {
  // For W-2 and W-4 the faces lie on both sides of the point where the minimum stops to matter.
  // Classes 6 and -1 have neither a die nor a label and share the last head of LogPieces.
  const CountCase cases[] = {
      {0, 1, 6, "Probe: Würfle W6 für Anzahl der Vorkommen (Sehr häufig).", 1},
      {0, 6, 6, "Probe: Würfle W6 für Anzahl der Vorkommen (Sehr häufig).", 6},
      {1, 3, 6, "Probe: Würfle W-2 für Anzahl der Vorkommen (Häufig).", 1},
      {1, 4, 6, "Probe: Würfle W-2 für Anzahl der Vorkommen (Häufig).", 2},
      {1, 6, 6, "Probe: Würfle W-2 für Anzahl der Vorkommen (Häufig).", 4},
      {2, 3, 3, "Probe: Würfle W3 für Anzahl der Vorkommen (Gelegentlich).", 3},
      {3, 5, 6, "Probe: Würfle W-4 für Anzahl der Vorkommen (Selten).", 1},
      {3, 6, 6, "Probe: Würfle W-4 für Anzahl der Vorkommen (Selten).", 2},
      {4, 1, 1, "Probe: Würfle W1 für Anzahl der Vorkommen (Sehr selten).", 1},
      {5, 0, 0, "Probe: Würfle  für Anzahl der Vorkommen (Weitere).", 0},
      {6, 0, 0, "Probe: Würfle  für Anzahl der Vorkommen ().", 0},
      {-1, 0, 0, "Probe: Würfle  für Anzahl der Vorkommen ().", 0},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "occurrence " << c.occurrence << ", face " << c.face);
    const Catalogue catalogue = OneType(c.occurrence, {QStringLiteral("Moos")});
    S source;
    // For a class without a die nothing is scripted, so a count draw there would throw.
    if (c.face > 0) source.PushFace(c.face, c.sides);
    // A 20 is above kHighestFindingRoll, so each find uses exactly one draw although the pool
    // holds an item.
    for (int i = 0; i < c.count; ++i) source.PushFace(20, 20);

    QString log;
    cList finds;
    SearchType(catalogue, 0, 0, log, finds);

    QString expected = QString::fromUtf8(c.header) + QStringLiteral("\r\nErgebnis: ") +
                       QString::number(c.count) + QStringLiteral("\r\n\r\n");
    for (int i = 1; i <= c.count; ++i) {
      expected += QStringLiteral("  Fund ") + QString::number(i) +
                  QStringLiteral(": Würfle W20 für den Häufigkeitsbereich. \r\n"
                                 "  Ergebnis: 20 (nichts gefunden)\r\n\r\n");
    }
    EXPECT_EQ(log, expected);
    EXPECT_EQ(finds.Length(), 0);
    EXPECT_EQ(source.Remaining(), 0u);
  }
}

// One find (W1) of a type with one item per class, K0 to K5: each W20 roll, with the item die
// on the last face, finds the last item of its pool, which shows how far the pool reaches.
TEST(SearchTypeTest, TheW20SetsTheRangeAndItsPool) {
  // The rolls sit on the edges of the bands 1, 2 to 3, 4 to 6, 7 to 9, 10 to 12, 13 to 15 and 16
  // to 20, so a limit shifted by one fails here. Lower rolls reach rarer classes.
  const struct {
    int roll;
    int k;  // -1: nothing found
    const char* range;
  } cases[] = {
      {1, 5, "Weitere"},      {2, 4, "Sehr selten"},  {3, 4, "Sehr selten"},
      {4, 3, "Selten"},       {6, 3, "Selten"},       {7, 2, "Gelegentlich"},
      {9, 2, "Gelegentlich"}, {10, 1, "Häufig"},      {12, 1, "Häufig"},
      {13, 0, "Sehr häufig"}, {15, 0, "Sehr häufig"}, {16, -1, ""},
      {20, -1, ""},
  };
  const Catalogue catalogue =
      OneType(4, {QStringLiteral("K0"), QStringLiteral("K1"), QStringLiteral("K2"),
                  QStringLiteral("K3"), QStringLiteral("K4"), QStringLiteral("K5")});
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "W20 " << c.roll);
    // Occurrence 4 rolls W1, which can only show 1 but still takes a draw, so its value has to
    // come first.
    S source({S::Face(1, 1), S::Face(c.roll, 20)});
    // Range k pools the classes 0 to k, here k + 1 items. Roll 7 gives k = 2 and the pool K0, K1,
    // K2; W3 showing 3 then finds K2. A roll that finds nothing draws no item.
    if (c.k >= 0) source.PushFace(c.k + 1, c.k + 1);

    QString log;
    cList finds;
    SearchType(catalogue, 0, 0, log, finds);

    const QString roll = QString::number(c.roll);
    if (c.k < 0) {
      EXPECT_TRUE(log.endsWith(QStringLiteral("  Ergebnis: ") + roll +
                               QStringLiteral(" (nichts gefunden)\r\n\r\n")))
          << log.toStdString();
      EXPECT_EQ(finds.Length(), 0);
    } else {
      // Serves as both the die's sides and the face shown, since the die is on its last face.
      const QString size = QString::number(c.k + 1);
      EXPECT_TRUE(log.endsWith(QStringLiteral("    Ergebnis: ") + roll +
                               QStringLiteral(" (Sehr häufig bis ") + QString::fromUtf8(c.range) +
                               QStringLiteral(")\r\n  Würfle W") + size +
                               QStringLiteral("\r\n    Ergebnis: ") + size +
                               QStringLiteral("\r\n  --- Fund: K") + QString::number(c.k) +
                               QStringLiteral("\r\n\r\n")))
          << log.toStdString();
      EXPECT_EQ(Items(finds), QStringList{QStringLiteral("K") + QString::number(c.k)});
    }
    EXPECT_EQ(source.Remaining(), 0u);
  }
}

TEST(SearchTypeTest, AnEmptyPoolEndsOnlyItsOwnFind) {
  // Two finds; the only item is "Selten", so W20 13 finds nothing and W20 4 finds it.
  const Catalogue catalogue = OneType(0, {"", "", "", QStringLiteral("Tauende")});
  // W6 shows 2, so there are two finds. The 13 reaches class 0 only and draws no item, so the next
  // value, 4, is already the W20 of the second find; the last one is its W1.
  S source({S::Face(2, 6), S::Face(13, 20), S::Face(4, 20), S::Face(1, 1)});
  QString log;
  cList finds;
  SearchType(catalogue, 0, 0, log, finds);

  EXPECT_EQ(log.count(QStringLiteral("  Es gibt keine so häufigen Funde.\r\n")), 1);
  EXPECT_TRUE(log.endsWith(QStringLiteral(
      "  Fund 2: Würfle W20 für den Häufigkeitsbereich. \r\n"
      "    Ergebnis: 4 (Sehr häufig bis Selten)\r\n"
      "  Würfle W1\r\n"
      "    Ergebnis: 1\r\n"
      "  --- Fund: Tauende\r\n"
      "\r\n")))
      << log.toStdString();
  EXPECT_EQ(Items(finds), QStringList{QStringLiteral("Tauende")});
  EXPECT_EQ(source.Remaining(), 0u);
}

TEST(SearchTypeTest, AnEmptyItemIsFoundLikeAnyOther) {
  const Catalogue catalogue = SampleCoast();
  // Kräuter has occurrence 4: W1 for the count, a W20 of 13 that reaches class 0, and W1 for the
  // single item.
  S source({S::Face(1, 1), S::Face(13, 20), S::Face(1, 1)});
  QString log;
  cList finds;
  SearchType(catalogue, kHeide, 0, log, finds);

  EXPECT_TRUE(
      log.endsWith(QStringLiteral("  Würfle W1\r\n    Ergebnis: 1\r\n  --- Fund: \r\n\r\n")))
      << log.toStdString();
  // Stops the test here when the list is empty, because the next line reads item 0.
  ASSERT_EQ(finds.Length(), 1);
  EXPECT_EQ(finds.GetItem(0), QString());
  EXPECT_EQ(source.Remaining(), 0u);
}

TEST(SearchTypeTest, AnInvalidPositionEmptiesTheOutputsAndDrawsNothing) {
  const Catalogue catalogue = SampleCoast();
  // One step outside each end of the areas and of the types of Küste, and type 0 of an area that
  // has no types.
  const struct {
    int area;
    int type;
  } cases[] = {{-1, 0}, {catalogue.AreaCount, 0}, {kKueste, -1},
               {kKueste, catalogue.Areas[kKueste].TypeCount}, {kLeer, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "area " << c.area << ", type " << c.type);
    S source;  // any draw throws
    QString log = QStringLiteral("alter Text");
    cList finds;
    finds.add(QStringLiteral("alt"));
    // SearchType clears both outputs before RollType checks the position and returns, so they end
    // up empty even though nothing is searched.
    SearchType(catalogue, c.area, c.type, log, finds);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(finds.Length(), 0);
    EXPECT_EQ(source.Draws(), 0u);
  }
}

}  // namespace
}  // namespace mArea
