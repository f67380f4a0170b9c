// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/find_table.h"

#include <limits>
#include <numeric>

#include <QHash>

#include "catalogue/frequency.h"
#include "search/dice.h"
#include "search/type_search.h"

namespace exchange {
namespace {

// Works in three passes over one type: a common multiple of the pool lengths, then a walk over the
// faces of the W20 that hands out weights, then the class lists and the reduction to lowest terms.
// A hash from name to position in the results links the passes, so items keep the order in which
// the faces first reach them. The German count text is separate and depends on the occurrence
// alone.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// Returns a × b, or -1 when it does not fit.
qint64 Times(qint64 a, qint64 b) { return (b != 0 && a > kMax / b) ? -1 : a * b; }

}  // namespace

bool MakeFindTable(const mArea::Catalogue& catalogue, int a, int t, FindTable* table,
                   QString* reason) {
  *table = FindTable();
  if (!catalogue.IsType(a, t)) {
    *reason = QStringLiteral("Diesen Typ gibt es nicht.");
    // The table has been cleared by now, so the caller gets an empty one and no leftovers of an
    // earlier call.
    return false;
  }
  const mArea::tType& type = catalogue.Areas.at(a).Types.at(t);
  table->area = catalogue.Areas.at(a).Name;
  table->type = type.Name;
  table->occurrence = type.Occurrence;

  // The least common multiple of the lengths of the pools that a W20 face opens.
  qint64 lcm = 1;
  for (int x = 1; x <= mArea::kHighestFindingRoll; ++x) {
    const qint64 n = catalogue.RangeLength(a, t, mArea::RangeForRoll(x));
    // An empty pool has to be left out, since a length of 0 would turn the multiple into 0.
    if (n == 0) continue;
    // Dividing before multiplying keeps the product small: 6 with a pool of 4 gives 6 / 2 × 4 =
    // 12. A product that does not fit comes back as -1.
    lcm = Times(lcm / std::gcd(lcm, n), n);
    if (lcm < 0) {
      *reason = QStringLiteral("Die Gewichte dieses Typs sind zu groß für eine Tabelle.");
      return false;
    }
  }

  QHash<QString, int> index;  // name → position in results
  qint64 nothing = 0;
  for (int x = 1; x <= mArea::kD20Sides; ++x) {
    const int k = x <= mArea::kHighestFindingRoll ? mArea::RangeForRoll(x) : -1;
    const int n = k >= 0 ? catalogue.RangeLength(a, t, k) : 0;
    // Faces above the highest finding roll and faces with an empty pool both land here and give
    // their whole weight to nothing.
    if (n == 0) {
      nothing += lcm;
      continue;
    }
    for (int i = 0; i < n; ++i) {
      const QString name = catalogue.RangeItem(a, t, k, i);
      auto at = index.find(name);
      if (at == index.end()) {
        at = index.insert(name, static_cast<int>(table->results.size()));
        table->results.append({name, 0, {}});
      }
      // The multiple is divisible by n, so nothing is lost: with pools of 2 and 3 entries it is 6,
      // and an entry weighs 3 or 2. A name met again, in this pool or a later one, adds to its
      // row.
      table->results[*at].weight += lcm / n;
    }
  }
  if (nothing > 0) table->results.append({QString::fromUtf16(kNothing), nothing, {}});

  // The classes that list each name, and the weights in lowest terms.
  for (int k = 0; k < mArea::kClassCount; ++k) {
    const cList items = catalogue.ClassItems(a, t, k);
    for (int i = 0; i < items.Length(); ++i) {
      const auto at = index.constFind(items.GetItem(i));
      // A name listed twice in one class gets that class once.
      if (at != index.constEnd() && !table->results[*at].classes.contains(k)) {
        table->results[*at].classes.append(k);
      }
    }
  }
  qint64 divisor = 0;
  // Starting from 0 works because gcd(0, w) is w.
  for (const FindResult& r : table->results) divisor = std::gcd(divisor, r.weight);
  for (FindResult& r : table->results) {
    r.weight /= divisor;
    table->total += r.weight;
  }
  return true;
}

QString FindCountText(int occurrence) {
  const mArea::CountDie* die = mArea::CountDieOf(occurrence);
  const QString kind = mArea::FrequencyLabel(occurrence);
  if (die == nullptr) return QStringLiteral("keine Funde (Vorkommen %1)").arg(kind);
  QStringList faces;
  for (int face = 1; face <= die->sides; ++face) {
    faces << QString::number(mArea::DieValue(face, die->offset, die->minimum));
  }
  const QString last = faces.takeLast();
  // A die with one face leaves the list empty after takeLast, so its value stands without „oder“.
  const QString values = faces.isEmpty() ? last : faces.join(QStringLiteral(", ")) +
                                                      QStringLiteral(" oder ") + last;
  return QStringLiteral("%1 Funde (%2; Vorkommen %3)")
      .arg(die->label.toString(), values, kind);
}

}  // namespace exchange
