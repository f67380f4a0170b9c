// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/report.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <vector>

#include <QThread>
#include <QtEndian>

#include "attempts/report_columns.h"
#include "files/file_encoding.h"
#include "files/file_error.h"
#include "files/read_text_file.h"
#include "files/replace_file.h"
#include "files/user_named_file.h"
#include "lists/clist.h"
#include "lists/slices.h"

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

// The most slices of rows written side by side, and the fewest records worth a slice.
constexpr int kMaxSlices = 4;
constexpr int kSliceRecords = 2048;

// The bytes a slice writes between looks at what all slices have written.
constexpr qsizetype kCountBytes = 64 * 1024;

// Returns how many slices of rows a register of `n` records is written in, given `slices`.
int SliceCount(int n, int slices) {
  if (slices <= 0) {
    slices = std::min({QThread::idealThreadCount(), kMaxSlices, n / kSliceRecords});
  }
  return std::max(1, std::min(slices, n));
}

// Writes the rows of records `from` to `to` (exclusive), each with every one of `columns`, to
// `out`; stops, returning false, as soon as the rows of all slices, counted in `written`, hold
// more than `maxBytes` bytes (negative: no limit).
bool WriteRows(const AttemptRegister& reg, int from, int to, TableColumns& columns,
               ReportBytes& out, qint64 maxBytes, std::atomic<qint64>& written) {
  const QString nothing = mArea::NothingFound();
  std::vector<int> cells;
  qsizetype counted = 0;  // of the bytes in `out`, those added to `written`
  for (int i = from; i < to; ++i) {
    if (maxBytes >= 0 && out.Size() - counted >= kCountBytes) {
      if (written.fetch_add(out.Size() - counted) + (out.Size() - counted) > maxBytes) return false;
      counted = out.Size();
    }
    const mArea::tAttempt& attempt = reg.Attempts.at(i);
    const QList<QString>& findings = attempt.Findings.Items();
    columns.Read(attempt.TypeNames.Items());
    columns.Cells(cells);
    out.PutAscii(QLatin1String("  <tr><td>"));
    if (i == 0 || attempt.AreaName != reg.Attempts.at(i - 1).AreaName) out.Put(attempt.AreaName);
    out.PutAscii(QLatin1String("</td><td>"));
    out.PutNumber(i + 1);
    out.PutAscii(QLatin1String("</td>"));
    for (const int p : cells) {
      // A type not searched, a record without its findings text and an empty text: one cell.
      const QString* text = p >= 0 && p < findings.size() ? &findings.at(p) : nullptr;
      if (text == nullptr || text->isEmpty()) {
        out.PutAscii(QLatin1String("<td></td>"));
      } else if (*text == nothing) {
        out.PutAscii(QLatin1String("<td class=\"light\">(nichts)</td>"));
      } else {
        out.PutAscii(QLatin1String("<td>"));
        out.Put(*text);
        out.PutAscii(QLatin1String("</td>"));
      }
    }
    out.PutAscii(QLatin1String("</tr>\r\n"));
  }
  return maxBytes < 0 || written.fetch_add(out.Size() - counted) + (out.Size() - counted) <= maxBytes;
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

bool InnerTable::Write(const AttemptRegister& reg, TextWay way, qint64 maxBytes, int slices) {
  head_.Restart(way);
  slices_.clear();
  const int n = static_cast<int>(reg.Attempts.size());
  const int count = SliceCount(n, slices);
  const auto first = [n, count](int s) { return static_cast<int>(qint64(n) * s / count); };

  // The columns of each slice, then of all of them in order; then the rows of each slice.
  std::vector<cList> names(static_cast<size_t>(count));
  ForEachSlice(count, [&](int s) {
    TableColumns columns;
    for (int i = first(s); i < first(s + 1); ++i) columns.Read(reg.Attempts.at(i).TypeNames.Items());
    names[static_cast<size_t>(s)] = columns.Names();
  });
  TableColumns columns;
  for (const cList& slice : names) columns.Read(slice.Items());
  std::vector<TableColumns> sliceColumns(static_cast<size_t>(count), columns);
  for (int s = 0; s < count; ++s) slices_.push_back(std::make_unique<ReportBytes>(way));
  std::vector<char> fits(static_cast<size_t>(count), 0);
  std::atomic<qint64> written{0};
  ForEachSlice(count, [&](int s) {
    fits[static_cast<size_t>(s)] = WriteRows(reg, first(s), first(s + 1), sliceColumns[static_cast<size_t>(s)],
                           *slices_[static_cast<size_t>(s)], maxBytes, written);
  });
  if (std::find(fits.begin(), fits.end(), 0) != fits.end()) return false;

  head_.PutAscii(QLatin1String("  <tr><th>Gebiet</th><th>#</th><th>"));
  const QList<QString>& columnNames = columns.Names().Items();
  for (qsizetype j = 0; j < columnNames.size(); ++j) {
    if (j > 0) head_.PutAscii(QLatin1String("</th><th>"));
    head_.Put(columnNames.at(j));
  }
  head_.PutAscii(QLatin1String("</th></tr>\r\n"));
  return maxBytes < 0 || Size() <= maxBytes;
}

bool InnerTable::MetPair() const {
  bool met = head_.MetPair();
  for (const auto& slice : slices_) met |= slice->MetPair();
  return met;
}

qint64 InnerTable::Size() const {
  qint64 size = head_.Size();
  for (const auto& slice : slices_) size += slice->Size();
  return size;
}

bool InnerTable::WriteTo(const std::function<bool(const char*, qint64)>& write) const {
  bool ok = write(head_.Data(), head_.Size());
  for (size_t s = 0; ok && s < slices_.size(); ++s) ok = write(slices_[s]->Data(), slices_[s]->Size());
  return ok;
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
