// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/table_import_append.h"

#include <algorithm>

#include "catalogue/loader.h"
#include "files/ansi_codec.h"
#include "files/file_encoding.h"

namespace exchange {

// Extends a catalogue in memory and compares the checks before and after such a change.
// AppendCataloguePart settles line end, blank line and encoding from the existing bytes, and sets
// `out` to the joined bytes once its refusals are past. AddedFindings checks both states in full
// and keeps what is new in the second.
bool AppendCataloguePart(const QByteArray& bytes, const QString& part, QByteArray* out,
                         QString* reason) {
  // Cleared before `bytes` is read, so the two must not be the same object; both refusals below
  // leave it empty.
  out->clear();
  const qsizetype lf = bytes.indexOf('\n');
  const QString end = (lf > 0 && bytes[lf - 1] == '\r') || lf < 0 ? QStringLiteral("\r\n")
                                                                   : QStringLiteral("\n");
  QString text = part;
  text.replace(QStringLiteral("\n"), end);
  if (!bytes.isEmpty()) {
    // Without a final line end, one `end` only closes the last line and a second makes the blank
    // line: `TYP=A` gains two, `TYP=A\n` one.
    text.prepend(bytes.endsWith('\n') ? end : end + end);
  }

  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  QByteArray added;
  bool lossless = true;
  if (bytes.isEmpty() || mString::DetectFileEncoding(bytes) != mString::FileEncoding::kAnsi) {
    added = text.toUtf8();
  } else {
    added = mString::EncodeAnsi(text, &lossless);
    // DetectFileEncoding reports plain ASCII as kAnsi, so such a file lands here too. Its bytes
    // read the same in UTF-8, so the part can switch to UTF-8; in a file with bytes from 0x80 up
    // that would mix two encodings.
    if (!lossless && ascii) {
      added = text.toUtf8();
      lossless = true;
    }
  }
  if (!lossless) {
    // The first character that Windows-1252 cannot hold, a surrogate pair as one.
    QString first;
    for (qsizetype i = 0; i < text.size() && first.isEmpty(); ++i) {
      const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      bool held = true;
      mString::EncodeAnsi(QStringView(text).mid(i, n), &held);
      if (!held) first = text.mid(i, n);
      i += n - 1;
    }
    const char32_t code = first.size() == 2 ? QChar::surrogateToUcs4(first[0], first[1])
                                            : first.isEmpty() ? 0 : first[0].unicode();
    *reason = QStringLiteral("Der Katalog ist in Windows-1252 geschrieben, und das Zeichen „%1“ "
                             "(U+%2) lässt sich darin nicht schreiben. Ändern Sie den Namen, oder "
                             "speichern Sie den Katalog als UTF-8.")
                  .arg(first)
                  .arg(QString::number(uint(code), 16).toUpper().rightJustified(4, u'0'));
    return false;
  }
  if (bytes.size() + added.size() > mArea::kMaxCatalogueBytes) {
    *reason = QStringLiteral("Der Katalog würde größer, als das Programm ihn liest.");
    return false;
  }
  *out = bytes + added;
  return true;
}

QList<mArea::Finding> AddedFindings(const QByteArray& before, const QByteArray& after) {
  const QList<mArea::Finding> old = mArea::CheckCatalogueBytes(before);
  QList<mArea::Finding> added;
  for (const mArea::Finding& f : mArea::CheckCatalogueBytes(after)) {
    if (f.severity == mArea::Severity::kNote) continue;
    // Appended text moves no earlier line, so an old finding keeps its line number and matches
    // here.
    const bool known = std::any_of(old.begin(), old.end(), [&](const mArea::Finding& b) {
      return b.line == f.line && b.message == f.message;
    });
    if (!known) added.append(f);
  }
  return added;
}

}  // namespace exchange
