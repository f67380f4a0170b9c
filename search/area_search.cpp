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

AreaChoice ChooseArea(const Catalogue& catalogue, int a, const TypeList& list, bool allTypes) {
  AreaChoice choice;
  // The register only rolls a valid area; should an invalid one slip through, it yields an
  // empty record.
  if (!catalogue.IsArea(a)) return choice;
  choice.area = a;
  choice.entries = ChosenEntries(list, allTypes);
  tAttempt& names = choice.names;
  names.AreaName = catalogue.Areas.at(a).Name;
  names.TypeNames.Reserve(static_cast<int>(choice.entries.size()));
  for (const int i : choice.entries) names.TypeNames.add(list.Text(i));
  names.Caption =
      names.AreaName % u" (" % JoinTypeNames(list, allTypes && !AnySelected(list)) % u")";
  return choice;
}

// The names are shared by every attempt of the choice, and only the findings are its own: a
// press of many attempts over an area of many types takes its choice once (BM_RollOnly).
tAttempt AppendAreaSearch(const Catalogue& catalogue, const AreaChoice& choice, QString& log) {
  if (choice.area < 0) return tAttempt();
  tAttempt attempt = choice.names;
  attempt.Findings.Reserve(static_cast<int>(choice.entries.size()));
  // Each type's finds are joined in one text and copied out at their size, as a list of them
  // joined would give them, without a text of each find.
  QString findings;
  for (const int i : choice.entries) {
    findings.resize(0);
    if (AppendTypeFindings(catalogue, choice.area, i, log, findings) == 0) {
      attempt.Findings.add(NothingFound());
    } else {
      attempt.Findings.add(QString(findings.constData(), findings.size()));
    }
    log += kCrLf;
  }
  return attempt;
}

void AppendAreaLog(const Catalogue& catalogue, const AreaChoice& choice, QString& log) {
  if (choice.area < 0) return;
  for (const int i : choice.entries) {
    AppendTypeLog(catalogue, choice.area, i, log);
    log += kCrLf;
  }
}

tAttempt SearchArea(const Catalogue& catalogue, int a, const TypeList& list, QString& log,
                    bool allTypes) {
  log.resize(0);
  return AppendAreaSearch(catalogue, ChooseArea(catalogue, a, list, allTypes), log);
}

}  // namespace mArea
