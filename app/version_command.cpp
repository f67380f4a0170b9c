// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/version_command.h"

#include "app/program_message.h"

namespace commandline {

namespace {

int RunVersionForm(const FormCall&, QTextStream& out, QTextStream&) {
  // The literals are joined at compile time, so FUNDWURF_VERSION must expand to a quoted string; a
  // bare number would not compile.
  out << "Fundwurf " FUNDWURF_VERSION "\n";
  return kExitSuccess;
}

}  // namespace

CommandForm VersionForm() {
  return {"--version", Operand::kNone, nullptr, {}, "zeigt die Version", RunVersionForm};
}

}  // namespace commandline
