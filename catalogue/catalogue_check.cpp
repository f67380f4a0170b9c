// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue check's entry points and its findings about the file as a whole: how it is
// decoded, areas named twice, an empty file or one without areas, and the order of all findings.
#include "catalogue/catalogue_check.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <vector>

#include "catalogue/catalogue_line_check.h"
#include "catalogue/catalogue_lines.h"
#include "catalogue/loader.h"
#include "catalogue/mstring.h"
#include "catalogue/sort_areas.h"
#include "files/file_encoding.h"
#include "files/german_number.h"
#include "files/read_text_file.h"

namespace mArea {
namespace {

// Notes every area whose name an earlier area has, exactly or as the sort sees it.
void DuplicateAreas(LineChecker& checker) {
  const std::vector<AreaSeen>& areas = checker.Areas();
  if (areas.size() < 2) return;
  const QCollator collator = AreaNameCollator();
  std::vector<int> order(areas.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return collator.compare(areas[a].name, areas[b].name) < 0;
  });
  // Within a run of equal names, the stable sort keeps file order: the first is the original.
  std::size_t first = 0;
  for (std::size_t k = 1; k < order.size(); ++k) {
    const AreaSeen& original = areas[order[first]];
    const AreaSeen& area = areas[order[k]];
    if (collator.compare(original.name, area.name) != 0) {
      first = k;
      continue;
    }
    if (area.name == original.name) {
      checker.Add(
          area.place, Severity::kWarning,
          QStringLiteral("Das Gebiet %1 gibt es schon (Zeile %2); die Gebietsliste zeigt beide.")
              .arg(Named(area.name))
              .arg(original.place.line));
    } else {
      checker.Add(
          area.place, Severity::kWarning,
          QStringLiteral("Das Gebiet %1 gibt es schon als %2 (Zeile %3): beim Sortieren "
                         "zählen Groß- und Kleinschreibung nicht, die Gebietsliste zeigt beide.")
              .arg(Named(area.name), Named(original.name))
              .arg(original.place.line));
    }
  }
}

// Notes the findings about the whole file once every line was seen, and orders all by line.
void Finish(LineChecker& checker, const QByteArray& bytes) {
  checker.Finish();
  DuplicateAreas(checker);
  const qsizetype hiddenWarnings = checker.HiddenWarnings();
  const qsizetype hiddenNotes = checker.HiddenNotes();
  if (bytes.isEmpty()) {
    checker.AddFileFinding(Severity::kWarning, QStringLiteral("Die Datei ist leer."));
  } else if (checker.Counts().areas == 0) {
    checker.AddFileFinding(
        Severity::kWarning,
        QStringLiteral("Die Datei ergibt kein Gebiet: die Gebietsliste bleibt leer."));
  }
  if (hiddenWarnings + hiddenNotes > 0) {
    checker.AddFileFinding(hiddenWarnings > 0 ? Severity::kWarning : Severity::kNote,
                           QStringLiteral("Dazu kommen %1 weitere Meldungen, die nicht einzeln "
                                          "gezeigt werden: %2 Warnungen und %3 Hinweise.")
                               .arg(mString::GermanNumber(hiddenWarnings + hiddenNotes),
                                    mString::GermanNumber(hiddenWarnings),
                                    mString::GermanNumber(hiddenNotes)));
  }
  std::stable_sort(checker.Findings().begin(), checker.Findings().end(),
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
std::pair<int, QString> EncodingFindings(LineChecker& checker, const CatalogueText& text,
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

// Returns the finding for a catalogue file that could not be read, as `load` tells.
Finding ReadFailureFinding(const LoadResult& load) {
  const QString reason = load.status == mString::ReadStatus::kMissing
                             ? QStringLiteral("Die Datei ist nicht vorhanden.")
                             : load.reason;
  return Finding{0, Severity::kError, reason, QString()};
}

// Returns the one finding of a check that ran out of memory.
Finding OutOfMemoryFinding() {
  return Finding{0, Severity::kError,
                 QStringLiteral("Nicht genug Arbeitsspeicher, um die Datei zu pr\u00FCfen."),
                 QString()};
}

// Sees each line of the loader's pass for the check: the line's findings, and the finding of
// the encoding that belongs to a line.
class CheckingObserver final : public LineObserver {
 public:
  CheckingObserver(LineChecker& checker, std::pair<int, QString> encoding)
      : checker_(checker), encoding_(std::move(encoding)) {}

  void Line(QStringView line, qsizetype begin, qsizetype end) override {
    checker_.Line(line, begin, end);
    if (checker_.Counts().lines == encoding_.first) {
      checker_.Add(Place{encoding_.first, begin, end}, Severity::kWarning, encoding_.second);
    }
  }

 private:
  LineChecker& checker_;
  std::pair<int, QString> encoding_;
};

// Returns the findings for `bytes`, ordered by line, and sets `*counts` (when given); adds the
// areas to `catalogue` (when given) in the same pass over the lines.
QList<Finding> CheckLines(const QByteArray& bytes, Catalogue* catalogue, CheckCounts* counts) {
  const CatalogueText text(bytes);
  LineChecker checker(text);
  CheckingObserver observer(checker, EncodingFindings(checker, text, bytes));
  if (catalogue != nullptr) {
    AddCatalogueLines(*catalogue, text, &observer);
  } else {
    text.ForEachLine([&observer](QStringView line, qsizetype begin, qsizetype end) {
      observer.Line(line, begin, end);
    });
  }
  Finish(checker, bytes);
  if (counts) {
    *counts = checker.Counts();
    counts->hiddenWarnings = checker.HiddenWarnings();
    counts->hiddenNotes = checker.HiddenNotes();
  }
  return std::move(checker.Findings());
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
        ++counts.errors;
        break;
      case Severity::kWarning:
        ++counts.warnings;
        break;
      case Severity::kNote:
        ++counts.notes;
        break;
    }
  }
  return counts;
}

QList<Finding> CheckCatalogueBytes(const QByteArray& bytes) {
  return CheckCatalogueBytes(bytes, nullptr);
}

QList<Finding> CheckCatalogueBytes(const QByteArray& bytes, CheckCounts* counts) {
  try {
    return CheckLines(bytes, nullptr, counts);
  } catch (const std::bad_alloc&) {
    if (counts) *counts = CheckCounts();
    return {OutOfMemoryFinding()};
  }
}

QList<Finding> CheckCatalogueFile(const QString& path, bool* readable) {
  return CheckCatalogueFile(path, readable, nullptr);
}

QList<Finding> CheckCatalogueFile(const QString& path, bool* readable, CheckCounts* counts) {
  if (readable) *readable = false;
  if (counts) *counts = CheckCounts();
  try {
    QByteArray bytes;
    const LoadResult load = ReadCatalogueBytes(path, bytes);
    if (!load.Read()) return {ReadFailureFinding(load)};
    QList<Finding> findings = CheckLines(bytes, nullptr, counts);
    if (readable) *readable = true;
    return findings;
  } catch (const std::bad_alloc&) {
    if (counts) *counts = CheckCounts();
    return {OutOfMemoryFinding()};
  }
}

CheckedLoad LoadAndCheckCatalogue(Catalogue& catalogue, const QString& path) {
  CheckedLoad result;
  try {
    QByteArray bytes;
    result.load = ReadCatalogueBytes(path, bytes);
    result.readable = result.load.Read();
    if (result.readable) {
      result.findings = CheckLines(bytes, &catalogue, nullptr);
    } else {
      result.findings = {ReadFailureFinding(result.load)};
    }
    bytes = QByteArray();  // let go before the pools are built
    FinishCatalogue(catalogue);
  } catch (const std::bad_alloc&) {
    catalogue = Catalogue();
    result.load = OutOfMemoryResult(path);
    result.readable = false;
    result.findings = {OutOfMemoryFinding()};
  }
  return result;
}

}  // namespace mArea
