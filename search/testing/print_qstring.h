// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: lets GoogleTest print a QString readably when an expectation fails.
#pragma once

#include <ostream>

#include <QString>

// Prints `s` in quotes, as UTF-8.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
