// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/loader.h"

#include <new>

#include "catalogue/catalogue_keys.h"
#include "catalogue/catalogue_lines.h"
#include "files/file_error.h"
#include "catalogue/frequency.h"
#include "catalogue/mstring.h"

namespace mArea {
namespace {

// The loader's short names for the key table.
using Key = CatalogueKey;
using Effect = KeyEffect;

// Applies the lines of one catalogue text to the model, holding the current area and type.
class LineReader {
 public:
  explicit LineReader(Catalogue& catalogue) : catalogue_(catalogue) {}

  // Carries out one line, already trimmed, with line ends, tabs and blank runs normalised. The
  // "=" is looked for behind the key, which holds none, so the line's first "=" is found there.
  void Line(QStringView line) {
    if (const Key* key = LineKey(line)) Apply(*key, LineValue(line.mid(key->upper.size())));
  }

 private:
  void Apply(const Key& key, QStringView value) {
    switch (key.effect) {
      case Effect::kArea:
        area_ = catalogue_.AddArea(value);
        break;
      case Effect::kType:
        type_ = catalogue_.AddType(area_, value);
        break;
      case Effect::kOccurrence:
        if (catalogue_.IsType(area_, type_)) {
          catalogue_.SetOccurrence(area_, type_, FrequencyFromText(value));
        }
        break;
      case Effect::kItems:
        if (catalogue_.IsType(area_, type_) && !value.isEmpty()) {
          catalogue_.AddClassItems(area_, type_, value, key.frequency);
        }
        break;
    }
  }

  Catalogue& catalogue_;
  int area_ = 0;  // the loader starts with area 0 and type 0
  int type_ = 0;
};

// The steps after the lines: the lists are made exact before the pools are added to them.
void FinishLoading(Catalogue& catalogue) {
  catalogue.Squeeze();
  catalogue.SortAreas();
  catalogue.BuildRanges();
}

// Applies the lines of the file's bytes to the model, read in the encoding that the bytes show.
void ReadByteLines(Catalogue& catalogue, const QByteArray& bytes) {
  LineReader reader(catalogue);
  CatalogueText(bytes).ForEachLine(
      [&reader](QStringView line, qsizetype, qsizetype) { reader.Line(line); });
}

}  // namespace

// Decoding the file's bytes with DecodeFileText and loading the text gives the same catalogue;
// a Windows-1252 file, the common case, is decoded within the line pass, which saves a pass over
// the whole text. The bytes
// are let go before the pools are built, so that the two never take memory at the same time.
LoadResult LoadCatalogue(Catalogue& catalogue, const QString& path) {
  LoadResult result;
  try {
    QByteArray bytes;
    // A failure leaves no bytes: an empty catalogue.
    result.status = mString::ReadRegularFile(path, kMaxCatalogueBytes, bytes, &result.reason);
    ReadByteLines(catalogue, bytes);
    bytes = QByteArray();
    FinishLoading(catalogue);
  } catch (const std::bad_alloc&) {
    catalogue = Catalogue();
    result.status = mString::ReadStatus::kUnreadable;
    result.reason = QStringLiteral("Nicht genug Arbeitsspeicher, um %1 zu laden.")
                        .arg(mString::QuotedPath(path));
  }
  return result;
}

void LoadCatalogueBytes(Catalogue& catalogue, const QByteArray& bytes) {
  ReadByteLines(catalogue, bytes);
  FinishLoading(catalogue);
}

void LoadCatalogueText(Catalogue& catalogue, const QString& text) {
  LineReader reader(catalogue);
  ForEachCatalogueLine(QStringView(text).utf16(), text.size(),
                       [&reader](QStringView line, qsizetype, qsizetype) { reader.Line(line); });
  FinishLoading(catalogue);
}

}  // namespace mArea
