// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_keys.h"

#include <cstdint>

#include "catalogue/mstring.h"
#include "catalogue/unit_word.h"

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

// A key as words of four units for the test of a line: its units with the case bit set where
// it tells a letter's two forms apart (A–Z, Ä: 0x20), and those bits, up to three words.
struct KeyWords {
  qsizetype size = 0;
  int words = 0;
  std::uint64_t folded[3] = {};
  std::uint64_t caseBits[3] = {};
  std::uint64_t used[3] = {};  // the key's units of each word
};

const std::array<KeyWords, kKeyCount> kKeyWords = [] {
  std::array<KeyWords, kKeyCount> all;
  for (int k = 0; k < kKeyCount; ++k) {
    const QString& upper = kKeys[k].upper;
    KeyWords& key = all[k];
    Q_ASSERT(upper.size() <= 12);
    key.size = upper.size();
    key.words = int((upper.size() + 3) / 4);
    for (qsizetype i = 0; i < upper.size(); ++i) {
      const std::uint64_t u = upper[i].unicode();
      const std::uint64_t bit = (u & 0x20) == 0 && mString::UpperUnit(char16_t(u | 0x20)) == u;
      const int shift = int(i % 4) * 16;
      key.folded[i / 4] |= (u | (bit << 5)) << shift;
      key.caseBits[i / 4] |= (bit << 5) << shift;
      key.used[i / 4] |= std::uint64_t(0xFFFF) << shift;
    }
  }
  return all;
}();

// Returns 1 when `line` begins with `key` upper-cased, 0 when it does not, and -1 when only a
// test of each unit can tell: a unit beyond ASCII differs from the key's. Four units at a time,
// each with its case bit set: that takes a fifth off the instructions of the test and some 7 %
// off the load of a 10 MB catalogue (BM_LoadInNewProcess).
int BeginsWithWords(QStringView line, const KeyWords& key) {
  using Word = UnitWord<char16_t>;
  if (!kWordAtATime || line.size() < qsizetype(key.words) * 4) return -1;
  const char16_t* text = line.utf16();
  for (int w = 0; w < key.words; ++w) {
    const std::uint64_t units = Word::Load(text + 4 * w) & key.used[w];
    if (((units | key.caseBits[w]) ^ key.folded[w]) == 0) continue;
    return (units & (Word::kLow * 0xFF80)) == 0 ? 0 : -1;
  }
  return 1;
}

}  // namespace

const std::array<CatalogueKey, kKeyCount>& CatalogueKeys() { return kKeys; }

const CatalogueKey* LineKey(QStringView line) {
  if (line.isEmpty()) return nullptr;
  // Most lines fail on their first character; test only the keys that begin with it.
  const char16_t first = mString::UpperUnit(line[0].unicode());
  for (int k = 0; k < kKeyCount; ++k) {
    if (kKeys[k].upper.at(0) != first) continue;
    const int words = BeginsWithWords(line, kKeyWords[k]);
    if (words == 1 || (words < 0 && mString::StartsWithUpper(line, kKeys[k].upper))) {
      return &kKeys[k];
    }
  }
  return nullptr;
}

}  // namespace mArea
