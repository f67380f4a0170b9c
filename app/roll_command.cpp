// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/roll_command.h"

#include <cstdint>
#include <optional>

#include <QDir>

#include "app/long_options.h"
#include "app/seed_option.h"
#include "attempts/attempt_limits.h"
#include "attempts/choice_by_name.h"
#include "attempts/report.h"
#include "attempts/roll_choice.h"
#include "catalogue/loader.h"
#include "search/random_source.h"

namespace commandline {

namespace {

const QString kRoll = QStringLiteral("--roll");
const QString kTypes = QStringLiteral("--types");
const QString kAttempts = QStringLiteral("--attempts");
const QString kSeed = QStringLiteral("--seed");
const QString kReport = QStringLiteral("--report");

// Writes `message` as the program's message.
void Say(QTextStream& err, const QString& message) {
  err << QStringLiteral("fundwurf: ") << message << QLatin1Char('\n');
}

// Writes `message` and where the options are explained; returns the status of a wrong call.
int WrongCall(QTextStream& err, const QString& message) {
  Say(err, message);
  err << QStringLiteral(
      "Aufruf: fundwurf --roll GEBIET [--types TYP1,TYP2] [--attempts N] "
      "[--seed S] [--report DATEI]\n");
  err.flush();
  return 2;
}

// Returns the number of attempts written in `value` (decimal digits, at least 1), or 0.
int AttemptsValue(const QString& value) {
  const QString digits = value.trimmed();
  for (const QChar c : digits) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
  }
  bool ok = false;
  const int count = digits.toInt(&ok, 10);
  return ok ? count : 0;
}

// What the command line asks for.
struct RollCall {
  QString area;
  QStringList types;  // none: all types
  int count = 1;
  std::optional<std::uint64_t> seed;  // none: the clock's
  QString report;                     // empty: no report
};

// Reads the command line into `call`; returns false, with a German `error`, when it is wrong.
bool ReadRollCall(const QStringList& arguments, RollCall& call, QString& error) {
  QList<LongOption> options;
  if (!ReadLongOptions(arguments, {kRoll, kTypes, kAttempts, kSeed, kReport}, {}, options, error)) {
    return false;
  }
  bool areaGiven = false;
  for (const LongOption& option : options) {
    if (option.Name == kRoll) {
      call.area = option.Value;
      areaGiven = true;
    } else if (option.Name == kTypes) {
      call.types += attempts::SplitTypeNames(option.Value);  // may be given more than once
    } else if (option.Name == kAttempts) {
      call.count = AttemptsValue(option.Value);
      if (call.count < 1) {
        error = QStringLiteral("Ung\u00FCltige Anzahl der Versuche \u201E") + option.Value +
                QStringLiteral("\u201C: erwartet wird eine ganze Zahl ab 1.");
        return false;
      }
    } else if (option.Name == kSeed) {
      call.seed = SeedOptionValue(option.Value, error);
      if (!call.seed) return false;
    } else if (option.Name == kReport) {
      call.report = option.Value;
      if (call.report.isEmpty()) {
        error = QStringLiteral("Die Option \u201E--report\u201C braucht einen Dateinamen.");
        return false;
      }
    }
  }
  if (!areaGiven) {
    error = QStringLiteral("Welches Gebiet? Die Option \u201E--roll\u201C fehlt.");
    return false;
  }
  error = attempts::RollRefusal(call.count, 0);
  return error.isEmpty();
}

}  // namespace

int RunRollCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const QString& programDirectory) {
  return RunRollCommand(arguments, out, err, mString::ProgramFiles::InFolder(programDirectory));
}

int RunRollCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const mString::ProgramFiles& files) {
  RollCall call;
  QString error;
  if (!ReadRollCall(arguments, call, error)) return WrongCall(err, error);

  mArea::SeedRandomSourceAtStart(call.seed);
  mArea::Catalogue catalogue;
  const QString& cataloguePath = files.Catalogue;
  const mArea::LoadResult load = mArea::LoadCatalogue(catalogue, cataloguePath);
  const attempts::ChoiceByName choice = attempts::ChooseByName(catalogue, call.area, call.types);
  if (!choice.Error.isEmpty()) {
    Say(err, choice.Error);
    if (catalogue.AreaCount == 0) {
      Say(err, mArea::NoAreasMessage(load, cataloguePath));
    }
    err.flush();
    return 2;
  }

  AttemptRegister reg;
  out << attempts::RollChoice(reg, catalogue, choice, call.count);
  out.flush();
  if (call.report.isEmpty()) return 0;
  const attempts::ReportResult written = attempts::WriteReport(reg, files.Template, call.report);
  if (!written) {
    Say(err, QStringLiteral("Fehler beim Speichern! ") + written.reason);
    err.flush();
    return 1;
  }
  return 0;
}

}  // namespace commandline
