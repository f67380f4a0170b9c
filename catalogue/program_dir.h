// The program directory: where "suche.ini", "output.html.template" and "output.html" lie.
#pragma once

#include <QString>

namespace mString {

// Returns the directory of the running executable (native separators).
QString ProgramDirectory();

// Returns `fileName` joined to the program directory with the platform's separator.
QString ProgramFile(const QString& fileName);

}  // namespace mString
