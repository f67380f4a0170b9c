// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_table.h"

#include "app/check_command.h"
#include "app/export_command.h"
#include "app/help_command.h"
#include "app/import_command.h"
#include "app/journal_command.h"
#include "app/odds_command.h"
#include "app/roll_command.h"
#include "app/version_command.h"

namespace commandline {

// Gathers the entry that each command header's function returns into one vector, which is built on
// the first call and handed out by reference on every later one.
const std::vector<CommandForm>& CommandForms() {
  static const std::vector<CommandForm> forms = {
      CheckForm(), OddsForm(), RollForm(), JournalForm(), ExportForm(), ImportForm(), HelpForm(), VersionForm(),
  };
  return forms;
}

}  // namespace commandline
