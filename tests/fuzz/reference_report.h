// SPDX-License-Identifier: GPL-3.0-or-later
// The report's inner table written out as the report describes it: concatUnique for the columns,
// Find and GetItem for every cell. The report fuzz target checks the real one against it.
#pragma once

#include <QString>

#include "attempts/attempt_register.h"
#include "lists/clist.h"
#include "search/area_search.h"

namespace fuzz {

// Returns the header row and one data row per record, each ending in CR LF.
inline QString ReferenceInnerTable(const AttemptRegister& reg) {
  cList columns;
  for (int i = 0; i < reg.AttemptCount; ++i) columns.concatUnique(reg.Attempts[i].TypeNames);
  QString table = QStringLiteral("  <tr><th>Gebiet</th><th>#</th><th>") +
                  columns.ToString(QStringLiteral("</th><th>")) + QStringLiteral("</th></tr>\r\n");
  for (int i = 0; i < reg.AttemptCount; ++i) {
    const mArea::tAttempt& r = reg.Attempts[i];
    table += QStringLiteral("  <tr><td>");
    if (i == 0 || r.AreaName != reg.Attempts[i - 1].AreaName) table += r.AreaName;
    table += QStringLiteral("</td><td>") + QString::number(i + 1) + QStringLiteral("</td>");
    for (int j = 0; j < columns.Length(); ++j) {
      const int p = r.TypeNames.Find(columns.GetItem(j));
      if (p == -1) {
        table += QStringLiteral("<td></td>");
      } else if (r.Findings.GetItem(p) == mArea::NothingFound()) {
        table += QStringLiteral("<td class=\"light\">(nichts)</td>");
      } else {
        table += QStringLiteral("<td>") + r.Findings.GetItem(p) + QStringLiteral("</td>");
      }
    }
    table += QStringLiteral("</tr>\r\n");
  }
  return table;
}

}  // namespace fuzz
