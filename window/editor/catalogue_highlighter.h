// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of a catalogue text, by the loader's own rules: keys, their values, lines that the
// loader passes over (notes, grey and italic) and lines with "=" but no key (marked).
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Highlights each line as the loader's key table (catalogue/catalogue_keys.h) reads it.
class CatalogueHighlighter : public QSyntaxHighlighter {
 public:
  // The kind of a line as the highlighter shows it.
  enum LineKind { kKeyLine, kNoteLine, kUnknownKeyLine };

  explicit CatalogueHighlighter(QTextDocument* document);

  // Returns the kind of `line` (one line of the text, without its line end).
  static LineKind KindOf(const QString& line);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  QTextCharFormat area_, type_, occurrence_, items_, value_, note_, unknown_;
};
