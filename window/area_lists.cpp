// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/area_lists.h"

#include <limits>

#include <QSet>

#include "files/file_error.h"
#include "files/german_number.h"
#include "lists/clist.h"
#include "search/area_search.h"
#include "window/list_type_list.h"
#include "window/memory_guard.h"

namespace mArea {

namespace {

bool IsArea(const Catalogue& catalogue, int a) { return a >= 0 && a < catalogue.AreaCount; }

// What an entry of a Qt list widget takes with its text shared, rounded up: about 185 bytes once
// added and 200 once shown, measured with 100,000 to 3,000,000 entries of one letter.
constexpr qsizetype kEntryBytes = 256;

}  // namespace

bool RoomForEntries(qsizetype count) {
  constexpr qsizetype kAsked = 2 * kEntryBytes;
  if (count < 0 || count > (std::numeric_limits<qsizetype>::max() - 1) / kAsked) return false;
  return window::MemoryIsThere(static_cast<std::size_t>(count * kAsked) + 1);
}

bool FillAreaList(toolkit::ListBox& list, const Catalogue& catalogue) {
  list.Clear();
  if (!RoomForEntries(catalogue.AreaCount)) return false;
  QStringList names;
  names.reserve(catalogue.AreaCount);
  for (int i = 0; i < catalogue.AreaCount; ++i) names.append(catalogue.Areas.at(i).Name);
  list.AppendAll(names);
  if (list.Count() > 0) list.SetCurrentIndex(0);
  return true;
}

LoadResult AreasNotShown(qsizetype count, const QString& path) {
  LoadResult result;
  result.status = mString::ReadStatus::kUnreadable;
  result.outOfMemory = true;
  result.reason = QStringLiteral("Nicht genug Arbeitsspeicher, um die %1 Gebiete von %2 "
                                 "anzuzeigen.")
                      .arg(mString::GermanNumber(count), mString::QuotedPath(path));
  return result;
}

bool FillTypeList(toolkit::ListBox& list, const Catalogue& catalogue, int a, bool keep) {
  // The texts selected before the refill, a text selected twice remembered twice.
  cList remembered;
  const int before = list.Count();
  for (int i = 0; i < before; ++i) {
    if (list.Selected(i)) remembered.add(list.Text(i));
  }
  list.Clear();
  if (!IsArea(catalogue, a)) return true;
  if (!RoomForEntries(catalogue.Areas.at(a).TypeCount)) return false;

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
  return true;
}

QString TypesNotShownMessage(const Catalogue& catalogue, int a) {
  if (!IsArea(catalogue, a)) return QString();
  const tArea& area = catalogue.Areas.at(a);
  return QStringLiteral("Nicht genug Arbeitsspeicher, um die %1 Typen des Gebiets \u201E%2\u201C "
                        "anzuzeigen; in diesem Gebiet kann nicht gew\u00FCrfelt werden.")
      .arg(mString::GermanNumber(area.TypeCount), area.Name);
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
