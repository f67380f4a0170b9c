// SPDX-License-Identifier: GPL-3.0-or-later
// MakeCatalogueEditable: before the user edits the catalogue, the shipped one of a system install
// is copied into the user's folder, and the copy is the catalogue from then on.
#pragma once

#include <QString>

#include "files/program_files.h"

namespace mString {

// Makes `files.Catalogue` a catalogue in the user's folder `files.Folder`: where it is the shipped
// one elsewhere, copies it there (the folder created when needed) and points `files.Catalogue`
// at the copy; returns false, with the reason in German in `*reason`, when that fails.
bool MakeCatalogueEditable(ProgramFiles& files, QString* reason);

}  // namespace mString
