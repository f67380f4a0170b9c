// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/attempts_csv.h"

#include <new>
#include <vector>

#include "attempts/report_bytes.h"
#include "attempts/report_columns.h"
#include "files/csv_field.h"
#include "files/file_error.h"
#include "files/replace_file.h"
#include "lists/clist.h"

namespace attempts {

namespace {

using mString::CsvField;

// The bytes handed to the file at a time.
constexpr qsizetype kBlock = 64 * 1024;

// Writes the CSV rows of the register into `out`, byte order mark first, calling `flush` after
// each row; stops, returning false, when `flush` does.
template <typename Flush>
bool WriteCsv(const AttemptRegister& reg, ReportBytes& out, Flush flush) {
  // The columns first, for the header row; the rows then have every column as they are made.
  TableColumns columns = FindTableColumns(reg);
  out.Put(Lit(u"\uFEFFNr;Gebiet"));
  for (const QString& name : columns.Names().Items()) {
    out.Put(Lit(u";"));
    out.Put(CsvField(name));
  }
  out.Put(Lit(u"\r\n"));
  if (!flush()) return false;

  std::vector<int> cells;
  const int n = static_cast<int>(reg.Attempts.size());
  for (int i = 0; i < n; ++i) {
    const mArea::tAttempt& attempt = reg.Attempts.at(i);
    const QList<QString>& findings = attempt.Findings.Items();
    out.PutNumber(i + 1);
    out.Put(Lit(u";"));
    out.Put(CsvField(attempt.AreaName));
    columns.Read(attempt.TypeNames.Items());
    columns.Cells(cells);
    for (const int p : cells) {
      out.Put(Lit(u";"));
      // An empty text is the same field as none.
      if (p >= 0 && p < findings.size() && !findings.at(p).isEmpty()) {
        out.Put(CsvField(findings.at(p)));
      }
    }
    out.Put(Lit(u"\r\n"));
    if (!flush()) return false;
  }
  return true;
}

}  // namespace

QByteArray AttemptsCsv(const AttemptRegister& reg) {
  ReportBytes out(TextWay::kUtf8);
  WriteCsv(reg, out, [] { return true; });
  return out.Bytes();
}

bool WriteAttemptsCsv(const AttemptRegister& reg, const QString& path, QString* reason) {
  try {
    mString::FileReplacer file(path);
    ReportBytes out(TextWay::kUtf8);
    const auto flush = [&] {
      if (out.Size() < kBlock) return true;
      const bool written = file.Write(out.Data(), out.Size());
      out.Clear();
      return written;
    };
    const bool ok = file.Ok() && WriteCsv(reg, out, flush) &&
                    file.Write(out.Data(), out.Size()) && file.Commit();
    if (!ok && reason) *reason = file.Reason();
    return ok;
  } catch (const std::bad_alloc&) {
    // The replacer's temporary file went with the unwinding; the old file is whole.
    if (reason) {
      *reason = QStringLiteral("Nicht genug Arbeitsspeicher, um %1 zu schreiben.")
                    .arg(mString::QuotedPath(path));
    }
    return false;
  }
}

}  // namespace attempts
