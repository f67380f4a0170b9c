#include "catalogue/loader.h"

#include <array>

#include "catalogue/frequency.h"
#include "catalogue/mstring.h"

namespace mArea {
namespace {

// What a key line does.
enum class Effect { kArea, kType, kOccurrence, kItems };

struct Key {
  QString upper;  // the key, upper-cased once
  Effect effect;
  int frequency;  // the class of an item key
};

constexpr int kKeyCount = 3 + kClassCount;

// The keys in the order in which a line is tested against them.
const std::array<Key, kKeyCount>& Keys() {
  static const std::array<Key, kKeyCount> keys = [] {
    std::array<Key, kKeyCount> k;
    k[0] = {mString::UpperCase(u"GEBIET"), Effect::kArea, 0};
    k[1] = {mString::UpperCase(u"TYP"), Effect::kType, 0};
    k[2] = {mString::UpperCase(u"VORKOMMEN"), Effect::kOccurrence, 0};
    for (int c = 0; c < kClassCount; ++c) {
      k[3 + c] = {mString::UpperCase(FrequencyKey(c)), Effect::kItems, c};
    }
    return k;
  }();
  return keys;
}

// Applies the lines of one catalogue text to the model, holding the current area and type.
class LineReader {
 public:
  explicit LineReader(Catalogue& catalogue) : catalogue_(catalogue), keys_(Keys()) {}

  // Carries out one line, already trimmed, with line ends, tabs and blank runs normalised.
  void Line(QStringView line) {
    if (line.isEmpty()) return;
    for (const Key& key : keys_) {
      if (!mString::StartsWithUpper(line, key.upper)) continue;
      const qsizetype eq = line.indexOf(u'=');
      const QStringView value = eq < 0 ? QStringView() : line.mid(eq + 1);
      Apply(key, value);
      return;
    }
  }

 private:
  void Apply(const Key& key, QStringView value) {
    switch (key.effect) {
      case Effect::kArea:
        area_ = catalogue_.AddArea(value.toString());
        break;
      case Effect::kType:
        type_ = catalogue_.AddType(area_, value.toString());
        break;
      case Effect::kOccurrence:
        if (catalogue_.IsType(area_, type_)) {
          catalogue_.SetOccurrence(area_, type_, FrequencyFromText(value.toString()));
        }
        break;
      case Effect::kItems:
        if (catalogue_.IsType(area_, type_) && !value.isEmpty()) {
          catalogue_.AddClassItems(area_, type_, value.toString(), key.frequency);
        }
        break;
    }
  }

  Catalogue& catalogue_;
  const std::array<Key, kKeyCount>& keys_;
  int area_ = 0;  // the loader starts with area 0 and type 0
  int type_ = 0;
};

// One pass over the characters of the file: CR LF, LF and CR end a line, a tab is a blank, and
// a run of blanks is one blank. Each line is handed on as soon as it ends, already trimmed, as a
// view into one buffer that is reused for every line.
template <typename Unit, typename Decode>
void ReadLines(Catalogue& catalogue, const Unit* in, qsizetype n, Decode decode) {
  LineReader reader(catalogue);
  QString buffer;
  buffer.resize(qMin<qsizetype>(n, 4096));
  char16_t* line = reinterpret_cast<char16_t*>(buffer.data());
  qsizetype length = 0;
  auto flush = [&] {
    if (length > 0 && line[length - 1] == u' ') --length;  // at most one blank is left
    reader.Line(QStringView(line, length));
    length = 0;
  };
  for (qsizetype i = 0; i < n; ++i) {
    char16_t c = decode(in[i]);
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < n && decode(in[i + 1]) == u'\n') ++i;
      flush();
      continue;
    }
    if (c == u'\t') c = u' ';
    if (c == u' ' && (length == 0 || line[length - 1] == u' ')) continue;  // leading or repeated
    if (length == buffer.size()) {
      buffer.resize(qMax<qsizetype>(2 * buffer.size(), 64));
      line = reinterpret_cast<char16_t*>(buffer.data());
    }
    line[length++] = c;
  }
  // The text after the last line end is a line too (an empty text has no line at all).
  if (n > 0) flush();
}

}  // namespace

void LoadCatalogue(Catalogue& catalogue, const QString& path) {
  QString text;
  mString::ReadTextFile(path, text, -1);  // a failure leaves the text empty
  LoadCatalogueText(catalogue, text);
}

void LoadCatalogueBytes(Catalogue& catalogue, const QByteArray& bytes) {
  const char16_t* table = mString::AnsiDecodeTable();
  ReadLines(catalogue, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
            [table](unsigned char b) { return table[b]; });
  catalogue.SortAreas();
  catalogue.BuildRanges();
}

void LoadCatalogueText(Catalogue& catalogue, const QString& text) {
  ReadLines(catalogue, text.utf16(), text.size(), [](char16_t c) { return c; });
  catalogue.SortAreas();
  catalogue.BuildRanges();
}

}  // namespace mArea
