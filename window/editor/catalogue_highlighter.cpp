// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/editor/catalogue_highlighter.h"

#include "catalogue/catalogue_keys.h"
#include "catalogue/catalogue_lines.h"

namespace {

// Returns the key of `line` as the loader reads it, or nullptr.
const mArea::CatalogueKey* KeyOf(const QString& line) {
  // The first key found is kept, so later calls for the same text change nothing. It stays null
  // when no call yields a key.
  const mArea::CatalogueKey* key = nullptr;
  mArea::ForEachCatalogueLine(QStringView(line).utf16(), line.size(),
                              [&key](QStringView normal, qsizetype, qsizetype) {
                                if (key == nullptr) key = mArea::LineKey(normal);
                              });
  return key;
}

// Returns the position of the first character of `line` that is no blank.
int FirstNonBlank(const QString& line) {
  // For an empty or blank line the result is line.size(), which is no valid index; callers have to
  // test for it before reading a character.
  int i = 0;
  while (i < line.size() && (line.at(i) == u' ' || line.at(i) == u'\t')) ++i;
  return i;
}

}  // namespace

CatalogueHighlighter::CatalogueHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document) {
  area_.setForeground(QColor(0x00, 0x4E, 0xA0));
  area_.setFontWeight(QFont::Bold);
  type_.setForeground(QColor(0x00, 0x6E, 0x5A));
  type_.setFontWeight(QFont::Bold);
  occurrence_.setForeground(QColor(0x7A, 0x3E, 0x9D));
  occurrence_.setFontWeight(QFont::Bold);
  items_.setForeground(QColor(0x8A, 0x4B, 0x00));
  items_.setFontWeight(QFont::Bold);
  value_.setForeground(QColor(0x20, 0x20, 0x20));
  note_.setForeground(QColor(0x80, 0x80, 0x80));
  note_.setFontItalic(true);
  unknown_.setForeground(QColor(0xB0, 0x00, 0x20));
  unknown_.setBackground(QColor(0xFF, 0xEC, 0xEC));
}

CatalogueHighlighter::LineKind CatalogueHighlighter::KindOf(const QString& line) {
  // The key is looked up first, so "GEBIET" without "=" is still a key line.
  if (KeyOf(line) != nullptr) return kKeyLine;
  const int start = FirstNonBlank(line);
  // The test for the end of the line must come first, as it keeps at(start) within the line.
  const bool note = start == line.size() || line.at(start) == u';' || line.at(start) == u'#';
  return !note && line.contains(u'=') ? kUnknownKeyLine : kNoteLine;
}

void CatalogueHighlighter::highlightBlock(const QString& text) {
  const int start = FirstNonBlank(text);
  const int equals = int(text.indexOf(u'='));
  const mArea::CatalogueKey* key = KeyOf(text);
  if (key == nullptr) {
    if (KindOf(text) == kUnknownKeyLine) {
      // An unknown key line contains "=", and `start` never lies beyond it. In "  HÄUFG=Moos" this
      // marks 5 characters from 2; "=Moos" gives length 0 and marks nothing.
      setFormat(start, equals - start, unknown_);
    } else {
      setFormat(0, int(text.size()), note_);
    }
    return;
  }
  const QTextCharFormat* format = &items_;
  switch (key->effect) {
    case mArea::KeyEffect::kArea: format = &area_; break;
    case mArea::KeyEffect::kType: format = &type_; break;
    case mArea::KeyEffect::kOccurrence: format = &occurrence_; break;
    case mArea::KeyEffect::kItems: format = &items_; break;
  }
  const int keyEnd = equals < 0 ? int(text.size()) : equals;
  setFormat(start, keyEnd - start, *format);
  // The "=" itself keeps the default colour. In "TYP=Moos" the key takes 0 to 2 and the value 4
  // characters from 4.
  if (equals >= 0) setFormat(equals + 1, int(text.size()) - equals - 1, value_);
}
