// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_keys.h"

#include "catalogue/mstring.h"

namespace mArea {

namespace {

std::array<CatalogueKey, kKeyCount> MakeKeys() {
  std::array<CatalogueKey, kKeyCount> k;
  k[0] = {mString::UpperCase(u"GEBIET"), KeyEffect::kArea, 0};
  k[1] = {mString::UpperCase(u"TYP"), KeyEffect::kType, 0};
  k[2] = {mString::UpperCase(u"VORKOMMEN"), KeyEffect::kOccurrence, 0};
  for (int c = 0; c < kClassCount; ++c) {
    k[3 + c] = {mString::UpperCase(FrequencyKey(c)), KeyEffect::kItems, c};
  }
  return k;
}

// Made when the program starts, not at the first use: LineKey runs for every line of a
// catalogue, and the test of a function's static would be paid on each.
const std::array<CatalogueKey, kKeyCount> kKeys = MakeKeys();

// The keys that begin with one ASCII unit, by their place in the table and in its order, ended
// by -1; every key begins with one.
using Candidates = std::array<std::array<signed char, kKeyCount + 1>, 128>;

Candidates MakeCandidates() {
  Candidates candidates;
  for (auto& list : candidates) list.fill(-1);
  for (int k = 0; k < kKeyCount; ++k) {
    const char16_t first = kKeys[k].upper.at(0).unicode();
    Q_ASSERT(first < 128);
    auto& list = candidates[first];
    int n = 0;
    while (list[n] >= 0) ++n;
    list[n] = static_cast<signed char>(k);
  }
  return candidates;
}

const Candidates kCandidates = MakeCandidates();

}  // namespace

const std::array<CatalogueKey, kKeyCount>& CatalogueKeys() { return kKeys; }

const CatalogueKey* LineKey(QStringView line) {
  if (line.isEmpty()) return nullptr;
  // Most lines fail on their first character; only the keys that begin with it are tested.
  const char16_t first = mString::UpperUnit(line[0].unicode());
  if (first >= 128) return nullptr;
  for (const signed char* k = kCandidates[first].data(); *k >= 0; ++k) {
    if (mString::StartsWithUpper(line, kKeys[*k].upper)) return &kKeys[*k];
  }
  return nullptr;
}

}  // namespace mArea
