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

}  // namespace

// The lists are made exact before the pools are added to them.
void FinishCatalogue(Catalogue& catalogue) {
  catalogue.Squeeze();
  catalogue.SortAreas();
  catalogue.BuildRanges();
}

void AddCatalogueLines(Catalogue& catalogue, const CatalogueText& text, LineObserver* observer) {
  LineReader reader(catalogue);
  if (observer == nullptr) {
    text.ForEachLine([&reader](QStringView line, qsizetype, qsizetype) { reader.Line(line); });
    return;
  }
  text.ForEachLine([&reader, observer](QStringView line, qsizetype begin, qsizetype end) {
    reader.Line(line);
    observer->Line(line, begin, end);
  });
}

QString NoAreasMessage(const LoadResult& load, const QString& path) {
  const QString lead = QStringLiteral("Keine Gebiete gefunden \u2013 ");
  switch (load.status) {
    case mString::ReadStatus::kMissing:
      return lead + QStringLiteral("erwartet in: ") + path;
    case mString::ReadStatus::kUnreadable:
    case mString::ReadStatus::kRefused:
      return lead + load.reason;
    case mString::ReadStatus::kRead:
      break;
  }
  return lead + QStringLiteral("die Datei ") + mString::QuotedPath(path) +
         QStringLiteral(" nennt kein Gebiet.");
}

LoadResult ReadCatalogueBytes(const QString& path, QByteArray& bytes) {
  LoadResult result;
  result.status = mString::ReadRegularFile(path, kMaxCatalogueBytes, bytes, &result.reason);
  // The reader catches running out of memory itself and says so in its reason.
  result.outOfMemory = !result.Read() && result.reason.startsWith(QStringLiteral("Nicht genug"));
  return result;
}

LoadResult OutOfMemoryResult(const QString& path) {
  LoadResult result;
  result.status = mString::ReadStatus::kUnreadable;
  result.outOfMemory = true;
  result.reason = QStringLiteral("Nicht genug Arbeitsspeicher, um %1 zu laden.")
                      .arg(mString::QuotedPath(path));
  return result;
}

// Decoding the file's bytes with DecodeFileText and loading the text gives the same catalogue;
// the line pass decodes a line at a time, so that the whole text is never held. The bytes are
// let go before the pools are built, so that the two never take memory at the same time.
LoadResult LoadCatalogue(Catalogue& catalogue, const QString& path) {
  LoadResult result;
  try {
    QByteArray bytes;
    // A failure leaves no bytes: an empty catalogue.
    result = ReadCatalogueBytes(path, bytes);
    AddCatalogueLines(catalogue, CatalogueText(bytes), nullptr);
    bytes = QByteArray();
    FinishCatalogue(catalogue);
  } catch (const std::bad_alloc&) {
    catalogue = Catalogue();
    result = OutOfMemoryResult(path);
  }
  return result;
}

void LoadCatalogueBytes(Catalogue& catalogue, const QByteArray& bytes) {
  AddCatalogueLines(catalogue, CatalogueText(bytes), nullptr);
  FinishCatalogue(catalogue);
}

void LoadCatalogueText(Catalogue& catalogue, const QString& text) {
  LineReader reader(catalogue);
  ForEachCatalogueLine(QStringView(text).utf16(), text.size(),
                       [&reader](QStringView line, qsizetype, qsizetype) { reader.Line(line); });
  FinishCatalogue(catalogue);
}

}  // namespace mArea
