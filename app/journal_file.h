// SPDX-License-Identifier: GPL-3.0-or-later
// The journal (session file, attempts/journal.h) named on the command line by --roll and
// --journal: a file that is read and written whole, so neither empty nor standard output.
#pragma once

#include <QString>

namespace commandline {

// Returns the German message why `path` cannot name a journal (empty, or "-"), or the empty
// text.
QString JournalFileError(const QString& path);

// Returns whether the journal at `path` can be read: none there yet, or a sound one; else false
// with the German `*reason` that names the file and the line.
bool JournalCanBeRead(const QString& path, QString* reason);

}  // namespace commandline
