// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: which command-line form the arguments name, or that they start the window.
//
// A command-line form is an option that makes Fundwurf do its work without a window, and so
// without a display: `--check [DATEI]`, `--odds GEBIET …`,
// `--roll GEBIET …`, `--help`, `--version`. The window
// itself takes one option, `--seed N`, which --roll takes too. Each is a function of its own
// (app/check_command.h …) in the table of command_line.cpp, which --help also lists. Unknown
// options and stray arguments end in a German message on stderr and exit code 2.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace commandline {

// A command-line form's work: given the arguments after its option (a value written as
// --option=VALUE comes first), writes to `out` and `err` and returns the exit code.
using CommandFunction = int (*)(const QStringList& arguments, QTextStream& out, QTextStream& err);

// What the arguments ask for: a form to run with its arguments, or the window (no form),
// started with `seed` when one is given.
struct Invocation {
  CommandFunction run = nullptr;
  QStringList arguments;
  std::optional<std::uint64_t> seed;
};

// Returns the program's arguments after its name, decoded from the system's encoding.
QStringList ArgumentsOf(int argc, char** argv);

// Returns what `arguments` (after the program's name) ask for. Options may be abbreviated
// where that is unambiguous, as in GNU programs.
Invocation ParseCommandLine(const QStringList& arguments);

// Runs the form of `invocation` with a Qt core application (no display) and the standard
// streams; returns its exit code.
int RunCommandLineForm(const Invocation& invocation, int& argc, char** argv);

// Writes the German help listing every command-line form; returns 0.
int RunHelpCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

// Writes "fundwurf: <message>" and the pointer to --help on `err`; returns 2, the exit code
// of a wrong command line.
int UsageError(const QString& message, QTextStream& err);

}  // namespace commandline
