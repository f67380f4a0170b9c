// SPDX-License-Identifier: GPL-3.0-or-later
// The six frequency classes: 0 "Sehr häufig" (most frequent) to 5 "Weitere".
//
// A class serves both as a type's occurrence class and as the class an item
// is listed under. Each class has a catalogue key (upper case, as written in
// the catalogue file) and a label (as shown in the roll log).
#pragma once

#include <QString>

namespace mArea {

inline constexpr int kClassCount = 6;

// Returns the catalogue key of class `c` ("SEHR HÄUFIG" … "WEITERE"), or the empty text.
QString FrequencyKey(int c);

// Returns the label of class `c` ("Sehr häufig" … "Weitere"), or the empty text outside 0..5.
QString FrequencyLabel(int c);

// Returns the class whose key equals `s` upper-cased and trimmed of blanks; 0 when none does.
int FrequencyFromText(const QString& s);

// Same as FrequencyFromText for a text that need not be a QString of its own.
int FrequencyFromText(QStringView s);

}  // namespace mArea
