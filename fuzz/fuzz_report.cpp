// Fuzz target: the report from arbitrary template bytes and catalogue texts, merged and written
// with WriteTextFile into a temporary directory.
//
// Input: one byte of flags, then parts separated by NUL bytes: the template, then one record per
// part, its fields separated by 0x01 bytes (area name, then type name and finding in turns; an
// odd field count leaves the last type without a finding). The flags choose whether the texts
// are taken as Windows-1252 (what the program reads) or as UTF-8 (to reach characters outside
// the code page), and whether the report goes through WriteReport with the template on disk.
// Checks: the inner table and the merge match the report written out plainly; the write
// succeeds; the file's bytes are exactly the merged text in Windows-1252 (with '?' for what the
// code page cannot hold) when that gives one byte per UTF-16 unit, and otherwise its UTF-16 units
// low byte first, and they decode back to the merged text whenever the conversion was lossless.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include "attempts/attempt_register.h"
#include "attempts/report.h"
#include "attempts/write_text_file.h"
#include "catalogue/mstring.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/reference_report.h"

namespace {

constexpr std::uint8_t kTemplateUtf8 = 1;
constexpr std::uint8_t kRecordsUtf8 = 2;
constexpr std::uint8_t kThroughWriteReport = 4;
// Inputs whose merged text would exceed this many UTF-16 units are not written.
constexpr qsizetype kMaxMerged = 4 << 20;

QString Decode(const QByteArray& bytes, bool utf8) {
  return utf8 ? QString::fromUtf8(bytes) : mString::DecodeAnsi(bytes);
}

AttemptRegister MakeRegister(const QList<QByteArray>& parts, bool utf8) {
  AttemptRegister reg;
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QList<QByteArray> fields = parts[i].split('\x01');
    mArea::tAttempt attempt;
    attempt.AreaName = Decode(fields[0], utf8);
    QStringList names;
    for (qsizetype f = 1; f < fields.size(); f += 2) {
      attempt.TypeNames.add(Decode(fields[f], utf8));
      names.append(Decode(fields[f], utf8));
      if (f + 1 < fields.size()) attempt.Findings.add(Decode(fields[f + 1], utf8));
    }
    attempt.Caption = attempt.AreaName + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                      QStringLiteral(")");
    reg.Attempts.append(attempt);
    ++reg.AttemptCount;
  }
  return reg;
}

// The bytes that the file must hold for `text`.
QByteArray ExpectedBytes(const QString& text, bool* asAnsi, bool* lossless) {
  QByteArray ansi = mString::EncodeAnsi(text, lossless);
  *asAnsi = ansi.size() == text.size();
  if (*asAnsi) return ansi;
  QByteArray utf16(text.size() * 2, '\0');
  qToLittleEndian<char16_t>(text.utf16(), text.size(), utf16.data());
  return utf16;
}

// The directory the report is written to: in memory where /dev/shm exists, so that the
// synchronisation of every write does not wait for a disk.
const QTemporaryDir& Scratch() {
  static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                     ? QStringLiteral("/dev/shm/fundwurf-fuzz-XXXXXX")
                                     : QDir::tempPath() + QStringLiteral("/fundwurf-fuzz-XXXXXX"));
  FUZZ_CHECK(dir.isValid());
  return dir;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  FUZZ_CHECK(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputReader in(data, size);
  const std::uint8_t flags = in.Byte();
  const QList<QByteArray> parts =
      QByteArray(reinterpret_cast<const char*>(in.Rest()), static_cast<qsizetype>(in.RestSize()))
          .split('\0');
  const bool throughFile = (flags & kThroughWriteReport) != 0;
  // A template read from disk is always Windows-1252.
  const QString templ = Decode(parts[0], !throughFile && (flags & kTemplateUtf8) != 0);
  const AttemptRegister reg = MakeRegister(parts, (flags & kRecordsUtf8) != 0);

  const QString table = ReportInnerTable(reg);
  FUZZ_CHECK(table == fuzz::ReferenceInnerTable(reg));

  const QString placeholder = QStringLiteral("%innertable%");
  const qsizetype count = templ.count(placeholder);
  if (templ.size() + count * table.size() > kMaxMerged) return 0;
  const QString merged = MergeReport(templ, table);
  FUZZ_CHECK(merged == templ.split(placeholder).join(table));

  const QString reportPath = QDir(Scratch().path()).filePath(QStringLiteral("output.html"));
  if (throughFile) {
    const QString templatePath =
        QDir(Scratch().path()).filePath(QStringLiteral("output.html.template"));
    QFile file(templatePath);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(parts[0]) == parts[0].size());
    file.close();
    FUZZ_CHECK(WriteReport(reg, templatePath, reportPath));
  } else {
    FUZZ_CHECK(mString::WriteTextFile(reportPath, merged));
  }

  const QByteArray written = ReadAll(reportPath);
  bool asAnsi = false;
  bool lossless = false;
  FUZZ_CHECK(written == ExpectedBytes(merged, &asAnsi, &lossless));
  if (asAnsi) {
    if (lossless) FUZZ_CHECK(mString::DecodeAnsi(written) == merged);
  } else {
    QString back(written.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(written.constData(), back.size(),
                                reinterpret_cast<char16_t*>(back.data()));
    FUZZ_CHECK(written.size() % 2 == 0 && back == merged);
  }
  // Only the report is left in the directory: no temporary file stays behind.
  const QStringList left =
      QDir(Scratch().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& name : left) {
    FUZZ_CHECK(name == QStringLiteral("output.html") ||
               name == QStringLiteral("output.html.template"));
  }
  return 0;
}
