// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_line_check.h"

#include "catalogue/edit_distance.h"
#include "catalogue/frequency.h"
#include "catalogue/mstring.h"

namespace mArea {
namespace {

// A key-like word before "=" longer than this is no misspelt key.
constexpr qsizetype kMaxKeyLikeLength = 40;

// Returns the code point `c` as "U+001A".
QString CodePoint(char16_t c) {
  // The cast picks the numeric overload of arg(), which pads to four hex digits. toUpper() then
  // raises the digits, so 0x1A passes from "U+001a" to "U+001A".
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
      // A count of blanks equals a count of words only because the line is normalised and the text
      // trimmed: "SEHR HÄUFIG" has one blank and gives 2.
      ++words;
    } else if (c < 0x80 && !ch.isLetterOrNumber() && c != u'-' && c != u'_') {
      return false;
    }
  }
  return words <= 3;
}

// Returns the largest edit distance at which `key` is still offered as meant.
int Closeness(QStringView key) { return key.size() >= 5 ? 2 : 1; }

}  // namespace

QString Quoted(QStringView s) { return u'„' + s.toString() + u'“'; }

QString Named(const QString& name) {
  return name.isEmpty() ? QStringLiteral("ohne Namen") : Quoted(name);
}

void LineChecker::Add(const Place& place, Severity severity, const QString& message) {
  // Only findings of lines count towards this limit; those from AddFileFinding are appended
  // without it. Past the limit a finding leaves only its severity behind, in one of the two hidden
  // counters.
  if (lineFindings_ == kMaxLineFindings) {
    ++(severity == Severity::kWarning ? hiddenWarnings_ : hiddenNotes_);
    return;
  }
  ++lineFindings_;
  // The text is taken from the input by the place's units, not from the normalised line, so the
  // finding shows tabs and runs of blanks as written. This also lets CloseType and CloseArea
  // report a line that was passed long ago.
  findings_.append(Finding{place.line, severity, message, text_.Raw(place.begin, place.end)});
}

void LineChecker::Controls(QStringView line) {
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
  // NUL bytes are counted apart from the other control characters, so a line that holds both gets
  // two findings.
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

void LineChecker::KeyLine(const CatalogueKey& key, QStringView line) {
  const qsizetype eq = line.indexOf(u'=');
  const bool hasEquals = eq >= 0;
  if (hasEquals) {
    // The line is normalised: at most one blank stands before the "=".
    QStringView written = line.left(eq);
    if (written.endsWith(u' ')) written.chop(1);
    // Equal length together with an equal beginning means that the whole word is the key. "Typ
    // =Moos" loses its blank and passes, while "TYPEN=Moos" has 5 units against 3 and gets the
    // note.
    if (written.size() != key.upper.size() || !mString::StartsWithUpper(written, key.upper)) {
      Add(here_, Severity::kNote,
          QStringLiteral("%1 wird als Schlüssel %2 gelesen: ein Schlüssel zählt nur als Anfang "
                         "der Zeile.")
              .arg(Quoted(written), Quoted(key.upper)));
    }
  }
  // The value is empty both for "TYP" and for "TYP=", so hasEquals goes along with it to let the
  // handlers tell the two apart.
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
  // Text follows the key but no "=" does, as in "Typisch für Moore", which is read as a TYP line.
  // A bare "TYP" has just the key's length and gets no such note.
  if (!hasEquals && line.size() != key.upper.size()) {
    Add(here_, Severity::kNote,
        QStringLiteral("Ist die Zeile als Notiz gemeint, beginnen Sie sie mit „;“ oder „#“: "
                       "eine Zeile, die mit einem Schlüssel beginnt, ist keine Notiz."));
  }
}

void LineChecker::OtherLine(QStringView line) {
  // Line() returns early on an empty line, so the first and the last character exist here.
  if (line[0] == u';' || line[0] == u'#') return;                // a note
  if (line[0] == u'[' && line[line.size() - 1] == u']') return;  // a heading
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0) {
    Add(here_, Severity::kNote,
        QStringLiteral("Die Zeile ist kein Eintrag und wird übergangen. Notizen beginnen am "
                       "besten mit „;“ oder „#“."));
    return;
  }
  // A line that begins with "=" gives an empty word, which IsKeyLike turns down, so it gets the
  // plain note and no search for a near key.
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
    // The limit depends on the key under test, not on the written word: "GEBIT" is 1 from GEBIET,
    // where 2 is allowed, but TYP allows only 1. The strict comparison keeps the earlier key of
    // the table when two are equally near.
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

void LineChecker::Area(QStringView value, bool hasEquals) {
  // Both calls must come before the state below changes: CloseArea reads typesOfArea_ and the last
  // entry of areas_, which still belong to the previous area.
  CloseType();
  CloseArea();
  area_ = counts_.areas++;
  areas_.push_back(AreaSeen{mString::TrimBlanks(value), here_});
  // With no types counted, IsType() is false whatever type_ still holds, so occurrence and item
  // lines change nothing until the area's first TYP line.
  typesOfArea_ = 0;
  // Names are compared within one area only; the same type name in two areas is no duplicate.
  typeLines_.clear();
  if (!hasEquals) {
    Add(here_, Severity::kWarning,
        QStringLiteral("Die Zeile beginnt mit dem Schlüssel „GEBIET“, hat aber kein „=“: sie "
                       "legt ein Gebiet ohne Namen an."));
  } else if (areas_.back().name.isEmpty()) {
    Add(here_, Severity::kWarning, QStringLiteral("Das Gebiet hat keinen Namen."));
  }
}

void LineChecker::Type(QStringView value, bool hasEquals) {
  // area_ starts at 0, so before the first GEBIET line it is the second test that holds, as no
  // area has been counted yet.
  if (area_ < 0 || area_ >= counts_.areas) {
    type_ = -1;
    Add(here_, Severity::kWarning,
        QStringLiteral("Die TYP-Zeile steht vor der ersten GEBIET-Zeile: der Typ wird nicht "
                       "angelegt."));
    return;
  }
  // The previous type is judged by typeItems_, occurrence_ and its places, so it has to be closed
  // before they are reset for the new one.
  CloseType();
  // The index is the count before this type, so the first type of an area is 0 with typesOfArea_
  // at 1, which makes IsType() true.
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
  // The lookup is exact, so "Moos" and "moos" are different types. Types without a name share the
  // empty key and count as duplicates of each other.
  const auto seen = typeLines_.constFind(typeName_);
  if (seen != typeLines_.constEnd()) {
    Add(here_, Severity::kWarning,
        QStringLiteral("Den Typ %1 gibt es in diesem Gebiet schon (Zeile %2); das Gebiet hat "
                       "dann zwei Typen dieses Namens.")
            .arg(Named(typeName_))
            .arg(*seen));
  } else {
    // Only the first line of a name is stored; a third type of that name is therefore also
    // referred to the first.
    typeLines_.insert(typeName_, here_.line);
  }
}

bool LineChecker::ChangesNothing(const CatalogueKey& key) {
  if (IsType()) return false;
  const QString what =
      key.effect == KeyEffect::kOccurrence
          ? QStringLiteral("Die VORKOMMEN-Zeile")
          : QStringLiteral("Die %1-Zeile").arg(QString(key.upper).replace(u' ', u'-'));
  // IsType() has failed, so either there is no area yet or the latest area has no type yet; the
  // two cases differ only in the wording.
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

void LineChecker::Occurrence(QStringView value, bool hasEquals) {
  // The index is tied to the order in MakeKeys, where entry 2 is VORKOMMEN; it must follow if the
  // table is reordered.
  if (ChangesNothing(CatalogueKeys()[2])) return;
  // This must be tested before occurrencePlace_ is overwritten below, or each line would be
  // reported as a repetition of itself.
  if (occurrencePlace_.line > 0) {
    Add(here_, Severity::kNote,
        QStringLiteral("Der Typ %1 hat schon ein Vorkommen (Zeile %2); es gilt das letzte.")
            .arg(Named(typeName_))
            .arg(occurrencePlace_.line));
  }
  // A later line replaces the class even when its value is unknown, so an unreadable second line
  // sets a good first one back to 0.
  occurrence_ = FrequencyFromText(value);
  occurrencePlace_ = here_;
  if (occurrence_ != 0) return;  // only one of the six gives another class than 0
  const QString written = mString::TrimBlanks(value);
  const QString upper = mString::UpperCase(written);
  // Class 0 is also the result for a value that names no class, so the text itself must decide
  // whether 0 was meant.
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
  // -1 stands for no near class, because 0 is a class that can be suggested.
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

void LineChecker::Items(const CatalogueKey& key, QStringView value, bool hasEquals) {
  if (ChangesNothing(key)) return;
  if (!hasEquals) {
    Add(here_, Severity::kWarning,
        QStringLiteral("Die Zeile beginnt mit dem Schlüssel %1, hat aber kein „=“: sie fügt "
                       "keine Funde hinzu.")
            .arg(Quoted(key.upper)));
    return;
  }
  // The line is trimmed, so a value cannot consist of blanks alone: "=" followed by blanks arrives
  // here as empty. Such a line adds nothing to typeItems_, and the type may still be reported as
  // having no items.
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
      // A comma ends a piece, which is empty when nothing but blanks came since the previous
      // comma. "Moos,,Farn," gives items 4 and empty 2: the piece between the two commas and the
      // one after the last.
      empty += !filled;
      ++items;
      filled = false;
    } else if (ch != u' ') {
      filled = true;
    }
  }
  // No comma ends the last piece, so it is judged after the loop.
  empty += !filled;
  // Empty items are counted too, so a value of "," alone adds 2 and keeps the type from being
  // reported as without items.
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

void LineChecker::CloseType() {
  // Area, Type and Finish all call this, and a TYP line after a GEBIET line finds the type closed
  // already. The flag makes sure that each type is judged once.
  if (!typeOpen_) return;
  typeOpen_ = false;
  if (typeItems_ == 0) {
    ++counts_.typesWithoutItems;
    Add(typePlace_, Severity::kWarning,
        QStringLiteral("Der Typ %1 hat keine Funde: eine Suche nach ihm findet nie etwas.")
            .arg(Named(typeName_)));
  }
  // The last class can only come from a VORKOMMEN line, since a type starts with class 0, so
  // occurrencePlace_ names a real line here.
  if (occurrence_ == kClassCount - 1) {
    Add(occurrencePlace_, Severity::kNote,
        QStringLiteral("Mit dem Vorkommen %1 ergibt der Typ %2 nie einen Fund.")
            .arg(Quoted(FrequencyLabel(occurrence_)), Named(typeName_)));
  }
}

void LineChecker::CloseArea() {
  // The first GEBIET line, or the end of a file without one, finds no area to judge. Unlike
  // CloseType this has no flag: Area closes the previous area and Finish the last, so a second
  // call of Finish would report and count an area without types again.
  if (areas_.empty() || typesOfArea_ > 0) return;
  ++counts_.areasWithoutTypes;
  Add(areas_.back().place, Severity::kWarning,
      QStringLiteral("Das Gebiet %1 hat keine Typen: eine Suche dort findet nichts.")
          .arg(Named(areas_.back().name)));
}

}  // namespace mArea
