// SPDX-License-Identifier: GPL-3.0-or-later
// The report template that comes with the program, compiled in (window/fundwurf.qrc).
#pragma once

#include <QByteArray>

namespace window {

// Returns the bytes of the shipped report template.
QByteArray ShippedTemplate();

}  // namespace window
