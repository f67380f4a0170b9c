// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/area_search.h"

#include <QStringBuilder>

#include "search/type_search.h"

namespace mArea {

namespace {

constexpr QStringView kCrLf = u"\r\n";

}  // namespace

bool AnySelected(const TypeList& list) {
  const int n = list.Count();
  for (int i = 0; i < n; ++i) {
    if (list.Selected(i)) return true;
  }
  return false;
}

QString JoinTypeNames(const TypeList& list, bool allEntries) {
  QString result;
  bool first = true;  // an empty first text must still get its separator after it
  const int n = list.Count();
  for (int i = 0; i < n; ++i) {
    if (!allEntries && !list.Selected(i)) continue;
    if (first) {
      result = list.Text(i);
      first = false;
    } else {
      result.append(u", ").append(list.Text(i));
    }
  }
  return result;
}

QList<int> ChosenEntries(const TypeList& list, bool allTypes) {
  const bool allEntries = allTypes && !AnySelected(list);
  QList<int> chosen;
  const int n = list.Count();
  chosen.reserve(n);
  for (int i = 0; i < n; ++i) {
    if (allEntries || list.Selected(i)) chosen.append(i);
  }
  return chosen;
}

tAttempt SearchArea(const Catalogue& catalogue, int a, const TypeList& list, QString& log,
                    bool allTypes) {
  tAttempt attempt;
  log.resize(0);
  // The register only rolls a valid area; should an invalid one slip through, it yields an
  // empty record.
  if (!catalogue.IsArea(a)) return attempt;

  const QList<int> chosen = ChosenEntries(list, allTypes);
  attempt.AreaName = catalogue.Areas.at(a).Name;
  attempt.TypeNames.Reserve(static_cast<int>(chosen.size()));
  attempt.Findings.Reserve(static_cast<int>(chosen.size()));
  for (const int i : chosen) {
    attempt.TypeNames.add(list.Text(i));
    cList finds;
    AppendTypeSearch(catalogue, a, i, log, finds);
    attempt.Findings.add(finds.Length() == 0 ? NothingFound()
                                             : finds.ToString(QStringLiteral(", ")));
    log += kCrLf;
  }
  attempt.Caption = attempt.AreaName % u" (" %
                    JoinTypeNames(list, allTypes && !AnySelected(list)) % u")";
  return attempt;
}

}  // namespace mArea
