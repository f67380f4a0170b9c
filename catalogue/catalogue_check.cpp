// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_check.h"

#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

#include <QHash>

#include "catalogue/catalogue_keys.h"
#include "catalogue/catalogue_lines.h"
#include "catalogue/edit_distance.h"
#include "files/file_encoding.h"
#include "catalogue/frequency.h"
#include "catalogue/loader.h"
#include "catalogue/mstring.h"
#include "files/read_text_file.h"
#include "catalogue/sort_areas.h"

namespace mArea {
namespace {

// The largest catalogue file that is read.

// The most findings of lines that are kept one by one; beyond them, only counted, so that a file
// of millions of odd lines does not take gigabytes of findings.
constexpr qsizetype kMaxLineFindings = 100000;

// A key-like word before "=" longer than this is no misspelt key.
constexpr qsizetype kMaxKeyLikeLength = 40;

// Returns `s` in German quotation marks.
QString Quoted(QStringView s) { return u'„' + s.toString() + u'“'; }

// Returns the name `name` as a message names it: in quotation marks, or "ohne Namen".
QString Named(const QString& name) {
  return name.isEmpty() ? QStringLiteral("ohne Namen") : Quoted(name);
}

// Returns the code point `c` as "U+001A".
QString CodePoint(char16_t c) {
  return QStringLiteral("U+%1").arg(static_cast<int>(c), 4, 16, QLatin1Char('0')).toUpper();
}

// Returns true for a character that is invisible in a name and cannot be meant in a catalogue:
// the C0 and C1 controls other than the line ends and the tab, DEL, and the byte order mark.
bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFEFF; }

// Returns true when `s` may be a misspelt key: one to three words of letters, digits, '-' or
// '_' (any non-ASCII character counts as a letter, so that a key with garbled umlauts counts).
bool IsKeyLike(QStringView s) {
  if (s.isEmpty() || s.size() > kMaxKeyLikeLength) return false;
  if (s[0] == u' ' || (s[0] >= u'0' && s[0] <= u'9')) return false;
  int words = 1;
  for (const QChar ch : s) {
    const char16_t c = ch.unicode();
    if (c == u' ') {
      ++words;
    } else if (c < 0x80 && !ch.isLetterOrNumber() && c != u'-' && c != u'_') {
      return false;
    }
  }
  return words <= 3;
}

// Returns the largest edit distance at which `key` is still offered as meant.
int Closeness(QStringView key) { return key.size() >= 5 ? 2 : 1; }

// A finding's place: its line number and, for the line's text, the line's units in the input.
struct Place {
  int line = 0;
  qsizetype begin = 0;
  qsizetype end = 0;
};

// One area as the loader adds it.
struct AreaSeen {
  QString name;
  Place place;
};

// Walks the lines as the loader does, holding its current area and type, and notes findings.
class Checker {
 public:
  explicit Checker(const CatalogueText& text) : text_(text) {}

  // Looks at one line, trimmed and normalised, whose units in the input are [begin, end).
  void Line(QStringView line, qsizetype begin, qsizetype end) {
    here_ = Place{++counts_.lines, begin, end};
    if (line.isEmpty()) return;
    if (!noControls_) Controls(line);
    if (const CatalogueKey* key = LineKey(line)) {
      KeyLine(*key, line);
    } else {
      OtherLine(line);
    }
  }

  // Notes the findings about the whole file, once every line was seen.
  void Finish(const QByteArray& bytes);

  // Adds a finding about the whole file.
  void AddFileFinding(Severity severity, const QString& message) {
    findings_.append(Finding{0, severity, message, QString()});
  }

  // Adds a finding for the line at `place`.
  void Add(const Place& place, Severity severity, const QString& message) {
    if (lineFindings_ == kMaxLineFindings) {
      ++(severity == Severity::kWarning ? hiddenWarnungen_ : hiddenHinweise_);
      return;
    }
    ++lineFindings_;
    findings_.append(Finding{place.line, severity, message, text_.Raw(place.begin, place.end)});
  }

  // Leaves out the findings about control characters of every line.
  void SkipControls() { noControls_ = true; }

  QList<Finding>& Findings() { return findings_; }
  const CheckCounts& Counts() const { return counts_; }

 private:
  // Notes NUL bytes and other control characters of the line.
  void Controls(QStringView line);
  // Notes how the loader reads a line that begins with `key`, and follows its effect.
  void KeyLine(const CatalogueKey& key, QStringView line);
  // Notes a line that is no key line, unless it is a note or a heading.
  void OtherLine(QStringView line);
  // Follows a GEBIET line with the value `name`.
  void Area(QStringView name, bool hasEquals);
  // Follows a TYP line with the value `name`.
  void Type(QStringView name, bool hasEquals);
  // Follows a VORKOMMEN line with the value `value`.
  void Occurrence(QStringView value, bool hasEquals);
  // Follows an item line of `key` with the value `value`.
  void Items(const CatalogueKey& key, QStringView value, bool hasEquals);
  // Notes a line of `key` that has no type to apply to; returns true for such a line.
  bool ChangesNothing(const CatalogueKey& key);
  // Notes what is to say about the latest type once it takes no more lines.
  void CloseType();
  // Notes the latest area when it got no type.
  void CloseArea();
  // Notes every area whose name an earlier area has, exactly or as the sort sees it.
  void DuplicateAreas();

  // True when the loader's current area and type name a type, as Catalogue::IsType.
  bool IsType() const {
    return area_ >= 0 && area_ < counts_.areas && type_ >= 0 && type_ < typesOfArea_;
  }

  const CatalogueText& text_;
  QList<Finding> findings_;
  CheckCounts counts_;
  Place here_;
  bool noControls_ = false;
  qsizetype lineFindings_ = 0;
  qsizetype hiddenWarnungen_ = 0;  // findings beyond kMaxLineFindings
  qsizetype hiddenHinweise_ = 0;

  int area_ = 0;  // the loader starts with area 0 and type 0
  int type_ = 0;
  std::vector<AreaSeen> areas_;
  int typesOfArea_ = 0;            // types of the latest area
  QHash<QString, int> typeLines_;  // the types of the latest area: name → line
  bool typeOpen_ = false;          // a type of the latest area takes items
  QString typeName_;
  Place typePlace_;
  int typeItems_ = 0;
  int occurrence_ = 0;
  Place occurrencePlace_;  // the type's last VORKOMMEN line; line 0 for none
};

void Checker::Controls(QStringView line) {
  int nul = 0;
  int other = 0;
  char16_t first = 0;
  for (const QChar ch : line) {
    const char16_t c = ch.unicode();
    if (!IsControl(c)) continue;
    if (c == 0) {
      ++nul;
    } else if (other++ == 0) {
      first = c;
    }
  }
  if (nul > 0) {
    Add(here_, Severity::kWarning,
        QStringLiteral("Die Zeile enthält NUL-Bytes; sie bleiben als unsichtbare Zeichen Teil der "
                       "Zeile. Ist die Datei überhaupt ein Text?"));
  }
  if (other == 1) {
    Add(here_, Severity::kWarning,
        QStringLiteral("Die Zeile enthält das Steuerzeichen %1; es bleibt als unsichtbares "
                       "Zeichen Teil der Zeile.")
            .arg(CodePoint(first)));
  } else if (other > 1) {
    Add(here_, Severity::kWarning,
        QStringLiteral("Die Zeile enthält %1 Steuerzeichen, zuerst %2; sie bleiben als "
                       "unsichtbare Zeichen Teil der Zeile.")
            .arg(other)
            .arg(CodePoint(first)));
  }
}

void Checker::KeyLine(const CatalogueKey& key, QStringView line) {
  const qsizetype eq = line.indexOf(u'=');
  const bool hasEquals = eq >= 0;
  if (hasEquals) {
    // The line is normalised: at most one blank stands before the "=".
    QStringView written = line.left(eq);
    if (written.endsWith(u' ')) written.chop(1);
    if (written.size() != key.upper.size() || !mString::StartsWithUpper(written, key.upper)) {
      Add(here_, Severity::kNote,
          QStringLiteral("%1 wird als Schlüssel %2 gelesen: ein Schlüssel zählt nur als Anfang "
                         "der Zeile.")
              .arg(Quoted(written), Quoted(key.upper)));
    }
  }
  const QStringView value = LineValue(line);
  switch (key.effect) {
    case KeyEffect::kArea:
      Area(value, hasEquals);
      break;
    case KeyEffect::kType:
      Type(value, hasEquals);
      break;
    case KeyEffect::kOccurrence:
      Occurrence(value, hasEquals);
      break;
    case KeyEffect::kItems:
      Items(key, value, hasEquals);
      break;
  }
  if (!hasEquals && line.size() != key.upper.size()) {
    Add(here_, Severity::kNote,
        QStringLiteral("Ist die Zeile als Notiz gemeint, beginnen Sie sie mit „;“ oder „#“: "
                       "eine Zeile, die mit einem Schlüssel beginnt, ist keine Notiz."));
  }
}

void Checker::OtherLine(QStringView line) {
  if (line[0] == u';' || line[0] == u'#') return;                // a note
  if (line[0] == u'[' && line[line.size() - 1] == u']') return;  // a heading
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0) {
    Add(here_, Severity::kNote,
        QStringLiteral("Die Zeile ist kein Eintrag und wird übergangen. Notizen beginnen am "
                       "besten mit „;“ oder „#“."));
    return;
  }
  const QString written = mString::TrimBlanks(line.left(eq));
  if (!IsKeyLike(written)) {
    Add(here_, Severity::kNote,
        QStringLiteral("Die Zeile beginnt mit keinem Schlüssel und wird übergangen."));
    return;
  }
  const QString upper = mString::UpperCase(written);
  const CatalogueKey* nearest = nullptr;
  int best = 0;
  for (const CatalogueKey& key : CatalogueKeys()) {
    const int d = EditDistance(upper, key.upper);
    if (d <= Closeness(key.upper) && (nearest == nullptr || d < best)) {
      nearest = &key;
      best = d;
    }
  }
  QString message = QStringLiteral("Unbekannter Schlüssel %1").arg(Quoted(written));
  if (nearest != nullptr) message += QStringLiteral(" – gemeint: %1?").arg(Quoted(nearest->upper));
  message += nearest != nullptr ? QStringLiteral(" Die Zeile wird übergangen.")
                                : QStringLiteral(". Die Zeile wird übergangen.");
  Add(here_, Severity::kWarning, message);
}

void Checker::Area(QStringView value, bool hasEquals) {
  CloseType();
  CloseArea();
  area_ = counts_.areas++;
  areas_.push_back(AreaSeen{mString::TrimBlanks(value), here_});
  typesOfArea_ = 0;
  typeLines_.clear();
  if (!hasEquals) {
    Add(here_, Severity::kWarning,
        QStringLiteral("Die Zeile beginnt mit dem Schlüssel „GEBIET“, hat aber kein „=“: sie "
                       "legt ein Gebiet ohne Namen an."));
  } else if (areas_.back().name.isEmpty()) {
    Add(here_, Severity::kWarning, QStringLiteral("Das Gebiet hat keinen Namen."));
  }
}

void Checker::Type(QStringView value, bool hasEquals) {
  if (area_ < 0 || area_ >= counts_.areas) {
    type_ = -1;
    Add(here_, Severity::kWarning,
        QStringLiteral("Die TYP-Zeile steht vor der ersten GEBIET-Zeile: der Typ wird nicht "
                       "angelegt."));
    return;
  }
  CloseType();
  type_ = typesOfArea_++;
  ++counts_.types;
  typeOpen_ = true;
  typeName_ = mString::TrimBlanks(value);
  typePlace_ = here_;
  typeItems_ = 0;
  occurrence_ = 0;
  occurrencePlace_ = Place();
  if (!hasEquals) {
    Add(here_, Severity::kWarning,
        QStringLiteral("Die Zeile beginnt mit dem Schlüssel „TYP“, hat aber kein „=“: sie legt "
                       "einen Typ ohne Namen an."));
  } else if (typeName_.isEmpty()) {
    Add(here_, Severity::kWarning, QStringLiteral("Der Typ hat keinen Namen."));
  }
  const auto seen = typeLines_.constFind(typeName_);
  if (seen != typeLines_.constEnd()) {
    Add(here_, Severity::kWarning,
        QStringLiteral("Den Typ %1 gibt es in diesem Gebiet schon (Zeile %2); das Gebiet hat "
                       "dann zwei Typen dieses Namens.")
            .arg(Named(typeName_))
            .arg(*seen));
  } else {
    typeLines_.insert(typeName_, here_.line);
  }
}

bool Checker::ChangesNothing(const CatalogueKey& key) {
  if (IsType()) return false;
  const QString what =
      key.effect == KeyEffect::kOccurrence
          ? QStringLiteral("Die VORKOMMEN-Zeile")
          : QStringLiteral("Die %1-Zeile").arg(QString(key.upper).replace(u' ', u'-'));
  if (area_ < 0 || area_ >= counts_.areas) {
    Add(here_, Severity::kWarning,
        QStringLiteral("%1 steht vor der ersten GEBIET-Zeile und ändert nichts.").arg(what));
  } else {
    Add(here_, Severity::kWarning,
        QStringLiteral("%1 steht nach der GEBIET-Zeile vor dem ersten Typ des Gebiets und "
                       "ändert nichts.")
            .arg(what));
  }
  return true;
}

void Checker::Occurrence(QStringView value, bool hasEquals) {
  if (ChangesNothing(CatalogueKeys()[2])) return;
  if (occurrencePlace_.line > 0) {
    Add(here_, Severity::kNote,
        QStringLiteral("Der Typ %1 hat schon ein Vorkommen (Zeile %2); es gilt das letzte.")
            .arg(Named(typeName_))
            .arg(occurrencePlace_.line));
  }
  occurrence_ = FrequencyFromText(value);
  occurrencePlace_ = here_;
  if (occurrence_ != 0) return;  // only one of the six gives another class than 0
  const QString written = mString::TrimBlanks(value);
  const QString upper = mString::UpperCase(written);
  if (upper == FrequencyKey(0)) return;  // "Sehr häufig", in any case
  const QString sehrHaeufig = Quoted(FrequencyLabel(0));
  if (!hasEquals) {
    Add(here_, Severity::kWarning,
        QStringLiteral("Die Zeile beginnt mit dem Schlüssel „VORKOMMEN“, hat aber kein „=“: das "
                       "Vorkommen wird %1.")
            .arg(sehrHaeufig));
    return;
  }
  if (written.isEmpty()) {
    Add(here_, Severity::kWarning,
        QStringLiteral("Das Vorkommen ist leer und wird als %1 gelesen.").arg(sehrHaeufig));
    return;
  }
  int nearest = -1;
  int best = 0;
  for (int c = 0; c < kClassCount; ++c) {
    const int d = EditDistance(upper, FrequencyKey(c));
    if (d <= Closeness(FrequencyKey(c)) && (nearest < 0 || d < best)) {
      nearest = c;
      best = d;
    }
  }
  QString message = QStringLiteral("%1 ist keine Stufe des Vorkommens und wird als %2 gelesen.")
                        .arg(Quoted(written), sehrHaeufig);
  if (nearest >= 0) message += QStringLiteral(" Gemeint: %1?").arg(Quoted(FrequencyLabel(nearest)));
  Add(here_, Severity::kWarning, message);
}

void Checker::Items(const CatalogueKey& key, QStringView value, bool hasEquals) {
  if (ChangesNothing(key)) return;
  if (!hasEquals) {
    Add(here_, Severity::kWarning,
        QStringLiteral("Die Zeile beginnt mit dem Schlüssel %1, hat aber kein „=“: sie fügt "
                       "keine Funde hinzu.")
            .arg(Quoted(key.upper)));
    return;
  }
  if (value.isEmpty()) {
    Add(here_, Severity::kNote, QStringLiteral("Die Zeile nennt keine Funde."));
    return;
  }
  // The items as AddClassItems splits them: at every comma, each piece trimmed.
  int items = 1;
  int empty = 0;
  bool filled = false;  // the current piece holds more than blanks
  for (const QChar ch : value) {
    if (ch == u',') {
      empty += !filled;
      ++items;
      filled = false;
    } else if (ch != u' ') {
      filled = true;
    }
  }
  empty += !filled;
  typeItems_ += items;
  counts_.items += items;
  if (empty == 1) {
    Add(here_, Severity::kWarning,
        QStringLiteral("Die Zeile enthält einen leeren Fund (ein Komma ohne Fund davor oder "
                       "danach); er wird gewürfelt wie jeder andere Fund."));
  } else if (empty > 1) {
    Add(here_, Severity::kWarning,
        QStringLiteral("Die Zeile enthält %1 leere Funde (Kommas ohne Fund davor oder danach); "
                       "sie werden gewürfelt wie jeder andere Fund.")
            .arg(empty));
  }
}

void Checker::CloseType() {
  if (!typeOpen_) return;
  typeOpen_ = false;
  if (typeItems_ == 0) {
    ++counts_.typesWithoutItems;
    Add(typePlace_, Severity::kWarning,
        QStringLiteral("Der Typ %1 hat keine Funde: eine Suche nach ihm findet nie etwas.")
            .arg(Named(typeName_)));
  }
  if (occurrence_ == kClassCount - 1) {
    Add(occurrencePlace_, Severity::kNote,
        QStringLiteral("Mit dem Vorkommen %1 ergibt der Typ %2 nie einen Fund.")
            .arg(Quoted(FrequencyLabel(occurrence_)), Named(typeName_)));
  }
}

void Checker::CloseArea() {
  if (areas_.empty() || typesOfArea_ > 0) return;
  ++counts_.areasWithoutTypes;
  Add(areas_.back().place, Severity::kWarning,
      QStringLiteral("Das Gebiet %1 hat keine Typen: eine Suche dort findet nichts.")
          .arg(Named(areas_.back().name)));
}

void Checker::DuplicateAreas() {
  if (areas_.size() < 2) return;
  const QCollator collator = AreaNameCollator();
  std::vector<int> order(areas_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return collator.compare(areas_[a].name, areas_[b].name) < 0;
  });
  // Within a run of equal names, the stable sort keeps file order: the first is the original.
  std::size_t first = 0;
  for (std::size_t k = 1; k < order.size(); ++k) {
    const AreaSeen& original = areas_[order[first]];
    const AreaSeen& area = areas_[order[k]];
    if (collator.compare(original.name, area.name) != 0) {
      first = k;
      continue;
    }
    if (area.name == original.name) {
      Add(area.place, Severity::kWarning,
          QStringLiteral("Das Gebiet %1 gibt es schon (Zeile %2); die Gebietsliste zeigt beide.")
              .arg(Named(area.name))
              .arg(original.place.line));
    } else {
      Add(area.place, Severity::kWarning,
          QStringLiteral("Das Gebiet %1 gibt es schon als %2 (Zeile %3): beim Sortieren "
                         "zählen Groß- und Kleinschreibung nicht, die Gebietsliste zeigt beide.")
              .arg(Named(area.name), Named(original.name))
              .arg(original.place.line));
    }
  }
}

void Checker::Finish(const QByteArray& bytes) {
  CloseType();
  CloseArea();
  DuplicateAreas();
  if (bytes.isEmpty()) {
    AddFileFinding(Severity::kWarning, QStringLiteral("Die Datei ist leer."));
  } else if (counts_.areas == 0) {
    AddFileFinding(Severity::kWarning,
                   QStringLiteral("Die Datei ergibt kein Gebiet: die Gebietsliste bleibt leer."));
  }
  counts_.hiddenWarnungen = hiddenWarnungen_;
  counts_.hiddenHinweise = hiddenHinweise_;
  if (hiddenWarnungen_ + hiddenHinweise_ > 0) {
    const QLocale german(QLocale::German, QLocale::Germany);  // "1.500", whatever the machine's
    AddFileFinding(hiddenWarnungen_ > 0 ? Severity::kWarning : Severity::kNote,
                   QStringLiteral("Dazu kommen %1 weitere Meldungen, die nicht einzeln gezeigt "
                                  "werden: %2 Warnungen und %3 Hinweise.")
                       .arg(german.toString(hiddenWarnungen_ + hiddenHinweise_),
                            german.toString(hiddenWarnungen_), german.toString(hiddenHinweise_)));
  }
  std::stable_sort(findings_.begin(), findings_.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

// Returns the number of the line that holds byte `offset` of `bytes`, by the loader's line ends.
int LineOfByte(const QByteArray& bytes, qsizetype offset) {
  int line = 1;
  for (qsizetype i = 0; i < offset; ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

// Notes how the file is decoded, and where its bytes break the encoding it seems to be in.
// Returns the line and message of a finding that belongs to a line, or line 0 for none.
std::pair<int, QString> EncodingFindings(Checker& checker, const CatalogueText& text,
                                         const QByteArray& bytes) {
  using mString::FileEncoding;
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    checker.SkipControls();
    checker.AddFileFinding(
        Severity::kWarning,
        QStringLiteral("Die Datei ist offenbar als UTF-16 gespeichert. Sie wird als "
                       "Windows-1252 gelesen und ergibt so keine Einträge; speichern Sie sie als "
                       "UTF-8 oder Windows-1252."));
    return {0, QString()};
  }
  const mString::Utf8Scan scan = mString::ScanUtf8(bytes);
  switch (text.Encoding()) {
    case FileEncoding::kUtf8:
      checker.AddFileFinding(Severity::kNote,
                             QStringLiteral("Die Datei wird als UTF-8 gelesen."));
      return {0, QString()};
    case FileEncoding::kUtf8Bom:
      checker.AddFileFinding(Severity::kNote,
                             QStringLiteral("Die Datei wird als UTF-8 gelesen; die "
                                            "Byte-Order-Mark an ihrem Anfang wird übergangen."));
      if (scan.firstInvalid < 0) return {0, QString()};
      return {LineOfByte(bytes, scan.firstInvalid),
              QStringLiteral("Die Zeile enthält Bytes, die kein UTF-8 sind; jedes wird als "
                             "„\uFFFD“ gelesen.")};
    case FileEncoding::kAnsi:
      break;
  }
  if (scan.firstInvalid < 0) {
    checker.AddFileFinding(Severity::kNote,
                           QStringLiteral("Die Datei enthält nur ASCII-Zeichen; als UTF-8 und als "
                                          "Windows-1252 gelesen ist sie dieselbe."));
    return {0, QString()};
  }
  checker.AddFileFinding(Severity::kNote,
                         QStringLiteral("Die Datei wird als Windows-1252 gelesen."));
  if (scan.firstMultiByte < 0) return {0, QString()};
  return {LineOfByte(bytes, scan.firstInvalid),
          QStringLiteral("Die Datei enthält Zeichen in UTF-8 (zuerst in Zeile %1), aber hier auch "
                         "Bytes, die kein UTF-8 sind. Sie wird deshalb ganz als Windows-1252 "
                         "gelesen: jedes Zeichen in UTF-8 wird dann zu zwei oder mehr Zeichen, "
                         "etwa „Ã¤“ statt „ä“.")
              .arg(LineOfByte(bytes, scan.firstMultiByte))};
}

// Reads the catalogue file at `path` as the loader reads it; on failure sets `*reason`.
bool ReadCatalogueFile(const QString& path, QByteArray& bytes, QString* reason) {
  QString why;
  switch (mString::ReadRegularFile(path, kMaxCatalogueBytes, bytes, &why)) {
    case mString::ReadStatus::kRead:
      return true;
    case mString::ReadStatus::kMissing:
      *reason = QStringLiteral("Die Datei ist nicht vorhanden.");
      return false;
    case mString::ReadStatus::kUnreadable:
      break;
  }
  *reason = why;
  return false;
}

}  // namespace

QString SeverityLabel(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return QStringLiteral("Fehler");
    case Severity::kWarning:
      return QStringLiteral("Warnung");
    case Severity::kNote:
      break;
  }
  return QStringLiteral("Hinweis");
}

SeverityCounts CountSeverities(const QList<Finding>& findings) {
  SeverityCounts counts;
  for (const Finding& finding : findings) {
    switch (finding.severity) {
      case Severity::kError:
        ++counts.fehler;
        break;
      case Severity::kWarning:
        ++counts.warnungen;
        break;
      case Severity::kNote:
        ++counts.hinweise;
        break;
    }
  }
  return counts;
}

QList<Finding> CheckCatalogueBytes(const QByteArray& bytes) {
  return CheckCatalogueBytes(bytes, nullptr);
}

QList<Finding> CheckCatalogueBytes(const QByteArray& bytes, CheckCounts* counts) {
  const CatalogueText text(bytes);
  Checker checker(text);
  const std::pair<int, QString> encoding = EncodingFindings(checker, text, bytes);
  text.ForEachLine([&](QStringView line, qsizetype begin, qsizetype end) {
    checker.Line(line, begin, end);
    if (checker.Counts().lines == encoding.first) {
      checker.Add(Place{encoding.first, begin, end}, Severity::kWarning, encoding.second);
    }
  });
  checker.Finish(bytes);
  if (counts) *counts = checker.Counts();
  return std::move(checker.Findings());
}

QList<Finding> CheckCatalogueFile(const QString& path, bool* readable) {
  return CheckCatalogueFile(path, readable, nullptr);
}

QList<Finding> CheckCatalogueFile(const QString& path, bool* readable, CheckCounts* counts) {
  QByteArray bytes;
  QString reason;
  const bool read = ReadCatalogueFile(path, bytes, &reason);
  if (readable) *readable = read;
  if (!read) return {Finding{0, Severity::kError, reason, QString()}};
  return CheckCatalogueBytes(bytes, counts);
}

}  // namespace mArea
