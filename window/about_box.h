// SPDX-License-Identifier: GPL-3.0-or-later
// „Über Fundwurf“: the program's version, the Qt version, the folder in use and the licence,
// whose text „Lizenz anzeigen“ shows in a window of its own.
#pragma once

#include <QString>

class QWidget;

namespace window {

// Returns the text of the about box, naming `folder`, where the catalogue and the template lie.
QString AboutText(const QString& folder);

// Returns the licence's full text, compiled into the program from LICENSE.
QString LicenceText();

// Opens the about box over `parent` (window-modal, returns at once; it deletes itself).
void ShowAboutBox(QWidget* parent, const QString& folder);

// Opens a window over `parent` that shows the licence's text (it deletes itself when closed).
void ShowLicenceWindow(QWidget* parent);

}  // namespace window
