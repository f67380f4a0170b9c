// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/sort_areas.h"

#include <algorithm>
#include <numeric>

#include <QCollator>

#include "catalogue/catalogue.h"
#include "files/user_locale.h"

namespace mArea {
namespace {

// A Fenwick tree of counts over positions 0..n−1.
class FenwickTree {
 public:
  // Makes the tree for n positions, each with count `initial` (0 or 1).
  FenwickTree(int n, int initial) : tree_(n + 1, 0) {
    if (initial == 0) return;
    for (int i = 1; i <= n; ++i) {  // linear build of the all-ones tree
      tree_[i] += initial;
      const int parent = i + (i & -i);
      if (parent <= n) tree_[parent] += tree_[i];
    }
  }

  // Adds `delta` to position `i`.
  void Add(int i, int delta) {
    for (++i; i < static_cast<int>(tree_.size()); i += i & -i) tree_[i] += delta;
  }

  // Returns the sum of the counts of positions 0..i−1.
  int Before(int i) const {
    int sum = 0;
    for (; i > 0; i -= i & -i) sum += tree_[i];
    return sum;
  }

  // Returns the position p whose count is 1 with exactly k ones before it (counts are 0 or 1).
  int Nth(int k) const {
    const int n = static_cast<int>(tree_.size()) - 1;
    int pos = 0;
    int step = 1;
    while (step * 2 <= n) step *= 2;
    for (; step > 0; step /= 2) {
      if (pos + step <= n && tree_[pos + step] <= k) {
        pos += step;
        k -= tree_[pos];
      }
    }
    return pos;  // 0-based: the tree's entry pos + 1
  }

 private:
  std::vector<int> tree_;
};

}  // namespace

std::vector<int> ExchangeOrder(const std::vector<int>& ranks) {
  const int n = static_cast<int>(ranks.size());
  std::vector<int> result(n);
  if (n == 0) return result;

  const int groups = *std::max_element(ranks.begin(), ranks.end()) + 1;
  // start[g]: number of elements of lower rank, the first position of group g in the result.
  std::vector<int> start(groups + 1, 0);
  for (const int r : ranks) ++start[r + 1];
  std::partial_sum(start.begin(), start.end(), start.begin());

  // lower[i]: number of elements before position i with a lower rank than element i.
  // members: the positions of each group in position order, groups in rank order.
  std::vector<int> lower(n);
  std::vector<int> members(n);
  std::vector<int> filled(start.begin(), start.end() - 1);
  FenwickTree seen(groups, 0);
  for (int i = 0; i < n; ++i) {
    lower[i] = seen.Before(ranks[i]);
    seen.Add(ranks[i], 1);
    members[filled[ranks[i]]++] = i;
  }

  for (int g = 0; g < groups; ++g) {
    const int first = start[g];
    const int m = start[g + 1] - first;
    if (m == 0) continue;
    const int* p = &members[first];
    // Rotations after the arrival of p[t]: lower-ranked elements handled before the next
    // arrival. They move the group of t + 1 members only when not a multiple of t + 1.
    bool rotated = false;
    for (int t = 1; t < m && !rotated; ++t) {
      rotated = ((t + 1 < m ? lower[p[t + 1]] : first) - lower[p[t]]) % (t + 1) != 0;
    }
    if (!rotated) {  // the members stay in position order
      std::copy(p, p + m, result.begin() + first);
      continue;
    }
    // Undo from the last arrival back. The current group of size t occupies the free slots of
    // the group's block; its element at index L stands in the free slot with rank (s + L) mod t.
    FenwickTree free(m, 1);
    int s = 0;
    for (int t = m; t >= 1; --t) {
      const int rotations = (t < m ? lower[p[t]] : first) - lower[p[t - 1]];
      const int c = rotations % t;
      const int before = (s - c + t) % t;      // the mapping before those rotations
      const int last = (before + t - 1) % t;   // where the newest member stands
      const int slot = free.Nth(last);
      result[first + slot] = p[t - 1];
      free.Add(slot, -1);
      s = (t > 1 && last < t - 1) ? last : 0;
    }
  }
  return result;
}

QCollator AreaNameCollator() {
  QCollator collator(UserLocale());
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

void Catalogue::SortAreas() {
  const int n = static_cast<int>(Areas.size());
  if (n < 2) return;
  const QCollator collator = AreaNameCollator();

  // Names already in ascending order never sort strictly before an earlier one, so the
  // exchange procedure leaves them where they are.
  bool ascending = true;
  for (int i = 1; i < n && ascending; ++i) {
    ascending = collator.compare(Areas.at(i - 1).Name, Areas.at(i).Name) <= 0;
  }
  if (ascending) return;

  // Ranks by the collator itself: sort, then give neighbours that compare equal the same rank.
  std::vector<int> byName(n);
  std::iota(byName.begin(), byName.end(), 0);
  std::stable_sort(byName.begin(), byName.end(), [&](int a, int b) {
    return collator.compare(Areas.at(a).Name, Areas.at(b).Name) < 0;
  });
  std::vector<int> ranks(n);
  int rank = 0;
  ranks[byName[0]] = 0;
  for (int k = 1; k < n; ++k) {
    if (collator.compare(Areas.at(byName[k - 1]).Name, Areas.at(byName[k]).Name) != 0) ++rank;
    ranks[byName[k]] = rank;
  }

  byName = std::vector<int>();  // no longer needed: its memory goes before the order is made

  std::vector<int> order = ExchangeOrder(ranks);
  ranks = std::vector<int>();
  // The areas move in place along the cycles of the order, so that sorting a catalogue of many
  // small areas never holds its areas twice (BM_PeakLoadingWorstShape).
  for (int start = 0; start < n; ++start) {
    if (order[start] == start) continue;
    tArea carried = std::move(Areas[start]);
    int to = start;
    while (order[to] != start) {
      const int from = order[to];
      Areas[to] = std::move(Areas[from]);
      order[to] = to;
      to = from;
    }
    Areas[to] = std::move(carried);
    order[to] = to;
  }
}

}  // namespace mArea
