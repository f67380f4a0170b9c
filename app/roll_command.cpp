// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/roll_command.h"

#include <cstdint>
#include <optional>

#include "app/form_call.h"
#include "app/journal_file.h"
#include "app/named_choice.h"
#include "app/program_message.h"
#include "app/report_output.h"
#include "app/seed_option.h"
#include "attempts/attempt_register.h"
#include "attempts/journal.h"
#include "catalogue/catalogue.h"
#include "search/random_source.h"

namespace commandline {

namespace {

// Rolls what `call` asks for with the files of `files`.
int RunRoll(const FormCall& call, QTextStream& out, QTextStream& err,
            const mString::ProgramFiles& files) {
  QString error;
  int count = 1;
  if (const std::optional<QString> value = call.Last("--attempts")) {
    const std::optional<int> given = AttemptCountOption(*value, error);
    if (!given) return UsageError(error, err);
    count = *given;
  }
  std::optional<std::uint64_t> seed;
  if (const std::optional<QString> value = call.Last("--seed")) {
    seed = SeedOptionValue(*value, error);
    if (!seed) return UsageError(error, err);
  }
  const ReportFiles reports = ReportFilesOf(call, "--report", "--pdf", error);
  if (!error.isEmpty()) return UsageError(error, err);
  const std::optional<QString> journal = call.Last("--journal");
  if (journal) {
    error = JournalFileError(*journal);
    if (!error.isEmpty()) return UsageError(error, err);
  }

  const std::uint64_t seedInUse = mArea::SeedRandomSourceAtStart(seed);
  mArea::Catalogue catalogue;
  attempts::ChoiceByName choice;
  if (const int code = LoadAndChoose(files.Catalogue, *call.operand, call.All("--types"), catalogue, choice, err)) {
    return code;
  }
  // A damaged journal is told before anything is rolled, and stays as it was.
  if (journal && !JournalCanBeRead(*journal, &error)) {
    Say(err, error);
    return kExitFailure;
  }

  // One attempt at a time, its log printed at once: without a report or a journal the register
  // holds only the attempt just rolled, so memory does not grow with the count.
  const bool keep = reports.Any() || journal;
  const attempts::ChosenTypeList types(catalogue.Areas.at(choice.Area), choice.Types);
  AttemptRegister reg;
  QString log;  // the press's roll log, for the journal
  for (int k = 0; k < count; ++k) {
    if (!keep) reg.Clear();
    const RollResult rolled = reg.Roll(catalogue, choice.Area, types, 1);
    if (rolled.outcome == RollResult::Outcome::kRefused ||
        rolled.outcome == RollResult::Outcome::kOutOfMemory) {
      // Even one attempt passes the press's memory bound, or memory ran out: said, never a
      // silent nothing.
      Say(err, rolled.refusal);
      return kExitFailure;
    }
    const QString attemptLog = rolled.Log();
    out << attemptLog;
    if (out.status() != QTextStream::Ok) return kExitFailure;  // the output failed: stop
    if (journal) log += attemptLog;
  }
  if (journal &&
      !attempts::AppendPressToJournalFile(*journal, reg.Attempts, log, seedInUse, &error)) {
    Say(err, error);
    return kExitFailure;
  }
  return WriteReportFiles(reg, reports, files, out, err);
}

int RunRollForm(const FormCall& call, QTextStream& out, QTextStream& err) {
  return RunRoll(call, out, err, mString::ProgramFiles::AtStart());
}

}  // namespace

CommandForm RollForm() {
  return {"--roll", Operand::kRequired, "GEBIET",
          {{"--types", "TYP1,TYP2"}, {"--attempts", "N"}, {"--seed", "N"}, {"--report", "DATEI"},
           {"--pdf", "DATEI", true}, {"--journal", "DATEI"}},
          "w\xC3\xBC" "rfelt ohne Fenster N Versuche (ohne --attempts einen)\n"
          "im GEBIET \xC3\xBC" "ber die genannten Typen (ohne --types alle)\n"
          "aus und gibt das Protokoll aus, wie es das Fenster zeigt;\n"
          "--report schreibt den Bericht dieser Versuche in DATEI\n"
          "(\xE2\x80\x9E-\xE2\x80\x9C: die Standardausgabe), --pdf als PDF; --journal\n"
          "h\xC3\xA4ngt sie an die Sitzung DATEI an und legt diese an, wenn\n"
          "n\xC3\xB6tig.\n"
          "R\xC3\xBC" "ckgabewert: 0; 1, wenn der Katalog nicht gelesen oder\n"
          "der Bericht oder die Sitzung nicht geschrieben werden\n"
          "kann; 2 bei unbekanntem Gebiet oder Typ",
          RunRollForm};
}

int RunRollCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const mString::ProgramFiles& files) {
  return RunWithoutAbort(QStringLiteral("--roll"), err, [&] {
    FormCall call;
    const QString fault = ReadFormCall(RollForm(), arguments, call);
    if (!fault.isEmpty()) return UsageError(fault, err);
    return RunRoll(call, out, err, files);
  });
}

int RunRollCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const QString& programDirectory) {
  return RunRollCommand(arguments, out, err, mString::ProgramFiles::InFolder(programDirectory));
}

}  // namespace commandline
