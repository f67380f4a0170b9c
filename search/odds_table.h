// SPDX-License-Identifier: GPL-3.0-or-later
// The odds as a table, the same for the window and the command line: rows, German cell texts,
// the summary lines below the table, aligned text and semicolon-separated text.
//
// Per searched type one row for each of its items and one row "(nichts)" for the chance that the
// type yields nothing; the columns are Typ, Fund, Klasse(n), Chance je Versuch, erwartete Anzahl
// Chance in N Versuchen (at least once in N attempts) and Versuche für P % (the attempts needed to
// find it at least once with a chance of P percent).
#pragma once

#include <functional>
#include <vector>

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextStream>

#include "search/attempts_for_chance.h"
#include "search/odds.h"

namespace mArea {

enum OddsColumn {
  kOddsType,
  kOddsItem,
  kOddsClasses,
  kOddsPerAttempt,
  kOddsExpected,
  kOddsInAttempts,
  kOddsForTarget,
  kOddsColumnCount
};

// One row of the table.
struct OddsRow {
  QStringView Type;  // the name of the type in its odds
  QStringView Item;  // the item's text in the catalogue, or "(nichts)" on the type's nothing row
  ClassSet Classes = 0;  // the item's classes; none on the nothing row
  Chance PerAttempt = 0;
  Chance Expected = 0;
  Chance InAttempts = 0;
  NeededAttempts ForTarget;  // the attempts needed for the target chance
  bool Nothing = false;  // the row of the chance that the type yields nothing
  int FirstClass = kClassCount;  // the item's most frequent class; kClassCount on the nothing row
};

// Returns the line that names the area and the searched types: "Küste (Steine, Treibgut)".
QString OddsTitle(const AreaOdds& odds);

// Returns the column headers, the last two naming `attempts` ("Chance in 5 Versuchen") and the
// target in percent ("Versuche für 90 %").
QStringList OddsHeaders(int attempts, double targetPercent = kDefaultTargetPercent);

// Returns the rows of `odds`: per type its items in order, then its nothing row. They view the
// types' names in `odds` and the items' texts in the catalogue, no text of their own per row,
// and are made in slices on several threads (lists/slices.h), each row as alone.
std::vector<OddsRow> OddsRows(const AreaOdds& odds, int attempts,
                              double targetPercent = kDefaultTargetPercent);

// Returns the labels of `classes` joined by ", ", "Sehr häufig, Selten"; empty for none.
const QString& ClassLabels(ClassSet classes);

// Returns the text of `column` of `row`.
QString OddsCell(const OddsRow& row, int column);

// Returns whether `column` holds numbers (shown right-aligned).
bool IsNumberColumn(int column);

// Returns a chance as a German percentage, "12,5 %"; one decimal, more where that would show a
// possible outcome as 0 % or 100 %.
QString FormatChance(Chance chance);

// Returns an expected number in German notation, "0,375"; three decimals, more for small numbers.
QString FormatExpected(Chance expected);

// Returns the lines below the table: per type the chances of its number of finds and of
// nothing, then the chance of no find at all and that of every item in `attempts` attempts.
QStringList OddsSummary(const AreaOdds& odds, int attempts);

// Same as OddsSummary with the lines of at most `mostTypes` types, the others counted in one
// line, "… und 12 weitere Typen".
QStringList OddsSummary(const AreaOdds& odds, int attempts, int mostTypes);

// Returns the table as aligned text (a title line, the headers, a rule, the rows) and the
// summary, every line ending in a line feed.
QString OddsText(const AreaOdds& odds, int attempts, double targetPercent = kDefaultTargetPercent);

// Receives a table's text in UTF-8, in blocks of some ten thousand bytes; returns false when it
// could not take them.
using Utf8Sink = std::function<bool(QByteArrayView bytes)>;

// Writes OddsText to `sink` in UTF-8 blocks, made from the odds as they go, without the rows or
// the whole text in memory at once; returns false, and stops, once the sink fails.
bool WriteOddsText(const Utf8Sink& sink, const AreaOdds& odds, int attempts,
                   double targetPercent = kDefaultTargetPercent);

// Writes OddsText to `out` as WriteOddsText to a sink: as UTF-8 straight to the stream's device
// after what the stream holds (a stream on a text, or in another encoding, gets the text);
// returns false, and stops, once the stream fails.
bool WriteOddsText(QTextStream& out, const AreaOdds& odds, int attempts,
                   double targetPercent = kDefaultTargetPercent);

// Returns the headers and rows as semicolon-separated lines, fields quoted where needed.
QString OddsCsv(const AreaOdds& odds, int attempts, double targetPercent = kDefaultTargetPercent);

// Writes OddsCsv to `sink` as WriteOddsText does the text.
bool WriteOddsCsv(const Utf8Sink& sink, const AreaOdds& odds, int attempts,
                  double targetPercent = kDefaultTargetPercent);

// Writes OddsCsv to `out` as WriteOddsText does the text.
bool WriteOddsCsv(QTextStream& out, const AreaOdds& odds, int attempts,
                  double targetPercent = kDefaultTargetPercent);

}  // namespace mArea
