// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal_command.h"

#include "app/form_call.h"
#include "app/journal_file.h"
#include "app/program_message.h"
#include "app/report_output.h"
#include "attempts/attempt_register.h"
#include "attempts/journal.h"

namespace commandline {

namespace {

// Writes the report of the journal that `call` names with the template of `files`.
int RunJournal(const FormCall& call, QTextStream& out, QTextStream& err,
               const mString::ProgramFiles& files) {
  // JournalForm declares the operand as required, so a call without a file name is refused before
  // this dereference. An empty name or "-" ends here as a wrong call, before a file is opened.
  QString error = JournalFileError(*call.operand);
  if (!error.isEmpty()) return UsageError(error, err);
  ReportFiles reports = ReportFilesOf(call, "--report", "--pdf", error);
  if (!error.isEmpty()) return UsageError(error, err);
  // Without --report and --pdf the report goes to standard output, which "-" stands for.
  if (!reports.Any()) reports.html = QStringLiteral("-");

  // The journal is read whole before an output is touched, so a damaged one leaves an existing
  // report as it was.
  AttemptRegister reg;
  if (!attempts::ReadJournalIntoRegister(*call.operand, reg, &error)) {
    Say(err, error);
    return kExitFailure;
  }
  return WriteReportFiles(reg, reports, files, out, err);
}

// The table's handler has no parameter for the program files, so this one takes those found at
// start; RunJournalCommand passes its caller's files to the same RunJournal.
int RunJournalForm(const FormCall& call, QTextStream& out, QTextStream& err) {
  return RunJournal(call, out, err, mString::ProgramFiles::AtStart());
}

}  // namespace

CommandForm JournalForm() {
  // The literal is split after "\xBC" because a hex escape takes every hex digit that follows, and
  // the "c" of "ckgabewert" is one.
  return {"--journal", Operand::kRequired, "DATEI", {{"--report", "AUSGABE"}, {"--pdf", "AUSGABE", true}},
          "schreibt den Bericht der Versuche der Sitzung DATEI (aus\n"
          "dem Fenster oder von --roll \xE2\x80\xA6 --journal) in AUSGABE, ohne\n"
          "--report und --pdf auf die Standardausgabe, wie\n"
          "Druckansicht ihn schreibt; --pdf schreibt ihn als PDF.\n"
          "R\xC3\xBC" "ckgabewert: 0; 1, wenn die Sitzung nicht\n"
          "gelesen oder der Bericht nicht geschrieben werden kann",
          RunJournalForm};
}

int RunJournalCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                      const mString::ProgramFiles& files) {
  return RunWithoutAbort(QStringLiteral("--journal"), err, [&] {
    FormCall call;
    const QString fault = ReadFormCall(JournalForm(), arguments, call);
    if (!fault.isEmpty()) return UsageError(fault, err);
    return RunJournal(call, out, err, files);
  });
}

}  // namespace commandline
