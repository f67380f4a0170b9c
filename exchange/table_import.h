// SPDX-License-Identifier: GPL-3.0-or-later
// Roll tables of other tools read as lists of results with integer weights: Foundry JSON, CSV
// and Markdown dice tables.
//
// Each reader takes the file's bytes (UTF-8; CSV and Markdown also Windows-1252) and returns
// every table they hold, or false with a German reason that names the place: „Zeile 4: …“ or
// the JSON path „results[2].weight: …“. A result's weight is its `weight`, or where a table gives
// ranges the width of its range. A result named „(nichts)“ or with an empty name stands for
// finding nothing. Names keep their text with control characters and runs of blanks made one
// blank; HTML in Foundry's texts is reduced to its text.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace exchange {

// The largest table file that is read, and the most results one table may have.
inline constexpr qint64 kMaxTableFileBytes = qint64(16) << 20;
inline constexpr int kMaxTableResults = 10000;
// The largest weight of one result: 10,000 of them still sum within 63 bits.
inline constexpr qint64 kMaxResultWeight = qint64(100000000000000);  // 10^14

// One result of an imported table.
struct ImportedResult {
  QString name;
  qint64 weight = 0;
};

// One imported table: its name (from the file, may be empty) and its results in file order.
struct ImportedTable {
  QString name;
  int occurrence = -1;  // the occurrence class the table's description names, -1 when none
  QList<ImportedResult> results;
};

// Reads Foundry VTT roll table JSON: one table document, or an array of them.
bool ReadFoundryTables(const QByteArray& bytes, QList<ImportedTable>* tables, QString* reason);

// Reads CSV rows `Gewicht;Name` or `Von-Bis;Name`, with or without a header line, separated by
// `;` or `,` (`;` when the first line holds one outside quotes), quoted as RFC 4180 has it.
bool ReadCsvTable(const QByteArray& bytes, QList<ImportedTable>* tables, QString* reason);

// Reads every Markdown table with a dice column: a header cell `dice: 1d20`, or a first column
// whose every cell is a number or a range („1-4“, „6–9“); the next column names the result.
bool ReadMarkdownTables(const QByteArray& bytes, QList<ImportedTable>* tables, QString* reason);

// The formats of table files.
enum class TableFormat { kFoundry, kCsv, kMarkdown };

// Returns the format of the file named `path`: .json Foundry, .csv CSV, anything else Markdown.
TableFormat TableFormatOf(const QString& path);

// Reads the regular file at `path` (at most kMaxTableFileBytes) in the format of its name; the
// reason of a failure names the file.
bool ReadTableFile(const QString& path, QList<ImportedTable>* tables, QString* reason);

// Returns whether `name` stands for finding nothing: empty or „(nichts)“.
bool IsNothing(const QString& name);

// Sets the area and type names proposed for `table` read from the file `path`: a table named
// „Gebiet – Typ“ (as this program exports) by its name, else the file's base name for the area
// and the table's name (or again the file's) for the type.
void ProposedNames(const ImportedTable& table, const QString& path, QString* area, QString* type);

}  // namespace exchange
