// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: which command-line form the arguments name, or that they start the window;
// and running a form with the standard streams.
//
// A command-line form is an option that makes Fundwurf do its work without a window, and so
// without a display; the forms are the table of app/command_table.h, read by the one option
// layer of app/form_call.h. The window itself takes one option, `--seed N`, which --roll takes
// too. A wrong command line ends in a German message on stderr and exit code 2; output that
// cannot be written, and running out of memory, in one and exit code 1.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "app/command_form.h"

namespace commandline {

// What the arguments ask for: a form with its call, a wrong command line (`error`), or the
// window (neither), started with `seed` when one is given.
struct Invocation {
  const CommandForm* form = nullptr;
  FormCall call;
  std::optional<std::uint64_t> seed;
  QString error;  // German; empty when the command line is right

  // Returns whether the arguments start the window.
  bool StartsWindow() const { return form == nullptr && error.isEmpty(); }
};

// Returns the program's arguments after its name; every byte of a name that is not UTF-8 kept
// (files/file_name.h).
QStringList ArgumentsOf(int argc, char** argv);

// Returns what `arguments` (after the program's name) ask for. Options may be abbreviated
// where that is unambiguous, as in GNU programs.
Invocation ParseCommandLine(const QStringList& arguments);

// Runs the form of `invocation` (or reports its wrong command line) on `out` and `err`; running
// out of memory is a German message and exit code 1. Returns the exit code.
int RunInvocation(const Invocation& invocation, QTextStream& out, QTextStream& err);

// Returns whether `invocation` asks for an option that draws pages.
bool DrawsPages(const Invocation& invocation);

// Runs `invocation` with a Qt core application (no display; a GUI application on the offscreen
// platform when it draws pages) and the standard streams; output
// that cannot be written, to its end and its close, is a German message and exit code 1.
// Returns the exit code.
int RunCommandLineForm(const Invocation& invocation, int& argc, char** argv);

}  // namespace commandline
