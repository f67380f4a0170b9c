// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/version_command.h"

#include "app/command_line.h"

namespace commandline {

int RunVersionCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  if (!arguments.isEmpty()) {
    return UsageError(QStringLiteral("--version erwartet kein Argument: \u201E%1\u201C")
                          .arg(arguments.first()), err);
  }
  out << "Fundwurf " FUNDWURF_VERSION "\n";
  return 0;
}

}  // namespace commandline
