// SPDX-License-Identifier: GPL-3.0-or-later
// Short German confirmations of what worked, in the status bar of the main window below the form.
#pragma once

#include <QString>
#include <QWidget>

namespace window {

// How long a confirmation stays in the status bar.
inline constexpr int kConfirmationMs = 10000;

// Shows `text` in the status bar of the main window that holds `from`; does nothing for a
// widget outside a main window (the form shown alone, in tests).
void Confirm(QWidget* from, const QString& text);

}  // namespace window
