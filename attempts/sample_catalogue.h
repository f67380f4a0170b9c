// SPDX-License-Identifier: GPL-3.0-or-later
// The sample catalogue that comes with the program, compiled in, and writing it where the
// catalogue is missing.
#pragma once

#include <QByteArray>
#include <QString>

namespace mArea {

// Returns the bytes of the shipped sample "suche.ini".
QByteArray SampleCatalogueBytes();

// Makes sure that a catalogue file is at `path`: a regular file there (or a link to one) is
// left as it is, nothing there gets the sample, and `*written` (when given) tells which; returns
// false and sets `*reason` (when given) to why, in German, when the sample cannot be written or
// something else than a file is there.
bool EnsureCatalogueFile(const QString& path, bool* written = nullptr, QString* reason = nullptr);

}  // namespace mArea
