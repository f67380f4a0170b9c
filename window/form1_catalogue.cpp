// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the catalogue again while the window is open.
#include <QStringList>

#include "attempts/editable_catalogue.h"
#include "catalogue/catalogue_check.h"
#include "catalogue/loader.h"
#include "window/area_lists.h"
#include "window/form1.h"

namespace {

// Returns the position in `names` of the `ordinal`-th (0-based) entry equal to `name`, or -1.
int NthIndexOf(const QStringList& names, const QString& name, int ordinal) {
  for (int i = 0; i < names.size(); ++i) {
    if (names.at(i) == name && ordinal-- == 0) return i;
  }
  return -1;
}

}  // namespace

void Form1::ReloadCatalogue() {
  // The chosen area by name and, among areas of the same name, by its place.
  const int current = List1.CurrentIndex();
  const QString chosen = List1.Text(current);
  int ordinal = 0;
  for (int i = 0; i < current; ++i) ordinal += List1.Text(i) == chosen ? 1 : 0;

  // The loader adds to a catalogue, so the file goes into a fresh one.
  mArea::Catalogue fresh;
  mArea::CheckedLoad loaded = mArea::LoadAndCheckCatalogue(fresh, CatalogueFile());
  if (!loaded.load.outOfMemory && !mArea::RoomForEntries(fresh.AreaCount)) {
    loaded.load = mArea::AreasNotShown(fresh.AreaCount, CatalogueFile());
  }
  if (loaded.load.outOfMemory) {
    // The catalogue read before stays, with its findings; so do the attempts.
    messages_->Show(QStringLiteral("Der Katalog kann nicht neu geladen werden: %1 Es bleibt "
                                   "der zuvor geladene Katalog.")
                        .arg(loaded.load.reason));
    return;
  }
  catalogueLoad_ = std::move(loaded.load);
  catalogueFindings_ = std::move(loaded.findings);
  catalogueReadable_ = loaded.readable;
  catalogue_ = std::make_shared<const mArea::Catalogue>(std::move(fresh));

  QStringList names;
  names.reserve(catalogue_->AreaCount);
  for (int i = 0; i < catalogue_->AreaCount; ++i) names.append(catalogue_->Areas.at(i).Name);
  List1.Clear();
  List1.AppendAll(names);
  if (names.isEmpty()) {
    List1Click();  // empties the type list and the status line
    ShowNoCatalogue();
    return;
  }
  int index = current >= 0 ? NthIndexOf(names, chosen, ordinal) : -1;
  if (index < 0 && current >= 0) index = NthIndexOf(names, chosen, 0);
  // The type list still holds the old area's types, so this Click keeps them by name.
  List1.SetCurrentIndex(index >= 0 ? index : 0);
}

bool Form1::MakeCatalogueEditable(QString* reason) {
  return mString::MakeCatalogueEditable(files_, reason);
}
