// SPDX-License-Identifier: GPL-3.0-or-later
// The exact odds of a search, from the dice taken as fair dice: per type, per item, per attempt.
//
// Pipeline: the count die of a type's occurrence class (CountDieOf) gives the distribution of the
// number of finds; per find, each W20 face opens the pool of its range (RangeForRoll) or finds
// nothing, and every pool entry is equally likely, so each item has one chance per find; the
// finds of a type are independent given their number, and the types of an attempt are rolled
// independently of each other. An item is known by its text: the same text listed under several
// classes of one type is one item.
#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QString>
#include <QStringView>

#include "catalogue/catalogue.h"
#include "search/area_search.h"

namespace mArea {

// A chance or an expected number, in long double so that sums of many small terms stay exact
// to far below 1e-12.
using Chance = long double;

// The classes an item is listed under, as bits: bit c for class c.
using ClassSet = quint8;

// Returns the classes of `classes`, ascending.
QList<int> ClassList(ClassSet classes);

// The odds of one item of a type. Its text is a view into the catalogue's items, so the odds are
// read while their catalogue lives unchanged: an owned QString and a list of classes per item
// made the odds of one type of 5.6 million items take a second (BM_LargestOneType).
struct ItemOdds {
  QStringView Item;       // the item's text, in the catalogue
  Chance PerFind = 0;     // chance that one find of the type is this item
  double PerAttempt = 0;  // chance to find it at least once in one attempt (made in double)
  ClassSet Classes = 0;   // the classes it is listed under
};

// The odds of one searched type.
struct TypeOdds {
  QString Name;            // the text of the type list's entry
  int Occurrence = 5;      // the type's occurrence class (5 for an entry that is no type)
  std::vector<Chance> Counts{1};  // Counts[c]: chance that the count die gives c finds
  Chance MeanCount = 0;    // the mean number of finds
  Chance Nothing = 1;      // chance that the type yields nothing in one attempt
  std::vector<ItemOdds> Items;  // in the order of their first listing

  // Returns the expected number of `item`, one of Items, per attempt.
  Chance Expected(const ItemOdds& item) const { return MeanCount * item.PerFind; }
};

// The odds of one attempt over the chosen types of an area.
struct AreaOdds {
  QString AreaName;
  std::vector<TypeOdds> Types;  // in type list order
  Chance Nothing = 1;           // chance of no find at all in one attempt
};

// A chance known exactly (low == high) or only between two bounds.
struct ChanceRange {
  Chance Low = 0;
  Chance High = 0;
  bool Exact = true;
};

// Types with at most this many items get the exact chance of collecting all of them; the sum
// over all subsets of their items has up to 2^n terms (fewer where items share a chance).
inline constexpr int kExactCollectionItems = 16;

// The terms that the exact chance of collecting everything may take in one area, summed over
// its types; the types beyond get the range. Bounds the time of the largest catalogue's odds:
// 16 types of 2^16 terms, some 4 ms each in 100000 attempts (BM_AllItemsOfOwnChancesAtTheLimit,
// BM_LargestManyTypesAtTheLimit).
inline constexpr long double kExactCollectionTerms = 1 << 20;

// Tells a computation to give up: returns true once its result is no longer wanted. An empty
// one never does. The odds of an area with many types call it from several threads at once.
using StopCheck = std::function<bool()>;

// Returns the odds of type `t` of area `a`, named `name`; an invalid position yields nothing.
// Once `stopped` returns true the items are left incomplete.
TypeOdds ComputeTypeOdds(const Catalogue& catalogue, int a, int t, const QString& name,
                         const StopCheck& stopped = {});

// Returns the odds of one attempt at area `a` over the entries of `list` that SearchArea would
// search with `allTypes`; an invalid area gives no types. Once `stopped` returns true the
// result is incomplete. The types are computed in slices on several threads (lists/slices.h),
// each the same as alone; `list` is read on the caller's thread only.
AreaOdds ComputeAreaOdds(const Catalogue& catalogue, int a, const TypeList& list, bool allTypes,
                         const StopCheck& stopped = {});

// Returns the chance that what has `perAttempt` in one attempt happens at least once in
// `attempts` attempts (0 for fewer than one attempt).
Chance ChanceInAttempts(Chance perAttempt, int attempts);

// Returns the chance of finding every item of the type at least once in `attempts` attempts:
// exact for up to kExactCollectionItems items, otherwise the union bound below and the rarest
// item's chance above.
ChanceRange AllItemsChance(const TypeOdds& type, int attempts);

// Same as AllItemsChance, the range without the exact sum unless `exact` is set.
ChanceRange AllItemsChance(const TypeOdds& type, int attempts, bool exact);

// Returns the number of terms of the exact chance of collecting every item of the type, or −1
// when it has more than kExactCollectionItems items.
long double CollectionTerms(const TypeOdds& type);

// Returns the chance of finding every item of every type at least once in `attempts` attempts,
// the product over the types in list order; exact when each type's chance is and the area's
// types take no more than kExactCollectionTerms terms, in list order. The types' chances are
// computed in slices on several threads, as ComputeAreaOdds does.
ChanceRange AllItemsChance(const AreaOdds& area, int attempts);

}  // namespace mArea
