// SPDX-License-Identifier: GPL-3.0-or-later
// The program's messages on the command line: "fundwurf: …" on stderr, names in „…“, the exit
// codes, and the message of a wrong command line.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace commandline {

// The exit codes of every command-line form.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the work failed: a file, the output, the memory
inline constexpr int kExitUsage = 2;    // a wrong command line, an unknown name

// Returns `name` in German quotation marks: „name“.
QString Quoted(const QString& name);

// Returns the names quoted and joined by ", ": „Heide“, „Küste“.
QString QuotedList(const QStringList& names);

// Writes "fundwurf: <message>" and a line end on `err`.
void Say(QTextStream& err, const QString& message);

// Writes "fundwurf: <message>" and the pointer to --help on `err`; returns kExitUsage.
int UsageError(const QString& message, QTextStream& err);

// Runs `work` and returns its exit code; should memory run out, writes the German message that
// `form` (its option) was stopped and returns kExitFailure instead of aborting.
int RunWithoutAbort(const QString& form, QTextStream& err, const std::function<int()>& work);

}  // namespace commandline
