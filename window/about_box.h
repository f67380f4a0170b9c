// SPDX-License-Identifier: GPL-3.0-or-later
// „Über Fundwurf“: the program's version, the Qt version, the folder in use and the licence.
#pragma once

#include <QString>

class QWidget;

namespace window {

// Returns the text of the about box, naming `folder`, where the catalogue and the template lie.
QString AboutText(const QString& folder);

// Opens the about box over `parent` (window-modal, returns at once; it deletes itself).
void ShowAboutBox(QWidget* parent, const QString& folder);

}  // namespace window
