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

// Returns `fileName` joined to `directory` with the platform's separator.
QString InDirectory(const QString& directory, const QString& fileName) {
  QString path = QDir::toNativeSeparators(directory);
  if (!path.endsWith(QDir::separator())) path += QDir::separator();
  return path + fileName;
}

}  // namespace

int RunRollCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const QString& programDirectory) {
  QList<LongOption> options;
  QString error;
  if (!ReadLongOptions(arguments, {kRoll, kTypes, kAttempts, kSeed, kReport}, {}, options, error)) {
    return WrongCall(err, error);
  }
  QString area;
  bool areaGiven = false;
  QStringList types;
  int count = 1;
  std::optional<std::uint64_t> seed;
  QString report;
  for (const LongOption& option : options) {
    if (option.Name == kRoll) {
      area = option.Value;
      areaGiven = true;
    } else if (option.Name == kTypes) {
      types += SplitTypeNames(option.Value);  // may be given more than once
    } else if (option.Name == kAttempts) {
      count = AttemptsValue(option.Value);
      if (count < 1) {
        return WrongCall(err, QStringLiteral("Ung\u00FCltige Anzahl der Versuche \u201E") +
                                  option.Value +
                                  QStringLiteral("\u201C: erwartet wird eine ganze Zahl ab 1."));
      }
    } else if (option.Name == kSeed) {
      seed = SeedOptionValue(option.Value, error);
      if (!seed) return WrongCall(err, error);
    } else if (option.Name == kReport) {
      report = option.Value;
      if (report.isEmpty())
        return WrongCall(
            err, QStringLiteral("Die Option \u201E--report\u201C braucht einen Dateinamen."));
    }
  }
  if (!areaGiven)
    return WrongCall(err, QStringLiteral("Welches Gebiet? Die Option \u201E--roll\u201C fehlt."));
  const QString refusal = RollRefusal(count, 0);
  if (!refusal.isEmpty()) return WrongCall(err, refusal);

  mArea::SeedRandomSourceAtStart(seed);
  mArea::Catalogue catalogue;
  const QString cataloguePath = InDirectory(programDirectory, QStringLiteral("suche.ini"));
  mArea::LoadCatalogue(catalogue, cataloguePath);
  const ChoiceByName choice = ChooseByName(catalogue, area, types);
  if (!choice.Error.isEmpty()) {
    Say(err, choice.Error);
    if (catalogue.AreaCount == 0) {
      Say(err, QStringLiteral("Keine Gebiete gefunden \u2013 erwartet in: ") + cataloguePath);
    }
    err.flush();
    return 2;
  }

  AttemptRegister reg;
  out << RollChoice(reg, catalogue, choice, count);
  out.flush();
  if (!report.isEmpty() &&
      !WriteReport(reg, InDirectory(programDirectory, QStringLiteral("output.html.template")),
                   report)) {
    Say(err, QStringLiteral("Fehler beim Speichern! ") + report);
    err.flush();
    return 1;
  }
  return 0;
}
