// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/report.h"

#include <algorithm>
#include <new>
#include <vector>

#include <QtEndian>

#include "attempts/report_columns.h"
#include "files/file_encoding.h"
#include "files/file_error.h"
#include "files/read_text_file.h"
#include "files/replace_file.h"
#include "files/user_named_file.h"
#include "lists/clist.h"

namespace attempts {

namespace {

const QString kPlaceholder = QStringLiteral("%innertable%");

// Returns the template cut at every exact "%innertable%", found left to right without overlap.
QList<QStringView> TemplateParts(const QString& templ) {
  QList<QStringView> parts;
  qsizetype from = 0;
  while (true) {
    const qsizetype at = templ.indexOf(kPlaceholder, from, Qt::CaseSensitive);
    if (at < 0) break;
    parts.append(QStringView(templ).mid(from, at - from));
    from = at + kPlaceholder.size();
  }
  parts.append(QStringView(templ).mid(from));
  return parts;
}

// How a findings text is written as a cell.
enum class CellKind : unsigned char { kEmpty, kNothing, kAscii, kOther };

// Returns how `text` is written as a cell, having read all of it.
CellKind KindOf(QStringView text, QStringView nothing) {
  if (text.isEmpty()) return CellKind::kEmpty;  // the same cell as no findings
  char16_t all = 0;                              // the units or-ed: below 0x80 when all ASCII
  for (const QChar c : text) all |= c.unicode();
  if (all >= 0x80) return CellKind::kOther;
  return text == nothing ? CellKind::kNothing : CellKind::kAscii;
}

// The records whose texts are looked at before their rows are written.
constexpr int kBatch = 128;

// Sets `kinds` to how each entry of records `from` to `to` (exclusive) is written, from the
// first entry of `from` on, and returns the index of that entry.
qsizetype LookAtTexts(const TableColumns& columns, int from, int to, QStringView nothing,
                      std::vector<CellKind>& kinds) {
  const qsizetype first = columns.firstEntry[static_cast<size_t>(from)];
  const qsizetype end = columns.firstEntry[static_cast<size_t>(to)];
  kinds.resize(static_cast<size_t>(end - first));
  for (qsizetype e = first; e < end; ++e) {
    kinds[static_cast<size_t>(e - first)] =
        KindOf(columns.entries[static_cast<size_t>(e)].finding, nothing);
  }
  return first;
}

// Returns the German reason for a report beyond kMaxReportBytes; `bytes` its size where known.
QString TooLarge(const QString& path, qint64 bytes) {
  if (bytes < 0) {
    return QStringLiteral("%1 w\u00FCrde gr\u00F6\u00DFer als die erlaubten %2.")
        .arg(mString::QuotedPath(path), mString::SizeLimitText(kMaxReportBytes));
  }
  return QStringLiteral("%1 w\u00E4re mit %2 gr\u00F6\u00DFer als die erlaubten %3.")
      .arg(mString::QuotedPath(path), mString::ByteCountText(bytes),
           mString::SizeLimitText(kMaxReportBytes));
}

// Writes the report of `templ` (decoded from a file in `encoding`) and `reg` to `path`.
// Writes the parts of the template with the table between them to `file`; returns whether it
// worked.
template <typename File>
bool WriteParts(File& file, const QByteArray& bom, const QList<QByteArray>& partBytes,
                const ReportBytes& table, qsizetype tables) {
  bool ok = file.Ok() && file.Write(bom);
  for (qsizetype k = 0; ok && k < partBytes.size(); ++k) {
    ok = file.Write(partBytes.at(k)) && (k == tables || file.Write(table.Data(), table.Size()));
  }
  return ok && file.Commit();
}

ReportResult WriteMerged(const AttemptRegister& reg, const QString& templ,
                         mString::FileEncoding encoding, const QString& path,
                         mString::NamedBy namedBy) {
  ReportResult result;
  const QList<QStringView> parts = TemplateParts(templ);
  const qsizetype tables = parts.size() - 1;

  // Windows-1252 unless a surrogate pair in what is written needs UTF-16. A pair never spans a
  // part and the table: the table begins with a blank and ends with LF.
  TextWay way = TextWay::kUtf8;
  if (encoding == mString::FileEncoding::kAnsi) {
    way = HoldsSurrogatePair(templ) ? TextWay::kUtf16 : TextWay::kAnsi;
  }
  ReportBytes table(way);
  if (tables > 0) {
    bool fits = WriteInnerTable(reg, table, kMaxReportBytes);
    if (table.MetPair()) {
      way = TextWay::kUtf16;
      table.Restart(way);
      fits = WriteInnerTable(reg, table, kMaxReportBytes);
    }
    if (!fits) {
      result.reason = TooLarge(path, -1);
      return result;
    }
  }

  const QByteArray bom =
      encoding == mString::FileEncoding::kUtf8Bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
  QList<QByteArray> partBytes;
  partBytes.reserve(parts.size());
  qint64 total = bom.size() + qint64(tables) * table.Size();
  for (const QStringView part : parts) {
    partBytes.append(TextBytes(part, way));
    total += partBytes.back().size();
  }
  if (total > kMaxReportBytes) {
    result.reason = TooLarge(path, total);
    return result;
  }

  // A path the user named is written as a shell would; the program's own file is replaced.
  if (namedBy == mString::NamedBy::kUser) {
    mString::UserNamedFile file(path, kMaxReportBytes);
    result.written = WriteParts(file, bom, partBytes, table, tables);
    if (!result.written) result.reason = file.Reason();
  } else {
    mString::FileReplacer file(path, kMaxReportBytes);
    result.written = WriteParts(file, bom, partBytes, table, tables);
    if (!result.written) result.reason = file.Reason();
  }
  return result;
}

}  // namespace

bool WriteInnerTable(const AttemptRegister& reg, ReportBytes& out, qint64 maxBytes) {
  const TableColumns columns = FindTableColumns(reg);

  out.PutAscii(QLatin1String("  <tr><th>Gebiet</th><th>#</th><th>"));
  const QList<QString>& names = columns.names.Items();
  for (qsizetype j = 0; j < names.size(); ++j) {
    if (j > 0) out.PutAscii(QLatin1String("</th><th>"));
    out.Put(names.at(j));
  }
  out.PutAscii(QLatin1String("</th></tr>\r\n"));

  // The rows go out a batch at a time. Each record's texts lie elsewhere in memory: looking at
  // all texts of a batch first reads them close together, so that the reads overlap, and the
  // rows are then written from the cache (BM_WriteInnerTable: a fifth faster at 32,767).
  const QString nothing = mArea::NothingFound();
  std::vector<CellKind> kinds;  // of the batch's entries, from the entry `batchFirst` on
  qsizetype batchFirst = 0;
  std::vector<qsizetype> cells;
  const int n = static_cast<int>(reg.Attempts.size());
  for (int i = 0; i < n; ++i) {
    if (maxBytes >= 0 && out.Size() > maxBytes) return false;
    if (i % kBatch == 0) {
      batchFirst = LookAtTexts(columns, i, std::min(n, i + kBatch), nothing, kinds);
    }
    const mArea::tAttempt& attempt = reg.Attempts.at(i);
    out.PutAscii(QLatin1String("  <tr><td>"));
    if (i == 0 || attempt.AreaName != reg.Attempts.at(i - 1).AreaName) out.Put(attempt.AreaName);
    out.PutAscii(QLatin1String("</td><td>"));
    out.PutNumber(i + 1);
    out.PutAscii(QLatin1String("</td>"));
    RowEntries(columns, i, cells);
    for (const qsizetype e : cells) {
      const CellKind kind = e < 0 ? CellKind::kEmpty : kinds[static_cast<size_t>(e - batchFirst)];
      if (kind == CellKind::kEmpty) {
        out.PutAscii(QLatin1String("<td></td>"));
      } else if (kind == CellKind::kNothing) {
        out.PutAscii(QLatin1String("<td class=\"light\">(nichts)</td>"));
      } else {
        const QStringView text = columns.entries[static_cast<size_t>(e)].finding;
        out.PutAscii(QLatin1String("<td>"));
        if (kind == CellKind::kAscii) {
          out.PutAscii(text);
        } else {
          out.Put(text);
        }
        out.PutAscii(QLatin1String("</td>"));
      }
    }
    out.PutAscii(QLatin1String("</tr>\r\n"));
  }
  return maxBytes < 0 || out.Size() <= maxBytes;
}

QString ReportInnerTable(const AttemptRegister& reg) {
  ReportBytes bytes(TextWay::kUtf16);
  WriteInnerTable(reg, bytes);
  QString table(bytes.Size() / 2, Qt::Uninitialized);
  qFromLittleEndian<char16_t>(bytes.Data(), table.size(),
                              reinterpret_cast<char16_t*>(table.data()));
  return table;
}

QList<QStringView> ReportPieces(const QString& templ, const QString& table) {
  const QList<QStringView> parts = TemplateParts(templ);
  QList<QStringView> pieces;
  for (qsizetype k = 0; k < parts.size(); ++k) {
    if (k > 0) pieces.append(table);
    pieces.append(parts.at(k));
  }
  return pieces;
}

QString MergeReport(const QString& templ, const QString& table) {
  const QList<QStringView> pieces = ReportPieces(templ, table);
  if (pieces.size() == 1) return templ;
  qsizetype length = 0;
  for (const QStringView piece : pieces) length += piece.size();
  QString merged;
  merged.reserve(length);
  for (const QStringView piece : pieces) merged.append(piece);
  return merged;
}

ReportResult WriteReport(const AttemptRegister& reg, const QString& templatePath,
                         const QString& reportPath, const QByteArray& shippedTemplate,
                         mString::NamedBy namedBy) {
  ReportResult result;
  try {
    QByteArray bytes;
    QString why;
    switch (mString::ReadRegularFile(templatePath, kMaxTemplateBytes, bytes, &why)) {
      case mString::ReadStatus::kRead:
        break;
      case mString::ReadStatus::kMissing:
        bytes = shippedTemplate;
        break;
      case mString::ReadStatus::kRefused:  // a planted link is passed over as if missing
        bytes = shippedTemplate;
        result.notice = why + QStringLiteral(" Der Bericht folgt der mitgelieferten Vorlage.");
        break;
      case mString::ReadStatus::kUnreadable:
        // The user's own template is not silently passed over: the report is not written.
        result.reason = QStringLiteral("Die Vorlage ist nicht lesbar: ") + why;
        return result;
    }
    const mString::FileEncoding encoding = mString::DetectFileEncoding(bytes);
    const QString templ = mString::DecodeFileText(bytes, encoding);
    bytes = QByteArray();
    const QString notice = result.notice;
    result = WriteMerged(reg, templ, encoding, reportPath, namedBy);
    result.notice = notice;
  } catch (const std::bad_alloc&) {
    // The replacer's temporary file went with the unwinding; the old report is whole.
    result.written = false;
    result.reason = QStringLiteral("Nicht genug Arbeitsspeicher f\u00FCr den Bericht.");
  }
  return result;
}

}  // namespace attempts
