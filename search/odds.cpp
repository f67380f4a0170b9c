// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/odds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QHash>
#include <QStringList>
#include <QStringView>

#include "search/dice.h"
#include "lists/slices.h"
#include "search/type_search.h"

namespace mArea {
namespace {

// Returns 1 − (1 − p)^c without losing the small chances to rounding. In double: one chance
// comes out within a few 1e-16 of itself, and long double's expm1l and log1pl, taken once per
// item, cost a fifth of the odds of the largest catalogues (BM_LargestManyTypesAtTheLimit/100000);
// the sums over many items stay in long double.
Chance HitAtLeastOnce(Chance p, Chance c) {
  if (p >= 1) return c > 0 ? 1 : 0;
  return -std::expm1(static_cast<double>(c) * std::log1p(-static_cast<double>(p)));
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
// In double: a few positive terms per item come out within 1e-15 of themselves, and long
// double's took a tenth of the odds of many types (BM_LargestManyTypesAtTheLimit/1).
double HitInSomeFind(const std::vector<Chance>& counts, Chance p) {
  const double q = static_cast<double>(1 - p);
  double hit = 0;
  double hitInC = 0;                          // 1 − (1 − p)^c
  double nextTerm = static_cast<double>(p);  // p · (1 − p)^c
  for (size_t c = 1; c < counts.size(); ++c) {
    hitInC += nextTerm;
    nextTerm *= q;
    hit += static_cast<double>(counts[c]) * hitInC;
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

// Returns Binomial(m, j) for m up to kExactCollectionItems, from a table made once.
Chance Ways(int m, int j) {
  using Row = std::array<Chance, kExactCollectionItems + 1>;
  static const std::array<Row, kExactCollectionItems + 1> ways = [] {
    std::array<Row, kExactCollectionItems + 1> made{};
    for (int n = 0; n <= kExactCollectionItems; ++n) {
      for (int k = 0; k <= n; ++k) made[static_cast<size_t>(n)][static_cast<size_t>(k)] = Binomial(n, k);
    }
    return made;
  }();
  return ways[static_cast<size_t>(m)][static_cast<size_t>(j)];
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

// Returns CountChances(occurrence), made once per occurrence class rather than once for each of
// the 227k types of the largest catalogue (BM_LargestManySmallTypes).
std::vector<Chance> CountsOf(int occurrence) {
  static const std::array<std::vector<Chance>, kClassCount> made = [] {
    std::array<std::vector<Chance>, kClassCount> counts;
    for (int o = 0; o < kClassCount; ++o) counts[static_cast<size_t>(o)] = CountChances(o);
    return counts;
  }();
  if (occurrence < 0 || occurrence >= kClassCount) return CountChances(occurrence);
  return made[static_cast<size_t>(occurrence)];
}

// Returns, per range k, the chance that a find's W20 opens pool k.
std::array<Chance, kClassCount> RangeChances() {
  std::array<Chance, kClassCount> chances{};
  for (int x = 1; x <= kHighestFindingRoll; ++x) {
    chances[static_cast<size_t>(RangeForRoll(x))] += Chance(1) / kD20Sides;
  }
  return chances;
}

// Returns 32 bits of a hash of `text` that changes with `seed`: FNV-1a over the code units,
// then mixed so that every bit depends on all of them. A tenth of the time of qHash for the
// short texts of items (BM_LargestOneType).
quint32 TextHash(QStringView text, quint64 seed) {
  quint64 h = 14695981039346656037ULL ^ seed;
  for (const QChar unit : text) {
    h ^= unit.unicode();
    h *= 1099511628211ULL;
  }
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  return static_cast<quint32>(h >> 32);
}

// Sorts `keys` by their upper 32 bits, keeping the order of keys whose upper halves are equal:
// for many keys a radix sort of four passes, which reads and writes the keys in order where a
// hash table would wait for memory at every look-up; for few, whose counts would cost more than
// the keys, std::sort, which gives the same order where the lower halves ascend.
// `sorted` is scratch space.
void SortByUpperHalf(std::vector<quint64>& keys, std::vector<quint64>& sorted) {
  if (keys.size() < 4096) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  sorted.resize(keys.size());
  for (int shift = 32; shift < 64; shift += 8) {
    std::array<size_t, 257> start{};
    for (const quint64 key : keys) ++start[((key >> shift) & 0xFF) + 1];
    for (size_t b = 0; b < 256; ++b) start[b + 1] += start[b];
    for (const quint64 key : keys) sorted[start[(key >> shift) & 0xFF]++] = key;
    keys.swap(sorted);
  }
}

// The vectors that PlaceListings fills, kept across the types of an area so that each type does
// not allocate its own (BM_LargestManySmallTypes).
struct GatherScratch {
  std::vector<quint64> keys;       // hash above, listing below
  std::vector<quint64> sorted;     // SortByUpperHalf's
  std::vector<quint32> previous;   // per listing the one before it of the same hash
  std::vector<quint32> itemOf;     // per listing the position of its item
  std::vector<QStringView> firsts;  // per item the text of its first listing, for few listings
};

// The types of an area are computed in slices of this many, each on one thread.
constexpr qsizetype kTypesPerSlice = 4096;

// Returns the number of slices of `count` types.
int SliceCount(size_t count) {
  return static_cast<int>((count + size_t(kTypesPerSlice) - 1) / size_t(kTypesPerSlice));
}

// The hashes of a type's listings are taken in slices of this many, each on one thread.
constexpr int kListingsPerSlice = 1 << 16;

// A type of at least this many listings keeps no scratch space for the next type.
constexpr int kLargeType = 1 << 16;

// A type of at most this many listings finds an item's first listing among the items gathered
// so far; one of more sorts its listings by hash (BM_LargestManySmallTypes).
constexpr int kFewListings = 32;

// The listings of one type: pool kClassCount − 1 of the type, read through the catalogue.
struct Listings {
  const Catalogue& catalogue;
  int a;
  int t;
  int count;
  QStringView Text(int i) const { return catalogue.RangeItemView(a, t, kClassCount - 1, i); }
};

// Sets scratch.itemOf[i] to the position of the item of listing i among the distinct items of
// `listings`, numbered in the order of their first listing; returns the number of items and
// sets `placed` to the listings placed, all of them unless `stopped` returned true.
//
// Listings of equal text have equal hashes: sorted by hash, each listing learns the one before
// it with the same hash, and walking back along those it meets its first listing unless that
// is a text of the same hash (rare). Reads views into the catalogue, no QString per listing.
quint32 PlaceListings(const Listings& listings, const StopCheck& stopped, GatherScratch& scratch,
                      int& placed) {
  constexpr quint32 kNone = 0xFFFFFFFF;
  const int all = listings.count;
  const bool few = all <= kFewListings;
  std::vector<quint32>& previous = scratch.previous;
  std::vector<quint32>& itemOf = scratch.itemOf;
  std::vector<QStringView>& firsts = scratch.firsts;
  firsts.clear();
  placed = 0;
  if (!few) {
    std::vector<quint64>& keys = scratch.keys;
    keys.resize(static_cast<size_t>(all));
    const quint64 seed = qGlobalQHashSeed();
    // The hashes of a large type in slices on several threads, each listing's its own.
    const int slices = (all + kListingsPerSlice - 1) / kListingsPerSlice;
    ForEachSlice(slices, [&](int s) {
      const int end = std::min(all, (s + 1) * kListingsPerSlice);
      for (int i = s * kListingsPerSlice; i < end; ++i) {
        keys[i] = quint64(TextHash(listings.Text(i), seed)) << 32 | quint32(i);
      }
    });
    if (stopped && stopped()) return 0;
    SortByUpperHalf(keys, scratch.sorted);
    previous.assign(static_cast<size_t>(all), kNone);
    for (size_t j = 1; j < keys.size(); ++j) {
      if ((keys[j] >> 32) == (keys[j - 1] >> 32)) previous[quint32(keys[j])] = quint32(keys[j - 1]);
    }
    if (all >= kLargeType) {
      std::vector<quint64>().swap(keys);
      std::vector<quint64>().swap(scratch.sorted);
    }
  }
  itemOf.resize(static_cast<size_t>(all));

  quint32 items = 0;
  for (; placed < all; ++placed) {
    const int i = placed;
    if (i % 4096 == 4095 && stopped && stopped()) break;
    quint32 place = kNone;
    if (few) {
      const QStringView text = listings.Text(i);
      for (size_t g = 0; g < firsts.size() && place == kNone; ++g) {
        if (firsts[g] == text) place = static_cast<quint32>(g);
      }
      if (place == kNone) firsts.push_back(text);
    } else if (previous[i] != kNone) {
      // Only a listing whose hash came before reads its text here.
      const QStringView text = listings.Text(i);
      for (quint32 p = previous[i]; p != kNone && place == kNone; p = previous[p]) {
        if (listings.Text(static_cast<int>(p)) == text) place = itemOf[p];
      }
    }
    itemOf[i] = place == kNone ? items++ : place;
  }
  if (all >= kLargeType) std::vector<quint32>().swap(previous);
  return items;
}

// Returns ComputeTypeOdds with the scratch space of PlaceListings.
TypeOdds TypeOddsOf(const Catalogue& catalogue, int a, int t, const QString& name,
                    const StopCheck& stopped, GatherScratch& scratch) {
  TypeOdds odds;
  odds.Name = name;
  if (!catalogue.IsType(a, t)) return odds;
  const tType& type = catalogue.Areas.at(a).Types.at(t);
  odds.Occurrence = type.Occurrence;
  odds.Counts = CountsOf(type.Occurrence);
  for (size_t n = 0; n < odds.Counts.size(); ++n) odds.MeanCount += odds.Counts[n] * n;

  // An entry listed under class c lies in every pool k ≥ c; in pool k it has the chance
  // w_k / n_k per find. perListing[c] sums that over k; findsAnything sums w_k over the pools
  // that are not empty.
  static const std::array<Chance, kClassCount> ranges = RangeChances();
  std::array<Chance, kClassCount> perListing{};
  std::array<int, kClassCount> lengths{};
  Chance findsAnything = 0;
  Chance below = 0;
  for (int k = kClassCount - 1; k >= 0; --k) {
    const int n = catalogue.RangeLength(a, t, k);
    lengths[static_cast<size_t>(k)] = n;
    if (n > 0) {
      below += ranges[static_cast<size_t>(k)] / n;
      findsAnything += ranges[static_cast<size_t>(k)];
    }
    perListing[static_cast<size_t>(k)] = below;
  }
  odds.Nothing = MissInAllFinds(odds.Counts, findsAnything);

  // Each distinct item once, in the order of its first listing, with the sum of perListing
  // over its listings, added in their order.
  const Listings listings{catalogue, a, t, lengths[kClassCount - 1]};
  int placed = 0;
  odds.Items.resize(PlaceListings(listings, stopped, scratch, placed));
  int c = 0;
  for (int i = 0; i < placed; ++i) {
    while (i >= lengths[static_cast<size_t>(c)]) ++c;
    ItemOdds& item = odds.Items[scratch.itemOf[i]];
    if (item.Classes == 0) item.Item = listings.Text(i);
    item.Classes |= 1u << c;
    item.PerFind += perListing[static_cast<size_t>(c)];
  }
  // A large type gives its listings' vector back as soon as it is done with it.
  if (listings.count >= kLargeType) std::vector<quint32>().swap(scratch.itemOf);

  Chance lastPerFind = -1;
  double perAttempt = 0;
  for (size_t g = 0; g < odds.Items.size(); ++g) {
    if (g % 4096 == 4095 && stopped && stopped()) {
      odds.Items.resize(g);
      break;
    }
    ItemOdds& item = odds.Items[g];
    // Items of one chance tend to follow each other, often thousands of them.
    if (item.PerFind != lastPerFind) perAttempt = HitInSomeFind(odds.Counts, item.PerFind);
    lastPerFind = item.PerFind;
    item.PerAttempt = perAttempt;
  }
  return odds;
}

}  // namespace

QList<int> ClassList(ClassSet classes) {
  QList<int> list;
  for (int c = 0; c < kClassCount; ++c) {
    if ((classes >> c & 1) != 0) list.append(c);
  }
  return list;
}

TypeOdds ComputeTypeOdds(const Catalogue& catalogue, int a, int t, const QString& name,
                         const StopCheck& stopped) {
  GatherScratch scratch;
  return TypeOddsOf(catalogue, a, t, name, stopped, scratch);
}

AreaOdds ComputeAreaOdds(const Catalogue& catalogue, int a, const TypeList& list, bool allTypes,
                         const StopCheck& stopped) {
  AreaOdds odds;
  if (a < 0 || a >= catalogue.AreaCount) return odds;
  odds.AreaName = catalogue.Areas.at(a).Name;
  const QList<int> chosen = ChosenEntries(list, allTypes);
  // The names are read here, on the caller's thread, since a type list may be a window's.
  QStringList names;
  names.reserve(chosen.size());
  for (const int t : chosen) names.append(list.Text(t));
  // The types in slices, each slice's odds apart, joined in list order: the odds of the types of
  // an area do not depend on each other (BM_LargestManyTypesAtTheLimit).
  const int slices = SliceCount(static_cast<size_t>(chosen.size()));
  std::vector<std::vector<TypeOdds>> sliced(static_cast<size_t>(slices));
  ForEachSlice(slices, [&](int s) {
    const qsizetype first = qsizetype(s) * kTypesPerSlice;
    const qsizetype end = std::min(chosen.size(), first + kTypesPerSlice);
    std::vector<TypeOdds>& types = sliced[static_cast<size_t>(s)];
    types.reserve(static_cast<size_t>(end - first));
    GatherScratch scratch;
    for (qsizetype i = first; i < end; ++i) {
      if (stopped && stopped()) return;
      types.push_back(TypeOddsOf(catalogue, a, chosen[i], names[i], stopped, scratch));
    }
  });
  odds.Types.reserve(static_cast<size_t>(chosen.size()));
  for (std::vector<TypeOdds>& types : sliced) {
    for (TypeOdds& type : types) {
      odds.Nothing *= type.Nothing;
      odds.Types.push_back(std::move(type));
    }
    std::vector<TypeOdds>().swap(types);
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

namespace {

// Returns the number of terms of the sum over the subsets of a type of these groups.
long double TermsOf(const std::vector<ChanceGroup>& groups) {
  long double terms = 1;
  for (const ChanceGroup& group : groups) terms *= group.size + 1;
  return terms;
}

// Returns AllItemsChance of `type`, exact where `exact` is set.
ChanceRange AllItemsChanceOf(const TypeOdds& type, int attempts, bool exact) {
  const size_t n = type.Items.size();
  if (n == 0) return {1, 1, true};
  if (!exact || n > static_cast<size_t>(kExactCollectionItems)) {
    Chance rarest = 1;
    Chance missSum = 0;
    Chance lastPerAttempt = -1;
    Chance found = 0;
    for (const ItemOdds& item : type.Items) {
      // Items of one chance tend to follow each other, often thousands of them.
      if (item.PerAttempt != lastPerAttempt) found = ChanceInAttempts(item.PerAttempt, attempts);
      lastPerAttempt = item.PerAttempt;
      rarest = std::min(rarest, found);
      missSum += 1 - found;
    }
    if (rarest == 0) return {0, 0, true};
    return {std::max<Chance>(0, 1 - missSum), rarest, false};
  }
  // Fewer finds than items can never find them all; asked first, since it reads no item.
  if (MostFinds(type, attempts) < n) return {0, 0, true};
  // An item is never found in `attempts` attempts exactly when their chance is 0 (no attempts or
  // none per attempt); then neither are all of them.
  bool never = attempts < 1;
  for (const ItemOdds& item : type.Items) never = never || item.PerAttempt == 0;
  if (never) return {0, 0, true};
  const std::vector<ChanceGroup> groups = ChanceGroups(type);
  // Inclusion–exclusion: the sum over every subset S of the items of (−1)^|S| times the chance
  // that no attempt finds any item of S. Items of the same per-find chance are taken together:
  // the subsets that hold j of such a group of m items are C(m, j) terms of the same value.
  // The subset's kind is counted like a number whose lowest digits change most often; per digit
  // g the sums over the digits from g up are kept, so that most terms recompute one of them, not
  // all (BM_AllItemsOfOwnChancesAtTheLimit).
  const size_t digits = groups.size();
  std::vector<int> taken(digits, 0);  // j per group: the digits of the subset's kind
  std::vector<Chance> perFindFrom(digits + 1, 0);
  std::vector<Chance> chosenFrom(digits + 1, 1);
  std::vector<int> sizeFrom(digits + 1, 0);
  size_t changed = digits;  // the digits below this one changed since the last term
  Chance sum = 0;
  for (;;) {
    for (size_t h = changed; h-- > 0;) {
      perFindFrom[h] = perFindFrom[h + 1] + taken[h] * groups[h].perFind;
      chosenFrom[h] = chosenFrom[h + 1] * Ways(groups[h].size, taken[h]);
      sizeFrom[h] = sizeFrom[h + 1] + taken[h];
    }
    const Chance missAll =
        chosenFrom[0] * PowerOf(MissInAllFinds(type.Counts, perFindFrom[0]), attempts);
    sum += (sizeFrom[0] % 2 == 0) ? missAll : -missAll;
    size_t g = 0;
    while (g < digits && taken[g] == groups[g].size) taken[g++] = 0;
    if (g == digits) break;
    ++taken[g];
    changed = g + 1;
  }
  const Chance all = std::clamp<Chance>(sum, 0, 1);
  return {all, all, true};
}


}  // namespace

long double CollectionTerms(const TypeOdds& type) {
  if (type.Items.size() > static_cast<size_t>(kExactCollectionItems)) return -1;
  return TermsOf(ChanceGroups(type));
}

ChanceRange AllItemsChance(const TypeOdds& type, int attempts) {
  return AllItemsChance(type, attempts, true);
}

ChanceRange AllItemsChance(const TypeOdds& type, int attempts, bool exact) {
  return AllItemsChanceOf(type, attempts, exact);
}

ChanceRange AllItemsChance(const AreaOdds& area, int attempts) {
  // Which types get the exact sum, in list order: the first ones until the budget is spent.
  const size_t n = area.Types.size();
  std::vector<bool> exact(n);
  long double budget = kExactCollectionTerms;
  for (size_t t = 0; t < n; ++t) {
    const TypeOdds& type = area.Types[t];
    // A type that cannot make as many finds as it has items costs no terms: its chance is 0.
    // Once the budget is spent no type that takes terms gets the exact sum: its terms need not
    // be counted (BM_LargestManyTypesAtTheLimit).
    const bool cannot = MostFinds(type, attempts) < type.Items.size();
    exact[t] = cannot;
    if (!cannot && budget >= 1 && type.Items.size() <= static_cast<size_t>(kExactCollectionItems)) {
      const long double terms = TermsOf(ChanceGroups(type));
      exact[t] = terms <= budget;
      if (exact[t]) budget -= terms;
    }
  }
  // Each type's chance in slices, on several threads; their product in list order.
  std::vector<ChanceRange> ones(n);
  ForEachSlice(SliceCount(n), [&](int s) {
    const size_t first = size_t(s) * size_t(kTypesPerSlice);
    const size_t end = std::min(n, first + size_t(kTypesPerSlice));
    for (size_t t = first; t < end; ++t) {
      ones[t] = AllItemsChanceOf(area.Types[t], attempts, exact[t]);
    }
  });
  ChanceRange all{1, 1, true};
  for (const ChanceRange& one : ones) {
    all.Low *= one.Low;
    all.High *= one.High;
    all.Exact = all.Exact && one.Exact;
  }
  if (all.High == 0) all.Exact = true;
  return all;
}

}  // namespace mArea
