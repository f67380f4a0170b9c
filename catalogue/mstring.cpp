#include "catalogue/mstring.h"

#include <QFile>

namespace mString {
namespace {

// Upper case of one UTF-16 code unit by the simple (one to one) mapping.
inline char16_t UpperUnit(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
  return QChar::toUpper(c);
}

}  // namespace

QString TrimBlanks(QStringView s) {
  qsizetype begin = 0;
  qsizetype end = s.size();
  while (begin < end && s[begin] == u' ') ++begin;
  while (end > begin && s[end - 1] == u' ') --end;
  return s.mid(begin, end - begin).toString();
}

QString UpperCase(QStringView s) { return s.toString().toUpper(); }

bool StartsWith(QStringView t, QStringView key) {
  if (t.size() < key.size()) return false;
  return UpperCase(t.left(key.size())) == UpperCase(key);
}

bool StartsWithUpper(QStringView t, QStringView upperKey) {
  const qsizetype n = upperKey.size();
  if (t.size() < n) return false;
  const char16_t* text = t.utf16();
  const char16_t* key = upperKey.utf16();
  for (qsizetype i = 0; i < n; ++i) {
    if (UpperUnit(text[i]) != key[i]) return false;
  }
  return true;
}

QString TextAfter(QStringView t, QStringView separator) {
  const qsizetype at = t.indexOf(separator);
  if (at < 0) return QString();
  return t.mid(at + separator.size()).toString();
}

// The code page is single-byte, so the decoded text always has one character per byte read;
// the fallback of taking the bytes as UTF-16 units, needed only with a multi-byte code page,
// never applies here.
bool ReadTextFile(const QString& path, QString& text, int limit) {
  text.clear();
  if (path.isEmpty()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Any negative limit reads the whole file, like -1.
  const QByteArray bytes = limit < 0 ? file.readAll() : file.read(limit);
  if (file.error() != QFileDevice::NoError) return false;
  text = DecodeAnsi(bytes);
  return true;
}

}  // namespace mString
