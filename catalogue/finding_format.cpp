// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/finding_format.h"

#include <array>

#include <QStringList>

#include "files/german_number.h"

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

// Returns "n Wort" with the singular or plural of the kind, n grouped the German way ("1.500").
QString Counted(qint64 n, Severity severity) {
  if (n == 1) return QStringLiteral("1 ") + SeverityLabel(severity);
  const QString number = mString::GermanNumber(n);
  switch (severity) {
    case Severity::kError:
      return QStringLiteral("%1 Fehler").arg(number);
    case Severity::kWarning:
      return QStringLiteral("%1 Warnungen").arg(number);
    case Severity::kNote:
      break;
  }
  return QStringLiteral("%1 Hinweise").arg(number);
}

// Returns the counts joined: "1 Fehler, 3 Warnungen"; empty for none.
QString JoinedCounts(qint64 fehler, qint64 warnungen, qint64 hinweise) {
  QStringList parts;
  if (fehler > 0) parts.append(Counted(fehler, Severity::kError));
  if (warnungen > 0) parts.append(Counted(warnungen, Severity::kWarning));
  if (hinweise > 0) parts.append(Counted(hinweise, Severity::kNote));
  return parts.join(QStringLiteral(", "));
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

QString CheckSummary(const QString& file, const QList<Finding>& findings,
                     const CheckCounts& counts) {
  const SeverityCounts shown = CountSeverities(findings);
  qint64 warnungen = shown.warnings + counts.hiddenWarnings;
  qint64 hinweise = shown.notes + counts.hiddenNotes;
  // The one finding that sums up the hidden ones is no finding of its own.
  if (counts.hiddenWarnings > 0) {
    --warnungen;
  } else if (counts.hiddenNotes > 0) {
    --hinweise;
  }
  const QString joined = JoinedCounts(shown.errors, warnungen, hinweise);
  return QStringLiteral("Pr\u00FCfung von ") + file + QStringLiteral(": ") +
         (joined.isEmpty() ? QStringLiteral("keine Befunde") : joined) + QLatin1Char('.');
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
