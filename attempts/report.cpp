#include "attempts/report.h"

#include <QHash>
#include <QList>

#include "attempts/write_text_file.h"
#include "catalogue/mstring.h"
#include "lists/clist.h"

namespace {

constexpr QStringView kCrLf = u"\r\n";

// Gathers every type name of the register once, in order of first occurrence: what
// concatUnique of every record's TypeNames gives, with a hash so that it stays fast for many
// columns. `index` receives each name's column.
cList ReportColumns(const AttemptRegister& reg, QHash<QString, int>& index) {
  cList columns;
  for (const mArea::tAttempt& attempt : reg.Attempts) {
    for (const QString& name : attempt.TypeNames.Items()) {
      if (index.contains(name)) continue;
      index.insert(name, columns.Length());
      columns.add(name);
    }
  }
  return columns;
}

// Returns a length the inner table text will not exceed by much, to reserve it in one step.
qsizetype EstimatedLength(const AttemptRegister& reg, const cList& columns) {
  qsizetype length = 64;
  for (const QString& name : columns.Items()) length += name.size() + 9;
  const qsizetype perRow = 40 + columns.Length() * 9;
  for (const mArea::tAttempt& attempt : reg.Attempts) {
    length += perRow + attempt.AreaName.size();
    for (const QString& finding : attempt.Findings.Items()) length += finding.size() + 18;
  }
  return length;
}

}  // namespace

QString ReportInnerTable(const AttemptRegister& reg) {
  QHash<QString, int> columnIndex;
  const cList columns = ReportColumns(reg, columnIndex);
  const int columnCount = columns.Length();

  QString table;
  table.reserve(EstimatedLength(reg, columns));
  table.append(u"  <tr><th>Gebiet</th><th>#</th><th>")
      .append(columns.ToString(QStringLiteral("</th><th>")))
      .append(u"</th></tr>")
      .append(kCrLf);

  const QString nothing = mArea::NothingFound();
  // positions[j]: the first position of column j's name in the record's TypeNames, or -1.
  QList<int> positions(columnCount, -1);
  const int n = static_cast<int>(reg.Attempts.size());
  for (int i = 0; i < n; ++i) {
    const mArea::tAttempt& attempt = reg.Attempts.at(i);
    table.append(u"  <tr><td>");
    if (i == 0 || attempt.AreaName != reg.Attempts.at(i - 1).AreaName) table.append(attempt.AreaName);
    table.append(u"</td><td>").append(QString::number(i + 1)).append(u"</td>");

    positions.fill(-1);
    const QList<QString>& names = attempt.TypeNames.Items();
    for (int p = static_cast<int>(names.size()) - 1; p >= 0; --p) {  // backwards: first one wins
      positions[columnIndex.value(names.at(p))] = p;
    }
    for (int j = 0; j < columnCount; ++j) {
      const int p = positions.at(j);
      if (p < 0) {
        table.append(u"<td></td>");
        continue;
      }
      const QString finding = attempt.Findings.GetItem(p);
      if (finding == nothing) {
        table.append(u"<td class=\"light\">").append(nothing).append(u"</td>");
      } else {
        table.append(u"<td>").append(finding).append(u"</td>");
      }
    }
    table.append(u"</tr>").append(kCrLf);
  }
  return table;
}

QString MergeReport(const QString& templ, const QString& table) {
  // QString::replace finds the occurrences in the template alone and never searches the text
  // it has inserted.
  QString merged = templ;
  merged.replace(QStringLiteral("%innertable%"), table, Qt::CaseSensitive);
  return merged;
}

bool WriteReport(const AttemptRegister& reg, const QString& templatePath,
                 const QString& reportPath) {
  QString templ;
  mString::ReadTextFile(templatePath, templ, -1);  // a missing template reads as the empty text
  return mString::WriteTextFile(reportPath, MergeReport(templ, ReportInnerTable(reg)));
}
