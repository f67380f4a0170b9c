// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the report from arbitrary template bytes and catalogue texts, merged and written
// with WriteTextFile into a temporary directory.
//
// Input: one byte of flags, then parts separated by NUL bytes: the template, then one record per
// part, its fields separated by 0x01 bytes (area name, then type name and finding in turns; an
// odd field count leaves the last type without a finding). The flags choose whether the texts
// are taken as Windows-1252 (what the program reads) or as UTF-8 (to reach characters outside
// the code page), whether the report goes through WriteReport with the template on disk (read
// as UTF-8 or Windows-1252 by its bytes), and whether a symbolic link stands in place of the
// report first: to a file elsewhere, a chain of two, a dangling one or one to a directory.
// Checks: the inner table and the merge match the report written out plainly; the write
// succeeds; the file's bytes are exactly the merged text in Windows-1252 (with '?' for what the
// code page cannot hold) when that gives one byte per UTF-16 unit, and otherwise its UTF-16 units
// low byte first, and they decode back to the merged text whenever the conversion was lossless;
// a UTF-8 template gives the merged text in UTF-8. A link in place of the report is replaced by
// a regular file, and what it pointed to stays exactly as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include "attempts/attempt_register.h"
#include "attempts/report.h"
#include "files/write_text_file.h"
#include "files/file_encoding.h"
#include "catalogue/mstring.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/reference_report.h"

using attempts::MergeReport;
using attempts::ReportInnerTable;
using attempts::WriteReport;

namespace {

constexpr std::uint8_t kTemplateUtf8 = 1;
constexpr std::uint8_t kRecordsUtf8 = 2;
constexpr std::uint8_t kThroughWriteReport = 4;
constexpr std::uint8_t kLinkInPlace = 8;
constexpr int kLinkFormShift = 4;  // two bits: the link's form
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

// What a link in place of the report points to.
enum class LinkForm { kToFile, kChain, kDangling, kToDirectory };

// The directory of another user's files, such as a home directory, beside the scratch one.
const QTemporaryDir& Elsewhere() {
  static const QTemporaryDir dir(QDir(Scratch().path()).filePath(QStringLiteral("../fundwurf-elsewhere-XXXXXX")));
  FUZZ_CHECK(dir.isValid());
  return dir;
}

void MakeLink(const QString& target, const QString& path) {
  FUZZ_CHECK(symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0);
}

// Fills Elsewhere() afresh and puts a link of form `form` at `path` into it.
void PlantLink(const QString& path, LinkForm form) {
  const QString e = Elsewhere().path();
  QDir(e).removeRecursively();
  FUZZ_CHECK(QDir().mkpath(e));
  QFile profile(e + QStringLiteral("/.profile"));
  FUZZ_CHECK(profile.open(QIODevice::WriteOnly) && profile.write("PATH=$HOME/bin\n") == 15);
  profile.close();
  FUZZ_CHECK(QDir(e).mkdir(QStringLiteral("ordner")));
  switch (form) {
    case LinkForm::kToFile:
      MakeLink(e + QStringLiteral("/.profile"), path);
      break;
    case LinkForm::kChain:
      MakeLink(e + QStringLiteral("/.profile"), e + QStringLiteral("/kette"));
      MakeLink(e + QStringLiteral("/kette"), path);
      break;
    case LinkForm::kDangling:
      MakeLink(e + QStringLiteral("/neu.html"), path);
      break;
    case LinkForm::kToDirectory:
      MakeLink(e + QStringLiteral("/ordner"), path);
      break;
  }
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
  // A template read from disk is read by its bytes: UTF-8 where they are, else Windows-1252.
  const mString::FileEncoding encoding =
      throughFile ? mString::DetectFileEncoding(parts[0]) : mString::FileEncoding::kAnsi;
  const QString templ = throughFile ? mString::DecodeFileText(parts[0], encoding)
                                    : Decode(parts[0], (flags & kTemplateUtf8) != 0);
  const AttemptRegister reg = MakeRegister(parts, (flags & kRecordsUtf8) != 0);

  const QString table = ReportInnerTable(reg);
  FUZZ_CHECK(table == fuzz::ReferenceInnerTable(reg));

  const QString placeholder = QStringLiteral("%innertable%");
  const qsizetype count = templ.count(placeholder);
  if (templ.size() + count * table.size() > kMaxMerged) return 0;
  const QString merged = MergeReport(templ, table);
  FUZZ_CHECK(merged == templ.split(placeholder).join(table));

  const QString reportPath = QDir(Scratch().path()).filePath(QStringLiteral("output.html"));
  const bool linked = (flags & kLinkInPlace) != 0;
  if (linked) {
    QFile::remove(reportPath);
    PlantLink(reportPath, static_cast<LinkForm>((flags >> kLinkFormShift) & 3));
  }
  if (throughFile) {
    const QString templatePath =
        QDir(Scratch().path()).filePath(QStringLiteral("output.html.template"));
    QFile file(templatePath);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(parts[0]) == parts[0].size());
    file.close();
    FUZZ_CHECK(WriteReport(reg, templatePath, reportPath).written);
  } else {
    FUZZ_CHECK(mString::WriteTextFile(reportPath, merged));
  }

  struct stat st {};
  FUZZ_CHECK(lstat(QFile::encodeName(reportPath).constData(), &st) == 0 && S_ISREG(st.st_mode));
  if (linked) {
    // What the link pointed to is as it was, and nothing was added beside it.
    const QString e = Elsewhere().path();
    FUZZ_CHECK(ReadAll(e + QStringLiteral("/.profile")) == "PATH=$HOME/bin\n");
    FUZZ_CHECK(!QFileInfo::exists(e + QStringLiteral("/neu.html")));
    FUZZ_CHECK(QDir(e + QStringLiteral("/ordner"))
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                   .isEmpty());
  }
  // Only the report is left in the directory: no temporary file stays behind.
  const QStringList left =
      QDir(Scratch().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& name : left) {
    FUZZ_CHECK(name == QStringLiteral("output.html") ||
               name == QStringLiteral("output.html.template"));
  }
  const QByteArray written = ReadAll(reportPath);
  if (encoding != mString::FileEncoding::kAnsi) {
    const QByteArray bom =
        encoding == mString::FileEncoding::kUtf8Bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    FUZZ_CHECK(written == bom + merged.toUtf8());
    return 0;
  }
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
  return 0;
}
