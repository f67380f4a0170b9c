// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/write_text_file.h"

#include <algorithm>
#include <new>

#include <QHash>
#include <QPair>
#include <QtEndian>

#include "files/replace_file.h"
#include "files/user_named_file.h"
#include "files/ansi_codec.h"
#include "files/file_error.h"

namespace mString {
namespace {

// How the characters become bytes: the three ways a file is written.
enum class Bytes { kAnsi, kUtf16, kUtf8 };

// True for a character whose Windows-1252 byte is its own code: U+0000 to U+007F and U+00A0
// to U+00FF, which is nearly every character of a German text.
constexpr bool IsOwnByte(char16_t c) { return c < 0x80 || (c >= 0xA0 && c <= 0xFF); }

// The units converted in one step: a large piece never becomes one large block of bytes.
constexpr qsizetype kBlock = 64 * 1024;

// Returns the bytes of `block`, which holds no surrogate pair in the Windows-1252 way.
//
// Every code unit is first copied as its own byte, which is right for nearly all characters;
// only a block that holds other characters goes through EncodeAnsi, which then gives one byte
// per unit as well. A report of many megabytes converts several times faster so.
QByteArray AnsiBytes(QStringView block) {
  QByteArray bytes(block.size(), Qt::Uninitialized);
  char* out = bytes.data();
  const char16_t* in = block.utf16();
  bool others = false;
  for (qsizetype k = 0; k < block.size(); ++k) {
    out[k] = static_cast<char>(in[k]);
    others |= !IsOwnByte(in[k]);
  }
  return others ? EncodeAnsi(block) : bytes;
}

// Returns the bytes of `block` in the way `bytes`.
QByteArray BlockBytes(QStringView block, Bytes way) {
  switch (way) {
    case Bytes::kAnsi:
      return AnsiBytes(block);
    case Bytes::kUtf16: {
      QByteArray bytes(block.size() * 2, Qt::Uninitialized);
      if (!block.isEmpty()) qToLittleEndian<char16_t>(block.utf16(), block.size(), bytes.data());
      return bytes;
    }
    case Bytes::kUtf8:
      return block.toUtf8();
  }
  return QByteArray();
}

// Calls `take` with the bytes of `piece`, block by block; a surrogate pair stays in one block.
template <typename Take>
bool ForEachBlock(QStringView piece, Bytes way, Take take) {
  for (qsizetype start = 0; start < piece.size();) {
    qsizetype end = std::min(piece.size(), start + kBlock);
    if (end < piece.size() && piece[end - 1].isHighSurrogate()) ++end;
    if (!take(BlockBytes(piece.mid(start, end - start), way))) return false;
    start = end;
  }
  return true;
}

// True when `piece` holds a surrogate pair, which EncodeAnsi makes one '?'.
bool HoldsPair(QStringView piece) {
  for (qsizetype k = 0; k + 1 < piece.size(); ++k) {
    if (piece[k].isHighSurrogate() && piece[k + 1].isLowSurrogate()) return true;
  }
  return false;
}

using ViewKey = QPair<quintptr, qsizetype>;

ViewKey KeyOf(QStringView piece) { return {reinterpret_cast<quintptr>(piece.data()), piece.size()}; }

// Returns how the joined pieces are written in Windows-1252: one byte per code unit, unless a
// surrogate pair (within a piece or across two) would make that one '?', and then UTF-16.
Bytes AnsiWay(const QList<QStringView>& pieces) {
  QHash<ViewKey, bool> seen;
  seen.reserve(pieces.size());  // see WritePieces
  QChar last;  // the last unit of the pieces so far
  for (const QStringView piece : pieces) {
    if (piece.isEmpty()) continue;
    if (last.isHighSurrogate() && piece.front().isLowSurrogate()) return Bytes::kUtf16;
    last = piece.back();
    const ViewKey key = KeyOf(piece);
    if (seen.contains(key)) continue;
    seen.insert(key, true);
    if (HoldsPair(piece)) return Bytes::kUtf16;
  }
  return Bytes::kAnsi;
}

// Returns the number of bytes of `piece` in the way `way`.
qint64 ByteCount(QStringView piece, Bytes way) {
  if (way == Bytes::kAnsi) return piece.size();
  if (way == Bytes::kUtf16) return 2 * piece.size();
  qint64 count = 0;
  ForEachBlock(piece, way, [&](const QByteArray& bytes) {
    count += bytes.size();
    return true;
  });
  return count;
}

template <typename File>
bool WritePieces(const QString& path, const QList<QStringView>& pieces, FileEncoding encoding,
                 qint64 maxBytes, QString* reason) {
  const Bytes way = encoding == FileEncoding::kAnsi ? AnsiWay(pieces) : Bytes::kUtf8;
  const QByteArray bom = encoding == FileEncoding::kUtf8Bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();

  // How often each piece occurs, and the size of the whole file, before anything is written.
  // The hashes get their room before inserting: QHash's insert cannot throw (it is noexcept), so
  // running out of memory while it grows would end the program instead of throwing.
  QHash<ViewKey, int> uses;
  QHash<ViewKey, qint64> sizes;
  uses.reserve(pieces.size());
  sizes.reserve(pieces.size());
  qint64 total = bom.size();
  for (const QStringView piece : pieces) {
    if (piece.isEmpty()) continue;
    const ViewKey key = KeyOf(piece);
    if (++uses[key] == 1) sizes.insert(key, ByteCount(piece, way));
    total += sizes.value(key);
  }
  if (maxBytes >= 0 && total > maxBytes) {
    if (reason) {
      *reason = QStringLiteral("%1 w\u00E4re mit %2 gr\u00F6\u00DFer als die erlaubten %3.")
                    .arg(QuotedPath(path), ByteCountText(total), SizeLimitText(maxBytes));
    }
    return false;
  }

  File file(path, maxBytes);
  const auto fail = [&] {
    if (reason) *reason = file.Reason();
    return false;
  };
  if (!file.Ok() || !file.Write(bom)) return fail();
  // A piece used more than once (the report's table) is converted once and kept as bytes.
  QHash<ViewKey, QByteArray> converted;
  converted.reserve(uses.size());
  for (const QStringView piece : pieces) {
    if (piece.isEmpty()) continue;
    const ViewKey key = KeyOf(piece);
    if (uses.value(key) > 1) {
      auto it = converted.find(key);
      if (it == converted.end()) {
        QByteArray bytes;
        bytes.reserve(sizes.value(key));
        ForEachBlock(piece, way, [&](const QByteArray& block) {
          bytes += block;
          return true;
        });
        it = converted.insert(key, bytes);
      }
      if (!file.Write(*it)) return fail();
    } else if (!ForEachBlock(piece, way, [&](const QByteArray& block) { return file.Write(block); })) {
      return fail();
    }
  }
  if (!file.Commit()) return fail();
  return true;
}

}  // namespace

bool WriteTextFile(const QString& path, const QString& text) {
  return WriteTextFile(path, QList<QStringView>{text});
}

bool WriteTextFile(const QString& path, const QList<QStringView>& pieces) {
  return WriteTextFile(path, pieces, FileEncoding::kAnsi, -1, nullptr);
}

bool WriteTextFile(const QString& path, const QList<QStringView>& pieces, FileEncoding encoding,
                   qint64 maxBytes, QString* reason, NamedBy namedBy) {
  try {
    return namedBy == NamedBy::kUser
               ? WritePieces<UserNamedFile>(path, pieces, encoding, maxBytes, reason)
               : WritePieces<FileReplacer>(path, pieces, encoding, maxBytes, reason);
  } catch (const std::bad_alloc&) {
    // The replacer's temporary file went with the unwinding; the old file is whole.
    if (reason) {
      *reason = QStringLiteral("Nicht genug Arbeitsspeicher, um %1 zu schreiben.")
                    .arg(QuotedPath(path));
    }
    return false;
  }
}

bool WriteBytesFile(const QString& path, const QByteArray& bytes, QString* reason) {
  FileReplacer file(path);
  if (file.Ok() && file.Write(bytes) && file.Commit()) return true;
  if (reason) *reason = file.Reason();
  return false;
}

}  // namespace mString
