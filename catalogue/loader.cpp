#include "catalogue/loader.h"

#include <array>
#include <memory>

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
    // Most lines fail on their first character; test only the keys that begin with it.
    const char16_t first = mString::UpperUnit(line[0].unicode());
    for (const Key& key : keys_) {
      if (key.upper.isEmpty() || key.upper[0] != first) continue;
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
  const std::array<Key, kKeyCount>& keys_;
  int area_ = 0;  // the loader starts with area 0 and type 0
  int type_ = 0;
};

// One pass over the characters of the file: CR LF, LF and CR end a line, a tab is a blank (the
// decoder maps it), and a run of blanks is one blank. Each line is handed on as soon as it ends,
// trimmed, as a view into one buffer that every line reuses from its start.
template <typename Unit, typename Decode>
void ReadLines(Catalogue& catalogue, const Unit* in, qsizetype n, Decode decode) {
  if (n == 0) return;  // an empty text has no line at all
  LineReader reader(catalogue);
  // Room for a line as long as the whole text; only the pages that the longest line needs are
  // ever touched.
  const std::unique_ptr<char16_t[]> buffer(new char16_t[n]);
  char16_t* const line = buffer.get();
  qsizetype length = 0;
  bool blank = true;  // the last character kept is a blank, or the line has just begun
  auto flush = [&] {
    if (length > 0 && line[length - 1] == u' ') --length;  // at most one blank is left
    reader.Line(QStringView(line, length));
    length = 0;
    blank = true;
  };
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = decode(in[i]);
    if (c <= u'\r' && (c == u'\r' || c == u'\n')) {
      if (c == u'\r' && i + 1 < n && decode(in[i + 1]) == u'\n') ++i;
      flush();
      continue;
    }
    // Without branches: a blank after a blank (or at the start) is written but not kept.
    const bool isBlank = c == u' ';
    line[length] = c;
    length += !(isBlank & blank);
    blank = isBlank;
  }
  flush();  // the text after the last line end is a line too
}

// The characters of the bytes as the loader sees them: Windows-1252, with the tab as a blank.
const std::array<char16_t, 256>& LoaderTable() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t;
    const char16_t* ansi = mString::AnsiDecodeTable();
    for (int b = 0; b < 256; ++b) t[b] = ansi[b];
    t[u'\t'] = u' ';
    return t;
  }();
  return table;
}

// The steps after the lines: the lists are made exact before the pools are added to them.
void FinishLoading(Catalogue& catalogue) {
  catalogue.Squeeze();
  catalogue.SortAreas();
  catalogue.BuildRanges();
}

// Applies the lines of the file's bytes to the model.
void ReadByteLines(Catalogue& catalogue, const QByteArray& bytes) {
  const char16_t* table = LoaderTable().data();
  ReadLines(catalogue, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
            [table](unsigned char b) { return table[b]; });
}

}  // namespace

// Reading the file with ReadTextFile and loading its text gives the same catalogue; reading
// the bytes and decoding them within the line pass saves a pass over the whole text. The bytes
// are let go before the pools are built, so that the two never take memory at the same time.
void LoadCatalogue(Catalogue& catalogue, const QString& path) {
  QByteArray bytes;
  mString::ReadFileBytes(path, bytes, -1);  // a failure leaves no bytes: an empty catalogue
  ReadByteLines(catalogue, bytes);
  bytes = QByteArray();
  FinishLoading(catalogue);
}

void LoadCatalogueBytes(Catalogue& catalogue, const QByteArray& bytes) {
  ReadByteLines(catalogue, bytes);
  FinishLoading(catalogue);
}

void LoadCatalogueText(Catalogue& catalogue, const QString& text) {
  ReadLines(catalogue, text.utf16(), text.size(),
            [](char16_t c) { return c == u'\t' ? u' ' : c; });
  FinishLoading(catalogue);
}

}  // namespace mArea
