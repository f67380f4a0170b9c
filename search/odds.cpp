// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/odds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QHash>

#include "search/dice.h"
#include "search/type_search.h"

namespace mArea {
namespace {

// Returns 1 − (1 − p)^c without losing the small chances to rounding.
Chance HitAtLeastOnce(Chance p, Chance c) {
  if (p >= 1) return c > 0 ? 1 : 0;
  return -std::expm1(c * std::log1p(-p));
}

// Returns the chance that a type with the distribution `counts` of its number of finds misses,
// in every find, what has chance `p` per find: the sum over c of counts[c] · (1 − p)^c.
Chance MissInAllFinds(const std::vector<Chance>& counts, Chance p) {
  Chance miss = 0;
  Chance missInC = 1;  // (1 − p)^c
  for (const Chance count : counts) {
    miss += count * missInC;
    missInC *= 1 - p;
  }
  return miss;
}

// Returns the chance that such a type hits it in at least one find. 1 − (1 − p)^c is summed as
// p · (1 + (1 − p) + … + (1 − p)^(c − 1)), all terms positive, so a small chance keeps its digits.
Chance HitInSomeFind(const std::vector<Chance>& counts, Chance p) {
  Chance hit = 0;
  Chance hitInC = 0;   // 1 − (1 − p)^c
  Chance nextTerm = p;  // p · (1 − p)^c
  for (size_t c = 1; c < counts.size(); ++c) {
    hitInC += nextTerm;
    nextTerm *= 1 - p;
    hit += counts[c] * hitInC;
  }
  return hit;
}

// Returns the distribution of the number of finds that the count die of `occurrence` gives.
std::vector<Chance> CountChances(int occurrence) {
  const CountDie* die = CountDieOf(occurrence);
  if (die == nullptr) return {1};
  std::vector<Chance> counts;
  for (int face = 1; face <= die->sides; ++face) {
    const int c = DieValue(face, die->offset, die->minimum);
    if (c >= static_cast<int>(counts.size())) counts.resize(static_cast<size_t>(c) + 1, 0);
    counts[static_cast<size_t>(c)] += Chance(1) / die->sides;
  }
  return counts;
}

// Returns, per range k, the chance that a find's W20 opens pool k.
std::array<Chance, kClassCount> RangeChances() {
  std::array<Chance, kClassCount> chances{};
  for (int x = 1; x <= kHighestFindingRoll; ++x) {
    chances[static_cast<size_t>(RangeForRoll(x))] += Chance(1) / kD20Sides;
  }
  return chances;
}

}  // namespace

TypeOdds ComputeTypeOdds(const Catalogue& catalogue, int a, int t, const QString& name) {
  TypeOdds odds;
  odds.Name = name;
  if (!catalogue.IsType(a, t)) return odds;
  const tType& type = catalogue.Areas.at(a).Types.at(t);
  odds.Occurrence = type.Occurrence;
  odds.Counts = CountChances(type.Occurrence);

  // An entry listed under class c lies in every pool k ≥ c; in pool k it has the chance
  // w_k / n_k per find. perListing[c] sums that over k; findsAnything sums w_k over the pools
  // that are not empty.
  const std::array<Chance, kClassCount> ranges = RangeChances();
  std::array<Chance, kClassCount> perListing{};
  Chance findsAnything = 0;
  Chance below = 0;
  for (int k = kClassCount - 1; k >= 0; --k) {
    const int n = catalogue.RangeLength(a, t, k);
    if (n > 0) {
      below += ranges[static_cast<size_t>(k)] / n;
      findsAnything += ranges[static_cast<size_t>(k)];
    }
    perListing[static_cast<size_t>(k)] = below;
  }

  QHash<QString, int> known;  // item text → position in odds.Items
  const int all = catalogue.RangeLength(a, t, kClassCount - 1);
  int c = 0;
  for (int i = 0; i < all; ++i) {
    while (i >= catalogue.RangeLength(a, t, c)) ++c;
    const QString item = catalogue.RangeItem(a, t, kClassCount - 1, i);
    auto it = known.constFind(item);
    if (it == known.constEnd()) {
      it = known.insert(item, static_cast<int>(odds.Items.size()));
      odds.Items.push_back(ItemOdds{item, {}, 0, 0, 0});
    }
    ItemOdds& entry = odds.Items[static_cast<size_t>(*it)];
    if (entry.Classes.isEmpty() || entry.Classes.back() != c) entry.Classes.append(c);
    entry.PerFind += perListing[static_cast<size_t>(c)];
  }

  Chance meanCount = 0;
  for (size_t n = 0; n < odds.Counts.size(); ++n) meanCount += odds.Counts[n] * n;
  for (ItemOdds& item : odds.Items) {
    item.PerAttempt = HitInSomeFind(odds.Counts, item.PerFind);
    item.Expected = meanCount * item.PerFind;
  }
  odds.Nothing = MissInAllFinds(odds.Counts, findsAnything);
  return odds;
}

AreaOdds ComputeAreaOdds(const Catalogue& catalogue, int a, const TypeList& list, bool allTypes) {
  AreaOdds odds;
  if (a < 0 || a >= catalogue.AreaCount) return odds;
  odds.AreaName = catalogue.Areas.at(a).Name;
  for (const int t : ChosenEntries(list, allTypes)) {
    odds.Types.push_back(ComputeTypeOdds(catalogue, a, t, list.Text(t)));
    odds.Nothing *= odds.Types.back().Nothing;
  }
  return odds;
}

Chance ChanceInAttempts(Chance perAttempt, int attempts) {
  if (attempts < 1) return 0;
  return HitAtLeastOnce(perAttempt, attempts);
}

ChanceRange AllItemsChance(const TypeOdds& type, int attempts) {
  const size_t n = type.Items.size();
  if (n == 0) return {1, 1, true};
  Chance rarest = 1;
  Chance missSum = 0;
  for (const ItemOdds& item : type.Items) {
    const Chance found = ChanceInAttempts(item.PerAttempt, attempts);
    rarest = std::min(rarest, found);
    missSum += 1 - found;
  }
  if (rarest == 0) return {0, 0, true};
  if (n > static_cast<size_t>(kExactCollectionItems)) {
    return {std::max<Chance>(0, 1 - missSum), rarest, false};
  }

  // Inclusion–exclusion: the sum over every subset S of the items of (−1)^|S| times the chance
  // that no attempt finds any item of S. The per-find chances of the subsets are built up from
  // the subset without its lowest item.
  const size_t subsets = size_t{1} << n;
  std::vector<Chance> perFind(subsets, 0);
  Chance sum = 0;
  for (size_t s = 0; s < subsets; ++s) {
    if (s != 0) {
      const size_t lowest = s & (~s + 1);
      perFind[s] = perFind[s ^ lowest] +
                   type.Items[static_cast<size_t>(__builtin_ctzll(lowest))].PerFind;
    }
    const Chance missAll = std::pow(MissInAllFinds(type.Counts, perFind[s]),
                                    static_cast<Chance>(std::max(attempts, 0)));
    sum += (__builtin_popcountll(s) % 2 == 0) ? missAll : -missAll;
  }
  const Chance exact = std::clamp<Chance>(sum, 0, 1);
  return {exact, exact, true};
}

ChanceRange AllItemsChance(const AreaOdds& area, int attempts) {
  ChanceRange all{1, 1, true};
  for (const TypeOdds& type : area.Types) {
    const ChanceRange one = AllItemsChance(type, attempts);
    all.Low *= one.Low;
    all.High *= one.High;
    all.Exact = all.Exact && one.Exact;
  }
  if (all.High == 0) all.Exact = true;
  return all;
}

}  // namespace mArea
