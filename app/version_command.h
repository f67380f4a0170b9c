// SPDX-License-Identifier: GPL-3.0-or-later
// `fundwurf --version`: the program's name and version.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace commandline {

// Writes "Fundwurf <version>" on `out`; returns 0 (2, with a message, when given arguments).
int RunVersionCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace commandline
