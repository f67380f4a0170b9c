// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: every combination of die faces that a search can roll, as scripts for the
// scripted random source (one value per die, at its face's middle) with the chance of each.
//
// A plain reference of the order of draws: per type the count die of its occurrence class, then
// per find a W20 and, when the W20 opens a pool that is not empty, a die over that pool.
#pragma once

#include <vector>

#include "catalogue/catalogue.h"
#include "search/dice.h"
#include "search/testing/scripted_random_source.h"
#include "search/type_search.h"

namespace mArea {

// One combination of faces: the values to draw and the chance of rolling exactly these faces.
struct FacePath {
  std::vector<float> Values;
  long double Chance = 1;
};

// Returns every combination of `first` followed by one of `second`.
inline std::vector<FacePath> Then(const std::vector<FacePath>& first,
                                  const std::vector<FacePath>& second) {
  std::vector<FacePath> all;
  all.reserve(first.size() * second.size());
  for (const FacePath& a : first) {
    for (const FacePath& b : second) {
      FacePath both = a;
      both.Values.insert(both.Values.end(), b.Values.begin(), b.Values.end());
      both.Chance *= b.Chance;
      all.push_back(std::move(both));
    }
  }
  return all;
}

// Returns the faces of one find of type `t` of area `a`: the W20, then the die over the pool it
// opens.
inline std::vector<FacePath> FindPaths(const Catalogue& catalogue, int a, int t) {
  std::vector<FacePath> paths;
  for (int x = 1; x <= kD20Sides; ++x) {
    const FacePath roll{{ScriptedRandomSource::Face(x, kD20Sides)}, 1.0L / kD20Sides};
    const int n = x <= kHighestFindingRoll ? catalogue.RangeLength(a, t, RangeForRoll(x)) : 0;
    if (n == 0) {
      paths.push_back(roll);
      continue;
    }
    for (int d = 1; d <= n; ++d) {
      FacePath item = roll;
      item.Values.push_back(ScriptedRandomSource::Face(d, n));
      item.Chance /= n;
      paths.push_back(std::move(item));
    }
  }
  return paths;
}

// Returns the faces of one search of type `t` of area `a`: the count die, then every find.
inline std::vector<FacePath> TypePaths(const Catalogue& catalogue, int a, int t) {
  const tType& type = catalogue.Areas.at(a).Types.at(t);
  const CountDie* die = CountDieOf(type.Occurrence);
  if (die == nullptr) return {FacePath{}};
  const std::vector<FacePath> find = FindPaths(catalogue, a, t);
  std::vector<FacePath> all;
  for (int face = 1; face <= die->sides; ++face) {
    std::vector<FacePath> paths{
        FacePath{{ScriptedRandomSource::Face(face, die->sides)}, 1.0L / die->sides}};
    const int count = DieValue(face, die->offset, die->minimum);
    for (int i = 0; i < count; ++i) paths = Then(paths, find);
    all.insert(all.end(), paths.begin(), paths.end());
  }
  return all;
}

}  // namespace mArea
