// SPDX-License-Identifier: GPL-3.0-or-later
// ItemStore: the items of every type of a catalogue, their texts in one buffer.
//
// An item is one 32-bit word: its class in the top three bits and, below them, the offset of
// its text in the buffer, where a text is its length (one code unit, two from 32768 on)
// followed by its code units; every empty item points at the empty text at offset 0. So an
// item costs 4 bytes and its text, where a QString of its own cost at least 56 bytes
// (hardening_memory_bench: BM_PeakLoadingCatalogue, BM_PeakLoadingWorstShape).
//
// A type's items are one run of words, in the order in which they were added, until BuildPools
// puts them in class order (keeping the order within a class) and takes the pools' lengths:
// pool k is then the run's first pools[k] words, and items added later wait behind them for the
// next build. Items are added only at the end of all words; when another type has added since,
// the run moves there first (the loader fills one type at a time and never needs that).
#pragma once

#include <array>

#include <QString>
#include <QStringView>

#include "catalogue/frequency.h"
#include "catalogue/pod_buffer.h"
#include "lists/clist.h"

namespace mArea {

class ItemStore {
 public:
  // The bits of an item's word below its class: the offset of its text.
  static constexpr int kOffsetBits = 29;
  static constexpr quint32 kOffsetMask = (quint32(1) << kOffsetBits) - 1;

  ItemStore();

  // Splits `s` at every comma and adds each piece, trimmed of blanks, as an item of class `k`
  // (0 to 5) to the run `run`, which is made when it is 0. Throws std::bad_alloc beyond 2^29
  // code units of text or 2^31 − 1 items, and when memory runs out.
  void Add(quint32& run, int k, QStringView s);

  // Puts the items of `run` in class order and makes its pools of the items it holds now.
  void BuildPools(quint32 run);

  // Same as BuildPools for every run, in the order in which they lie in memory.
  void BuildAllPools();

  // Returns the number of items in pool k of `run` (0 for k outside 0 to 5 or no run).
  int PoolLength(quint32 run, int k) const;

  // Returns item `i` of pool k of `run`, or the empty text outside that pool.
  QString PoolItem(quint32 run, int k, int i) const;

  // Same as PoolItem, as a view into the store, valid until the store changes or ends.
  QStringView PoolItemView(quint32 run, int k, int i) const;

  // Returns pool k of `run` as a list.
  cList Pool(quint32 run, int k) const;

  // Returns the items of class k of `run` in the order in which they were added.
  cList ClassItems(quint32 run, int k) const;

  // Gives back the room beyond what the buffers hold.
  void Squeeze();

 private:
  struct Run {
    quint32 begin = 0;  // first word
    quint32 count = 0;  // words in the run
    std::array<quint32, kClassCount> pools{};  // pool k: the first pools[k] words
  };

  // Returns the run `run` standing at the end of the words with room for `extra` more,
  // making or moving it as needed.
  Run& OpenRun(quint32& run, qsizetype extra);

  // Stores the piece from `p` to the next comma or `end`, trimmed of blanks, in the text buffer,
  // which has room for it, and returns its offset (0 for the empty text); leaves `p` after it.
  quint32 StoreText(const char16_t*& p, const char16_t* end);

  // Returns the text stored at `offset`.
  QStringView TextAt(quint32 offset) const;

  // Returns the text of a word.
  QString ItemText(quint32 word) const { return TextAt(word & kOffsetMask).toString(); }


  PodBuffer<char16_t> text_;  // text_[0] is 0: the empty text
  PodBuffer<quint32> words_;
  PodBuffer<Run> runs_;       // run r is runs_[r − 1]
};

}  // namespace mArea
