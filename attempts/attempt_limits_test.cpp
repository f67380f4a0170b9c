// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/attempt_limits.h"

#include <malloc.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "attempts/attempt_register.h"
#include "search/dice.h"
#include "search/testing/scripted_random_source.h"
#include "search/type_search.h"

using attempts::RollRefusal;
using attempts::kMaxAttempts;

namespace {

const QString kFull = QStringLiteral(
    "Die Versuchsliste fasst h\u00F6chstens 32.767 Versuche und ist voll. L\u00F6schen oder leeren "
    "Sie Versuche, bevor Sie weitere ausw\u00FCrfeln.");

const QString kTooMany =
    QStringLiteral("Die Versuchsliste fasst h\u00F6chstens 32.767 Versuche.");

// The message for a list that holds `held` attempts and has room for `room` more; both are
// written as the user reads them, with German digit grouping.
QString RoomLeft(const char* held, const char* room) {
  return QStringLiteral(
             "Die Versuchsliste fasst h\u00F6chstens 32.767 Versuche. Sie enth\u00E4lt schon %1; es "
             "k\u00F6nnen noch %2 hinzukommen.")
      .arg(QString::fromLatin1(held), QString::fromLatin1(room));
}

struct LimitCase {
  const char* name;
  int count;
  int attemptCount;
  QString expected;  // empty: the roll may go ahead
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class RollRefusalTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(RollRefusalTest, RefusesExactlyBeyondTheListsRoom) {
  const LimitCase& c = GetParam();
  EXPECT_EQ(RollRefusal(c.count, c.attemptCount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RollRefusalTest,
    ::testing::Values(
        LimitCase{"one_into_empty", 1, 0, QString()},
        LimitCase{"a_whole_list_in_one_press", kMaxAttempts, 0, QString()},
        LimitCase{"one_more_than_a_whole_list", kMaxAttempts + 1, 0, kTooMany},
        LimitCase{"largest_count", 2147483647, 5, RoomLeft("5", "32.762")},
        LimitCase{"fills_the_list_exactly", 767, 32000, QString()},
        LimitCase{"one_more_than_fits", 768, 32000, RoomLeft("32.000", "767")},
        LimitCase{"ten_thousand_one_too_many", 10000, 22768, RoomLeft("22.768", "9.999")},
        LimitCase{"last_one_fits", 1, kMaxAttempts - 1, QString()},
        LimitCase{"list_full", 1, kMaxAttempts, kFull},
        LimitCase{"largest_count_into_a_full_list", 2147483647, kMaxAttempts, kFull}));

}  // namespace

namespace {

using mArea::ScriptedRandomSource;

// A type list over the given texts, with the entries in `selected` selected.
class Entries : public mArea::TypeList {
 public:
  Entries(QStringList texts, QList<int> selected) : texts_(texts), selected_(selected) {}
  int Count() const override { return static_cast<int>(texts_.size()); }
  QString Text(int i) const override { return texts_.value(i); }
  bool Selected(int i) const override { return selected_.contains(i); }

 private:
  QStringList texts_;
  QList<int> selected_;
};

// Returns the bytes of the heap in use, chunk headers included.
qint64 HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<qint64>(info.uordblks + info.hblkhd);
}

// Returns the bytes of the texts that a press leaves: its logs and its records' texts.
qint64 TextBytes(const AttemptRegister& reg, const RollResult& rolled) {
  qint64 chars = 0;
  for (const QString& log : rolled.logs) chars += log.size();
  for (const mArea::tAttempt& a : reg.Attempts) {
    chars += a.Caption.size();
    for (const QString& t : a.TypeNames.Items()) chars += t.size();
    for (const QString& f : a.Findings.Items()) chars += f.size();
  }
  return 2 * chars;
}

// Types of every kind of count die, with the longest log that the dice can make: the most finds,
// a W20 into the range with the longest label and the items, and the longest item, last of a
// pool of more than nine; a type without a die, and one whose ranges hold no items.
struct WorstType {
  const char* name;
  int occurrence;
  int sides;        // of the count die; 0: no die
  const char* items;  // under "GELEGENTLICH" (class 2)
  int w20;          // the W20 of each find
};
const WorstType kWorst[] = {
    {"Beeren", 0, 6, "a, b, c, d, e, f, g, h, i, j, k, Preiselbeerenstrauchgeflecht", 9},
    {"Steine", 1, 6, "Kiesel", 8},
    {"Pilze", 2, 3, "Steinpilz, Pfifferling", 7},
    {"Funde ohne Bereich", 3, 6, "", 14},
    {"Moos", 4, 1, "Torfmoos", 9},
    {"Nichts", 5, 0, "Gold", 9},
};

// The bound is an upper bound with the dice at their worst, yet not so loose that it would
// refuse much more than a press can hold; it counts only the chosen types.
TEST(AttemptBytesBoundTest, HoldsForWorstCaseDiceAndCountsOnlyTheChosenTypes) {
  mArea::Catalogue catalogue;
  const int a = catalogue.AddArea(QStringLiteral("Weite Heide"));
  QStringList names;
  for (const WorstType& w : kWorst) {
    const int t = catalogue.AddType(a, QString::fromUtf8(w.name));
    catalogue.SetOccurrence(a, t, w.occurrence);
    catalogue.AddClassItems(a, t, QString::fromUtf8(w.items), 2);
    names.append(QString::fromUtf8(w.name));
  }
  catalogue.BuildRanges();

  for (const QList<int>& chosen : {QList<int>{}, QList<int>{0}, QList<int>{1, 3, 5}}) {
    SCOPED_TRACE(chosen.size());
    const Entries types(names, chosen);
    std::vector<float> script;
    qint64 finds = 0;  // of all chosen types
    for (int t = 0; t < 6; ++t) {
      if (!chosen.isEmpty() && !chosen.contains(t)) continue;
      const WorstType& w = kWorst[t];
      if (w.sides == 0) continue;
      script.push_back(ScriptedRandomSource::Face(w.sides, w.sides));
      const int count = mArea::DieValue(w.sides, mArea::CountDieOf(w.occurrence)->offset,
                                        mArea::CountDieOf(w.occurrence)->minimum);
      const int items = catalogue.RangeLength(a, t, mArea::RangeForRoll(std::min(w.w20, 15)));
      finds += count;
      for (int f = 0; f < count; ++f) {
        script.push_back(ScriptedRandomSource::Face(w.w20, 20));
        if (w.w20 <= 15 && items > 0) script.push_back(ScriptedRandomSource::Face(items, items));
      }
    }
    // The second of two equal presses, so that nothing made once for the first use counts.
    AttemptRegister reg;
    RollResult rolled;
    qint64 held = 0;
    for (int press = 0; press < 2; ++press) {
      ScriptedRandomSource source(script);
      reg = AttemptRegister();
      rolled = RollResult();
      const qint64 before = HeapInUse();
      rolled = reg.Roll(catalogue, a, types, 1);
      held = HeapInUse() - before;
      ASSERT_EQ(rolled.outcome, RollResult::Outcome::kRolled);
      EXPECT_EQ(source.Remaining(), 0u);
    }
    const qint64 bound = attempts::AttemptBytesBound(catalogue, a, types);
    const qint64 text = TextBytes(reg, rolled);
    EXPECT_GE(bound, held);  // 0 where a sanitizer keeps the heap's figures
    EXPECT_GE(bound, text);
    EXPECT_LT(bound, 2 * std::max(held, text)) << "held " << held << ", text " << text;
    // The log's bound is near exact: a digit and a letter of a label at most per find.
    const qint64 log = rolled.logs.value(0).size();
    const qint64 logBound = attempts::AttemptLogBound(catalogue, a, types);
    EXPECT_GE(logBound, log);
    EXPECT_LE(logBound - log, 3 * (finds + 6)) << "log " << log;
  }
  // A type without a die costs a fraction of one that finds its longest item six times.
  EXPECT_LT(attempts::AttemptBytesBound(catalogue, a, Entries(names, {5})),
            attempts::AttemptBytesBound(catalogue, a, Entries(names, {0})) / 3);
}

struct PressCase {
  const char* name;
  int count;
  qint64 attemptBytes;
  const char* expected;  // empty: the press may go ahead
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressRefusalTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressRefusalTest, SaysHowManyAttemptsFit) {
  const PressCase& c = GetParam();
  EXPECT_EQ(attempts::PressRefusal(c.count, c.attemptBytes), QString::fromUtf8(c.expected));
}

constexpr qint64 kMiB = 1 << 20;

INSTANTIATE_TEST_SUITE_P(
    Limits, PressRefusalTest,
    ::testing::Values(
        PressCase{"exactly_the_limit", 256, kMiB, ""},
        PressCase{"one_more_than_fits", 257, kMiB,
                  "257 Versuche mit dieser Auswahl bräuchten bis zu 257 MiB Arbeitsspeicher für das "
                  "Würfelprotokoll und die Versuche, mehr als die 256 MiB, die ein Wurf belegen "
                  "darf. Höchstens 256 Versuche passen in einen Wurf."},
        PressCase{"thousands_grouped", 32767, 10000,
                  "32.767 Versuche mit dieser Auswahl bräuchten bis zu 313 MiB Arbeitsspeicher für "
                  "das Würfelprotokoll und die Versuche, mehr als die 256 MiB, die ein Wurf belegen "
                  "darf. Höchstens 26.843 Versuche passen in einen Wurf."},
        PressCase{"one_fits", 2, 200 * kMiB,
                  "2 Versuche mit dieser Auswahl bräuchten bis zu 400 MiB Arbeitsspeicher für das "
                  "Würfelprotokoll und die Versuche, mehr als die 256 MiB, die ein Wurf belegen "
                  "darf. Höchstens 1 Versuch passt in einen Wurf."},
        PressCase{"none_fits", 1, 300 * kMiB + 1,
                  "Ein Versuch mit dieser Auswahl bräuchte bis zu 301 MiB Arbeitsspeicher für das "
                  "Würfelprotokoll und die Versuche, mehr als die 256 MiB, die ein Wurf belegen "
                  "darf. Wählen Sie weniger Typen."},
        PressCase{"count_below_one", 0, 300 * kMiB, ""}));

}  // namespace
