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

// The end of every data row, and the cell of a type not searched.
const QLatin1String kRowEnd("</tr>\r\n");
const QLatin1String kEmptyCell("<td></td>");

// The bytes of completed rows handed to the file at a time.
constexpr qsizetype kBlockBytes = 64 * 1024;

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
                const InnerTable& table, qsizetype tables) {
  const auto write = [&file](const char* data, qint64 size) { return file.Write(data, size); };
  bool ok = file.Ok() && file.Write(bom);
  for (qsizetype k = 0; ok && k < partBytes.size(); ++k) {
    ok = file.Write(partBytes.at(k)) && (k == tables || table.WriteTo(write));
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
  InnerTable table;
  if (tables > 0) {
    bool fits = table.Write(reg, way, kMaxReportBytes);
    if (table.MetPair()) {
      way = TextWay::kUtf16;
      fits = table.Write(reg, way, kMaxReportBytes);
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

bool InnerTable::Write(const AttemptRegister& reg, TextWay way, qint64 maxBytes) {
  head_.Restart(way);
  rows_.Restart(way);
  starts_.clear();
  widths_.clear();
  const auto fits = [maxBytes](qint64 size) { return maxBytes < 0 || size <= maxBytes; };

  // Every record read once, its row written at once with the columns found up to it.
  TableColumns columns;
  std::vector<int> cells;
  const QString nothing = mArea::NothingFound();
  const int n = static_cast<int>(reg.Attempts.size());
  starts_.reserve(static_cast<size_t>(n) + 1);
  widths_.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (!fits(rows_.Size())) return false;
    const mArea::tAttempt& attempt = reg.Attempts.at(i);
    const QList<QString>& findings = attempt.Findings.Items();
    columns.Read(attempt);
    columns.Cells(cells);
    starts_.push_back(rows_.Size());
    widths_.push_back(static_cast<int>(cells.size()));
    rows_.PutAscii(QLatin1String("  <tr><td>"));
    if (i == 0 || attempt.AreaName != reg.Attempts.at(i - 1).AreaName) rows_.Put(attempt.AreaName);
    rows_.PutAscii(QLatin1String("</td><td>"));
    rows_.PutNumber(i + 1);
    rows_.PutAscii(QLatin1String("</td>"));
    for (const int p : cells) {
      // A type not searched, a record without its findings text and an empty text: one cell.
      const QString* text = p >= 0 && p < findings.size() ? &findings.at(p) : nullptr;
      if (text == nullptr || text->isEmpty()) {
        rows_.PutAscii(kEmptyCell);
      } else if (*text == nothing) {
        rows_.PutAscii(QLatin1String("<td class=\"light\">(nichts)</td>"));
      } else {
        rows_.PutAscii(QLatin1String("<td>"));
        rows_.Put(*text);
        rows_.PutAscii(QLatin1String("</td>"));
      }
    }
    rows_.PutAscii(kRowEnd);
  }

  head_.PutAscii(QLatin1String("  <tr><th>Gebiet</th><th>#</th><th>"));
  const QList<QString>& names = columns.Names().Items();
  for (qsizetype j = 0; j < names.size(); ++j) {
    if (j > 0) head_.PutAscii(QLatin1String("</th><th>"));
    head_.Put(names.at(j));
  }
  head_.PutAscii(QLatin1String("</th></tr>\r\n"));

  // Only the rows written before the last column was found are kept apart, and their cells.
  count_ = columns.Count();
  size_t shortRows = 0;
  qint64 missing = 0;  // the empty cells they lack
  while (shortRows < widths_.size() && widths_[shortRows] < count_) {
    missing += count_ - widths_[shortRows];
    ++shortRows;
  }
  starts_.push_back(rows_.Size());
  starts_.resize(shortRows + 1);  // the last: where the rows with every column begin
  widths_.resize(shortRows);
  const qint64 cellBytes = way == TextWay::kUtf16 ? 2 * kEmptyCell.size() : kEmptyCell.size();
  size_ = head_.Size() + rows_.Size() + missing * cellBytes;
  return fits(size_);
}

bool InnerTable::WriteTo(const std::function<bool(const char*, qint64)>& write) const {
  if (!write(head_.Data(), head_.Size())) return false;
  // The rows before the last column, each given the empty cells it lacks, a block at a time.
  ReportBytes block(rows_.Way());
  const qsizetype endBytes = rows_.Way() == TextWay::kUtf16 ? 2 * kRowEnd.size() : kRowEnd.size();
  for (size_t r = 0; r < widths_.size(); ++r) {
    block.PutBytes(rows_.Data() + starts_[r], starts_[r + 1] - endBytes - starts_[r]);
    for (int c = widths_[r]; c < count_; ++c) block.PutAscii(kEmptyCell);
    block.PutAscii(kRowEnd);
    if (block.Size() >= kBlockBytes) {
      if (!write(block.Data(), block.Size())) return false;
      block.Clear();
    }
  }
  const qsizetype from = starts_.empty() ? 0 : starts_.back();
  return write(block.Data(), block.Size()) && write(rows_.Data() + from, rows_.Size() - from);
}

QByteArray InnerTable::Bytes() const {
  QByteArray bytes;
  bytes.reserve(Size());
  WriteTo([&bytes](const char* data, qint64 size) {
    if (size > 0) bytes.append(data, size);
    return true;
  });
  return bytes;
}

QString ReportInnerTable(const AttemptRegister& reg) {
  InnerTable inner;
  inner.Write(reg, TextWay::kUtf16);
  const QByteArray bytes = inner.Bytes();
  QString table(bytes.size() / 2, Qt::Uninitialized);
  qFromLittleEndian<char16_t>(bytes.constData(), table.size(),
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
