// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in German: context menus, standard buttons and dialogs.
#pragma once

namespace toolkit {

// Loads Qt's German translations (qtbase_de.qm from Qt's translations folder) into the running
// application, whatever the user's locale, since every text of the program is German. Returns
// whether they were found; without them Qt's texts stay English. Installs them once only.
bool InstallQtTranslations();

}  // namespace toolkit
