// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/roll_command.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>

#include "app/form_call.h"
#include "app/journal_file.h"
#include "app/named_choice.h"
#include "app/press_output.h"
#include "app/program_message.h"
#include "app/report_output.h"
#include "app/seed_option.h"
#include "attempts/attempt_limits.h"
#include "attempts/attempt_register.h"
#include "attempts/journal.h"
#include "catalogue/catalogue.h"
#include "search/area_search.h"
#include "search/random_source.h"

namespace commandline {

namespace {

// The most attempts rolled in one press: enough that a press costs little beside
// its attempts (BM_RollCommand), few enough that the logs of the presses that wait for the
// output stay small.
constexpr int kPressAttempts = 64;

// Rolls `count` attempts of `choice` in presses of `press`, handing each press's log to
// `output`, and keeps nothing else: a roll without a report or a journal.
int RollLogs(const mArea::Catalogue& catalogue, const mArea::AreaChoice& choice, int count,
             int press, PressOutput& output, QTextStream& err) {
  QString pressLog;  // each press's roll log, rolled into the same text
  try {
    for (int k = 0; k < count; k += press) {
      pressLog.resize(0);
      for (int j = std::min(press, count - k); j > 0; --j) {
        mArea::AppendAreaLog(catalogue, choice, pressLog);
      }
      if (!output.Add(pressLog)) return kExitFailure;  // the output failed: stop
    }
  } catch (const std::bad_alloc&) {
    // Said as a press of the register says it, after the logs of the presses rolled before.
    output.Finish();
    Say(err, attempts::PressOutOfMemory());
    return kExitFailure;
  }
  return output.Finish() ? kExitSuccess : kExitFailure;
}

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

  // A few attempts at a time, their logs printed at once: without a report or a journal nothing
  // is kept but the logs of the press just rolled, so memory does not grow with the count. A
  // press holds no more attempts than fit into one, so that a choice that the register lets roll
  // one at a time is never refused for the size of the press.
  const bool keep = reports.Any() || journal;
  const attempts::ChosenTypeList types(catalogue.Areas.at(choice.Area), choice.Types);
  const qint64 bound = attempts::AttemptBytesBound(catalogue, choice.Area, types);
  // Even one attempt passes the press's memory bound: said before anything is rolled.
  if (const QString refusal = attempts::PressRefusal(1, bound); !refusal.isEmpty()) {
    Say(err, refusal);
    return kExitFailure;
  }
  const int press =
      static_cast<int>(std::clamp<qint64>(attempts::kMaxPressBytes / bound, 1, kPressAttempts));
  PressOutput output(out);
  if (!keep) {
    return RollLogs(catalogue, mArea::ChooseArea(catalogue, choice.Area, types, true), count,
                    press, output, err);
  }
  AttemptRegister reg;
  QString log;  // the roll log of all presses, for the journal
  QString pressLog;  // each press's roll log, rolled into the same text
  for (int k = 0; k < count; k += press) {
    pressLog.resize(0);
    const RollResult rolled =
        reg.Roll(catalogue, choice.Area, types, std::min(press, count - k), pressLog);
    if (rolled.outcome == RollResult::Outcome::kRefused ||
        rolled.outcome == RollResult::Outcome::kOutOfMemory) {
      // The register refused the press or memory ran out: said, never a silent nothing, after
      // the logs of the attempts rolled before.
      output.Finish();
      Say(err, rolled.refusal);
      return kExitFailure;
    }
    if (journal) log += pressLog;
    if (!output.Add(pressLog)) return kExitFailure;  // the output failed: stop
  }
  if (!output.Finish()) return kExitFailure;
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
