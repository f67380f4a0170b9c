// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/odds_command.h"

#include <optional>

#include <QLocale>
#include <QRegularExpression>

#include "app/form_call.h"
#include "app/named_choice.h"
#include "app/program_message.h"
#include "catalogue/catalogue.h"
#include "files/program_files.h"
#include "search/area_search.h"
#include "search/odds.h"
#include "search/odds_table.h"

namespace commandline {

namespace {

// Returns the target chance of --target in percent: digits with at most one "." or "," among
// them, above 0 and below 100; otherwise none, and `error` says why.
std::optional<double> TargetOption(const QString& value, QString& error) {
  // A separator needs digits on both sides, so "99," and "1.2.3" do not match, nor do "-5" and
  // "1e1". The expression is static and is built once.
  static const QRegularExpression number(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
  bool ok = false;
  double percent = 0;
  if (number.match(value).hasMatch()) {
    // The comma is replaced in a copy, since the C locale reads "," as a group separator and not
    // as the decimal sign. "99,9" and "99.9" both become 99.9, whatever the system's locale is.
    percent = QLocale::c().toDouble(QString(value).replace(u',', u'.'), &ok);
  }
  // Both bounds are excluded: "0" and "100" are refused, "0,5" passes. A value that did not match
  // the pattern leaves `ok` false and ends here too.
  if (!ok || !(percent > 0) || !(percent < 100)) {
    error = QStringLiteral("Ung\u00FCltige Zielchance ") + Quoted(value) +
            QStringLiteral(": erwartet wird eine Zahl \u00FCber 0 und unter 100 (Prozent, etwa 90 "
                           "oder 99,9).");
    return std::nullopt;
  }
  return percent;
}

// Prints the odds that `call` asks for, from the catalogue at `cataloguePath`.
int RunOdds(const FormCall& call, QTextStream& out, QTextStream& err, const QString& cataloguePath) {
  QString error;
  // The options are checked before the catalogue is loaded, so a wrong count or target gives the
  // status of a wrong call even when the catalogue could not be read.
  int attempts = 5;
  if (const std::optional<QString> value = call.Last("--attempts")) {
    const std::optional<int> count = AttemptCountOption(*value, error);
    if (!count) return UsageError(error, err);
    attempts = *count;
  }
  double target = mArea::kDefaultTargetPercent;
  if (const std::optional<QString> value = call.Last("--target")) {
    const std::optional<double> percent = TargetOption(*value, error);
    if (!percent) return UsageError(error, err);
    target = *percent;
  }
  mArea::Catalogue catalogue;
  attempts::ChoiceByName choice;
  // A code other than 0 comes with its message already written, so it is returned as it is. After
  // 0 the index in choice.Area is valid for the catalogue.
  if (const int code = LoadAndChoose(cataloguePath, *call.operand, call.All("--types"), catalogue, choice, err)) {
    return code;
  }
  // Without --types the list has no type selected, which the search takes as all types.
  const attempts::ChosenTypeList list(catalogue.Areas.at(choice.Area), choice.Types);
  const mArea::AreaOdds odds = mArea::ComputeAreaOdds(catalogue, choice.Area, list, true);
  // In blocks as it is made: the table of a large area is hundreds of megabytes
  // (odds_command_bench). A failed output stops it; the caller tells why.
  const bool written = call.Has("--csv") ? mArea::WriteOddsCsv(out, odds, attempts, target)
                                         : mArea::WriteOddsText(out, odds, attempts, target);
  return written ? kExitSuccess : kExitFailure;
}

// The handler in the command-line table gets no path, so it uses the catalogue of the program
// files found at start; RunOddsCommand is given its path and shares the rest.
int RunOddsForm(const FormCall& call, QTextStream& out, QTextStream& err) {
  return RunOdds(call, out, err, mString::ProgramFiles::AtStart().Catalogue);
}

}  // namespace

CommandForm OddsForm() {
  // The nullptr marks --csv as an option without a value, so "--csv=ja" is refused. The split
  // literal in the text keeps the "c" out of the hex escape before it.
  return {"--odds", Operand::kRequired, "GEBIET",
          {{"--types", "TYP1,TYP2"}, {"--attempts", "N"}, {"--target", "P"}, {"--csv", nullptr}},
          "zeigt die genauen Chancen jedes Fundes im GEBIET (nur die\n"
          "genannten Typen, sonst alle; in N Versuchen, sonst 5) als\n"
          "Tabelle, mit --csv durch Semikolons getrennt; dazu je Fund\n"
          "die Versuche, die ihn mit P Prozent Chance (sonst 90)\n"
          "wenigstens einmal finden.\n"
          "R\xC3\xBC" "ckgabewert: 0; 1, wenn der Katalog nicht gelesen\n"
          "werden kann; 2 bei unbekanntem Gebiet oder Typ",
          RunOddsForm};
}

int RunOddsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const QString& cataloguePath) {
  // Reading the call and printing both run inside RunWithoutAbort, and the status that the lambda
  // returns becomes that of the form.
  return RunWithoutAbort(QStringLiteral("--odds"), err, [&] {
    FormCall call;
    const QString fault = ReadFormCall(OddsForm(), arguments, call);
    if (!fault.isEmpty()) return UsageError(fault, err);
    return RunOdds(call, out, err, cataloguePath);
  });
}

}  // namespace commandline
