// SPDX-License-Identifier: GPL-3.0-or-later
// The report template that comes with the program, compiled in: the stand-in that WriteReport
// takes where the program folder has no template.
#pragma once

#include <QByteArray>

namespace attempts {

// Returns the bytes of the shipped "output.html.template".
QByteArray ShippedTemplateBytes();

}  // namespace attempts
