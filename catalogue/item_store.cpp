// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/item_store.h"

#include <cstring>
#include <limits>
#include <new>


namespace mArea {
namespace {

// Returns the class of an item's word.
int ClassOf(quint32 word) { return static_cast<int>(word >> ItemStore::kOffsetBits); }

// Sorts `n` words by class, keeping their order within a class, with room for n / 2 words in
// `buffer`; halves that are already in order are not merged.
void SortByClass(quint32* words, qsizetype n, quint32* buffer) {
  if (n < 2) return;
  if (n <= 16) {
    for (qsizetype i = 1; i < n; ++i) {
      const quint32 w = words[i];
      qsizetype j = i;
      for (; j > 0 && ClassOf(words[j - 1]) > ClassOf(w); --j) words[j] = words[j - 1];
      words[j] = w;
    }
    return;
  }
  const qsizetype half = n / 2;
  SortByClass(words, half, buffer);
  SortByClass(words + half, n - half, buffer);
  if (ClassOf(words[half - 1]) <= ClassOf(words[half])) return;
  std::memcpy(buffer, words, static_cast<size_t>(half) * sizeof(quint32));
  qsizetype i = 0;
  qsizetype j = half;
  qsizetype out = 0;
  while (i < half && j < n) {
    words[out++] = ClassOf(words[j]) < ClassOf(buffer[i]) ? words[j++] : buffer[i++];
  }
  while (i < half) words[out++] = buffer[i++];
}

}  // namespace

ItemStore::ItemStore() { text_.Append(u'\0'); }

ItemStore::Run& ItemStore::OpenRun(quint32& run, qsizetype extra) {
  if (run == 0) {
    Run fresh;
    fresh.begin = static_cast<quint32>(words_.size());
    runs_.Append(fresh);
    run = static_cast<quint32>(runs_.size());
  }
  Run& r = runs_[run - 1];
  if (r.begin + qsizetype(r.count) != words_.size()) {
    // Another run has added since: this one moves to the end, leaving its old words unused.
    words_.Grow(words_.size() + r.count + extra);
    const qsizetype from = r.begin;
    r.begin = static_cast<quint32>(words_.size());
    for (qsizetype i = 0; i < r.count; ++i) words_.Append(words_[from + i]);
  }
  words_.Grow(words_.size() + extra);
  return r;
}

quint32 ItemStore::StoreText(const char16_t*& p, const char16_t* end) {
  while (p != end && *p == u' ') ++p;
  const qsizetype offset = text_.size();
  // The units go behind room for a short length as they are read, up to the comma; the caller
  // made room for them. Reading and copying in one loop saves a pass and a call of memcpy per
  // item (BM_LoadInNewProcess).
  char16_t* const out = text_.data() + offset + 1;
  qsizetype n = 0;
  while (p != end && *p != u',') out[n++] = *p++;
  while (n > 0 && out[n - 1] == u' ') --n;
  if (n == 0) return 0;
  const qsizetype units = (n < 0x8000 ? 1 : 2) + n;
  if (offset + units > qsizetype(kOffsetMask)) throw std::bad_alloc();
  if (n < 0x8000) {
    out[-1] = static_cast<char16_t>(n);
  } else {
    std::memmove(out + 1, out, static_cast<size_t>(n) * sizeof(char16_t));
    out[-1] = static_cast<char16_t>(0x8000 | (n >> 16));
    out[0] = static_cast<char16_t>(n & 0xFFFF);
  }
  text_.Resize(offset + units);
  return static_cast<quint32>(offset);
}

QStringView ItemStore::TextAt(quint32 offset) const {
  const char16_t* p = text_.data() + offset;
  qsizetype n = p[0];
  if (n & 0x8000) {
    n = ((n & 0x7FFF) << 16) | p[1];
    p += 2;
  } else {
    p += 1;
  }
  return QStringView(p, n);
}

void ItemStore::Add(quint32& run, int k, QStringView s) {
  if (s.isEmpty() || k < 0 || k >= kClassCount) return;
  Run& r = OpenRun(run, 1);
  const quint32 tag = quint32(k) << kOffsetBits;
  // Room for every piece at once: none takes more than its units and two for its length.
  text_.Grow(text_.size() + 2 * s.size() + 2);
  // One pass over the text: each comma ends a piece, which is stored trimmed of blanks.
  const char16_t* p = s.utf16();
  const char16_t* const end = p + s.size();
  while (true) {
    if (words_.size() >= std::numeric_limits<int>::max()) throw std::bad_alloc();
    words_.Append(tag | StoreText(p, end));
    ++r.count;
    if (p == end) break;
    ++p;  // the comma
  }
}

void ItemStore::BuildPools(quint32 run) {
  if (run == 0) return;
  Run& r = runs_[run - 1];
  quint32* words = words_.data() + r.begin;
  std::array<quint32, kClassCount> counts{};
  bool ordered = true;
  int last = 0;
  for (quint32 i = 0; i < r.count; ++i) {
    const int k = ClassOf(words[i]);
    ++counts[static_cast<size_t>(k)];
    ordered = ordered && k >= last;
    last = k;
  }
  if (!ordered) {
    PodBuffer<quint32> buffer;
    buffer.Resize(r.count / 2 + 1);
    SortByClass(words, r.count, buffer.data());
  }
  quint32 total = 0;
  for (int k = 0; k < kClassCount; ++k) {
    total += counts[static_cast<size_t>(k)];
    r.pools[static_cast<size_t>(k)] = total;
  }
}

void ItemStore::BuildAllPools() {
  for (qsizetype r = 1; r <= runs_.size(); ++r) BuildPools(static_cast<quint32>(r));
}

int ItemStore::PoolLength(quint32 run, int k) const {
  if (run == 0 || k < 0 || k >= kClassCount) return 0;
  return static_cast<int>(runs_[run - 1].pools[static_cast<size_t>(k)]);
}

QString ItemStore::PoolItem(quint32 run, int k, int i) const {
  if (i < 0 || i >= PoolLength(run, k)) return QString();
  return ItemText(words_[runs_[run - 1].begin + qsizetype(i)]);
}

QStringView ItemStore::PoolItemView(quint32 run, int k, int i) const {
  if (i < 0 || i >= PoolLength(run, k)) return TextAt(0);
  return TextAt(words_[runs_[run - 1].begin + qsizetype(i)] & kOffsetMask);
}

cList ItemStore::Pool(quint32 run, int k) const {
  cList pool;
  const int n = PoolLength(run, k);
  if (n == 0) return pool;
  pool.Reserve(n);
  const quint32* words = words_.data() + runs_[run - 1].begin;
  for (int i = 0; i < n; ++i) pool.add(ItemText(words[i]));
  return pool;
}

cList ItemStore::ClassItems(quint32 run, int k) const {
  cList items;
  if (run == 0 || k < 0 || k >= kClassCount) return items;
  const Run& r = runs_[run - 1];
  const quint32* words = words_.data() + r.begin;
  // The built part holds class k in one piece; the items added since follow in their order.
  const quint32 first = k == 0 ? 0 : r.pools[static_cast<size_t>(k - 1)];
  for (quint32 i = first; i < r.pools[static_cast<size_t>(k)]; ++i) items.add(ItemText(words[i]));
  for (quint32 i = r.pools[kClassCount - 1]; i < r.count; ++i) {
    if (ClassOf(words[i]) == k) items.add(ItemText(words[i]));
  }
  return items;
}

void ItemStore::Squeeze() {
  text_.Squeeze();
  words_.Squeeze();
  runs_.Squeeze();
}

}  // namespace mArea
