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

// Returns x^n for n ≥ 0 by squaring: a few products where std::pow of a long double takes as
// long as the rest of a term of the sum over subsets (BM_AllItemsAtTheLimit).
Chance PowerOf(Chance x, int n) {
  Chance power = 1;
  for (; n > 0; n >>= 1, x *= x) {
    if ((n & 1) != 0) power *= x;
  }
  return power;
}

// Returns the number of ways to choose j of m things.
Chance Binomial(int m, int j) {
  Chance ways = 1;
  for (int i = 0; i < j; ++i) ways = ways * (m - i) / (i + 1);
  return ways;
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

TypeOdds ComputeTypeOdds(const Catalogue& catalogue, int a, int t, const QString& name,
                         const StopCheck& stopped) {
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

  std::array<int, kClassCount> lengths{};
  for (int k = 0; k < kClassCount; ++k) lengths[static_cast<size_t>(k)] = catalogue.RangeLength(a, t, k);
  static const std::array<QList<int>, kClassCount> single = {
      QList<int>{0}, QList<int>{1}, QList<int>{2}, QList<int>{3}, QList<int>{4}, QList<int>{5}};
  QHash<QString, size_t> known;  // item text → 1 + its position in odds.Items
  const int all = lengths[kClassCount - 1];
  known.reserve(all);
  int c = 0;
  for (int i = 0; i < all; ++i) {
    while (i >= lengths[static_cast<size_t>(c)]) ++c;
    if (i % 4096 == 4095 && stopped && stopped()) break;
    const QString item = catalogue.RangeItem(a, t, kClassCount - 1, i);
    size_t& place = known[item];  // one look-up, 0 for a new item
    if (place == 0) {
      odds.Items.push_back(ItemOdds{item, {}, 0, 0, 0});
      place = odds.Items.size();
    }
    ItemOdds& entry = odds.Items[place - 1];
    if (entry.Classes.isEmpty()) {
      entry.Classes = single[static_cast<size_t>(c)];  // shared: no list of its own per item
    } else if (entry.Classes.back() != c) {
      entry.Classes.append(c);
    }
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

AreaOdds ComputeAreaOdds(const Catalogue& catalogue, int a, const TypeList& list, bool allTypes,
                         const StopCheck& stopped) {
  AreaOdds odds;
  if (a < 0 || a >= catalogue.AreaCount) return odds;
  odds.AreaName = catalogue.Areas.at(a).Name;
  const QList<int> chosen = ChosenEntries(list, allTypes);
  odds.Types.reserve(static_cast<size_t>(chosen.size()));
  for (const int t : chosen) {
    if (stopped && stopped()) break;
    odds.Types.push_back(ComputeTypeOdds(catalogue, a, t, list.Text(t), stopped));
    odds.Nothing *= odds.Types.back().Nothing;
  }
  return odds;
}

Chance ChanceInAttempts(Chance perAttempt, int attempts) {
  if (attempts < 1) return 0;
  return HitAtLeastOnce(perAttempt, attempts);
}

namespace {

// Items of one per-find chance, taken together in the sum over the subsets.
struct ChanceGroup {
  Chance perFind = 0;
  int size = 0;
};

// Returns the groups of equal per-find chance of a type of at most kExactCollectionItems items.
std::vector<ChanceGroup> ChanceGroups(const TypeOdds& type) {
  std::array<Chance, kExactCollectionItems> chances{};
  const size_t n = std::min(type.Items.size(), chances.size());
  for (size_t i = 0; i < n; ++i) chances[i] = type.Items[i].PerFind;
  std::sort(chances.begin(), chances.begin() + static_cast<std::ptrdiff_t>(n));
  std::vector<ChanceGroup> groups;
  for (size_t i = 0; i < n; ++i) {
    if (groups.empty() || groups.back().perFind != chances[i]) groups.push_back({chances[i], 0});
    ++groups.back().size;
  }
  return groups;
}

// Returns the most finds that the type can make in `attempts` attempts.
long double MostFinds(const TypeOdds& type, int attempts) {
  return static_cast<long double>(type.Counts.size() - 1) * std::max(attempts, 0);
}

}  // namespace

long double CollectionTerms(const TypeOdds& type) {
  if (type.Items.size() > static_cast<size_t>(kExactCollectionItems)) return -1;
  long double terms = 1;
  for (const ChanceGroup& group : ChanceGroups(type)) terms *= group.size + 1;
  return terms;
}

ChanceRange AllItemsChance(const TypeOdds& type, int attempts) {
  return AllItemsChance(type, attempts, true);
}

ChanceRange AllItemsChance(const TypeOdds& type, int attempts, bool exact) {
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
  if (!exact || n > static_cast<size_t>(kExactCollectionItems)) {
    return {std::max<Chance>(0, 1 - missSum), rarest, false};
  }
  // Fewer finds than items can never find them all.
  if (MostFinds(type, attempts) < n) return {0, 0, true};

  // Inclusion–exclusion: the sum over every subset S of the items of (−1)^|S| times the chance
  // that no attempt finds any item of S. Items of the same per-find chance are taken together:
  // the subsets that hold j of such a group of m items are C(m, j) terms of the same value.
  const std::vector<ChanceGroup> groups = ChanceGroups(type);
  std::vector<std::vector<Chance>> ways(groups.size());  // ways[g][j] = C(size of g, j)
  for (size_t g = 0; g < groups.size(); ++g) {
    for (int j = 0; j <= groups[g].size; ++j) ways[g].push_back(Binomial(groups[g].size, j));
  }
  std::vector<int> taken(groups.size(), 0);  // j per group: the digits of the subset's kind
  Chance sum = 0;
  for (;;) {
    Chance perFind = 0;
    Chance chosen = 1;
    int size = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
      perFind += taken[g] * groups[g].perFind;
      chosen *= ways[g][static_cast<size_t>(taken[g])];
      size += taken[g];
    }
    const Chance missAll = chosen * PowerOf(MissInAllFinds(type.Counts, perFind), attempts);
    sum += (size % 2 == 0) ? missAll : -missAll;
    size_t g = 0;
    while (g < groups.size() && taken[g] == groups[g].size) taken[g++] = 0;
    if (g == groups.size()) break;
    ++taken[g];
  }
  const Chance all = std::clamp<Chance>(sum, 0, 1);
  return {all, all, true};
}

ChanceRange AllItemsChance(const AreaOdds& area, int attempts) {
  ChanceRange all{1, 1, true};
  long double budget = kExactCollectionTerms;
  for (const TypeOdds& type : area.Types) {
    // A type that cannot make as many finds as it has items costs no terms: its chance is 0.
    const long double terms =
        MostFinds(type, attempts) < type.Items.size() ? 0 : CollectionTerms(type);
    const bool exact = terms >= 0 && terms <= budget;
    if (exact) budget -= terms;
    const ChanceRange one = AllItemsChance(type, attempts, exact);
    all.Low *= one.Low;
    all.High *= one.High;
    all.Exact = all.Exact && one.Exact;
  }
  if (all.High == 0) all.Exact = true;
  return all;
}

}  // namespace mArea
