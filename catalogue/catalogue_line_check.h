// SPDX-License-Identifier: GPL-3.0-or-later
// LineChecker: the catalogue check's findings about single lines, in the loader's order.
//
// It walks the lines as the loader does, holding the loader's current area and type, and notes
// unknown keys, unknown occurrence values, lines that change nothing, empty items, types twice in
// an area, types without items and areas without types. Beyond kMaxLineFindings findings of
// lines the rest are only counted. The whole-file checks (encoding, areas twice, the order of
// the findings) are those of catalogue_check.cpp.
#pragma once

#include <vector>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include "catalogue/catalogue_check.h"
#include "catalogue/catalogue_keys.h"
#include "catalogue/catalogue_lines.h"

namespace mArea {

// The most findings of lines that are kept one by one; beyond them, only counted, so that a file
// of millions of odd lines does not take gigabytes of findings.
inline constexpr qsizetype kMaxLineFindings = 100000;

// Returns `s` in German quotation marks.
QString Quoted(QStringView s);

// Returns the name `name` as a message names it: in quotation marks, or "ohne Namen".
QString Named(const QString& name);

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

class LineChecker {
 public:
  explicit LineChecker(const CatalogueText& text) : text_(text) {}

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

  // Notes what is to say about the last type and area, once every line was seen.
  void Finish() {
    CloseType();
    CloseArea();
  }

  // Adds a finding about the whole file.
  void AddFileFinding(Severity severity, const QString& message) {
    findings_.append(Finding{0, severity, message, QString()});
  }

  // Adds a finding for the line at `place`.
  void Add(const Place& place, Severity severity, const QString& message);

  // Leaves out the findings about control characters of every line.
  void SkipControls() { noControls_ = true; }

  QList<Finding>& Findings() { return findings_; }
  const CheckCounts& Counts() const { return counts_; }
  // Returns the areas as the loader adds them, in file order.
  const std::vector<AreaSeen>& Areas() const { return areas_; }
  // Returns how many warnings and notes beyond kMaxLineFindings were only counted.
  qsizetype HiddenWarnings() const { return hiddenWarnings_; }
  qsizetype HiddenNotes() const { return hiddenNotes_; }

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
  qsizetype hiddenWarnings_ = 0;  // findings beyond kMaxLineFindings
  qsizetype hiddenNotes_ = 0;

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

}  // namespace mArea
