// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/type_search.h"

#include "search/dice.h"

namespace mArea {
namespace {

constexpr CountDie kCountDice[] = {
    {6, 0, 0, u"W6"},    // Sehr häufig: 1 to 6
    {6, -2, 1, u"W-2"},  // Häufig: 1, 1, 1, 2, 3, 4
    {3, 0, 0, u"W3"},    // Gelegentlich: 1 to 3
    {6, -4, 1, u"W-4"},  // Selten: 1 five times in six, else 2
    {1, 0, 0, u"W1"},    // Sehr selten: always 1, still one draw
};
constexpr int kCountDieClasses = sizeof(kCountDice) / sizeof(kCountDice[0]);

constexpr QStringView kCrLf = u"\r\n";

}  // namespace

const CountDie* CountDieOf(int occurrence) {
  if (occurrence < 0 || occurrence >= kCountDieClasses) return nullptr;
  return &kCountDice[occurrence];
}

void SearchType(const Catalogue& catalogue, int a, int t, QString& log, cList& finds) {
  log.resize(0);
  finds = cList();
  if (!catalogue.IsType(a, t)) return;
  const tType& type = catalogue.Areas.at(a).Types.at(t);

  log.append(type.Name).append(u": W\u00FCrfle ");
  int count = 0;
  if (const CountDie* die = CountDieOf(type.Occurrence)) {
    count = RollDie(die->sides, die->offset, die->minimum);
    log.append(die->label);
  }
  log.append(u" f\u00FCr Anzahl der Vorkommen (")
      .append(FrequencyLabel(type.Occurrence))
      .append(u").")
      .append(kCrLf);
  log.append(u"Ergebnis: ").append(QString::number(count)).append(kCrLf).append(kCrLf);

  for (int i = 1; i <= count; ++i) {
    log.append(u"  Fund ")
        .append(QString::number(i))
        .append(u": W\u00FCrfle W20 f\u00FCr den H\u00E4ufigkeitsbereich. ")
        .append(kCrLf);
    const int x = RollD20();
    if (x > kHighestFindingRoll) {
      log.append(u"  Ergebnis: ").append(QString::number(x)).append(u" (nichts gefunden)");
      log.append(kCrLf);
    } else {
      const int k = RangeForRoll(x);
      log.append(u"    Ergebnis: ")
          .append(QString::number(x))
          .append(u" (")
          .append(FrequencyLabel(0))
          .append(u" bis ")
          .append(FrequencyLabel(k))
          .append(u")")
          .append(kCrLf);
      const int n = catalogue.RangeLength(a, t, k);
      if (n == 0) {
        log.append(u"  Es gibt keine so h\u00E4ufigen Funde.").append(kCrLf);
      } else {
        log.append(u"  W\u00FCrfle W").append(QString::number(n)).append(kCrLf);
        const int d = RollDie(n, 0, 0);
        log.append(u"    Ergebnis: ").append(QString::number(d)).append(kCrLf);
        const QString item = catalogue.RangeItem(a, t, k, d - 1);
        log.append(u"  --- Fund: ").append(item).append(kCrLf);
        finds.add(item);
      }
    }
    log.append(kCrLf);
  }
}

}  // namespace mArea
