// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/table_import.h"

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QStringList>

#include "catalogue/frequency.h"
#include "files/file_encoding.h"
#include "files/read_text_file.h"

namespace exchange {
namespace {

// Returns `text` with control characters as blanks, trimmed, runs of blanks one blank.
QString CleanName(QString text) {
  // Control characters become blanks instead of vanishing so that words they separate stay apart.
  // U+FEFF is listed because simplified() does not count it as white space.
  for (QChar& ch : text) {
    const char16_t c = ch.unicode();
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFEFF) ch = u' ';
  }
  return text.simplified();
}

// Returns the text of Foundry's HTML: tags dropped, links @X[…]{Label} as their label, the
// common entities decoded.
QString HtmlText(QString html) {
  static const QRegularExpression link(QStringLiteral(R"(@\w+\[[^\]]*\]\{([^}]*)\})"));
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  // "@UUID[Item.abc]{Seil}" becomes "Seil".
  html.replace(link, QStringLiteral("\\1"));
  // A blank replaces the tag so that "<p>A</p><p>B</p>" reads "A B" and not "AB". Tags go before
  // the entities are decoded; otherwise an escaped "&lt;b&gt;" would turn into a tag and be
  // dropped.
  html.replace(tag, QStringLiteral(" "));
  html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
  html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  html.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
  // Comes last so that text is decoded once: "&amp;lt;" must end as "&lt;", not as "<".
  html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return CleanName(html);
}

// Reads a whole number of digits 0..kMaxResultWeight.
bool ParseNumber(QStringView s, qint64* value) {
  // Fifteen digits stay below 10^15, so the sum below cannot overflow a qint64. Leading zeros
  // count towards the length.
  if (s.isEmpty() || s.size() > 15) return false;
  qint64 v = 0;
  for (const QChar ch : s) {
    if (ch < u'0' || ch > u'9') return false;
    v = v * 10 + (ch.unicode() - u'0');
  }
  if (v > kMaxResultWeight) return false;
  *value = v;
  return true;
}

// Reads „5“ or „1-4“ (also with an en dash) into lo..hi, lo ≤ hi.
bool ParseRange(QStringView s, qint64* lo, qint64* hi) {
  s = s.trimmed();
  qsizetype dash = s.indexOf(u'-');
  if (dash < 0) dash = s.indexOf(u'\u2013');
  // A single number is a range of one, "5" giving 5..5. A leading minus sign does not pass,
  // because the part before the dash is then empty. On failure lo and hi may already have been
  // changed, as with "4-1".
  if (dash < 0) return ParseNumber(s, lo) && (*hi = *lo, true);
  return ParseNumber(s.left(dash).trimmed(), lo) && ParseNumber(s.mid(dash + 1).trimmed(), hi) &&
         *lo <= *hi;
}

// A result read from a range, with its line, for the check of overlaps.
struct Span {
  qint64 lo;
  qint64 hi;
  int line;
};

// Returns false with a reason when two of `spans` overlap.
bool CheckSpans(QList<Span> spans, QString* reason) {
  // Once sorted by lower bound, any overlap shows up between two neighbours, so one pass is
  // enough. 1-4 and 4-6 collide because 4 <= 4, while a gap between ranges is accepted. The list
  // is a copy, so the caller's order stays.
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.lo < b.lo; });
  for (int i = 1; i < spans.size(); ++i) {
    if (spans[i].lo <= spans[i - 1].hi) {
      *reason = QStringLiteral("Zeile %1: Der Bereich überschneidet sich mit dem aus Zeile %2.")
                    .arg(spans[i].line)
                    .arg(spans[i - 1].line);
      return false;
    }
  }
  return true;
}

QString TooMany(const QString& place) {
  return QStringLiteral("%1: Die Tabelle hat mehr als %2 Ergebnisse.")
      .arg(place)
      .arg(kMaxTableResults);
}

// Returns the text of `bytes` as table files are read: UTF-8, or Windows-1252 where not.
QString DecodeTable(const QByteArray& bytes) {
  return mString::DecodeFileText(bytes, mString::DetectFileEncoding(bytes));
}

// Returns the occurrence class named in Foundry's description („… Vorkommen Häufig)“), or -1.
int OccurrenceNamed(const QString& description) {
  static const QRegularExpression named(QStringLiteral(R"(Vorkommen ([^)<]+)\))"));
  const QRegularExpressionMatch m = named.match(description);
  if (!m.hasMatch()) return -1;
  for (int c = 0; c < mArea::kClassCount; ++c) {
    // The label must match exactly, including case; a class word that is not among the labels
    // counts as not named.
    if (m.captured(1).trimmed() == mArea::FrequencyLabel(c)) return c;
  }
  return -1;
}

// Reads a JSON value that must be a whole number 0..kMaxResultWeight.
bool JsonCount(const QJsonValue& v, qint64* out) {
  if (!v.isDouble()) return false;
  const double d = v.toDouble();
  // Written as !(d >= 0) so that NaN fails too, and the bounds are tested before the cast to an
  // integer. 3.0 passes as 3, 2.5 does not.
  if (!(d >= 0) || d > double(kMaxResultWeight) || std::floor(d) != d) return false;
  *out = static_cast<qint64>(d);
  return true;
}

// Reads one table document; `at` is its place in an array such as "[2]", or empty for a document
// that stands alone, and it leads the error messages: "[2].results[0]" or "results[0]". On failure
// `table` may be partly filled, so the caller keeps it only after true.
bool ReadFoundryTable(const QJsonValue& value, const QString& at, ImportedTable* table,
                      QString* reason) {
  const QString prefix = at.isEmpty() ? QString() : at + u'.';
  if (!value.isObject()) {
    *reason = QStringLiteral("%1: Das ist keine Tabelle (kein JSON-Objekt).")
                  .arg(at.isEmpty() ? QStringLiteral("Die Datei") : at);
    return false;
  }
  const QJsonObject doc = value.toObject();
  table->name = CleanName(doc.value(QStringLiteral("name")).toString());
  table->occurrence = OccurrenceNamed(doc.value(QStringLiteral("description")).toString());
  const QJsonValue results = doc.value(QStringLiteral("results"));
  if (!results.isArray()) {
    *reason = QStringLiteral("%1results: Die Liste der Ergebnisse fehlt.").arg(prefix);
    return false;
  }
  const QJsonArray list = results.toArray();
  if (list.size() > kMaxTableResults) {
    *reason = TooMany(prefix + QStringLiteral("results"));
    return false;
  }
  for (int i = 0; i < list.size(); ++i) {
    const QString place = QStringLiteral("%1results[%2]").arg(prefix).arg(i);
    if (!list[i].isObject()) {
      *reason = QStringLiteral("%1: Das Ergebnis ist kein JSON-Objekt.").arg(place);
      return false;
    }
    const QJsonObject r = list[i].toObject();
    const QJsonValue type = r.value(QStringLiteral("type"));
    // A missing type is accepted, a JSON null is not. The value itself has no influence on the
    // result read.
    if (!type.isUndefined() && !type.isDouble() && !type.isString()) {
      *reason = QStringLiteral("%1.type: Die Art ist weder Zahl noch Text.").arg(place);
      return false;
    }
    QString name = CleanName(r.value(QStringLiteral("name")).toString());
    // The first field that yields text wins: name, then text, then description. If none does, the
    // name stays empty and IsNothing counts the result as no find.
    if (name.isEmpty()) name = HtmlText(r.value(QStringLiteral("text")).toString());
    if (name.isEmpty()) name = HtmlText(r.value(QStringLiteral("description")).toString());
    ImportedResult result{name, 0};
    const QJsonValue weight = r.value(QStringLiteral("weight"));
    const QJsonValue range = r.value(QStringLiteral("range"));
    // A weight takes precedence and the range is then not looked at; a null weight counts as
    // absent and falls back to the range.
    if (!weight.isUndefined() && !weight.isNull()) {
      if (!JsonCount(weight, &result.weight)) {
        *reason = QStringLiteral("%1.weight: Das Gewicht ist keine ganze Zahl von 0 bis %2.")
                      .arg(place)
                      .arg(kMaxResultWeight);
        return false;
      }
    } else {
      qint64 lo = 0;
      qint64 hi = 0;
      const QJsonArray span = range.toArray();
      // The size is tested before the two elements are read. [1,4] passes and weighs 4 - 1 + 1 =
      // 4; [4,1] is refused.
      if (!range.isArray() || span.size() != 2 || !JsonCount(span[0], &lo) ||
          !JsonCount(span[1], &hi) || lo > hi) {
        *reason = QStringLiteral("%1: Weder ein Gewicht noch ein Bereich [von, bis] mit ganzen "
                                 "Zahlen, von ≤ bis.")
                      .arg(place);
        return false;
      }
      result.weight = hi - lo + 1;
    }
    table->results.append(result);
  }
  return true;
}

// Splits CSV text into records of fields as RFC 4180 has it; each record with its first line.
bool SplitCsv(const QString& text, QChar separator, QList<QStringList>* records,
              QList<int>* lines, QString* reason) {
  QStringList fields;
  QString field;
  bool quoted = false;      // inside quotes
  bool wasQuoted = false;   // the current field began with a quote
  bool any = false;         // the current record has a character
  int line = 1;
  int recordLine = 1;
  int quoteLine = 1;
  // Closes the field and the record. Lines that are empty or hold just blanks are dropped, yet a
  // kept record has at least one field, which ReadCsvTable relies on when it reads field 0.
  auto endRecord = [&] {
    fields << field;
    if (any) {
      records->append(fields);
      lines->append(recordLine);
    }
    fields.clear();
    field.clear();
    any = false;
    wasQuoted = false;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (quoted) {
      if (ch == u'"') {
        // Two quotes inside a quoted field stand for one, so the second is skipped and the field
        // stays open.
        if (i + 1 < text.size() && text[i + 1] == u'"') {
          field += u'"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        // Line breaks inside quotes belong to the field but still count, so that later messages
        // name the right line of the file.
        if (ch == u'\n') ++line;
        field += ch;
      }
      continue;
    }
    if (ch == u'\r' || ch == u'\n') {
      // Takes \r\n as one line end; counted as two it would shift the line numbers.
      if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      endRecord();
      ++line;
      recordLine = line;
    } else if (ch == separator) {
      fields << field;
      field.clear();
      wasQuoted = false;
      any = true;
    } else if (ch == u'"' && field.isEmpty() && !wasQuoted) {
      quoted = true;
      wasQuoted = true;
      quoteLine = line;
      any = true;
    } else {
      field += ch;
      if (ch != u' ') any = true;
    }
    // Lets one record more than the limit through because the first may be a header, which is not
    // known here. ReadCsvTable checks the exact number; this test stops a huge file early.
    if (records->size() > kMaxTableResults + 1) {
      *reason = TooMany(QStringLiteral("Zeile %1").arg(recordLine));
      return false;
    }
  }
  if (quoted) {
    *reason = QStringLiteral("Zeile %1: Das Anführungszeichen wird nicht geschlossen.")
                  .arg(quoteLine);
    return false;
  }
  // Adds a last line that has no line end. After a final line end nothing is pending and the call
  // adds no record.
  endRecord();
  return true;
}

// Returns the separator of CSV text: `;` when its first line holds one outside quotes, else `,`.
QChar CsvSeparator(const QString& text) {
  bool quoted = false;
  for (const QChar ch : text) {
    // A doubled quote flips the flag twice and so leaves it unchanged.
    if (ch == u'"') quoted = !quoted;
    if (quoted) continue;
    if (ch == u'\n' || ch == u'\r') break;
    if (ch == u';') return u';';
  }
  return u',';
}

// Splits a Markdown table row into its cells, `\|` kept as a bar inside a cell.
QStringList MarkdownCells(QStringView row) {
  row = row.trimmed();
  if (row.startsWith(u'|')) row = row.mid(1);
  // The closing bar is optional and is removed, but an escaped one at the end belongs to the last
  // cell.
  if (row.endsWith(u'|') && !row.endsWith(QStringLiteral("\\|"))) row.chop(1);
  QStringList cells;
  QString cell;
  for (qsizetype i = 0; i < row.size(); ++i) {
    if (row[i] == u'\\' && i + 1 < row.size() && row[i + 1] == u'|') {
      cell += u'|';
      ++i;
    } else if (row[i] == u'|') {
      cells << cell.trimmed();
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  // Runs even for an empty row, so the list has at least one cell and callers may read cells[0].
  cells << cell.trimmed();
  return cells;
}

// True when all cells are hyphens with optional colons at the ends, as in |---|:-:|. One empty
// cell makes it false.
bool IsSeparatorRow(const QStringList& cells) {
  static const QRegularExpression rule(QStringLiteral("^:?-+:?$"));
  for (const QString& c : cells) {
    if (!rule.match(c).hasMatch()) return false;
  }
  return !cells.isEmpty();
}

}  // namespace

bool IsNothing(const QString& name) {
  return name.isEmpty() || name == QString::fromUtf16(u"(nichts)");
}

// Accepts an array of tables or one table object. Tables are gathered in a local list and handed
// over at the end, so one bad table fails the whole file and leaves `tables` empty.
bool ReadFoundryTables(const QByteArray& bytes, QList<ImportedTable>* tables, QString* reason) {
  tables->clear();
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) {
    const QByteArray before = bytes.left(error.offset);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    *reason = QStringLiteral("Zeile %1, Zeichen %2: Das ist kein gültiges JSON.")
                  .arg(before.count('\n') + 1)
                  .arg(error.offset - lineStart + 1);
    return false;
  }
  QList<ImportedTable> read;
  if (doc.isArray()) {
    const QJsonArray all = doc.array();
    for (int i = 0; i < all.size(); ++i) {
      ImportedTable table;
      if (!ReadFoundryTable(all[i], QStringLiteral("[%1]").arg(i), &table, reason)) return false;
      read.append(table);
    }
    if (read.isEmpty()) {
      *reason = QStringLiteral("Die Datei enthält keine Tabelle.");
      return false;
    }
  } else {
    ImportedTable table;
    if (!ReadFoundryTable(doc.object(), QString(), &table, reason)) return false;
    read.append(table);
  }
  *tables = read;
  return true;
}

// Reads two columns, a weight or a range and then a name. It first decides whether there is a
// header and which of the two the first column holds, because the same number means different
// things in each. No table name is set here, so ProposedNames falls back to the file name.
bool ReadCsvTable(const QByteArray& bytes, QList<ImportedTable>* tables, QString* reason) {
  tables->clear();
  const QString text = DecodeTable(bytes);
  QList<QStringList> records;
  QList<int> lines;
  if (!SplitCsv(text, CsvSeparator(text), &records, &lines, reason)) return false;
  if (records.isEmpty()) {
    *reason = QStringLiteral("Die Datei enthält keine Zeilen.");
    return false;
  }
  qint64 lo = 0;
  qint64 hi = 0;
  int first = 0;
  bool ranges = false;
  if (!ParseRange(records[0][0], &lo, &hi)) {  // a header line
    const QString head = records[0][0].toLower();
    static const QRegularExpression die(QStringLiteral(R"(\d*[dw]\d+)"));
    // The header signals ranges by a hyphen, "von", "bis" or a die such as "1d20" or "W20".
    ranges = head.contains(u'-') || head.contains(QStringLiteral("von")) ||
             head.contains(QStringLiteral("bis")) || die.match(head).hasMatch();
    first = 1;
  }
  const bool weights = first == 1 && records[0][0].toLower().contains(QStringLiteral("gewicht"));
  // Unless the header says weight, one dash in the first column makes the whole column ranges.
  // "3;Achat" alone weighs 3, but beside "1-2;Kiesel" it means the single face 3 and weighs 1.
  for (int r = first; r < records.size() && !weights; ++r) {
    const QString& cell = records[r][0];
    if (cell.contains(u'-') || cell.contains(u'\u2013')) ranges = true;
  }
  // With the header known, the limit applies to the data rows alone; the line reported is that of
  // the first row too many.
  if (records.size() - first > kMaxTableResults) {
    *reason = TooMany(QStringLiteral("Zeile %1").arg(lines[first + kMaxTableResults]));
    return false;
  }
  ImportedTable table;
  QList<Span> spans;
  for (int r = first; r < records.size(); ++r) {
    // A copy, so that empty fields at the end can be removed: "4;Achat;;" still counts as two
    // fields.
    QStringList fields = records[r];
    while (fields.size() > 2 && fields.last().trimmed().isEmpty()) fields.removeLast();
    if (fields.size() != 2) {
      *reason = QStringLiteral("Zeile %1: Erwartet werden zwei Felder (%2 und Name), gefunden %3.")
                    .arg(lines[r])
                    .arg(ranges ? QStringLiteral("Von-Bis") : QStringLiteral("Gewicht"))
                    .arg(fields.size());
      return false;
    }
    // In a weight column a true range like "1-4" is refused, although ParseRange accepts it.
    if (!ParseRange(fields[0], &lo, &hi) || (!ranges && lo != hi)) {
      *reason = QStringLiteral("Zeile %1: „%2“ ist %3.")
                    .arg(lines[r])
                    .arg(fields[0].trimmed())
                    .arg(ranges ? QStringLiteral("kein Bereich wie „1-4“ oder „5“")
                                : QStringLiteral("kein ganzzahliges Gewicht von 0 bis %1")
                                      .arg(kMaxResultWeight));
      return false;
    }
    table.results.append({CleanName(fields[1]), ranges ? hi - lo + 1 : lo});
    spans.append({lo, hi, lines[r]});
  }
  // Weights may repeat or lie in any order, so the overlap check makes sense for ranges alone.
  if (ranges && !CheckSpans(spans, reason)) return false;
  if (table.results.isEmpty()) {
    *reason = QStringLiteral("Die Datei enthält nur die Kopfzeile.");
    return false;
  }
  tables->append(table);
  return true;
}

// Collects the tables whose first column holds die faces, naming each after the last heading above
// it. Other tables are passed over, but a header starting with "dice:" commits its table, and a
// bad first cell there fails the file.
bool ReadMarkdownTables(const QByteArray& bytes, QList<ImportedTable>* tables, QString* reason) {
  tables->clear();
  static const QRegularExpression dice(QStringLiteral(R"(^dice\s*:)"),
                                       QRegularExpression::CaseInsensitiveOption);
  const QStringList lines = DecodeTable(bytes).split(u'\n');
  QList<ImportedTable> read;
  QString heading;
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.startsWith(u'#')) {
      heading = CleanName(line.mid(line.indexOf(QRegularExpression(QStringLiteral("[^#]")))));
      continue;
    }
    // A header needs the separator row beneath it, so the last line of the file cannot start a
    // table.
    if (!line.startsWith(u'|') || i + 1 >= lines.size()) continue;
    const QStringList header = MarkdownCells(line);
    if (!IsSeparatorRow(MarkdownCells(lines[i + 1])) || header.size() < 2) continue;
    const bool diceHeader = dice.match(header[0]).hasMatch();
    ImportedTable table;
    table.name = heading;
    QList<Span> spans;
    bool isDice = true;
    int end = i + 2;
    for (; end < lines.size() && lines[end].trimmed().startsWith(u'|'); ++end) {
      const QStringList cells = MarkdownCells(lines[end]);
      qint64 lo = 0;
      qint64 hi = 0;
      if (!ParseRange(cells[0], &lo, &hi)) {
        if (!diceHeader) {
          isDice = false;
          // Goes on to the end of the table instead of breaking off, so that its remaining rows
          // are not taken for the start of another table.
          continue;
        }
        *reason = QStringLiteral("Zeile %1: „%2“ ist kein Bereich wie „1-4“ oder „5“.")
                      .arg(end + 1)
                      .arg(cells[0]);
        return false;
      }
      if (table.results.size() == kMaxTableResults) {
        *reason = TooMany(QStringLiteral("Zeile %1").arg(end + 1));
        return false;
      }
      // value(1) gives an empty name when the row has a single cell, which IsNothing counts as no
      // find. "1-4" weighs 4.
      table.results.append({CleanName(cells.value(1)), hi - lo + 1});
      spans.append({lo, hi, end + 1});
    }
    // `end` is the first line after the table; the loop's own ++i then lands on it, so a heading
    // there is not missed.
    i = end - 1;
    if (!isDice || table.results.isEmpty()) continue;
    if (!CheckSpans(spans, reason)) return false;
    read.append(table);
  }
  if (read.isEmpty()) {
    *reason = QStringLiteral("Die Datei enthält keine Tabelle mit einer Würfelspalte.");
    return false;
  }
  *tables = read;
  return true;
}

// Goes by the suffix without regard to case; any other suffix, or none, is read as Markdown.
TableFormat TableFormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QStringLiteral("json")) return TableFormat::kFoundry;
  if (suffix == QStringLiteral("csv")) return TableFormat::kCsv;
  return TableFormat::kMarkdown;
}

// Reads the file within the size limit, then picks the reader by suffix. The readers' messages go
// to `why` first so that the path can be put before them, while a failure to read the file returns
// with `reason` as the read call left it.
bool ReadTableFile(const QString& path, QList<ImportedTable>* tables, QString* reason) {
  tables->clear();
  QByteArray bytes;
  if (mString::ReadRegularFile(path, kMaxTableFileBytes, bytes, reason) !=
      mString::ReadStatus::kRead) {
    return false;
  }
  QString why;
  bool read = false;
  switch (TableFormatOf(path)) {
    case TableFormat::kFoundry: read = ReadFoundryTables(bytes, tables, &why); break;
    case TableFormat::kCsv: read = ReadCsvTable(bytes, tables, &why); break;
    case TableFormat::kMarkdown: read = ReadMarkdownTables(bytes, tables, &why); break;
  }
  if (!read) *reason = QStringLiteral("„%1“: %2").arg(QDir::toNativeSeparators(path), why);
  return read;
}

// Splits a name of the form the Foundry export writes: "Küste – Steine" gives area "Küste" and
// type "Steine". The first dash with blanks decides, so a later one stays in the type. Without a
// dash the file's base name serves as the area, and also as the type if the table has no name.
void ProposedNames(const ImportedTable& table, const QString& path, QString* area, QString* type) {
  const QString dash = QStringLiteral(" \u2013 ");
  const QString file = QFileInfo(path).completeBaseName();
  const qsizetype at = table.name.indexOf(dash);
  // Greater than 0, not 0 itself, so that a name beginning with the dash does not propose an empty
  // area.
  if (at > 0) {
    *area = table.name.left(at);
    *type = table.name.mid(at + dash.size());
  } else {
    *area = file;
    *type = table.name.isEmpty() ? file : table.name;
  }
}

}  // namespace exchange
