// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML report: the register as table rows, merged into the template, written as "output.html".
//
// Pipeline: the records in slices side by side (InnerTable) → the columns of each slice (every
// type name once, in order of first occurrence, found by a hash), then of all slices in order →
// per slice one data row per record (CR LF each, no escaping), written straight into bytes of its
// own, and the header row → the template cut at every "%innertable%" → its parts and the table's
// bytes written one after the other through FileReplacer, which replaces the old report only
// when everything is written.
//
// The template is read only when it is a regular file of at most kMaxTemplateBytes; one that is
// missing gives way to the template that comes with the program. A template that is valid UTF-8
// with at least one multi-byte character, or begins with the UTF-8 byte order mark, is read and
// written as UTF-8 (the mark kept); every other one as Windows-1252. The report is written as
// the template and the table one after the other (the table's bytes held once, however often the
// template takes it), never held whole in memory, and refused before anything is written when it
// would exceed kMaxReportBytes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "attempts/attempt_register.h"
#include "attempts/report_bytes.h"
#include "files/write_text_file.h"

namespace attempts {

// The inner table (header row and data rows) of a register in the bytes of the report file.
// Reading each record's lists and texts, which lie elsewhere in memory, is most of a large
// table's time (BM_ReadRegisterTexts): the records are read in slices side by side, the columns
// of each slice first and then its rows, each slice into bytes of its own, joined in order.
class InnerTable {
 public:
  InnerTable() = default;
  InnerTable(const InnerTable&) = delete;
  InnerTable& operator=(const InnerTable&) = delete;

  // Writes the table of `reg` in `way`, in place of any before, in `slices` slices side by side
  // (0: one per core, up to four, and at least 2048 records a slice); stops, returning
  // false, as soon as it would hold more than `maxBytes` bytes (negative: no limit). The bytes
  // are the same however many slices there are.
  bool Write(const AttemptRegister& reg, TextWay way, qint64 maxBytes = -1, int slices = 0);
  // Returns whether a text with a surrogate pair was put in the Windows-1252 way.
  bool MetPair() const;
  // Returns the number of bytes that WriteTo hands on.
  qint64 Size() const;
  // Hands the bytes, in order, to `write(data, size)`; returns false as soon as that does.
  bool WriteTo(const std::function<bool(const char*, qint64)>& write) const;
  // Returns a copy of the bytes.
  QByteArray Bytes() const;

 private:
  ReportBytes head_{TextWay::kAnsi};                   // the header row
  std::vector<std::unique_ptr<ReportBytes>> slices_;  // the rows of each slice
};

// Returns the inner table text (header row and data rows) for the register.
QString ReportInnerTable(const AttemptRegister& reg);

// Returns the pieces of the merged report: the template cut at every exact "%innertable%",
// found left to right without overlap, with `table` between the cuts. The views point into
// `templ` and `table`.
QList<QStringView> ReportPieces(const QString& templ, const QString& table);

// Replaces every exact occurrence of "%innertable%" in `templ` by `table`, left to right.
QString MergeReport(const QString& templ, const QString& table);

// The largest template that is read, and the largest report that is written.
inline constexpr qint64 kMaxTemplateBytes = qint64(16) << 20;
inline constexpr qint64 kMaxReportBytes = qint64(1) << 30;

// How writing the report ended: written, or why not, in German, naming the file concerned.
struct ReportResult {
  bool written = false;
  QString reason;
  QString notice;  // written, but the template was passed over: why, in German
  explicit operator bool() const { return written; }
};

// Builds the report from the template at `templatePath` (where there is none, from
// `shippedTemplate`, the bytes of the template that comes with the program) and writes it to
// `reportPath`, written as `namedBy` says (files/write_text_file.h). The register is only read.
// Opening the file is the caller's business.
ReportResult WriteReport(const AttemptRegister& reg, const QString& templatePath,
                         const QString& reportPath,
                         const QByteArray& shippedTemplate = QByteArray(),
                         mString::NamedBy namedBy = mString::NamedBy::kProgram);

}  // namespace attempts
