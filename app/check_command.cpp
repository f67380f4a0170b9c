// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/check_command.h"

#include "app/program_message.h"
#include "catalogue/catalogue_check.h"
#include "catalogue/finding_format.h"
#include "files/program_files.h"

namespace commandline {

namespace {

int RunCheckForm(const FormCall& call, QTextStream& out, QTextStream& err) {
  if (call.operand && call.operand->isEmpty()) {
    return UsageError(QStringLiteral("--check= nennt keine Datei"), err);
  }
  return RunCheck(call.operand.value_or(QString()), out, err);
}

// Checks the catalogue at `given` (empty: the program's own); returns the exit code.
int CheckFile(const QString& given, QTextStream& out, QTextStream& err) {
  const QString path = given.isEmpty() ? mString::ProgramFiles::AtStart().Catalogue : given;
  bool readable = false;
  mArea::CheckCounts counts;
  const QList<mArea::Finding> findings = mArea::CheckCatalogueFile(path, &readable, &counts);
  if (!readable) {
    for (const mArea::Finding& finding : findings) Say(err, mArea::FormatFinding(path, finding));
    return kExitUsage;
  }
  for (const mArea::Finding& finding : findings) {
    out << mArea::FormatFinding(path, finding) << '\n';
    if (out.status() != QTextStream::Ok) return kExitFailure;  // the output failed: stop
  }
  out << mArea::CheckSummary(path, findings, counts) << '\n';
  return mArea::HasFehlerOrWarnung(findings) ? kExitFailure : kExitSuccess;
}

}  // namespace

CommandForm CheckForm() {
  return {"--check", Operand::kOptional, "DATEI", {},
          "pr\xC3\xBC" "ft den Katalog DATEI, ohne Angabe suche.ini im Ordner\n"
          "des Programms, und gibt jeden Befund als\n"
          "\xE2\x80\x9E" "DATEI:ZEILE: Art: Meldung\xE2\x80\x9C aus. R\xC3\xBC" "ckgabewert: 0 ohne\n"
          "Fehler und Warnungen, 1 bei Fehlern oder Warnungen,\n"
          "2, wenn die Datei nicht gelesen werden kann",
          RunCheckForm};
}

int RunCheck(const QString& given, QTextStream& out, QTextStream& err) {
  return RunWithoutAbort(QStringLiteral("--check"), err, [&] { return CheckFile(given, out, err); });
}

}  // namespace commandline
