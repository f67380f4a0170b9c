// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/class_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include <QHash>

#include "catalogue/catalogue_check.h"
#include "catalogue/frequency.h"
#include "catalogue/loader.h"
#include "exchange/find_table.h"
#include "search/dice.h"
#include "search/type_search.h"

namespace exchange {
namespace {

constexpr int kClasses = mArea::kClassCount;
constexpr int kMasks = 1 << kClasses;  // the sets of classes an item may be listed in
// Beyond this many different chances, neighbouring chances share their classes.
constexpr int kMaxGroups = 96;
constexpr int kMaxPasses = 200;

// Returns `text` fit to stand in a catalogue line: no control characters, blanks as the loader
// leaves them, and a comma (which separates items) as a semicolon.
QString CatalogueName(QString text) {
  for (QChar& ch : text) {
    const char16_t c = ch.unicode();
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFEFF) ch = u' ';
    if (c == u',') ch = u';';
  }
  return text.simplified();
}

// Items whose table chances lie in lo..hi and get the same classes.
struct Group {
  double lo = 0;
  double hi = 0;
  double count = 0;      // how many items
  QList<int> items;      // indexes into the rows
};

// The share of the W20's faces that open each pool, from the search's own table of ranges.
std::array<double, kClasses> FaceShares() {
  std::array<double, kClasses> share{};
  for (int x = 1; x <= mArea::kHighestFindingRoll; ++x) {
    share[mArea::RangeForRoll(x)] += 1.0 / mArea::kD20Sides;
  }
  return share;
}

// How near a choice of classes comes: the largest deviation first, then the squared ones.
struct Score {
  double worst = 0;
  double squares = 0;
  double entries = 0;  // among equal fits the shorter lists
  bool operator<(const Score& o) const {
    if (worst < o.worst - 1e-15) return true;
    if (worst > o.worst + 1e-15) return false;
    if (squares < o.squares - 1e-18) return true;
    if (squares > o.squares + 1e-18) return false;
    return entries < o.entries;
  }
};

class Fitter {
 public:
  Fitter(std::vector<Group> groups, double nothing)
      : groups_(std::move(groups)), nothing_(nothing), shares_(FaceShares()) {}

  // Returns the sets of classes of the groups that score best over a few starts.
  std::vector<int> Fit() {
    const int g = static_cast<int>(groups_.size());
    std::vector<int> best(g, 1);  // everything in the first class
    Score bestScore = Descend(best);
    auto consider = [&](std::vector<int> masks) {
      const Score s = Descend(masks);
      if (s < bestScore) {
        bestScore = s;
        best = masks;
      }
    };
    if (g <= 3) {  // every choice
      std::vector<int> masks(g, 0);
      const long long all = 1LL << (kClasses * g);
      for (long long code = 0; code < all; ++code) {
        for (int i = 0; i < g; ++i) masks[i] = int(code >> (kClasses * i)) & (kMasks - 1);
        const Score s = ScoreOf(masks);
        if (s < bestScore) {
          bestScore = s;
          best = masks;
        }
      }
    } else if (g <= kClasses) {  // each group in a class of its own, rarer chances in rarer classes
      std::vector<bool> pick(kClasses, false);
      std::fill(pick.begin(), pick.begin() + g, true);
      do {
        std::vector<int> masks;
        for (int c = 0; c < kClasses; ++c) {
          if (pick[c]) masks.push_back(1 << c);
        }
        consider(masks);
      } while (std::prev_permutation(pick.begin(), pick.end()));
    }
    std::vector<int> ranked(g);  // the groups spread over the classes by rank
    for (int i = 0; i < g; ++i) ranked[i] = 1 << (i * kClasses / g);
    consider(ranked);
    if (std::all_of(best.begin(), best.end(), [](int m) { return m == 0; }) && g > 0) best[0] = 1;
    return best;
  }

 private:
  // Returns the score of `masks`.
  Score ScoreOf(const std::vector<int>& masks) const {
    std::array<double, kClasses> n{};
    for (size_t i = 0; i < groups_.size(); ++i) {
      for (int c = 0; c < kClasses; ++c) {
        if (masks[i] & (1 << c)) n[c] += groups_[i].count;
      }
    }
    return ScoreWith(masks, n);
  }

  Score ScoreWith(const std::vector<int>& masks, const std::array<double, kClasses>& n) const {
    std::array<double, kClasses> perClass{};  // the chance an entry in class c adds
    double found = 0;
    double pool = 0;
    std::array<double, kClasses> perPool{};
    Score s;
    for (int k = 0; k < kClasses; ++k) {
      s.entries += n[k];
      pool += n[k];
      if (pool > 0) {
        perPool[k] = shares_[k] / pool;
        found += shares_[k];
      }
    }
    double tail = 0;
    for (int c = kClasses - 1; c >= 0; --c) perClass[c] = (tail += perPool[c]);
    const double dn = (1 - found) - nothing_;
    s.worst = std::fabs(dn);
    s.squares = dn * dn;
    for (size_t i = 0; i < groups_.size(); ++i) {
      const Group& g = groups_[i];
      double p = 0;
      for (int c = 0; c < kClasses; ++c) {
        if (masks[i] & (1 << c)) p += perClass[c];
      }
      s.worst = std::max({s.worst, std::fabs(p - g.lo), std::fabs(p - g.hi)});
      const double d = p - (g.lo + g.hi) / 2;
      s.squares += g.count * d * d;
    }
    return s;
  }

  // Changes one group's classes at a time while that scores better; returns the final score.
  Score Descend(std::vector<int>& masks) const {
    Score current = ScoreOf(masks);
    for (int pass = 0; pass < kMaxPasses; ++pass) {
      bool changed = false;
      for (size_t i = 0; i < groups_.size(); ++i) {
        const int old = masks[i];
        int bestMask = old;
        for (int m = 0; m < kMasks; ++m) {
          if (m == old) continue;
          masks[i] = m;
          const Score s = ScoreOf(masks);
          if (s < current) {
            current = s;
            bestMask = m;
          }
        }
        masks[i] = bestMask;
        changed = changed || bestMask != old;
      }
      if (!changed) break;
    }
    return current;
  }

  std::vector<Group> groups_;
  double nothing_;
  std::array<double, kClasses> shares_;
};

// Returns the rows' items grouped by equal chance, most likely first, at most kMaxGroups.
std::vector<Group> GroupsOf(const QList<FitRow>& rows, qint64 total) {
  std::vector<int> order;
  for (int i = 0; i < rows.size(); ++i) {
    if (rows[i].weight > 0 && !IsNothing(rows[i].name)) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return rows[a].weight > rows[b].weight; });
  std::vector<std::vector<int>> same;  // runs of equal weights
  for (int i : order) {
    if (same.empty() || rows[same.back().front()].weight != rows[i].weight) same.emplace_back();
    same.back().push_back(i);
  }
  const size_t runs = same.size();
  const size_t groups = std::min<size_t>(runs, kMaxGroups);
  std::vector<Group> out(groups);
  for (size_t r = 0; r < runs; ++r) {
    Group& g = out[r * groups / runs];
    for (int i : same[r]) {
      const double p = double(rows[i].weight) / double(total);
      if (g.items.isEmpty()) g.lo = g.hi = p;
      g.lo = std::min(g.lo, p);
      g.hi = std::max(g.hi, p);
      g.count += 1;
      g.items.append(i);
    }
  }
  return out;
}

}  // namespace

bool SameChance(qint64 a, qint64 b, qint64 c, qint64 d) {
  const qint64 g1 = std::gcd(a, b);
  const qint64 g2 = std::gcd(c, d);
  return a / g1 == c / g2 && b / g1 == d / g2;
}

bool FitClasses(const QList<ImportedResult>& results, const QString& area, const QString& type,
                int occurrence, ClassFit* fit, QString* reason) {
  *fit = ClassFit();
  const QString areaName = CatalogueName(area);
  const QString typeName = CatalogueName(type);
  if (areaName.isEmpty() || typeName.isEmpty()) {
    *reason = QStringLiteral("Gebiet und Typ brauchen einen Namen.");
    return false;
  }
  if (occurrence < 0 || occurrence >= kClasses) {
    *reason = QStringLiteral("Das Vorkommen ist keine der sechs Stufen.");
    return false;
  }
  if (results.size() > kMaxTableResults) {
    *reason = QStringLiteral("Die Tabelle hat mehr als %1 Ergebnisse.").arg(kMaxTableResults);
    return false;
  }

  // The results by catalogue name, weights summed; „(nichts)“ last.
  QHash<QString, int> index;
  FitRow nothing{QString::fromUtf16(kNothing), 0, 0, {}};
  for (const ImportedResult& r : results) {
    if (r.weight < 0 || r.weight > kMaxResultWeight) {
      *reason = QStringLiteral("Das Gewicht von „%1“ liegt nicht zwischen 0 und %2.")
                    .arg(r.name)
                    .arg(kMaxResultWeight);
      return false;
    }
    fit->total += r.weight;
    const QString name = CatalogueName(r.name);
    if (IsNothing(name)) {
      nothing.weight += r.weight;
      continue;
    }
    auto at = index.find(name);
    if (at == index.end()) {
      at = index.insert(name, static_cast<int>(fit->rows.size()));
      fit->rows.append({name, 0, 0, {}});
    }
    fit->rows[*at].weight += r.weight;
  }
  if (fit->total == nothing.weight) {
    *reason = QStringLiteral("Die Tabelle hat kein Ergebnis außer „(nichts)“ mit einem Gewicht über 0.");
    return false;
  }

  // The classes, and the part that lists them.
  const std::vector<Group> groups = GroupsOf(fit->rows, fit->total);
  const std::vector<int> masks =
      Fitter(groups, double(nothing.weight) / double(fit->total)).Fit();
  std::vector<int> maskOf(fit->rows.size(), 0);
  for (size_t g = 0; g < groups.size(); ++g) {
    for (int i : groups[g].items) maskOf[i] = masks[g];
  }
  fit->part = QStringLiteral("GEBIET=%1\nTYP=%2\nVORKOMMEN=%3\n")
                  .arg(areaName, typeName, mArea::FrequencyLabel(occurrence));
  for (int c = 0; c < kClasses; ++c) {
    QStringList names;
    for (int i = 0; i < fit->rows.size(); ++i) {
      if (maskOf[i] & (1 << c)) names << fit->rows[i].name;
    }
    if (!names.isEmpty()) {
      fit->part += mArea::FrequencyKey(c) + u'=' + names.join(QStringLiteral(", ")) + u'\n';
    }
  }
  fit->rows.append(nothing);

  // The part as the program reads and checks it.
  for (const mArea::Finding& f : mArea::CheckCatalogueBytes(fit->part.toUtf8())) {
    if (f.severity != mArea::Severity::kNote) {
      *reason = QStringLiteral("Zeile %1: %2").arg(f.line).arg(f.message);
      return false;
    }
  }
  mArea::Catalogue catalogue;
  mArea::LoadCatalogueText(catalogue, fit->part);
  FindTable table;
  if (!MakeFindTable(catalogue, 0, 0, &table, reason)) return false;
  QHash<QString, const FindResult*> achieved;
  for (const FindResult& r : table.results) achieved.insert(r.name, &r);
  fit->achievedTotal = table.total;
  fit->exact = true;
  for (FitRow& row : fit->rows) {
    if (const FindResult* r = achieved.value(row.name)) {
      row.achieved = r->weight;
      row.classes = r->classes;
    }
    const double d = std::fabs(double(row.achieved) / double(table.total) -
                               double(row.weight) / double(fit->total));
    fit->largestDeviation = std::max(fit->largestDeviation, d);
    fit->exact = fit->exact && SameChance(row.achieved, table.total, row.weight, fit->total);
  }
  return true;
}

}  // namespace exchange
