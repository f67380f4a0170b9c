// SPDX-License-Identifier: GPL-3.0-or-later
// The key that a finding of the catalogue check suggests, and the line with it applied.
#pragma once

#include <QString>

#include "catalogue/catalogue_check.h"

namespace mArea {

// Returns the key that `finding` suggests („gemeint: „HÄUFIG“?“), or the empty text for none.
QString SuggestedKey(const Finding& finding);

// Returns `line` with the text before its first "=" (its blanks at the start kept) replaced by
// `key`; a line without "=" is replaced whole, after its blanks at the start.
QString WithKey(const QString& line, const QString& key);

}  // namespace mArea
