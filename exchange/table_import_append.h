// SPDX-License-Identifier: GPL-3.0-or-later
// A fitted type appended to the bytes of a catalogue file, in the file's own encoding and line
// ends, so that the rest of the file stays byte for byte as it was.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "catalogue/catalogue_check.h"

namespace exchange {

// Returns in `out` the catalogue `bytes` (empty for a file not yet there) with the catalogue
// part `part` ("\n" between its lines) appended after a blank line: in UTF-8 when the file is
// UTF-8 or empty, else in Windows-1252 (a file of plain ASCII becomes UTF-8 when the part needs
// it), its lines ended as the file's first line is (CR LF when it has none). False with a German
// `reason` when the part cannot be written in the file's encoding or the file would grow beyond
// what the catalogue may hold.
bool AppendCataloguePart(const QByteArray& bytes, const QString& part, QByteArray* out,
                         QString* reason);

// Returns the Fehler and Warnungen of the catalogue `after` that the catalogue `before` does not
// have (same line and message): what appending a part would add, which refuses the part.
QList<mArea::Finding> AddedFindings(const QByteArray& before, const QByteArray& after);

}  // namespace exchange
