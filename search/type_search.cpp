// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/type_search.h"

#include <charconv>

#include <QStringBuilder>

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

// The decimal digits of a number, as QString::number writes them, in a buffer of their own.
class Number {
 public:
  explicit Number(int n) {
    char digits[sizeof text_ / sizeof text_[0]];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    for (const char* c = digits; c != end; ++c) text_[size_++] = static_cast<char16_t>(*c);
  }
  QStringView Text() const { return QStringView(text_, size_); }

 private:
  char16_t text_[12];
  qsizetype size_ = 0;
};

// Searches type `t` of area `a` as AppendTypeSearch does, handing each item found to `found`.
//
// Each line is put together with operator% and appended at once: a log holds a few dozen lines
// per attempt, and appending their pieces one by one took half of the rolling (BM_RollOnly).
// Such an append doubles the room of a text that is more than half full (Qt 6.4), so a caller
// that rolls many logs reserves the room of the longest once (AttemptRegister::Roll).
template <typename Found>
void RollType(const Catalogue& catalogue, int a, int t, QString& log, Found found) {
  if (!catalogue.IsType(a, t)) return;
  const tType& type = catalogue.Areas.at(a).Types.at(t);

  int count = 0;
  QStringView die;  // the count die's label; none for a class that rolls no die
  if (const CountDie* countDie = CountDieOf(type.Occurrence)) {
    count = RollDie(countDie->sides, countDie->offset, countDie->minimum);
    die = countDie->label;
  }
  log += type.Name % u": W\u00FCrfle " % die % u" f\u00FCr Anzahl der Vorkommen (" %
         FrequencyLabel(type.Occurrence) % u")." % kCrLf;
  log += u"Ergebnis: " % Number(count).Text() % kCrLf % kCrLf;

  for (int i = 1; i <= count; ++i) {
    log += u"  Fund " % Number(i).Text() %
           u": W\u00FCrfle W20 f\u00FCr den H\u00E4ufigkeitsbereich. " % kCrLf;
    const int x = RollD20();
    if (x > kHighestFindingRoll) {
      log += u"  Ergebnis: " % Number(x).Text() % u" (nichts gefunden)" % kCrLf;
    } else {
      const int k = RangeForRoll(x);
      log += u"    Ergebnis: " % Number(x).Text() % u" (" % FrequencyLabel(0) % u" bis " %
             FrequencyLabel(k) % u")" % kCrLf;
      const int n = catalogue.RangeLength(a, t, k);
      if (n == 0) {
        log += u"  Es gibt keine so h\u00E4ufigen Funde." % kCrLf;
      } else {
        log += u"  W\u00FCrfle W" % Number(n).Text() % kCrLf;
        const int d = RollDie(n, 0, 0);
        log += u"    Ergebnis: " % Number(d).Text() % kCrLf;
        const QStringView item = catalogue.RangeItemView(a, t, k, d - 1);
        log += u"  --- Fund: " % item % kCrLf;
        found(item);
      }
    }
    log += kCrLf;
  }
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
  RollType(catalogue, a, t, log, [&finds](QStringView item) { finds.add(item.toString()); });
}

int AppendTypeFindings(const Catalogue& catalogue, int a, int t, QString& log,
                       QString& findings) {
  int count = 0;
  RollType(catalogue, a, t, log, [&findings, &count](QStringView item) {
    if (count++ > 0) findings += u", ";
    findings += item;
  });
  return count;
}

}  // namespace mArea
