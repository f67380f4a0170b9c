#include "catalogue/mstring.h"

#include <QFile>

namespace mString {

QString TrimBlanks(QStringView s) { return TrimBlanksView(s).toString(); }


QString UpperCase(QStringView s) { return s.toString().toUpper(); }

bool StartsWith(QStringView t, QStringView key) {
  if (t.size() < key.size()) return false;
  return UpperCase(t.left(key.size())) == UpperCase(key);
}

QString TextAfter(QStringView t, QStringView separator) {
  const qsizetype at = t.indexOf(separator);
  if (at < 0) return QString();
  return t.mid(at + separator.size()).toString();
}

bool ReadFileBytes(const QString& path, QByteArray& bytes, int limit) {
  bytes.clear();
  if (path.isEmpty()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;  // also fails for a directory
  // Any negative limit reads the whole file, like -1.
  QByteArray read = limit < 0 ? file.readAll() : file.read(limit);
  if (file.error() != QFileDevice::NoError) return false;
  bytes = std::move(read);
  return true;
}

// The code page is single-byte, so the decoded text always has one character per byte read;
// the fallback of taking the bytes as UTF-16 units, needed only with a multi-byte code page,
// never applies here.
bool ReadTextFile(const QString& path, QString& text, int limit) {
  QByteArray bytes;
  const bool read = ReadFileBytes(path, bytes, limit);
  text = DecodeAnsi(bytes);
  return read;
}

}  // namespace mString
