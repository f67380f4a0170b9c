// SPDX-License-Identifier: GPL-3.0-or-later
// An imported table turned into one type of the catalogue: the six class lists whose finds come
// as close to the table's chances as the classes allow.
//
// A find of a type rolls a W20 whose faces 1..15 open the pool of the classes 0..k and 16..20
// find nothing, so an item listed in the classes S has the chance Σ_{c∈S} Σ_{k≥c} f_k/20 ÷ N_k
// (f_k the faces opening pool k, N_k its length), and „(nichts)“ at least 5/20. The fit lists
// each item at most once per class and chooses the classes that make the largest absolute
// deviation of a chance from the table's as small as it can, among equals the sum of squared
// deviations, and then the fewest entries (so that a table this program exported comes back with
// its own classes). Up to three different chances it tries every choice, beyond that it improves
// one choice at a time from a few starts. The chances it reports are computed exactly by MakeFindTable on the part as the
// loader reads it.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "exchange/table_import.h"

namespace exchange {

// One result of the table against the fitted type.
struct FitRow {
  QString name;          // as the catalogue lists it; „(nichts)“ for finding nothing
  qint64 weight = 0;     // the table's weight (all results of this name summed)
  qint64 achieved = 0;   // the fitted type's weight of the name (MakeFindTable), 0 if unlisted
  QList<int> classes;    // the classes that list the name, most frequent first
};

// The fitted type: the catalogue part and every result's chance, the table's and the achieved.
struct ClassFit {
  QString part;             // „GEBIET=…\nTYP=…\nVORKOMMEN=…\n“ and the class lines
  QList<FitRow> rows;       // in the order of the table, „(nichts)“ last
  qint64 total = 0;         // the sum of the table's weights
  qint64 achievedTotal = 0; // the sum of the achieved weights
  double largestDeviation = 0;  // the largest |achieved chance − table's chance|
  bool exact = false;       // every achieved chance equals the table's, as fractions
};

// Returns whether the chances a ÷ b and c ÷ d are equal (b, d > 0), compared in lowest terms.
bool SameChance(qint64 a, qint64 b, qint64 c, qint64 d);

// Fits `results` as type `type` of area `area` with the occurrence class `occurrence`; false
// with a German `reason` when the names or the table cannot make a type.
bool FitClasses(const QList<ImportedResult>& results, const QString& area, const QString& type,
                int occurrence, ClassFit* fit, QString* reason);

}  // namespace exchange
