// SPDX-License-Identifier: GPL-3.0-or-later
// The nine keys of a catalogue line, in the order in which a line is tested against them.
//
// A line is a key line when it begins with a key, compared upper-cased; the first key of the
// table that it begins with decides, and whatever follows the key plays no part ("TYPEN=Moos" is
// a TYP line). The value is everything after the line's first "=". The loader and the check
// both read lines through this table.
#pragma once

#include <array>

#include <QString>
#include <QStringView>

#include "catalogue/frequency.h"

namespace mArea {

// What a key line does.
enum class KeyEffect { kArea, kType, kOccurrence, kItems };

// One key of the table.
struct CatalogueKey {
  QString upper;  // the key, upper-cased once
  KeyEffect effect;
  int frequency;  // the class of an item key
};

inline constexpr int kKeyCount = 3 + kClassCount;

// Returns the keys in the order in which a line is tested against them.
const std::array<CatalogueKey, kKeyCount>& CatalogueKeys();

// Returns the first key that `line` (trimmed, blanks normalised) begins with, or nullptr.
const CatalogueKey* LineKey(QStringView line);

// Returns the value of a key line: everything after its first "=", empty when it has none.
// Inline, and a plain loop: the "=" of a key line stands a few units in, where indexOf's call
// and set-up cost more than the search (BM_LoadInNewProcess).
inline QStringView LineValue(QStringView line) {
  const char16_t* const begin = line.utf16();
  const char16_t* const end = begin + line.size();
  for (const char16_t* p = begin; p != end; ++p) {
    if (*p == u'=') return QStringView(p + 1, end);
  }
  return QStringView();
}

}  // namespace mArea
