// SPDX-License-Identifier: GPL-3.0-or-later
// The area list, the type list and the status line of the main window.
//
// The area list shows one entry per area of the catalogue; choosing an area
// refills the type list with the area's types in catalogue order, keeping
// selected every type whose name (exactly, case-sensitive) was selected
// before; the status line names the area and its selected types in list order.
// Each procedure takes the control it fills as an argument. A list is filled only when the
// memory for its entries is there (RoomForEntries); else it stays empty and a text says why.
#pragma once

#include <QString>

#include "catalogue/catalogue.h"
#include "catalogue/loader.h"
#include "window/toolkit.h"

namespace mArea {

// Returns whether the memory that `count` more entries of a list box take is there now, twice
// over, so that as much is left for the window's work afterwards. Qt's list widget does not check
// that it got the memory for an entry, and ends the program when it did not.
bool RoomForEntries(qsizetype count);

// Fills `list` with the names of the catalogue's areas and makes the first one current, which
// raises the list's Click; with no areas the list stays empty and nothing is raised. Returns
// false, the list empty and nothing raised, when there is no room for the entries.
bool FillAreaList(toolkit::ListBox& list, const Catalogue& catalogue);

// Returns how the load of the catalogue file at `path` ends when the list of its `count` areas
// has no room: as one that ran out of memory, with the German reason.
LoadResult AreasNotShown(qsizetype count, const QString& path);

// Refills `list` with the types of area `a`; with `keep`, selects every entry whose text equals
// the text of an entry selected before. An invalid area leaves the list empty. Returns false,
// the list empty, when there is no room for the entries.
bool FillTypeList(toolkit::ListBox& list, const Catalogue& catalogue, int a, bool keep);

// Returns, in German, that the types of area `a` are not shown, as there is no room for them;
// the empty text for an invalid area.
QString TypesNotShownMessage(const Catalogue& catalogue, int a);

// Sets `status` to the name of area `a`, " (", the selected entries of `types` joined by ", ",
// and ")"; an invalid area leaves it empty.
void ShowAreaStatus(const Catalogue& catalogue, int a, const toolkit::ListBox& types,
                    toolkit::Label& status);

}  // namespace mArea
