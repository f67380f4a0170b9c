// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/attempts_csv.h"

#include <vector>

#include <QHash>

#include "attempts/report_columns.h"
#include "lists/clist.h"

namespace attempts {

namespace {

const QChar kSeparator = QLatin1Char(';');
const QString kRowEnd = QStringLiteral("\r\n");

}  // namespace

QString CsvField(const QString& field) {
  const QChar quote = QLatin1Char('"');
  const bool quoted = field.contains(kSeparator) || field.contains(quote) ||
                      field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n'));
  if (!quoted) return field;
  QString doubled = field;
  doubled.replace(quote, QStringLiteral("\"\""));
  return quote + doubled + quote;
}

QByteArray AttemptsCsv(const AttemptRegister& reg) {
  QHash<QString, int> columnOf;
  const cList columns = ReportColumns(reg, &columnOf);
  const int columnCount = columns.Length();

  QString text = QStringLiteral("Nr;Gebiet");
  for (const QString& name : columns.Items()) text += kSeparator + CsvField(name);
  text += kRowEnd;

  std::vector<int> positions(static_cast<size_t>(columnCount));
  const int n = static_cast<int>(reg.Attempts.size());
  for (int i = 0; i < n; ++i) {
    const mArea::tAttempt& attempt = reg.Attempts.at(i);
    text += QString::number(i + 1) + kSeparator + CsvField(attempt.AreaName);
    // A column's cell holds the findings of the first entry of that name, as in the report.
    std::fill(positions.begin(), positions.end(), -1);
    const QList<QString>& names = attempt.TypeNames.Items();
    for (int p = static_cast<int>(names.size()) - 1; p >= 0; --p) {
      positions[static_cast<size_t>(columnOf.value(names.at(p)))] = p;
    }
    const QList<QString>& findings = attempt.Findings.Items();
    for (int j = 0; j < columnCount; ++j) {
      const int p = positions[static_cast<size_t>(j)];
      text += kSeparator;
      // A type not searched, or one without its findings entry, leaves the cell empty.
      if (p >= 0 && p < findings.size()) text += CsvField(findings.at(p));
    }
    text += kRowEnd;
  }
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace attempts
