// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: a small catalogue around the coast example of the roll log, with the scripts
// that roll the example and the logs they must give.
//
// Areas: 0 Heide (one type, Kräuter, whose only item is an empty text), 1 Küste (Muscheln,
// Steine, Treibgut), 2 Leer (no types).
#pragma once

#include <initializer_list>
#include <vector>

#include <QString>

#include "catalogue/catalogue.h"
#include "search/testing/scripted_random_source.h"

namespace mArea {

inline constexpr int kHeide = 0;
inline constexpr int kKueste = 1;
inline constexpr int kLeer = 2;
inline constexpr int kMuscheln = 0;
inline constexpr int kSteine = 1;
inline constexpr int kTreibgut = 2;

// Returns the sample catalogue with its pools built.
inline Catalogue SampleCoast() {
  Catalogue c;
  const int heide = c.AddArea(QStringLiteral("Heide"));
  const int kraeuter = c.AddType(heide, QStringLiteral("Kräuter"));
  c.SetOccurrence(heide, kraeuter, 4);
  c.AddClassItems(heide, kraeuter, QStringLiteral(" "), 0);  // one empty item

  const int kueste = c.AddArea(QStringLiteral("Küste"));
  // Muscheln has items, but its occurrence "Weitere" rolls no finds.
  const int muscheln = c.AddType(kueste, QStringLiteral("Muscheln"));
  c.SetOccurrence(kueste, muscheln, 5);
  c.AddClassItems(kueste, muscheln, QStringLiteral("Miesmuschel, Herzmuschel"), 0);

  const int steine = c.AddType(kueste, QStringLiteral("Steine"));
  c.SetOccurrence(kueste, steine, 1);
  c.AddClassItems(kueste, steine, QStringLiteral("Kiesel, Sandstein"), 0);
  c.AddClassItems(kueste, steine, QStringLiteral("Feuerstein"), 1);
  c.AddClassItems(kueste, steine, QStringLiteral("Achat, Jaspis"), 2);
  c.AddClassItems(kueste, steine, QStringLiteral("Bernstein"), 4);

  const int treibgut = c.AddType(kueste, QStringLiteral("Treibgut"));
  c.SetOccurrence(kueste, treibgut, 4);
  c.AddClassItems(kueste, treibgut, QStringLiteral("Planke, Tauende"), 3);

  c.AddArea(QStringLiteral("Leer"));
  c.BuildRanges();
  return c;
}

// Returns the draws of Steine: W-2 shows 3 (face 5); W20 17; W20 8, W5 4; W20 14, W2 1.
inline std::vector<float> SteineScript() {
  using S = ScriptedRandomSource;
  return {S::Face(5, 6), S::Face(17, 20), S::Face(8, 20), S::Face(4, 5), S::Face(14, 20),
          S::Face(1, 2)};
}

// Returns the log that SteineScript gives: finds Achat and Kiesel.
inline QString SteineLog() {
  return QStringLiteral(
      "Steine: Würfle W-2 für Anzahl der Vorkommen (Häufig).\r\n"
      "Ergebnis: 3\r\n"
      "\r\n"
      "  Fund 1: Würfle W20 für den Häufigkeitsbereich. \r\n"
      "  Ergebnis: 17 (nichts gefunden)\r\n"
      "\r\n"
      "  Fund 2: Würfle W20 für den Häufigkeitsbereich. \r\n"
      "    Ergebnis: 8 (Sehr häufig bis Gelegentlich)\r\n"
      "  Würfle W5\r\n"
      "    Ergebnis: 4\r\n"
      "  --- Fund: Achat\r\n"
      "\r\n"
      "  Fund 3: Würfle W20 für den Häufigkeitsbereich. \r\n"
      "    Ergebnis: 14 (Sehr häufig bis Sehr häufig)\r\n"
      "  Würfle W2\r\n"
      "    Ergebnis: 1\r\n"
      "  --- Fund: Kiesel\r\n"
      "\r\n");
}

// Returns the log of Muscheln, whose occurrence "Weitere" draws nothing and finds nothing.
inline QString MuschelnLog() {
  return QStringLiteral(
      "Muscheln: Würfle  für Anzahl der Vorkommen (Weitere).\r\n"
      "Ergebnis: 0\r\n"
      "\r\n");
}

// Returns the draws of Treibgut: W1 shows 1; W20 13 reaches only "Sehr häufig", where Treibgut
// has nothing.
inline std::vector<float> TreibgutScript() {
  using S = ScriptedRandomSource;
  return {S::Face(1, 1), S::Face(13, 20)};
}

// Returns the log that TreibgutScript gives: one find that meets an empty pool.
inline QString TreibgutLog() {
  return QStringLiteral(
      "Treibgut: Würfle W1 für Anzahl der Vorkommen (Sehr selten).\r\n"
      "Ergebnis: 1\r\n"
      "\r\n"
      "  Fund 1: Würfle W20 für den Häufigkeitsbereich. \r\n"
      "    Ergebnis: 13 (Sehr häufig bis Sehr häufig)\r\n"
      "  Es gibt keine so häufigen Funde.\r\n"
      "\r\n");
}

// Returns the scripts joined in order.
inline std::vector<float> Join(std::initializer_list<std::vector<float>> scripts) {
  std::vector<float> all;
  for (const auto& s : scripts) all.insert(all.end(), s.begin(), s.end());
  return all;
}

}  // namespace mArea
