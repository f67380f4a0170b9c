#include "attempts/write_text_file.h"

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

// Returns the bytes of `text`: Windows-1252 where that gives one byte per UTF-16 code unit,
// otherwise the UTF-16 code units, low byte first, without a byte order mark.
QByteArray FileBytes(const QString& text) {
  QByteArray bytes = EncodeAnsi(text);
  if (bytes.size() == text.size()) return bytes;
  bytes.resize(text.size() * 2);
  qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
  return bytes;
}

}  // namespace

bool WriteTextFile(const QString& path, const QString& text) {
  if (path.isEmpty()) return false;
  // The file that will really be replaced: a symbolic link is followed to its target.
  const QFileInfo link(path);
  const QFileInfo target(link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath());
  if (target.exists() && (target.isDir() || MarkedReadOnly(target))) return false;
  const QFileInfo dir(target.absolutePath());
  if (!dir.isDir() || MarkedReadOnly(dir)) return false;

  const QByteArray bytes = FileBytes(text);
  // The text goes to a temporary file beside the old report, which replaces the old one only
  // once it is complete: a failed write leaves the previous report as it was.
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

}  // namespace mString
