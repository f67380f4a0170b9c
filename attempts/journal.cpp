// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/journal.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <utility>

#include "attempts/attempt_limits.h"
#include "files/file_error.h"
#include "files/read_text_file.h"
#include "files/replace_file.h"
#include "files/user_named_file.h"
#include "search/seed_text.h"

namespace attempts {

namespace {

// Ends in a blank, so the version number follows directly when writing and is what remains of the
// line when reading.
const QString kHeader = QStringLiteral("Fundwurf-Sitzung ");
const QString kSeed = QStringLiteral("Startwert");
const QString kLog = QStringLiteral("Protokoll");
// Holds the end of a log that does not finish with CR LF; the reader adds no line end to it.
const QString kLogRest = QStringLiteral("Protokollrest");
const QString kAttempt = QStringLiteral("Versuch");
const QString kArea = QStringLiteral("Gebiet");
const QString kType = QStringLiteral("Typ");
const QString kFindings = QStringLiteral("Funde");
const QString kEnd = QStringLiteral("Ende");

// Returns `code` in `digits` upper-case hexadecimal digits.
QString Hex(char16_t code, int digits) {
  // Pads with zeros to the fixed width that Unescape expects: a CR (13) in two digits is "0D".
  return QString::number(code, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

// Returns the escape of `c` at position `i` of a value of `n` units, or the empty text when it
// stands as it is: "\\" for a backslash, "\xHH" for a control or a blank at the end (which
// editors drop), "\uHHHH" for a lone surrogate.
QString Escape(QStringView value, qsizetype i) {
  const QChar c = value.at(i);
  if (c == u'\\') return QStringLiteral("\\\\");
  // Only the last blank is escaped, which is enough to keep the line from ending in one: "a" with
  // two blanks becomes "a", a blank and "\x20".
  if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c == u' ' && i == value.size() - 1)) {
    return QStringLiteral("\\x") + Hex(c.unicode(), 2);
  }
  // Each half of a pair is looked at in its own call, the high one with its successor and the low
  // one with its predecessor, and both stay as they are.
  if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) return {};
  if (c.isLowSurrogate() && i > 0 && value.at(i - 1).isHighSurrogate()) return {};
  // A lone surrogate has no UTF-8 form and would be replaced on conversion; the escape lets it
  // come back unchanged when read.
  if (c.isSurrogate()) return QStringLiteral("\\u") + Hex(c.unicode(), 4);
  return {};
}

// Appends `value` escaped (Escape), the runs between escapes as they are.
void AppendEscaped(QString& out, QStringView value) {
  // Start of the text not yet copied to `out`. It moves only past an escaped unit, so plain text
  // is appended in whole runs.
  qsizetype run = 0;
  for (qsizetype i = 0; i < value.size(); ++i) {
    const char16_t u = value.at(i).unicode();
    // The common units need no look: printable, no backslash, no surrogate, no blank.
    if (u > 0x20 && u != 0x7F && u != u'\\' && (u < 0xD800 || u > 0xDFFF)) continue;
    const QString escape = Escape(value, i);
    // An inner blank or half of a surrogate pair needs no escape and stays part of the current
    // run.
    if (escape.isEmpty()) continue;
    out.append(value.mid(run, i - run)).append(escape);
    run = i + 1;
  }
  out.append(value.mid(run));
}

// Appends the line "<key>: <value>" (just "<key>:" for an empty value) and its LF.
void AppendField(QString& out, const QString& key, QStringView value) {
  out.append(key).append(u':');
  // An empty value gets no blank after the colon, since that blank would end the line. The reader
  // takes the missing blank as an empty value.
  if (!value.isEmpty()) {
    out.append(u' ');
    AppendEscaped(out, value);
  }
  out.append(u'\n');
}

// Returns the value of the hexadecimal digit `c`, or -1.
int HexDigit(QChar c) {
  // The writer uses upper case only; lower case is accepted for files edited by hand.
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  return -1;
}

// Reads the escaped `text` into `*value`; returns the German fault, or the empty text.
QString Unescape(QStringView text, QString* value) {
  // Most of the work is skipped for a value without a backslash, which stands for itself.
  if (!text.contains(u'\\')) {
    *value = text.toString();
    return QString();
  }
  value->clear();
  value->reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c != u'\\') {
      value->append(c);
      continue;
    }
    if (i + 1 >= text.size()) return QStringLiteral("Ein „\\“ steht am Zeilenende.");
    // From here `i` is at the letter after the backslash, and the digits are at i + 1 to i +
    // digits.
    const QChar kind = text.at(++i);
    if (kind == u'\\') {
      value->append(kind);
      continue;
    }
    const int digits = kind == u'x' ? 2 : kind == u'u' ? 4 : 0;
    if (digits == 0) {
      return QStringLiteral("Unbekannte Umschreibung „\\%1“ (erlaubt: \\\\, \\xHH, \\uHHHH).")
          .arg(kind);
    }
    // The last digit must lie inside the text. For "\x4", `i` is 1 and the size 3, so 1 + 2
    // reaches the end and the escape is incomplete.
    if (i + digits >= text.size())
      return QStringLiteral("Die Umschreibung „\\%1“ ist unvollständig.").arg(kind);
    // At most four digits are read, so the code cannot exceed FFFF and fits. "0D" gives 0, then 0
    // * 16 + 13 = 13.
    char16_t code = 0;
    for (int d = 1; d <= digits; ++d) {
      const int h = HexDigit(text.at(i + d));
      if (h < 0)
        return QStringLiteral("Die Umschreibung „\\%1“ braucht %2 Hexadezimalziffern.")
            .arg(kind)
            .arg(digits);
      code = static_cast<char16_t>(code * 16 + h);
    }
    // Moves to the last digit; the loop's own increment then steps past it.
    i += digits;
    value->append(QChar(code));
  }
  return QString();
}

// Returns "<fileName>:<line>: Fehler: <message>".
QString Fault(const QString& fileName, qsizetype line, const QString& message) {
  return QStringLiteral("%1:%2: Fehler: %3").arg(fileName).arg(line).arg(message);
}

}  // namespace

namespace {

// Hands the journal's text to `flush` in pieces of whole lines, as UTF-8, so that a large
// journal never stands in memory twice.
template <typename Flush>
void WriteJournalText(const Journal& journal, Flush flush) {
  constexpr qsizetype kPiece = 1 << 16;
  QString out;
  out.reserve(kPiece + 1024);
  // Called only after a complete line, so a piece never ends inside a surrogate pair, and
  // converting piece by piece gives the same bytes as converting the whole. A piece may exceed
  // kPiece by what was appended since the last call.
  const auto lineDone = [&out, &flush] {
    if (out.size() < kPiece) return;
    flush(out.toUtf8());
    out.clear();
  };
  out.append(kHeader).append(QString::number(kJournalVersion)).append(u'\n');
  // Without a seed the line is left out, and reading such a journal leaves the seed unset.
  if (journal.seed) AppendField(out, kSeed, mArea::SeedText(*journal.seed));
  // The log line by line, each CR LF left to the line's end.
  const QString log = journal.rollLog.join(QString());
  // The parts are joined first, so a line that runs from one part into the next is still written
  // as one. A CR or LF standing alone is no line end here; it stays in the value and is escaped.
  const QStringView crLf = u"\r\n";
  qsizetype from = 0;
  for (qsizetype at = log.indexOf(crLf); at >= 0; at = log.indexOf(crLf, from)) {
    AppendField(out, kLog, QStringView(log).mid(from, at - from));
    lineDone();
    from = at + crLf.size();
  }
  // For "a", CR LF, "b" the loop writes "Protokoll: a" and leaves `from` at 3, so "b" goes here. A
  // log that ends in CR LF leaves nothing over.
  if (from < log.size()) AppendField(out, kLogRest, QStringView(log).mid(from));
  for (const mArea::tAttempt& attempt : journal.attempts) {
    // The order is binding: ParseJournal rejects types or findings that come before the area. The
    // area line is written even when the name is empty, because an attempt without one is a fault.
    AppendField(out, kAttempt, attempt.Caption);
    AppendField(out, kArea, attempt.AreaName);
    const QList<QString>& types = attempt.TypeNames.Items();
    const QList<QString>& findings = attempt.Findings.Items();
    // Types and findings alternate by position until the shorter list ends: three types and one
    // finding give Typ, Funde, Typ, Typ. The reader appends each to its own list, so their order
    // within each list is what counts.
    for (qsizetype k = 0; k < types.size() || k < findings.size(); ++k) {
      if (k < types.size()) AppendField(out, kType, types.at(k));
      if (k < findings.size()) AppendField(out, kFindings, findings.at(k));
    }
    lineDone();
  }
  // The count lets the reader notice attempts that were lost or added between whole lines.
  AppendField(out, kEnd, QString::number(journal.attempts.size()));
  // Hands over what lineDone left below the piece size, including this last line.
  flush(out.toUtf8());
}

}  // namespace

QByteArray JournalBytes(const Journal& journal) {
  QByteArray bytes;
  // WriteJournalFile uses the same writer, so these are the bytes that it puts into the file.
  WriteJournalText(journal, [&bytes](const QByteArray& piece) { bytes.append(piece); });
  return bytes;
}

bool ParseJournal(const QByteArray& bytes, const QString& fileName, Journal* journal,
                  QString* reason) {
  // Everything is collected here and moved to `*journal` only after the last check, which keeps
  // the caller's journal unchanged on a fault.
  Journal read;
  bool ended = false;
  bool inAttempt = false;
  bool hadArea = false;
  bool hadLogRest = false;
  qsizetype lineNumber = 0;
  qsizetype from = 0;
  // Skips a UTF-8 byte order mark, which would otherwise keep the first line from matching the
  // header.
  if (bytes.startsWith("\xEF\xBB\xBF")) from = 3;
  // Captures lineNumber by reference and so names the line being read, or the last one once the
  // loop is done.
  const auto fail = [&](const QString& message) {
    if (reason != nullptr) *reason = Fault(fileName, lineNumber, message);
    return false;
  };
  // Nothing marks the end of an attempt, so it is checked when the next one or the end line
  // arrives. On a fault the reason is already set and callers just return false.
  const auto closeAttempt = [&]() {
    if (inAttempt && !hadArea)
      return fail(QStringLiteral("Dem Versuch davor fehlt die Zeile „Gebiet:“."));
    return true;
  };
  QString value;
  // Stateless makes a sequence cut off at the end of a line an error instead of carrying it into
  // the next. Splitting the bytes at LF first is sound, as no multi-byte UTF-8 sequence contains
  // that byte.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  while (from < bytes.size()) {
    ++lineNumber;
    qsizetype end = bytes.indexOf('\n', from);
    if (end < 0) {
      return fail(
          QStringLiteral("Die letzte Zeile endet ohne Zeilenumbruch; die Datei ist wohl "
                         "abgeschnitten."));
    }
    QByteArrayView raw(bytes.constData() + from, end - from);
    from = end + 1;
    // Files with CR LF line ends are accepted. Just one CR is dropped; another is reported as a
    // control character below.
    if (raw.endsWith('\r')) raw.chop(1);
    const QString line = decoder.decode(raw);
    if (decoder.hasError()) return fail(QStringLiteral("Die Zeile ist kein gültiges UTF-8."));
    // This runs before Unescape, so it rejects raw control characters but not escaped ones, which
    // are still printable text here.
    for (QChar c : line) {
      if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
        return fail(QStringLiteral("Die Zeile enthält das Steuerzeichen U+%1; Steuerzeichen "
                                   "stehen als \\xHH.")
                        .arg(c.unicode(), 4, 16, QLatin1Char('0')));
      }
    }
    // Comes before the skipping of empty lines and comments, so neither may precede the header.
    if (lineNumber == 1) {
      if (!line.startsWith(kHeader)) {
        return fail(QStringLiteral("Die Datei ist keine Fundwurf-Sitzung: die erste Zeile muss "
                                   "„Fundwurf-Sitzung %1“ lauten.")
                        .arg(kJournalVersion));
      }
      bool isNumber = false;
      const int version = line.mid(kHeader.size()).toInt(&isNumber);
      if (!isNumber || version < 1) {
        return fail(QStringLiteral("Unbekannte Fassung „%1“.").arg(line.mid(kHeader.size())));
      }
      if (version > kJournalVersion) {
        return fail(QStringLiteral("Die Sitzung hat die Fassung %1, ein neueres Fundwurf hat sie "
                                   "geschrieben; dieses liest bis Fassung %2.")
                        .arg(version)
                        .arg(kJournalVersion));
      }
      continue;
    }
    // Such lines are allowed even after the end line. The "#" counts only as the first character;
    // later it belongs to the value.
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (ended) return fail(QStringLiteral("Nach „Ende:“ folgt noch etwas."));
    const qsizetype colon = line.indexOf(u':');
    // The first colon separates, so a value may contain more: "Typ: a: b" has the value "a: b". A
    // colon at position 0 would leave the key empty.
    if (colon <= 0) return fail(QStringLiteral("Die Zeile hat die Form „Schlüssel: Wert“ nicht."));
    const QString key = line.left(colon);
    QStringView rest = QStringView(line).mid(colon + 1);
    if (!rest.isEmpty()) {
      if (rest.at(0) != u' ')
        return fail(QStringLiteral("Nach „%1:“ fehlt das Leerzeichen.").arg(key));
      // Takes away one blank only; further ones are part of the value.
      rest = rest.mid(1);
    }
    const QString fault = Unescape(rest, &value);
    if (!fault.isEmpty()) return fail(fault);
    if (key == kSeed) {
      if (read.seed || inAttempt || !read.rollLog.isEmpty()) {
        return fail(
            QStringLiteral("„Startwert:“ steht einmal, vor dem Protokoll und den Versuchen."));
      }
      // Yields no value for a text that is not a seed.
      read.seed = mArea::ParseSeed(value);
      if (!read.seed)
        return fail(
            QStringLiteral("Der Startwert „%1“ ist keiner: %2").arg(value, mArea::SeedRule()));
    } else if (key == kLog || key == kLogRest) {
      if (inAttempt) return fail(QStringLiteral("Das Protokoll steht vor den Versuchen."));
      if (hadLogRest)
        return fail(QStringLiteral("„Protokollrest:“ ist die letzte Zeile des Protokolls."));
      if (key == kLog) {
        // Puts back the line end that the writer left out. The list then has one part per line
        // instead of one per attempt, but joined it is the same text.
        read.rollLog.append(value + QStringLiteral("\r\n"));
      } else {
        read.rollLog.append(value);
        hadLogRest = true;
      }
    } else if (key == kAttempt) {
      if (!closeAttempt()) return false;
      // Checked before appending, so a journal of exactly kMaxAttempts is still read.
      if (read.attempts.size() >= kMaxAttempts) {
        return fail(QStringLiteral("Mehr als %1 Versuche; so viele fasst die Liste nicht.")
                        .arg(kMaxAttempts));
      }
      read.attempts.append(mArea::tAttempt{value, QString(), cList(), cList()});
      inAttempt = true;
      // A flag of its own is needed because an area line with an empty value is valid and leaves
      // AreaName as it was.
      hadArea = false;
    } else if (key == kArea || key == kType || key == kFindings) {
      if (!inAttempt)
        return fail(QStringLiteral("„%1:“ steht vor dem ersten „Versuch:“.").arg(key));
      mArea::tAttempt& attempt = read.attempts.last();
      if (key == kArea) {
        if (hadArea) return fail(QStringLiteral("Der Versuch hat schon ein „Gebiet:“."));
        attempt.AreaName = value;
        hadArea = true;
      } else if (!hadArea) {
        return fail(QStringLiteral("„%1:“ steht vor dem „Gebiet:“ des Versuchs.").arg(key));
      } else {
        (key == kType ? attempt.TypeNames : attempt.Findings).add(value);
      }
    } else if (key == kEnd) {
      // The last attempt has no successor to close it.
      if (!closeAttempt()) return false;
      bool isNumber = false;
      const qsizetype count = value.toLongLong(&isNumber);
      if (!isNumber || count != read.attempts.size()) {
        return fail(QStringLiteral("„Ende: %1“ passt nicht zu den %2 Versuchen davor; die Datei "
                                   "ist beschädigt.")
                        .arg(value)
                        .arg(read.attempts.size()));
      }
      ended = true;
    } else {
      return fail(QStringLiteral("Unbekannter Schlüssel „%1“.").arg(key));
    }
  }
  // Also reached by a file that holds nothing but a byte order mark.
  if (lineNumber == 0) return fail(QStringLiteral("Die Datei ist leer."));
  if (!ended) {
    return fail(QStringLiteral("Die Zeile „Ende:“ fehlt; die Datei ist wohl abgeschnitten."));
  }
  *journal = std::move(read);
  return true;
}

bool ReadJournalFile(const QString& path, Journal* journal, QString* reason) {
  QByteArray bytes;
  QString why;
  if (mString::ReadRegularFile(path, kMaxJournalBytes, bytes, &why) != mString::ReadStatus::kRead) {
    if (reason != nullptr) *reason = why;
    return false;
  }
  return ParseJournal(bytes, path, journal, reason);
}

bool WriteJournalFile(const QString& path, const Journal& journal, QString* reason) {
  mString::FileReplacer file(path, kMaxJournalBytes);
  WriteJournalText(journal, [&file](const QByteArray& piece) {
    // The writer cannot be stopped midway, so after a failure the remaining pieces are passed
    // over.
    if (file.Ok()) file.Write(piece);
  });
  // Commit is reached only when every piece was written.
  if (file.Ok() && file.Commit()) return true;
  if (reason != nullptr) *reason = file.Reason();
  return false;
}

bool AppendPressToJournalFile(const QString& path, const QList<mArea::tAttempt>& pressed,
                              const QString& rollLog, std::optional<std::uint64_t> seed,
                              QString* reason) {
  // Stays empty when there is no file, so the press starts a new journal.
  Journal journal;
  if (QFileInfo::exists(path)) {  // through its links; a dangling one gets the journal made
    if (!ReadJournalFile(path, &journal, reason)) return false;
  }
  // Checked before anything is changed or written; a sum of exactly kMaxAttempts is allowed.
  if (journal.attempts.size() + pressed.size() > kMaxAttempts) {
    if (reason != nullptr) {
      *reason = QStringLiteral(
                    "%1: Fehler: Die Sitzung hält %2 Versuche; %3 weitere passen "
                    "nicht dazu (höchstens %4).")
                    .arg(path)
                    .arg(journal.attempts.size())
                    .arg(pressed.size())
                    .arg(kMaxAttempts);
    }
    return false;
  }
  // Attempts accumulate over the presses, while log and seed are replaced, since a journal keeps
  // only those of the last press. A press without a seed thus removes the earlier one.
  journal.attempts.append(pressed);
  journal.rollLog = QStringList{rollLog};
  journal.seed = seed;
  // The user named the path: a link leads to the journal, as for a shell, and stays a link.
  return WriteJournalFile(mString::FollowLinks(path), journal, reason);
}

bool ReadJournalIntoRegister(const QString& path, AttemptRegister& reg, QString* reason) {
  Journal journal;
  if (!ReadJournalFile(path, &journal, reason)) return false;
  reg.Attempts = std::move(journal.attempts);
  // The count is kept beside the list and must be set with it. Both change only after the journal
  // was read without a fault.
  reg.AttemptCount = static_cast<int>(reg.Attempts.size());
  return true;
}

QString JournalFolder() {
  const QString state = qEnvironmentVariable("XDG_STATE_HOME");
  const QString base = !state.isEmpty() && QDir::isAbsolutePath(state)
                           ? state
                           : QDir::homePath() + QStringLiteral("/.local/state");
  // Removes a doubled slash, as when the variable ends in one: "/x/" gives "/x/fundwurf".
  return QDir::cleanPath(base + QStringLiteral("/fundwurf"));
}

QString LastSessionFile() { return JournalFolder() + QStringLiteral("/letzte-sitzung.fwj"); }

}  // namespace attempts
