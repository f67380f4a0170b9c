// SPDX-License-Identifier: GPL-3.0-or-later
// The shapes of catalogue that take the most memory for the size of their file, shared by the
// memory test of the bad-input table and the memory benchmark.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace hardening {

enum class Shape {
  kEmptyItems,       // "SEHR HÄUFIG=,,,,…" in one line: an item per byte
  kOneLetterItems,   // "SEHR HÄUFIG=a,a,a,…" in one line
  kItemsOutOfOrder,  // lines of 1000 one-letter items, "WEITERE" and "SEHR HÄUFIG" in turn
  kEmptyTypes,       // "TYP=" lines
  kBareTypes,        // "TYP" lines without "=": a type per 4 bytes
  kOneLetterTypes,   // "TYP=x" lines
  kOneLetterAreas,   // "GEBIET=x" lines
  kBareAreas,        // "GEBIET" lines without "="
  kAreasOfOneType,   // "GEBIET=x" and "TYP=y" in turn
  kDistinctAreas,    // "GEBIET=" with four-letter names in no order
  kUtf8EmptyItems,   // kEmptyItems in UTF-8 after a byte order mark
};

// Returns what the file of `shape` begins with.
inline QByteArray ShapeHead(Shape shape) {
  switch (shape) {
    case Shape::kEmptyItems: return "GEBIET=a\nTYP=b\nSEHR H\xc4UFIG=";
    case Shape::kOneLetterItems: return "GEBIET=a\nTYP=b\nSEHR H\xc4UFIG=a";
    case Shape::kItemsOutOfOrder: return "GEBIET=a\nTYP=b\n";
    case Shape::kEmptyTypes:
    case Shape::kBareTypes:
    case Shape::kOneLetterTypes: return "GEBIET=a\n";
    case Shape::kUtf8EmptyItems: return "\xEF\xBB\xBFGEBIET=\xC3\xA4\nTYP=b\nSEHR H\xC3\x84UFIG=";
    default: return QByteArray();
  }
}

// Returns the n-th piece that the file of `shape` repeats after its head.
inline QByteArray ShapePiece(Shape shape, qint64 n) {
  switch (shape) {
    case Shape::kEmptyItems:
    case Shape::kUtf8EmptyItems: return ",";
    case Shape::kOneLetterItems: return ",a";
    case Shape::kItemsOutOfOrder: {
      const QByteArray items = QByteArray("a,").repeated(999) + "a\n";
      return "WEITERE=" + items + "SEHR H\xc4UFIG=" + items;
    }
    case Shape::kEmptyTypes: return "TYP=\n";
    case Shape::kBareTypes: return "TYP\n";
    case Shape::kOneLetterTypes: return "TYP=x\n";
    case Shape::kOneLetterAreas: return "GEBIET=x\n";
    case Shape::kBareAreas: return "GEBIET\n";
    case Shape::kAreasOfOneType: return "GEBIET=x\nTYP=y\n";
    case Shape::kDistinctAreas: {
      // Four letters from n times an odd constant: a name differs from its neighbours.
      quint32 v = static_cast<quint32>(n) * 2654435761u % (26 * 26 * 26 * 26);
      QByteArray name(4, 'a');
      for (int i = 3; i >= 0; --i, v /= 26) name[i] = static_cast<char>('a' + v % 26);
      return "GEBIET=" + name + "\n";
    }
  }
  return QByteArray();
}

// Calls `write` with the bytes of a catalogue of `shape` of about `bytes` bytes, a megabyte or
// so at a time; returns the number of bytes passed and sets `*pieces` to the number of pieces.
template <typename Write>
qint64 WriteShape(Shape shape, qint64 bytes, Write write, qint64* pieces = nullptr) {
  const QByteArray head = ShapeHead(shape);
  write(head);
  qint64 written = head.size();
  qint64 n = 0;
  if (shape != Shape::kDistinctAreas) {  // the same piece throughout: a megabyte of it at once
    const QByteArray piece = ShapePiece(shape, 0);
    const qint64 perBlock = qMax<qint64>(1, (1 << 20) / piece.size());
    const QByteArray block = piece.repeated(perBlock);
    for (; written + block.size() <= bytes; n += perBlock) {
      write(block);
      written += block.size();
    }
  }
  QByteArray chunk;
  for (; written + chunk.size() < bytes; ++n) {
    chunk += ShapePiece(shape, n);
    if (chunk.size() > (1 << 20)) {
      write(chunk);
      written += chunk.size();
      chunk.clear();
    }
  }
  write(chunk);
  if (pieces) *pieces = n;
  return written + chunk.size();
}

}  // namespace hardening
