// SPDX-License-Identifier: GPL-3.0-or-later
// The findings of the catalogue check as text: one "file:line: Art: Meldung" line each, their
// counts by kind, and the closing summary line.
#pragma once

#include <QList>
#include <QString>

#include "catalogue/catalogue_check.h"

namespace mArea {

// Returns `finding` as one line without line end: "file:12: Warnung: Meldung", or
// "file: Fehler: Meldung" for the file as a whole; line breaks in the message become blanks.
QString FormatFinding(const QString& file, const Finding& finding);

// Returns every finding as FormatFinding gives it, each followed by a line feed.
QString FormatFindings(const QString& file, const QList<Finding>& findings);

// Returns the number of findings of each kind that occurs, e.g. "1 Fehler, 3 Warnungen", or
// the empty text when there are none.
QString FindingCounts(const QList<Finding>& findings);

// Returns the closing line of a check of `file`: "Prüfung von file: 3 Warnungen." or
// "Prüfung von file: keine Befunde.".
QString CheckSummary(const QString& file, const QList<Finding>& findings);

// Same as above, counting every finding of the file: those beyond the limit that `counts` holds
// in place of the one finding that sums them up.
QString CheckSummary(const QString& file, const QList<Finding>& findings, const CheckCounts& counts);

// Returns whether any finding is a Fehler or a Warnung (Hinweise let a catalogue pass).
bool HasFehlerOrWarnung(const QList<Finding>& findings);

}  // namespace mArea
