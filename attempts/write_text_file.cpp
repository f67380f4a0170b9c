#include "attempts/write_text_file.h"

#include <algorithm>

#include <QByteArray>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include "catalogue/mstring.h"

namespace mString {
namespace {

constexpr QFileDevice::Permissions kAnyWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// Returns true when the permission bits of `info` grant nobody write permission. Such a file or
// directory counts as read-only even for a user (root) whom the system would let write.
bool MarkedReadOnly(const QFileInfo& info) { return (info.permissions() & kAnyWrite) == 0; }

// True for a character whose Windows-1252 byte is its own code: U+0000 to U+007F and U+00A0
// to U+00FF, which is nearly every character of a German text.
constexpr bool IsOwnByte(char16_t c) { return c < 0x80 || (c >= 0xA0 && c <= 0xFF); }

// Returns the UTF-16 code units of the joined pieces, low byte first, without byte order mark.
QByteArray Utf16Bytes(const QList<QStringView>& pieces, qsizetype length) {
  QByteArray bytes(length * 2, Qt::Uninitialized);
  char* out = bytes.data();
  for (const QStringView piece : pieces) {
    if (piece.isEmpty()) continue;  // an empty view may have no storage to copy from
    qToLittleEndian<char16_t>(piece.utf16(), piece.size(), out);
    out += piece.size() * 2;
  }
  return bytes;
}

// Returns the code unit that follows position `k` of piece `p` in the joined pieces (it may
// begin a later piece), or 0 at the end.
char16_t NextCodeUnit(const QList<QStringView>& pieces, qsizetype p, qsizetype k) {
  if (k + 1 < pieces[p].size()) return pieces[p][k + 1].unicode();
  for (qsizetype q = p + 1; q < pieces.size(); ++q) {
    if (!pieces[q].isEmpty()) return pieces[q].front().unicode();
  }
  return 0;
}

// Returns the bytes of the joined pieces: EncodeAnsi's where that gives one byte per UTF-16
// code unit, otherwise the UTF-16 code units.
//
// EncodeAnsi gives fewer bytes than code units exactly where a surrogate pair becomes one '?';
// without one, byte k belongs to code unit k. So every code unit is first copied as its own
// byte, which is right for nearly all characters, and only the blocks that hold other
// characters are gone through again, character by character through EncodeAnsi. A report of
// many megabytes converts several times faster so than through EncodeAnsi as a whole.
QByteArray FileBytes(const QList<QStringView>& pieces) {
  qsizetype length = 0;
  for (const QStringView piece : pieces) length += piece.size();
  QByteArray bytes(length, Qt::Uninitialized);
  char* out = bytes.data();

  constexpr qsizetype kBlock = 1024;
  for (qsizetype p = 0; p < pieces.size(); ++p) {
    const char16_t* in = pieces[p].utf16();
    const qsizetype n = pieces[p].size();
    for (qsizetype start = 0; start < n; start += kBlock) {
      const qsizetype end = std::min(n, start + kBlock);
      bool others = false;
      for (qsizetype k = start; k < end; ++k) {
        out[k] = static_cast<char>(in[k]);
        others |= !IsOwnByte(in[k]);
      }
      if (!others) continue;
      for (qsizetype k = start; k < end; ++k) {
        if (IsOwnByte(in[k])) continue;
        if (QChar::isHighSurrogate(in[k]) && QChar::isLowSurrogate(NextCodeUnit(pieces, p, k))) {
          return Utf16Bytes(pieces, length);
        }
        out[k] = EncodeAnsi(QStringView(in + k, 1)).at(0);
      }
    }
    out += n;
  }
  return bytes;
}

// Replaces the file at `path` with `bytes`; see WriteTextFile.
bool ReplaceFile(const QString& path, const QByteArray& bytes) {
  // The file that will really be replaced: a symbolic link is followed to its target.
  const QFileInfo link(path);
  const QFileInfo target(link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath());
  if (target.exists() && (target.isDir() || MarkedReadOnly(target))) return false;
  const QFileInfo dir(target.absolutePath());
  if (!dir.isDir() || MarkedReadOnly(dir)) return false;

  // The bytes go to a temporary file beside the old one, which replaces the old one only once
  // it is complete: a failed write leaves the previous file as it was.
  QSaveFile file(target.absoluteFilePath());
  file.setDirectWriteFallback(false);
  // Unbuffered, so that every write reports what really reached the file: a buffered write
  // that fails only partly when flushed (a full disk) would go unnoticed.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  const char* data = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    const qint64 written = file.write(data, left);
    if (written <= 0) {
      file.cancelWriting();  // the temporary file goes with `file`
      return false;
    }
    data += written;
    left -= written;
  }
  return file.commit();
}

}  // namespace

bool WriteTextFile(const QString& path, const QString& text) {
  return WriteTextFile(path, QList<QStringView>{text});
}

bool WriteTextFile(const QString& path, const QList<QStringView>& pieces) {
  if (path.isEmpty()) return false;
  return ReplaceFile(path, FileBytes(pieces));
}

bool WriteBytesFile(const QString& path, const QByteArray& bytes, QString* reason) {
  const bool written = !path.isEmpty() && ReplaceFile(path, bytes);
  if (!written && reason) *reason = QStringLiteral("Die Datei konnte nicht geschrieben werden.");
  return written;
}

}  // namespace mString
