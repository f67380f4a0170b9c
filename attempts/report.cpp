// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/report.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include <QHash>

#include "attempts/report_columns.h"
#include "files/write_text_file.h"
#include "files/file_encoding.h"
#include "files/read_text_file.h"
#include "lists/clist.h"

namespace attempts {

namespace {

// Returns a length that the inner table text does not exceed: every findings entry stands in at
// most one cell.
qsizetype MaximumLength(const AttemptRegister& reg, const cList& columns) {
  qsizetype length = 64;
  for (const QString& name : columns.Items()) length += name.size() + 9;
  const qsizetype perRow = 48 + columns.Length() * 9;
  for (const mArea::tAttempt& attempt : reg.Attempts) {
    length += perRow + attempt.AreaName.size();
    for (const QString& finding : attempt.Findings.Items()) length += finding.size() + 17;
  }
  return length;
}

// Returns the string literal `s` as a view, its length known without counting.
template <std::size_t N>
constexpr QStringView Lit(const char16_t (&s)[N]) {
  return QStringView(s, static_cast<qsizetype>(N - 1));
}

// Appends pieces to a text sized in advance: a plain copy per piece, growing only should the
// text run out of room.
class TextWriter {
 public:
  explicit TextWriter(qsizetype capacity) : text_(capacity, Qt::Uninitialized) {}

  void Put(QStringView piece) {
    const qsizetype n = piece.size();
    if (n == 0) return;  // an empty view may have no storage, and memcpy wants a valid pointer
    if (n > text_.size() - used_) text_.resize(std::max(2 * text_.size(), used_ + n));
    std::memcpy(text_.data() + used_, piece.data(), static_cast<size_t>(n) * sizeof(QChar));
    used_ += n;
  }

  // Puts `n` (at least 0) in decimal digits.
  void PutNumber(int n) {
    char16_t digits[12];
    int start = 12;
    do {
      digits[--start] = static_cast<char16_t>(u'0' + n % 10);
      n /= 10;
    } while (n > 0);
    Put(QStringView(digits + start, 12 - start));
  }

  QString Take() {
    text_.truncate(used_);
    return std::move(text_);
  }

 private:
  QString text_;
  qsizetype used_ = 0;
};

}  // namespace

QString ReportInnerTable(const AttemptRegister& reg) {
  QHash<QString, int> columnIndex;
  const cList columns = ReportColumns(reg, &columnIndex);
  const int columnCount = columns.Length();

  TextWriter table(MaximumLength(reg, columns));
  table.Put(Lit(u"  <tr><th>Gebiet</th><th>#</th><th>"));
  table.Put(columns.ToString(QStringLiteral("</th><th>")));
  table.Put(Lit(u"</th></tr>\r\n"));

  const QString nothing = mArea::NothingFound();
  // positions[j]: the first position of column j's name in the record's TypeNames, or -1; kept
  // while the records in a row have the same type names, as attempts of one roll do.
  std::vector<int> positions(columnCount, -1);
  const QList<QString>* positionsOf = nullptr;
  const int n = static_cast<int>(reg.Attempts.size());
  for (int i = 0; i < n; ++i) {
    const mArea::tAttempt& attempt = reg.Attempts.at(i);
    table.Put(Lit(u"  <tr><td>"));
    if (i == 0 || attempt.AreaName != reg.Attempts.at(i - 1).AreaName) table.Put(attempt.AreaName);
    table.Put(Lit(u"</td><td>"));
    table.PutNumber(i + 1);
    table.Put(Lit(u"</td>"));

    const QList<QString>& names = attempt.TypeNames.Items();
    if (positionsOf == nullptr || names != *positionsOf) {
      std::fill(positions.begin(), positions.end(), -1);
      for (int p = static_cast<int>(names.size()) - 1; p >= 0; --p) {  // backwards: first wins
        positions[columnIndex.value(names.at(p))] = p;
      }
      positionsOf = &names;
    }
    const QList<QString>& findings = attempt.Findings.Items();
    for (int j = 0; j < columnCount; ++j) {
      const int p = positions[j];
      // A type not searched, or one without its findings entry (read as the empty text).
      if (p < 0 || p >= findings.size()) {
        table.Put(Lit(u"<td></td>"));
      } else if (findings.at(p) == nothing) {
        table.Put(Lit(u"<td class=\"light\">(nichts)</td>"));
      } else {
        table.Put(Lit(u"<td>"));
        table.Put(findings.at(p));
        table.Put(Lit(u"</td>"));
      }
    }
    table.Put(Lit(u"</tr>\r\n"));
  }
  return table.Take();
}

QList<QStringView> ReportPieces(const QString& templ, const QString& table) {
  static const QString placeholder = QStringLiteral("%innertable%");
  QList<QStringView> pieces;
  qsizetype from = 0;
  while (true) {
    // The search goes on after the placeholder just found, in the template alone: it never
    // looks at the table, and placeholders never overlap.
    const qsizetype at = templ.indexOf(placeholder, from, Qt::CaseSensitive);
    if (at < 0) break;
    pieces.append(QStringView(templ).mid(from, at - from));
    pieces.append(table);
    from = at + placeholder.size();
  }
  pieces.append(QStringView(templ).mid(from));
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
      case mString::ReadStatus::kRefused:  // a planted link is passed over as if missing
        bytes = shippedTemplate;
        break;
      case mString::ReadStatus::kUnreadable:
        // The user's own template is not silently passed over: the report is not written.
        result.reason = QStringLiteral("Die Vorlage ist nicht lesbar: ") + why;
        return result;
    }
    const mString::FileEncoding encoding = mString::DetectFileEncoding(bytes);
    const QString templ = mString::DecodeFileText(bytes, encoding);
    bytes = QByteArray();
    const QString table = ReportInnerTable(reg);
    result.written = mString::WriteTextFile(reportPath, ReportPieces(templ, table), encoding,
                                            kMaxReportBytes, &result.reason, namedBy);
  } catch (const std::bad_alloc&) {
    result.written = false;
    result.reason = QStringLiteral("Nicht genug Arbeitsspeicher f\u00FCr den Bericht.");
  }
  return result;
}

}  // namespace attempts
