// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/finding_format.h"

#include <array>

namespace mArea {

namespace {

// Returns `text` with every control character (line ends, tabs) replaced by a blank, so that a
// finding stays on its one line.
QString OneLine(QString text) {
  for (QChar& c : text) {
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
  }
  return text;
}

// Returns "n Wort" with the singular or plural of the kind.
QString Counted(int n, Severity severity) {
  if (n == 1) return QStringLiteral("1 ") + SeverityLabel(severity);
  switch (severity) {
    case Severity::kError:
      return QStringLiteral("%1 Fehler").arg(n);
    case Severity::kWarning:
      return QStringLiteral("%1 Warnungen").arg(n);
    case Severity::kNote:
      break;
  }
  return QStringLiteral("%1 Hinweise").arg(n);
}

}  // namespace

QString FormatFinding(const QString& file, const Finding& finding) {
  const QString place =
      finding.line > 0 ? QStringLiteral("%1:%2").arg(file).arg(finding.line) : file;
  return place + QStringLiteral(": ") + SeverityLabel(finding.severity) + QStringLiteral(": ") +
         OneLine(finding.message);
}

QString FormatFindings(const QString& file, const QList<Finding>& findings) {
  QString text;
  for (const Finding& finding : findings) text += FormatFinding(file, finding) + QLatin1Char('\n');
  return text;
}

QString FindingCounts(const QList<Finding>& findings) {
  constexpr std::array<Severity, 3> kKinds = {Severity::kError, Severity::kWarning,
                                              Severity::kNote};
  QStringList parts;
  for (const Severity kind : kKinds) {
    int n = 0;
    for (const Finding& finding : findings) n += finding.severity == kind ? 1 : 0;
    if (n > 0) parts.append(Counted(n, kind));
  }
  return parts.join(QStringLiteral(", "));
}

QString CheckSummary(const QString& file, const QList<Finding>& findings) {
  const QString counts = FindingCounts(findings);
  return QStringLiteral("Pr\u00FCfung von ") + file + QStringLiteral(": ") +
         (counts.isEmpty() ? QStringLiteral("keine Befunde") : counts) + QLatin1Char('.');
}

bool HasFehlerOrWarnung(const QList<Finding>& findings) {
  for (const Finding& finding : findings) {
    if (finding.severity != Severity::kNote) return true;
  }
  return false;
}

}  // namespace mArea
