// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the readers of other tools' tables on arbitrary bytes, and the fit of what they
// read.
//
// Input: one byte, then the file. The byte's value modulo 3 picks the format (0 Foundry JSON,
// 1 CSV, 2 Markdown); with bit 2 set the first table read is also fitted as a type. A reader
// either refuses with a German reason and no tables, or returns tables within the limits; a fit
// either refuses for the table (never for a finding of the catalogue check) or gives a part
// whose achieved weights are those of its rows and sum to the total.
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "exchange/class_fit.h"
#include "exchange/table_import.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using Reader = bool (*)(const QByteArray&, QList<exchange::ImportedTable>*, QString*);
constexpr Reader kReaders[] = {exchange::ReadFoundryTables, exchange::ReadCsvTable,
                               exchange::ReadMarkdownTables};

void CheckFit(const exchange::ImportedTable& table) {
  exchange::ClassFit fit;
  QString reason;
  if (!exchange::FitClasses(table.results, QStringLiteral("Gebiet"), QStringLiteral("Typ"), 1,
                            &fit, &reason)) {
    FUZZ_CHECK(!reason.isEmpty());
    FUZZ_CHECK(!reason.startsWith(QStringLiteral("Zeile ")));  // the part failed the check
    return;
  }
  FUZZ_CHECK(fit.achievedTotal > 0);
  qint64 achieved = 0;
  for (const exchange::FitRow& row : fit.rows) {
    FUZZ_CHECK(row.achieved >= 0);
    FUZZ_CHECK((row.achieved == 0) == row.classes.isEmpty() || exchange::IsNothing(row.name));
    achieved += row.achieved;
  }
  FUZZ_CHECK(achieved == fit.achievedTotal);
  FUZZ_CHECK(fit.largestDeviation >= 0 && fit.largestDeviation <= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  QList<exchange::ImportedTable> tables;
  QString reason;
  if (!kReaders[mode % 3](bytes, &tables, &reason)) {
    FUZZ_CHECK(!reason.isEmpty());
    FUZZ_CHECK(tables.isEmpty());
    return 0;
  }
  FUZZ_CHECK(!tables.isEmpty());
  for (const exchange::ImportedTable& table : tables) {
    FUZZ_CHECK(table.results.size() <= exchange::kMaxTableResults);
    for (const exchange::ImportedResult& r : table.results) {
      FUZZ_CHECK(r.weight >= 0 && r.weight <= exchange::kMaxResultWeight);
    }
  }
  if (mode & 4) CheckFit(tables.first());
  return 0;
}
