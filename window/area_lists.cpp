// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/area_lists.h"

#include <QSet>

#include "lists/clist.h"
#include "search/area_search.h"
#include "window/list_type_list.h"

namespace mArea {

namespace {

bool IsArea(const Catalogue& catalogue, int a) { return a >= 0 && a < catalogue.AreaCount; }

}  // namespace

void FillAreaList(toolkit::ListBox& list, const Catalogue& catalogue) {
  list.Clear();
  QStringList names;
  names.reserve(catalogue.AreaCount);
  for (int i = 0; i < catalogue.AreaCount; ++i) names.append(catalogue.Areas.at(i).Name);
  list.AppendAll(names);
  if (list.Count() > 0) list.SetCurrentIndex(0);
}

void FillTypeList(toolkit::ListBox& list, const Catalogue& catalogue, int a, bool keep) {
  // The texts selected before the refill, a text selected twice remembered twice.
  cList remembered;
  const int before = list.Count();
  for (int i = 0; i < before; ++i) {
    if (list.Selected(i)) remembered.add(list.Text(i));
  }
  list.Clear();
  if (!IsArea(catalogue, a)) return;

  // Looking the names up in a hash of the remembered texts gives the same exact comparison
  // as InList, without a pass over the whole list per type.
  const QSet<QString> keptNames(remembered.Items().cbegin(), remembered.Items().cend());
  const tArea& area = catalogue.Areas.at(a);
  QStringList names;
  names.reserve(area.TypeCount);
  QList<int> selected;
  for (int j = 0; j < area.TypeCount; ++j) {
    const QString& name = area.Types.at(j).Name;
    names.append(name);
    if (keep && keptNames.contains(name)) selected.append(j);
  }
  list.AppendAll(names);
  list.SelectAll(selected);
}

void ShowAreaStatus(const Catalogue& catalogue, int a, const toolkit::ListBox& types,
                    toolkit::Label& status) {
  status.SetCaption(QString());
  if (!IsArea(catalogue, a)) return;
  const QString& name = catalogue.Areas.at(a).Name;
  status.SetCaption(name + QStringLiteral(" (") + JoinTypeNames(ListTypeList(types), false) +
                    QStringLiteral(")"));
}

}  // namespace mArea
