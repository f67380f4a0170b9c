// SPDX-License-Identifier: GPL-3.0-or-later
// The area list, the type list and the status line of the main window.
//
// The area list shows one entry per area of the catalogue; choosing an area
// refills the type list with the area's types in catalogue order, keeping
// selected every type whose name (exactly, case-sensitive) was selected
// before; the status line names the area and its selected types in list order.
// Each procedure takes the control it fills as an argument.
#pragma once

#include "catalogue/catalogue.h"
#include "window/toolkit.h"

namespace mArea {

// Fills `list` with the names of the catalogue's areas and makes the first one current, which
// raises the list's Click; with no areas the list stays empty and nothing is raised.
void FillAreaList(toolkit::ListBox& list, const Catalogue& catalogue);

// Refills `list` with the types of area `a`; with `keep`, selects every entry whose text equals
// the text of an entry selected before. An invalid area leaves the list empty.
void FillTypeList(toolkit::ListBox& list, const Catalogue& catalogue, int a, bool keep);

// Sets `status` to the name of area `a`, " (", the selected entries of `types` joined by ", ",
// and ")"; an invalid area leaves it empty.
void ShowAreaStatus(const Catalogue& catalogue, int a, const toolkit::ListBox& types,
                    toolkit::Label& status);

}  // namespace mArea
