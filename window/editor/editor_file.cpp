// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/editor/editor_file.h"

#include "files/ansi_codec.h"

namespace window {

// Carries a catalogue file from bytes to editor text and back. DetectFileForm notes the encoding
// and the line ends, EditorText decodes with that encoding, and FileBytes needs the same form
// again to write the text. FirstUnencodable can be asked in between, since encoding to
// Windows-1252 may lose characters.
FileForm DetectFileForm(const QByteArray& bytes) {
  FileForm form;
  form.encoding = mString::DetectFileEncoding(bytes);
  bool first = true;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    LineEnd end;
    if (bytes.at(i) == '\n') {
      end = LineEnd::kLf;
    } else if (bytes.at(i) == '\r') {
      end = i + 1 < bytes.size() && bytes.at(i + 1) == '\n' ? LineEnd::kCrLf : LineEnd::kCr;
      if (end == LineEnd::kCrLf) ++i;
    } else {
      continue;
    }
    if (first) {
      form.lineEnd = end;
      first = false;
    } else if (end != form.lineEnd) {
      form.mixedLineEnds = true;
      break;
    }
  }
  return form;
}

QString EditorText(const QByteArray& bytes, const FileForm& form) {
  QString text = mString::DecodeFileText(bytes, form.encoding);
  // The pairs go first: replacing each CR on its own would turn "a\r\nb" into "a\n\nb", one line
  // too many.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

Unencodable FirstUnencodable(const QString& text) {
  int line = 1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\n') {
      ++line;
      continue;
    }
    // Windows-1252 and Unicode agree on these ranges, so just the other characters need a trial
    // encoding.
    if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF)) continue;
    bool lossless = true;
    // A surrogate pair is tried and reported whole, not as half a character.
    const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    mString::EncodeAnsi(QStringView(text).mid(i, length), &lossless);
    if (!lossless) return {line, text.mid(i, length)};
    i += length - 1;
  }
  return {};
}

QByteArray FileBytes(const QString& text, const FileForm& form) {
  QString lines = text;
  if (form.lineEnd == LineEnd::kCrLf) {
    // Mixed line ends come out uniform: "a\r\nb\nc" is written as "a\r\nb\r\nc".
    lines.replace(u'\n', QStringLiteral("\r\n"));
  } else if (form.lineEnd == LineEnd::kCr) {
    lines.replace(u'\n', u'\r');
  }
  switch (form.encoding) {
    case mString::FileEncoding::kAnsi:
      return mString::EncodeAnsi(lines);
    case mString::FileEncoding::kUtf8:
      return lines.toUtf8();
    case mString::FileEncoding::kUtf8Bom:
      return QByteArray("\xEF\xBB\xBF") + lines.toUtf8();
  }
  return QByteArray();
}

}  // namespace window
