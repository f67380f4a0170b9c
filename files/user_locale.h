// SPDX-License-Identifier: GPL-3.0-or-later
// The user's locale for sorting and number input: the system's, or German where it is C/POSIX.
#pragma once

#include <QLocale>

// Returns QLocale::system(), or German (Germany) when the system locale is C/POSIX.
QLocale UserLocale();
