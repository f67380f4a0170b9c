// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/check_command.h"

#include "app/command_line.h"
#include "catalogue/catalogue_check.h"
#include "catalogue/finding_format.h"
#include "files/program_files.h"

namespace commandline {

int RunCheckCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  if (arguments.size() > 1) {
    return UsageError(
        QStringLiteral("--check pr\u00FCft eine Datei, nicht mehrere: \u201E%1\u201C")
            .arg(arguments.at(1)), err);
  }
  // A file whose name begins with "-" is given as ./-name, as with other programs.
  if (!arguments.isEmpty() && arguments.first().startsWith(QLatin1Char('-'))) {
    return UsageError(QStringLiteral("unbekannte Option \u201E%1\u201C").arg(arguments.first()),
                      err);
  }
  if (!arguments.isEmpty() && arguments.first().isEmpty()) {
    return UsageError(QStringLiteral("--check= nennt keine Datei"), err);
  }
  const QString path =
      arguments.isEmpty() ? mString::ProgramFiles::AtStart().Catalogue : arguments.first();
  bool readable = false;
  const QList<mArea::Finding> findings = mArea::CheckCatalogueFile(path, &readable);
  if (!readable) {
    for (const mArea::Finding& finding : findings) {
      err << "fundwurf: " << mArea::FormatFinding(path, finding) << '\n';
    }
    return 2;
  }
  out << mArea::FormatFindings(path, findings) << mArea::CheckSummary(path, findings) << '\n';
  return mArea::HasFehlerOrWarnung(findings) ? 1 : 0;
}

}  // namespace commandline
