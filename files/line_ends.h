// SPDX-License-Identifier: GPL-3.0-or-later
// Line ends of the texts that the program writes: CR LF, as every line it builds ends.
#pragma once

#include <QString>
#include <QStringView>

namespace mString {

// Returns `text` with every line break, LF or CR LF, written as CR LF; other characters, a lone
// CR among them, stay. One pass, however many lines.
QString WithCrLf(QStringView text);

// Same as WithCrLf of the plain text of a text document given its raw text
// (QTextDocument::toRawText): paragraph and line separators (U+2029, U+2028) break the line as
// LF does, and a no-break space becomes a blank, as QTextDocument::toPlainText documents it.
QString DocumentTextWithCrLf(QStringView raw);

}  // namespace mString
