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
inline QStringView LineValue(QStringView line) {
  const qsizetype eq = line.indexOf(u'=');
  return eq < 0 ? QStringView() : line.mid(eq + 1);
}

}  // namespace mArea
