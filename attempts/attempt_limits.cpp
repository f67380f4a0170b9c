// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/attempt_limits.h"

#include <algorithm>


#include "catalogue/frequency.h"
#include "files/file_error.h"
#include "files/german_number.h"
#include "search/dice.h"
#include "search/type_search.h"

namespace attempts {

namespace {

// Returns the number of decimal digits of `n` (at least 0).
qint64 Digits(qint64 n) {
  qint64 digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// The heap that a text costs beside its characters (Qt's header and terminator, malloc's header
// and rounding), and a list slot of 24 bytes, twice for the room a growing list keeps.
constexpr qint64 kStringCost = 48;
constexpr qint64 kSlotCost = 48;

// The fixed characters of the roll log of one type (search/type_search.cpp): ": Würfle ",
// " für Anzahl der Vorkommen (", ")." CR LF, "Ergebnis: ", CR LF CR LF, and the CR LF behind it.
constexpr qint64 kTypeChars = 9 + 27 + 4 + 10 + 4 + 2;
// Of one find: "  Fund ", ": Würfle W20 für den Häufigkeitsbereich. " CR LF, and its empty line.
constexpr qint64 kFindChars = 7 + 43 + 2;
// The W20's result: "    Ergebnis: ", " (", " bis ", ")" CR LF, around its number and two labels.
constexpr qint64 kRangeChars = 14 + 2 + 5 + 3;
// The item: "  Würfle W" CR LF, "    Ergebnis: " CR LF, "  --- Fund: " CR LF, around two numbers.
constexpr qint64 kItemChars = 12 + 16 + 14;
// Or, for an empty range: "  Es gibt keine so häufigen Funde." CR LF.
constexpr qint64 kNoItemChars = 36;

qint64 LongestLabel() {
  qint64 longest = 0;
  for (int k = 0; k < mArea::kClassCount; ++k) {
    longest = std::max<qint64>(longest, mArea::FrequencyLabel(k).size());
  }
  return longest;
}

// Returns the most finds that the count die of `occurrence` gives.
qint64 MostFinds(int occurrence) {
  const mArea::CountDie* die = mArea::CountDieOf(occurrence);
  return die == nullptr ? 0 : mArea::DieValue(die->sides, die->offset, die->minimum);
}

}  // namespace

QString RollRefusal(int count, int attemptCount) {
  if (count <= 0) return QString();
  const qint64 room = static_cast<qint64>(kMaxAttempts) - attemptCount;
  if (count <= room) return QString();
  if (room <= 0) {
    return QStringLiteral(
               "Die Versuchsliste fasst h\u00F6chstens %1 Versuche und ist voll. L\u00F6schen oder "
               "leeren Sie Versuche, bevor Sie weitere ausw\u00FCrfeln.")
        .arg(mString::GermanNumber(kMaxAttempts));
  }
  if (attemptCount <= 0) {
    // An empty list: telling that it holds none yet and all still fit would say nothing new.
    return QStringLiteral("Die Versuchsliste fasst h\u00F6chstens %1 Versuche.")
        .arg(mString::GermanNumber(kMaxAttempts));
  }
  return QStringLiteral(
             "Die Versuchsliste fasst h\u00F6chstens %1 Versuche. Sie enth\u00E4lt schon %2; es "
             "k\u00F6nnen noch %3 hinzukommen.")
      .arg(mString::GermanNumber(kMaxAttempts), mString::GermanNumber(attemptCount), mString::GermanNumber(room));
}

namespace {

// The two bounds of one attempt: the characters of its roll log, the bytes of it all.
struct AttemptBounds {
  qint64 logChars = 0;
  qint64 bytes = 0;
};

AttemptBounds BoundsOf(const mArea::Catalogue& catalogue, int a, const mArea::TypeList& types) {
  const qint64 label = LongestLabel();
  const mArea::tArea& area = catalogue.Areas.at(a);
  // The record in a register that grows by doubling, its caption (built by appending, so with
  // up to as much room again), its log, its lists, and its slots in the result of the press.
  AttemptBounds bounds;
  qint64 recordChars = 2 * (area.Name.size() + 3);
  bounds.bytes = 2 * sizeof(mArea::tAttempt) + 4 * kStringCost + 2 * kSlotCost;
  for (const int t : mArea::ChosenEntries(types, true)) {
    const mArea::tType& type = area.Types.at(t);
    const qint64 finds = MostFinds(type.Occurrence);
    const int items = catalogue.RangeLength(a, t, mArea::kClassCount - 1);
    qint64 longest = 0;
    for (int i = 0; i < items; ++i) {
      longest =
          std::max<qint64>(longest, catalogue.RangeItem(a, t, mArea::kClassCount - 1, i).size());
    }
    const qint64 item =
        items == 0 ? kNoItemChars
                   : std::max(kNoItemChars, kItemChars + 2 * Digits(items) + longest);
    const qint64 find = kFindChars + Digits(finds) + kRangeChars + 2 + 2 * label + item;
    bounds.logChars += kTypeChars + type.Name.size() + 3 + label + Digits(finds) + finds * find;
    // The name in the caption (twice, for its room) and in TypeNames; the findings: "(nichts)"
    // or the items.
    recordChars += 3 * (types.Text(t).size() + 2) + std::max<qint64>(8, finds * (longest + 2));
    bounds.bytes += 2 * kSlotCost + kStringCost;
  }
  bounds.bytes += 2 * (bounds.logChars + recordChars);
  return bounds;
}

}  // namespace

qint64 AttemptLogBound(const mArea::Catalogue& catalogue, int a, const mArea::TypeList& types) {
  return BoundsOf(catalogue, a, types).logChars;
}

qint64 AttemptBytesBound(const mArea::Catalogue& catalogue, int a,
                         const mArea::TypeList& types) {
  return BoundsOf(catalogue, a, types).bytes;
}

QString PressRefusal(int count, qint64 attemptBytes) {
  if (count <= 0 || attemptBytes <= 0) return QString();
  const qint64 fits = kMaxPressBytes / attemptBytes;
  if (count <= fits) return QString();
  const qint64 need = (static_cast<qint64>(count) * attemptBytes + (1 << 20) - 1) >> 20;
  const QString start =
      (count == 1 ? QStringLiteral("Ein Versuch mit dieser Auswahl br\u00E4uchte")
                  : mString::GermanNumber(count) + QStringLiteral(" Versuche mit dieser Auswahl br\u00E4uchten")) +
      QStringLiteral(" bis zu %1 MiB Arbeitsspeicher f\u00FCr das W\u00FCrfelprotokoll und die "
                     "Versuche, mehr als die %2, die ein Wurf belegen darf. ")
          .arg(mString::GermanNumber(need), mString::SizeLimitText(kMaxPressBytes));
  if (fits == 0) {
    return start + QStringLiteral("W\u00E4hlen Sie weniger Typen.");
  }
  if (fits == 1) return start + QStringLiteral("H\u00F6chstens 1 Versuch passt in einen Wurf.");
  return start +
         QStringLiteral("H\u00F6chstens %1 Versuche passen in einen Wurf.").arg(mString::GermanNumber(fits));
}

QString PressOutOfMemory() {
  return QStringLiteral(
      "Nicht genug Arbeitsspeicher f\u00FCr diesen Wurf. Es wurde nichts ausgew\u00FCrfelt; die "
      "Versuche und das W\u00FCrfelprotokoll sind, wie sie waren.");
}

}  // namespace attempts
