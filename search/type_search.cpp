// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/type_search.h"

#include <charconv>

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

// The fixed texts of the log, each line's CR LF with the text before or after it, so that a line
// takes few appends. Constants, so that their lengths are known when compiling, not counted on
// every append (BM_RollCommand).
constexpr QStringView kRolls = u": W\u00FCrfle ";
constexpr QStringView kForCount = u" f\u00FCr Anzahl der Vorkommen (";
constexpr QStringView kCountResult = u").\r\nErgebnis: ";
constexpr QStringView kEndOfCount = u"\r\n\r\n";
constexpr QStringView kFind = u"  Fund ";
constexpr QStringView kRollsW20 = u": W\u00FCrfle W20 f\u00FCr den H\u00E4ufigkeitsbereich. \r\n";
constexpr QStringView kNothingResult = u"  Ergebnis: ";
constexpr QStringView kNothingFound = u" (nichts gefunden)\r\n";
constexpr QStringView kRangeResult = u"    Ergebnis: ";
constexpr QStringView kRangeFrom = u" (";
constexpr QStringView kRangeTo = u" bis ";
constexpr QStringView kRangeEnd = u")\r\n";
constexpr QStringView kEmptyPool = u"  Es gibt keine so h\u00E4ufigen Funde.\r\n";
constexpr QStringView kRollsItem = u"  W\u00FCrfle W";
constexpr QStringView kItemResult = u"\r\n    Ergebnis: ";
constexpr QStringView kItem = u"\r\n  --- Fund: ";
constexpr QStringView kCrLf = u"\r\n";

// Appends the decimal digits of `n` to `log`, as QString::number writes them, without a text of
// their own.
void AppendNumber(QString& log, int n) {
  char digits[12];
  const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  log.append(QLatin1String(digits, static_cast<qsizetype>(end - digits)));
}

}  // namespace

const CountDie* CountDieOf(int occurrence) {
  if (occurrence < 0 || occurrence >= kCountDieClasses) return nullptr;
  return &kCountDice[occurrence];
}

void SearchType(const Catalogue& catalogue, int a, int t, QString& log, cList& finds) {
  log.resize(0);
  finds = cList();
  AppendTypeSearch(catalogue, a, t, log, finds);
}

void AppendTypeSearch(const Catalogue& catalogue, int a, int t, QString& log, cList& finds) {
  if (!catalogue.IsType(a, t)) return;
  const tType& type = catalogue.Areas.at(a).Types.at(t);

  log.append(type.Name).append(kRolls);
  int count = 0;
  if (const CountDie* die = CountDieOf(type.Occurrence)) {
    count = RollDie(die->sides, die->offset, die->minimum);
    log.append(die->label);
  }
  log.append(kForCount).append(FrequencyLabel(type.Occurrence)).append(kCountResult);
  AppendNumber(log, count);
  log.append(kEndOfCount);

  for (int i = 1; i <= count; ++i) {
    log.append(kFind);
    AppendNumber(log, i);
    log.append(kRollsW20);
    const int x = RollD20();
    if (x > kHighestFindingRoll) {
      log.append(kNothingResult);
      AppendNumber(log, x);
      log.append(kNothingFound);
    } else {
      const int k = RangeForRoll(x);
      log.append(kRangeResult);
      AppendNumber(log, x);
      log.append(kRangeFrom)
          .append(FrequencyLabel(0))
          .append(kRangeTo)
          .append(FrequencyLabel(k))
          .append(kRangeEnd);
      const int n = catalogue.RangeLength(a, t, k);
      if (n == 0) {
        log.append(kEmptyPool);
      } else {
        log.append(kRollsItem);
        AppendNumber(log, n);
        log.append(kItemResult);
        const int d = RollDie(n, 0, 0);
        AppendNumber(log, d);
        const QString item = catalogue.RangeItem(a, t, k, d - 1);
        log.append(kItem).append(item).append(kCrLf);
        finds.add(item);
      }
    }
    log.append(kCrLf);
  }
}

}  // namespace mArea
