// SPDX-License-Identifier: GPL-3.0-or-later
// The stable codes of the kinds of findings of the catalogue check, for scripts that read
// `fundwurf --check --format=json`, and the key or value a finding suggests.
//
// A code names the kind of a finding, whatever names and numbers its message holds, and stays
// when the wording changes: the table in app/finding_codes.cpp tells each kind by a piece of its
// message, and its test holds every kind that the check can find against the table. The codes
// are listed in the manual (docs/handbuch.md, „Die Kommandozeile“).
#pragma once

#include <optional>

#include <QString>

#include "catalogue/catalogue_check.h"

namespace commandline {

// The code of a finding of no kind in the table.
inline constexpr char kOtherFindingCode[] = "sonstiges";

// Returns the code of the kind of `finding`, kOtherFindingCode for none.
QString FindingCode(const mArea::Finding& finding);

// Returns what a finding „… gemeint: „X“?“ suggests (X: a key, a class of occurrence), or none.
std::optional<QString> FindingSuggestion(const mArea::Finding& finding);

}  // namespace commandline
