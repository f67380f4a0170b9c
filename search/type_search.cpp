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

// The first line of a find: "  Fund i: Würfle W20 …".
QString FindLine(int i) {
  // Appended rather than built with %, of which GCC 12 warns in vain: the lines are made once.
  QString line = QStringLiteral("  Fund ");
  line += Number(i).Text();
  line += QStringLiteral(": W\u00FCrfle W20 f\u00FCr den H\u00E4ufigkeitsbereich. ");
  line += kCrLf;
  return line;
}

// The line of W20 roll `x`; for a roll that finds nothing with the find's closing empty line.
QString RollLine(int x) {
  QString line = x > kHighestFindingRoll ? QStringLiteral("  Ergebnis: ") : QStringLiteral("    Ergebnis: ");
  line += Number(x).Text();
  if (x > kHighestFindingRoll) {
    line += QStringLiteral(" (nichts gefunden)");
    line += kCrLf;
  } else {
    line += QStringLiteral(" (");
    line += FrequencyLabel(0);
    line += QStringLiteral(" bis ");
    line += FrequencyLabel(RangeForRoll(x));
    line += u')';
  }
  line += kCrLf;
  return line;
}

// The pieces of a roll log that depend only on a class or a die's value, put together once:
// a type's log is a few of them and the names and numbers between.
class LogPieces {
 public:
  LogPieces() {
    for (int c = 0; c <= kClassCount; ++c) {
      const CountDie* die = CountDieOf(c);
      heads_[c] = u": W\u00FCrfle " % (die != nullptr ? die->label : QStringView()) %
                  u" f\u00FCr Anzahl der Vorkommen (" % FrequencyLabel(c) % u")." % kCrLf %
                  u"Ergebnis: ";
    }
    for (int i = 1; i < kFinds; ++i) finds_[i] = FindLine(i);
    for (int x = 1; x <= kD20Sides; ++x) rolls_[x] = RollLine(x);
  }

  // Returns ": Würfle D für Anzahl der Vorkommen (K).", CR LF, "Ergebnis: " of class `c`.
  const QString& Head(int c) const {
    return c >= 0 && c < kClassCount ? heads_[c] : heads_[kClassCount];
  }

  // Returns FindLine(i), put together into `spare` when no piece holds it. A view, since a
  // copy of a piece counts its references up and down, which took a third of the log's time.
  QStringView Find(int i, QString& spare) const {
    if (i >= 1 && i < kFinds) return finds_[i];
    spare = FindLine(i);
    return spare;
  }

  // Returns RollLine(x), put together into `spare` when no piece holds it.
  QStringView Roll(int x, QString& spare) const {
    if (x >= 1 && x <= kD20Sides) return rolls_[x];
    spare = RollLine(x);
    return spare;
  }

 private:
  static constexpr int kFinds = 7;  // finds 1 to 6: the most that a count die shows
  QString heads_[kClassCount + 1];  // the last for every class outside 0 to 5
  QString finds_[kFinds];
  QString rolls_[kD20Sides + 1];
};

const LogPieces& Pieces() {
  static const LogPieces pieces;
  return pieces;
}

// Searches type `t` of area `a` as AppendTypeSearch does, handing each item found to `found`.
//
// The type's first two lines, and each find, are put together with operator% and appended at
// once, from the pieces put together before: appending each line, or each piece of a line, on
// its own took half of the rolling (BM_RollOnly). Such an append doubles the room of a text that
// is more than half full (Qt 6.4), so a caller that rolls many logs reserves the room of the
// longest once (AttemptRegister::Roll).
template <typename Found>
void RollType(const Catalogue& catalogue, int a, int t, QString& log, Found found) {
  if (!catalogue.IsType(a, t)) return;
  const tType& type = catalogue.Areas.at(a).Types.at(t);
  const LogPieces& pieces = Pieces();

  int count = 0;
  if (const CountDie* countDie = CountDieOf(type.Occurrence)) {
    count = RollDie(countDie->sides, countDie->offset, countDie->minimum);
  }
  log += type.Name % pieces.Head(type.Occurrence) % Number(count).Text() % kCrLf % kCrLf;

  QString findSpare;  // for a find or a W20 roll that no piece holds
  QString rollSpare;
  for (int i = 1; i <= count; ++i) {
    const int x = RollD20();
    const QStringView find = pieces.Find(i, findSpare);
    const QStringView roll = pieces.Roll(x, rollSpare);
    if (x > kHighestFindingRoll) {
      log += find % roll;
      continue;
    }
    const int k = RangeForRoll(x);
    const int n = catalogue.RangeLength(a, t, k);
    if (n == 0) {
      log += find % roll % u"  Es gibt keine so h\u00E4ufigen Funde." % kCrLf % kCrLf;
      continue;
    }
    const int d = RollDie(n, 0, 0);
    const QStringView item = catalogue.RangeItemView(a, t, k, d - 1);
    log += find % roll % u"  W\u00FCrfle W" % Number(n).Text() % kCrLf % u"    Ergebnis: " %
           Number(d).Text() % kCrLf % u"  --- Fund: " % item % kCrLf % kCrLf;
    found(item);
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

void AppendTypeLog(const Catalogue& catalogue, int a, int t, QString& log) {
  RollType(catalogue, a, t, log, [](QStringView) {});
}

}  // namespace mArea
