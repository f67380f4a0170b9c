// SPDX-License-Identifier: GPL-3.0-or-later
// Seeds are a promise: a seed noted at the table replays the same rolls in every later version.
// The logs below were recorded once with the program's own random source; a change to the
// generator, to how a seed is taken, to the dice or to the order of the draws breaks them.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "catalogue/catalogue.h"
#include "search/area_search.h"
#include "search/random_source.h"
#include "search/testing/area_type_list.h"
#include "search/testing/print_qstring.h"

namespace mArea {
namespace {

// A catalogue of the test's own: a moor with a type of every occurrence and items in every
// class, and a heath with two types, for the log word for word.
Catalogue Sample() {
  Catalogue c;
  const int moor = c.AddArea(QStringLiteral("Moor"));
  const struct {
    const char* name;
    int occurrence;
  } types[] = {{"Kräuter", 0}, {"Pilze", 1}, {"Tiere", 2},
               {"Steine", 3},  {"Funde", 4}, {"Schätze", 5}};
  int n = 0;
  for (const auto& type : types) {
    const QString name = QString::fromUtf8(type.name);
    const int t = c.AddType(moor, name);
    c.SetOccurrence(moor, t, type.occurrence);
    for (int k = 0; k < kClassCount; ++k) {
      ++n;
      c.AddClassItems(moor, t, QStringLiteral("%1 %2a, %1 %2b").arg(name).arg(n), k);
    }
  }
  const int heide = c.AddArea(QStringLiteral("Heide"));
  const int pilze = c.AddType(heide, QStringLiteral("Pilze"));
  c.SetOccurrence(heide, pilze, 1);
  c.AddClassItems(heide, pilze, QStringLiteral("Steinpilz, Birkenpilz"), 0);
  c.AddClassItems(heide, pilze, QStringLiteral("Fliegenpilz"), 3);
  const int steine = c.AddType(heide, QStringLiteral("Steine"));
  c.SetOccurrence(heide, steine, 3);
  c.AddClassItems(heide, steine, QStringLiteral("Kiesel"), 1);
  c.SortAreas();
  c.BuildRanges();
  return c;
}

// The attempts on one area after seeding: each attempt's log and findings.
struct Replayed {
  QStringList logs;
  QStringList findings;
};

Replayed Replay(const Catalogue& catalogue, int a, std::uint64_t seed, int attempts) {
  const AreaTypeList list(catalogue, a);
  SetRandomSource(nullptr);
  SeedRandomSource(seed);
  Replayed replayed;
  QString log;
  for (int i = 0; i < attempts; ++i) {
    const tAttempt attempt = SearchArea(catalogue, a, list, log, true);
    replayed.logs << log;
    replayed.findings << attempt.Findings.ToString(QStringLiteral(" | "));
  }
  return replayed;
}

// Returns the results of the log's rolls ("Ergebnis: …") joined by blanks.
QString Rolls(const QString& log) {
  static const QRegularExpression result(QStringLiteral("Ergebnis: (-?[0-9]+)"));
  QStringList rolls;
  for (const QRegularExpressionMatch& m : result.globalMatch(log)) rolls << m.captured(1);
  return rolls.join(u' ');
}

int Area(const Catalogue& catalogue, const QString& name) {
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    if (catalogue.Areas.at(a).Name == name) return a;
  }
  return -1;
}

// Three seeds, three attempts each on the moor: every roll's result and the findings.
TEST(SeedReplayTest, EachSeedReplaysTheRollsRecordedForIt) {
  const struct {
    std::uint64_t seed;
    struct {
      const char* rolls;
      const char* findings;
    } attempts[3];
  } cases[] = {
      {1,
       {{"4 14 1 12 3 12 1 12 3 1 6 2 2 2 1 14 2 1 17 1 17 0",
         "Kräuter 1a, Kräuter 2a, Kräuter 1a, Kräuter 2a | Pilze 7b | Tiere 13a, Tiere 13b | "
         "(nichts) | (nichts) | (nichts)"},
        {"5 14 2 20 6 2 9 3 14 1 1 15 1 1 8 3 1 16 1 20 0",
         "Kräuter 1b, Kräuter 1b, Kräuter 2a, Kräuter 1a | Pilze 7a | Tiere 14a | (nichts) | "
         "(nichts) | (nichts)"},
        {"4 13 1 11 3 8 2 7 3 1 3 10 1 13 2 2 18 6 6 1 13 1 0",
         "Kräuter 1a, Kräuter 2a, Kräuter 1b, Kräuter 2a | Pilze 11b | Tiere 13b | Steine 21b | "
         "Funde 25a | (nichts)"}}},
      {20261226,
       {{"6 3 4 14 1 6 7 7 2 4 6 7 3 2 11 3 13 1 1 3 2 1 3 2 1 17 0",
         "Kräuter 2b, Kräuter 1a, Kräuter 4a, Kräuter 1b, Kräuter 3b, Kräuter 2a | Pilze 8a, Pilze "
         "7a | Tiere 13b | Steine 19b | (nichts) | (nichts)"},
        {"2 11 3 11 1 1 5 7 2 13 1 14 1 2 20 11 2 1 12 4 0",
         "Kräuter 2a, Kräuter 1a | Pilze 10a | Tiere 13a, Tiere 13a | Steine 19b | Funde 26b | "
         "(nichts)"},
        {"5 13 2 3 5 13 2 6 5 14 2 2 18 11 4 1 14 2 2 8 1 3 5 1 10 2 0",
         "Kräuter 1b, Kräuter 3a, Kräuter 1b, Kräuter 3a, Kräuter 1b | Pilze 8b | Tiere 13b | "
         "Steine 19a, Steine 21a | Funde 25b | (nichts)"}}},
      {~std::uint64_t{0},
       {{"2 5 6 18 1 19 1 4 2 1 11 1 1 10 2 0",
         "Kräuter 3b | (nichts) | Tiere 13b | Steine 19a | Funde 25b | (nichts)"},
        {"6 15 1 3 5 13 1 19 14 1 8 5 3 18 12 1 18 3 14 2 2 6 3 5 1 15 2 1 14 2 0",
         "Kräuter 1a, Kräuter 3a, Kräuter 1a, Kräuter 1a, Kräuter 3a | Pilze 7a | Tiere 13b, Tiere "
         "15b, Tiere 15a | Steine 19b | Funde 25b | (nichts)"},
        {"1 3 4 1 18 1 3 2 1 12 1 1 17 0",
         "Kräuter 2b | (nichts) | Tiere 13b | Steine 19a | (nichts) | (nichts)"}}},
  };
  const Catalogue catalogue = Sample();
  for (const auto& c : cases) {
    const Replayed replayed = Replay(catalogue, Area(catalogue, QStringLiteral("Moor")), c.seed, 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Rolls(replayed.logs[i]), QString::fromUtf8(c.attempts[i].rolls))
          << "seed " << c.seed << ", attempt " << i + 1;
      EXPECT_EQ(replayed.findings[i], QString::fromUtf8(c.attempts[i].findings))
          << "seed " << c.seed << ", attempt " << i + 1;
    }
  }
}

// One attempt's log, word for word, as the table shows it after the seed was noted.
TEST(SeedReplayTest, ASeedReplaysItsLogWordForWord) {
  const Catalogue catalogue = Sample();
  const Replayed replayed =
      Replay(catalogue, Area(catalogue, QStringLiteral("Heide")), 20261226, 1);
  const char* expected =
      "Pilze: Würfle W-2 für Anzahl der Vorkommen (Häufig).\r\n"
      "Ergebnis: 4\r\n"
      "\r\n"
      "  Fund 1: Würfle W20 für den Häufigkeitsbereich. \r\n"
      "    Ergebnis: 3 (Sehr häufig bis Sehr selten)\r\n"
      "  Würfle W3\r\n"
      "    Ergebnis: 2\r\n"
      "  --- Fund: Birkenpilz\r\n"
      "\r\n"
      "  Fund 2: Würfle W20 für den Häufigkeitsbereich. \r\n"
      "    Ergebnis: 14 (Sehr häufig bis Sehr häufig)\r\n"
      "  Würfle W2\r\n"
      "    Ergebnis: 1\r\n"
      "  --- Fund: Steinpilz\r\n"
      "\r\n"
      "  Fund 3: Würfle W20 für den Häufigkeitsbereich. \r\n"
      "    Ergebnis: 6 (Sehr häufig bis Selten)\r\n"
      "  Würfle W3\r\n"
      "    Ergebnis: 3\r\n"
      "  --- Fund: Fliegenpilz\r\n"
      "\r\n"
      "  Fund 4: Würfle W20 für den Häufigkeitsbereich. \r\n"
      "    Ergebnis: 7 (Sehr häufig bis Gelegentlich)\r\n"
      "  Würfle W2\r\n"
      "    Ergebnis: 1\r\n"
      "  --- Fund: Steinpilz\r\n"
      "\r\n"
      "\r\n"
      "Steine: Würfle W-4 für Anzahl der Vorkommen (Selten).\r\n"
      "Ergebnis: 1\r\n"
      "\r\n"
      "  Fund 1: Würfle W20 für den Häufigkeitsbereich. \r\n"
      "    Ergebnis: 14 (Sehr häufig bis Sehr häufig)\r\n"
      "  Es gibt keine so häufigen Funde.\r\n"
      "\r\n"
      "\r\n";
  EXPECT_EQ(replayed.logs[0], QString::fromUtf8(expected));
  EXPECT_EQ(replayed.findings[0],
            QStringLiteral("Birkenpilz, Steinpilz, Fliegenpilz, Steinpilz | (nichts)"));
}

}  // namespace
}  // namespace mArea
