// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/editor/catalogue_analysis.h"

#include <algorithm>

#include "catalogue/catalogue_keys.h"
#include "catalogue/catalogue_lines.h"
#include "catalogue/loader.h"
#include "window/editor/editor_file.h"

namespace window {
namespace {

// The types of one area as the search sees them, with at most one of them chosen.
class AreaTypeList : public mArea::TypeList {
 public:
  // Keeps a reference, so the area must outlive this list. A negative `chosen` matches no index
  // and leaves every type unselected.
  AreaTypeList(const mArea::tArea& area, int chosen) : area_(area), chosen_(chosen) {}
  int Count() const override { return area_.TypeCount; }
  QString Text(int i) const override { return area_.Types.at(i).Name; }
  bool Selected(int i) const override { return i == chosen_; }

 private:
  const mArea::tArea& area_;
  int chosen_;
};

}  // namespace

std::unique_ptr<CatalogueAnalysis> AnalyseCatalogueText(const QString& text,
                                                        mString::FileEncoding encoding) {
  auto result = std::make_unique<CatalogueAnalysis>();
  CatalogueAnalysis& analysis = *result;
  FileForm form{encoding, LineEnd::kLf};
  if (encoding == mString::FileEncoding::kAnsi && FirstUnencodable(text).line != 0) {
    form.encoding = mString::FileEncoding::kUtf8;
  }
  analysis.findings = mArea::CheckCatalogueBytes(FileBytes(text, form));
  mArea::LoadCatalogueText(analysis.catalogue, text);
  int line = 0;
  mArea::ForEachCatalogueLine(QStringView(text).utf16(), text.size(),
                              [&](QStringView normal, qsizetype, qsizetype) {
                                const mArea::CatalogueKey* key = mArea::LineKey(normal);
                                if (key != nullptr && (key->effect == mArea::KeyEffect::kArea ||
                                                       key->effect == mArea::KeyEffect::kType)) {
                                  // Entries are added from top to bottom, which keeps the outline
                                  // sorted by line, as the binary search in PlaceOfLine requires.
                                  analysis.outline.push_back(
                                      {line, key->effect == mArea::KeyEffect::kArea,
                                       mArea::LineValue(normal).trimmed().toString()});
                                }
                                // Counts lines without a key as well, so an entry's number is its
                                // zero-based position in the text.
                                ++line;
                              });
  return result;
}

CataloguePlace PlaceOfLine(const CatalogueAnalysis& analysis, int line) {
  const std::vector<OutlineEntry>& outline = analysis.outline;
  const auto after = std::upper_bound(outline.begin(), outline.end(), line,
                                      [](int l, const OutlineEntry& e) { return l < e.line; });
  auto areaEntry = after;
  const OutlineEntry* type = nullptr;
  while (areaEntry != outline.begin()) {
    --areaEntry;
    if (areaEntry->area) break;
    // The walk goes upwards, so the first type met is the nearest one; those above it are passed
    // over.
    if (type == nullptr) type = &*areaEntry;
  }
  // Either no heading stands at or above the line, or the walk reached the top on a type without
  // an area. The first test must come first, as `areaEntry` may be the end of the outline.
  if (areaEntry == after || !areaEntry->area) return {};
  // The same name may stand for several areas: the n-th of them in the file is the n-th in the
  // catalogue; likewise for the types within their area.
  int sameBefore = 0;
  for (auto e = outline.begin(); e != areaEntry; ++e) {
    if (e->area && e->name == areaEntry->name) ++sameBefore;
  }
  CataloguePlace place;
  const mArea::Catalogue& catalogue = analysis.catalogue;
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    // The count drops only on a matching name, because the right side runs only then. With one
    // namesake before it, the first match sees 1 and is passed, the second sees 0 and is taken.
    if (catalogue.Areas.at(a).Name == areaEntry->name && sameBefore-- == 0) {
      place.area = a;
      break;
    }
  }
  // The area stays negative if the catalogue holds too few areas of that name; `type` is null for
  // a line above the area's first type.
  if (place.area < 0 || type == nullptr) return place;
  int typesBefore = 0;
  // The walk stopped at the nearest area, so only types lie between it and `type`, and the loop is
  // sure to arrive there.
  for (auto e = areaEntry + 1; &*e != type; ++e) {
    if (e->name == type->name) ++typesBefore;
  }
  const mArea::tArea& area = catalogue.Areas.at(place.area);
  for (int t = 0; t < area.TypeCount; ++t) {
    if (area.Types.at(t).Name == type->name && typesBefore-- == 0) {
      place.type = t;
      break;
    }
  }
  return place;
}

mArea::AreaOdds OddsAtPlace(const mArea::Catalogue& catalogue, const CataloguePlace& place) {
  // Covers the empty place that PlaceOfLine returns for a line outside any area.
  if (!catalogue.IsArea(place.area)) return mArea::AreaOdds();
  const AreaTypeList types(catalogue.Areas.at(place.area), place.type);
  return mArea::ComputeAreaOdds(catalogue, place.area, types, true);
}

}  // namespace window
