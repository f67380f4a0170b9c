// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the journal reader on arbitrary bytes, and the writer on arbitrary texts.
//
// Input: one byte that picks the mode, then the rest.
// Mode 0 (reading): the rest is a journal file. Reading either fails with a reason of the form
// "<Datei>:<Zeile>: Fehler: …" and leaves the journal it was given as it was, or succeeds with at
// most the register's limit of attempts, and then what it read writes and reads back the same.
// Mode 1 (writing): the rest, as UTF-16 units (lone surrogates and controls included), is cut
// at every unit U+0001 into the fields of a journal; written and read back, every field is the
// same, unit for unit.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstring>

#include "attempts/attempt_limits.h"
#include "attempts/journal.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const QString kName = QStringLiteral("fuzz.fwj");

// Returns every field of `journal` in one list, the counts of its lists included.
QStringList AllFields(const attempts::Journal& journal) {
  QStringList fields{journal.seed ? QString::number(*journal.seed) : QStringLiteral("-"),
                     journal.rollLog.join(QString())};
  for (const mArea::tAttempt& a : journal.attempts) {
    fields << a.Caption << a.AreaName << QString::number(a.TypeNames.Length())
           << QString::number(a.Findings.Length());
    fields << a.TypeNames.Items() << a.Findings.Items();
  }
  return fields;
}

void CheckRoundTrip(const attempts::Journal& journal) {
  const QByteArray bytes = attempts::JournalBytes(journal);
  attempts::Journal read;
  QString reason;
  FUZZ_CHECK(attempts::ParseJournal(bytes, kName, &read, &reason));
  FUZZ_CHECK(AllFields(read) == AllFields(journal));
  FUZZ_CHECK(attempts::JournalBytes(read) == bytes);
}

void Read(const QByteArray& bytes) {
  attempts::Journal journal;
  journal.rollLog = QStringList{QStringLiteral("vorher\r\n")};
  journal.attempts.append(mArea::tAttempt{QStringLiteral("H ()"), QStringLiteral("H"), {}, {}});
  const QStringList before = AllFields(journal);
  QString reason;
  if (!attempts::ParseJournal(bytes, kName, &journal, &reason)) {
    FUZZ_CHECK(reason.startsWith(kName + QLatin1Char(':')));
    FUZZ_CHECK(reason.contains(QStringLiteral(": Fehler: ")));
    FUZZ_CHECK(AllFields(journal) == before);
    return;
  }
  FUZZ_CHECK(journal.attempts.size() <= attempts::kMaxAttempts);
  CheckRoundTrip(journal);
}

void Write(const std::uint8_t* data, std::size_t size) {
  QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
  std::memcpy(text.data(), data, (size / 2) * 2);
  const QStringList fields = text.split(QChar(1));
  attempts::Journal journal;
  journal.seed = fields.size() % 2 ? std::optional<std::uint64_t>(fields.size()) : std::nullopt;
  journal.rollLog = QStringList{fields.value(0)};
  for (qsizetype i = 1; i + 1 < fields.size(); i += 4) {
    mArea::tAttempt attempt;
    attempt.Caption = fields.at(i);
    attempt.AreaName = fields.at(i + 1);
    if (i + 2 < fields.size()) attempt.TypeNames.add(fields.at(i + 2));
    if (i + 3 < fields.size()) attempt.Findings.add(fields.at(i + 3));
    journal.attempts.append(attempt);
  }
  CheckRoundTrip(journal);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0) {
    Read(QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
  } else {
    Write(data + 1, size - 1);
  }
  return 0;
}
