// WriteTextFile: writes a whole text as a Windows-1252 file.
#pragma once

#include <QString>

namespace mString {

// Writes `text` to `path` as Windows-1252 (UTF-16 little endian without BOM where the byte
// count would differ from the UTF-16 length); returns true when nothing failed.
bool WriteTextFile(const QString& path, const QString& text);

}  // namespace mString
