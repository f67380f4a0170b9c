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

}  // namespace

const std::array<CatalogueKey, kKeyCount>& CatalogueKeys() { return kKeys; }

const CatalogueKey* LineKey(QStringView line) {
  if (line.isEmpty()) return nullptr;
  // Most lines fail on their first character; test only the keys that begin with it.
  const char16_t first = mString::UpperUnit(line[0].unicode());
  for (int k = 0; k < kKeyCount; ++k) {
    if (kKeys[k].upper.at(0) != first) continue;
    if (mString::StartsWithUpper(line, kKeys[k].upper)) return &kKeys[k];
  }
  return nullptr;
}

}  // namespace mArea
