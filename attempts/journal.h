// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of a session: the attempts, the roll log and the seed of the last press, as a file.
//
// The format (docs/journal-format.md) is UTF-8 text, one field a line, first line
// "Fundwurf-Sitzung 1", last line "Ende: <Anzahl>". It holds only what the attempts are made
// of and what rolled them, nothing of the run (no time, no path), so that the window and the
// command line write the same bytes for the same seed and presses. Reading checks everything
// and names the file and the line of the first fault.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "attempts/attempt_register.h"
#include "search/area_search.h"

namespace attempts {

// The version this program writes and the newest it reads.
inline constexpr int kJournalVersion = 1;
// The largest journal file read or written: a full register rolled over many types, with the
// roll log of its press, takes some 65 MiB.
inline constexpr qint64 kMaxJournalBytes = qint64(256) << 20;

// What a journal holds.
struct Journal {
  std::optional<std::uint64_t> seed;  // the seed the dice followed at the last press
  QStringList rollLog;  // the roll log of the last press in parts (one per attempt), CR LF ends
  QList<mArea::tAttempt> attempts;  // the register's records, in order
};

// Returns the journal as the bytes of its file.
QByteArray JournalBytes(const Journal& journal);

// Reads the journal `bytes` into `*journal`; on a fault returns false, leaves `*journal` as it
// was and sets `*reason` to "<fileName>:<Zeile>: Fehler: <Meldung>".
bool ParseJournal(const QByteArray& bytes, const QString& fileName, Journal* journal,
                  QString* reason);

// Reads the journal file at `path` (a regular file of at most kMaxJournalBytes) into
// `*journal`; on a fault returns false, leaves `*journal` as it was and sets `*reason`.
bool ReadJournalFile(const QString& path, Journal* journal, QString* reason);

// Replaces the file at `path` by `journal` (files/replace_file.h: a crash leaves the old file
// whole); returns false with the German `*reason` when that fails.
bool WriteJournalFile(const QString& path, const Journal& journal, QString* reason);

// Appends the attempts of one press, with its roll log and seed, to the journal at `path`,
// creating it when there is none; a faulty journal or one that would exceed the register's
// limit is left as it was, and false returned with `*reason`. The path is the user's choice:
// its links are followed and the journal at their end replaced, the links left as they are.
bool AppendPressToJournalFile(const QString& path, const QList<mArea::tAttempt>& pressed,
                              const QString& rollLog, std::optional<std::uint64_t> seed,
                              QString* reason);

// Reads the journal at `path` into `reg`, replacing its records (for the report); on a fault
// `reg` stays as it was and false is returned with `*reason`.
bool ReadJournalIntoRegister(const QString& path, AttemptRegister& reg, QString* reason);

// Returns the user's state folder of the program: `$XDG_STATE_HOME/fundwurf`, or
// `~/.local/state/fundwurf` when that variable is unset or no absolute path.
QString JournalFolder();

// Returns the journal that the window keeps of the running session, in JournalFolder().
QString LastSessionFile();

}  // namespace attempts
