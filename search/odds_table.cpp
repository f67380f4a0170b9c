// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/odds_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <utility>

#include <QIODevice>
#include <QLocale>
#include <QStringEncoder>
#include <QTextStream>

#include "catalogue/frequency.h"
#include "files/csv_field.h"
#include "lists/slices.h"
#include "search/type_search.h"

namespace mArea {
namespace {

constexpr int kMostDecimals = 8;

// The rows of a table are made in slices of this many, each on one thread.
constexpr size_t kRowsPerSlice = size_t(1) << 16;

// Hashes a chance by its nearest double: std::hash<long double> takes longer than the rest of
// a lookup (BM_TableOnly); chances that share a double still compare exactly.
struct ChanceHash {
  size_t operator()(Chance chance) const { return std::hash<double>()(static_cast<double>(chance)); }
};

const QLocale& German() {
  static const QLocale german(QLocale::German, QLocale::Germany);
  return german;
}

// Returns `value` with `decimals` decimals, or with more (up to kMostDecimals) while it would
// read as `low` or `high` though it lies between them; "" when even the most do not suffice.
QString Decimals(double value, int decimals, double low, double high) {
  double scale = std::pow(10.0, decimals);
  for (int d = decimals; d <= kMostDecimals; ++d, scale *= 10) {
    const double shown = std::round(value * scale);
    if (shown != low * scale && shown != high * scale) return German().toString(value, 'f', d);
  }
  return QString();
}

// Returns the most frequent of `classes`, kClassCount for none.
int FirstClass(ClassSet classes) {
  int c = 0;
  while (c < kClassCount && (classes >> c & 1) == 0) ++c;
  return c;
}

// The text of the nothing rows, which every such row views.
QStringView NothingText() {
  static const QString text = NothingFound();
  return text;
}

// Returns the middle of the line of a type: what follows its name and comes before its chance
// of yielding nothing.
QString CountsText(const TypeOdds& type) {
  QString text = QStringLiteral(" \u2013 Anzahl der Vorkommen");
  if (const CountDie* die = CountDieOf(type.Occurrence)) {
    text += QStringLiteral(" (") + die->label.toString() + QStringLiteral(")");
  }
  text += QStringLiteral(":");
  QStringList counts;
  for (size_t c = 0; c < type.Counts.size(); ++c) {
    if (type.Counts[c] > 0) {
      counts.append(QString::number(c) + QStringLiteral(": ") + FormatChance(type.Counts[c]));
    }
  }
  return text + QStringLiteral(" ") + counts.join(QStringLiteral(", ")) + QStringLiteral("; findet nichts: ");
}

// The lines of the types, each part made once: the types of one occurrence class share their
// chances of the numbers of finds, and an area has up to a million types (BM_TableOnly).
class CountLines {
 public:
  // A part of the line, as text and in UTF-8.
  struct Part {
    QString text;
    QByteArray utf8;
  };

  // Returns the middle of the line of `type`, after its name, and its end, the chance that the
  // type yields nothing.
  std::pair<const Part&, const Part&> Parts(const TypeOdds& type) {
    const auto known = std::find_if(middles_.begin(), middles_.end(), [&type](const Middle& m) {
      return m.occurrence == type.Occurrence && m.counts == type.Counts;
    });
    const Middle& middle =
        known != middles_.end()
            ? *known
            : middles_.emplace_back(Middle{type.Occurrence, type.Counts, MakePart(CountsText(type))});
    auto nothing = nothing_.find(type.Nothing);
    if (nothing == nothing_.end()) {
      if (nothing_.size() >= kMostTexts) nothing_.clear();
      nothing = nothing_.emplace(type.Nothing, MakePart(FormatChance(type.Nothing))).first;
    }
    return {middle.part, nothing->second};
  }

  // Returns the line of a type: the chances of its numbers of finds and of yielding nothing.
  QString Of(const TypeOdds& type) {
    const auto [middle, nothing] = Parts(type);
    return type.Name + middle.text + nothing.text;
  }

 private:
  static constexpr size_t kMostTexts = 65536;
  struct Middle {
    int occurrence;
    std::vector<Chance> counts;
    Part part;
  };
  static Part MakePart(const QString& text) { return {text, text.toUtf8()}; }
  std::deque<Middle> middles_;  // one per occurrence class in a catalogue
  std::unordered_map<Chance, Part, ChanceHash> nothing_;
};

QString AllItemsLine(const AreaOdds& odds, int attempts) {
  bool anyItem = false;
  for (const TypeOdds& type : odds.Types) anyItem = anyItem || !type.Items.empty();
  QString line = QStringLiteral("Jeder Fund mindestens einmal in ") + German().toString(attempts) +
                 (attempts == 1 ? QStringLiteral(" Versuch: ") : QStringLiteral(" Versuchen: "));
  if (!anyItem) return line + QStringLiteral("\u2013");
  const ChanceRange all = AllItemsChance(odds, attempts);
  if (all.Exact) return line + FormatChance(all.Low);
  return line + QStringLiteral("zwischen ") + FormatChance(all.Low) + QStringLiteral(" und ") + FormatChance(all.High) +
         QStringLiteral(" (zu viele Funde je Typ f\u00FCr die genaue Rechnung)");
}

// Returns the last lines of the summary: the chance of no find at all and that of every item.
QStringList AreaLines(const AreaOdds& odds, int attempts) {
  return {QStringLiteral("Kein Fund im ganzen Versuch: ") + FormatChance(odds.Nothing),
          AllItemsLine(odds, attempts)};
}

// One cell of a table written out: its UTF-8 bytes and its width in UTF-16 code units, the
// units of the padding.
struct CellText {
  QByteArray utf8;
  int width = 0;
  // The cell as it stands in its line (LinePiece), made by the first line that takes it.
  mutable QByteArray piece;
  mutable bool pieced = false;
};

// The cells of a table as the writer needs them: aligned text takes the cell's text, CSV the
// text as a field.
using CellForm = QString (*)(const QString&);

QString AsItIs(const QString& text) { return text; }

CellText MakeCell(CellForm form, const QString& text) {
  CellText cell;
  cell.utf8 = form(text).toUtf8();
  cell.width = static_cast<int>(text.size());
  return cell;
}

// The number cells of a row; all follow from its chance per attempt and its expected number.
struct NumberRow {
  CellText perAttempt;
  CellText expected;
  CellText inAttempts;
  CellText forTarget;
};

// The number cells of one table, made once for each pair of a chance per attempt and an
// expected number and found again by one lookup per row: the rows of many types repeat a few
// dozen chances, and formatting them took longer than the rest of a row (BM_TableToNothing).
// Forgets all after kMostTexts different pairs.
class NumberCells {
 public:
  NumberCells(int attempts, double targetPercent, CellForm form)
      : attempts_(attempts), targetPercent_(targetPercent), form_(form) {}

  // Returns the number cells of a row with `perAttempt` and `expected`, as OddsRows and
  // OddsCell make them.
  const NumberRow& Of(Chance perAttempt, Chance expected) {
    const Key key{perAttempt, expected};
    if (last_ != nullptr && key == lastKey_) return *last_;
    auto known = rows_.find(key);
    if (known == rows_.end()) {
      if (rows_.size() >= kMostTexts) rows_.clear();
      known = rows_.emplace(key, Make(key)).first;
    }
    last_ = &known->second;
    lastKey_ = key;
    return *last_;
  }

 private:
  static constexpr size_t kMostTexts = 65536;

  struct Key {
    Chance perAttempt;
    Chance expected;
    bool operator==(const Key& other) const {
      return perAttempt == other.perAttempt && expected == other.expected;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& key) const {
      return ChanceHash()(key.perAttempt) * 31 + ChanceHash()(key.expected);
    }
  };

  NumberRow Make(const Key& key) const {
    return NumberRow{
        MakeCell(form_, FormatChance(key.perAttempt)), MakeCell(form_, FormatExpected(key.expected)),
        MakeCell(form_, FormatChance(ChanceInAttempts(key.perAttempt, attempts_))),
        MakeCell(form_, FormatNeededAttempts(AttemptsForChance(key.perAttempt, targetPercent_)))};
  }

  int attempts_;
  double targetPercent_;
  CellForm form_;
  std::unordered_map<Key, NumberRow, KeyHash> rows_;
  const NumberRow* last_ = nullptr;
  Key lastKey_{0, 0};
};

// The class cells of one table, one per set of classes.
class ClassCells {
 public:
  explicit ClassCells(CellForm form) : form_(form) {}

  // Returns the cell of `classes`.
  const CellText& Of(ClassSet classes) {
    const unsigned mask = classes & ((1u << kClassCount) - 1);
    if (!made_[mask]) {
      cells_[mask] = MakeCell(form_, ClassLabels(classes));
      made_[mask] = true;
    }
    return cells_[mask];
  }

 private:
  CellForm form_;
  std::array<CellText, 1u << kClassCount> cells_;
  std::array<bool, 1u << kClassCount> made_{};
};

// Big enough that a write costs little beside its bytes, small enough to stay in the cache.
constexpr qsizetype kBlockBytes = qsizetype(1) << 16;

// The text of a table collected in one reused block of UTF-8, handed to the sink whenever it is
// full; stops once the sink fails.
class Utf8Blocks {
 public:
  explicit Utf8Blocks(const Utf8Sink& sink) : sink_(sink) { block_.reserve(2 * kBlockBytes); }

  QByteArray& Block() { return block_; }

  // Appends `text` in UTF-8.
  void AddText(QStringView text) {
    const qsizetype used = block_.size();
    block_.resize(used + encoder_.requiredSpace(text.size()));
    const char* end = encoder_.appendToBuffer(block_.data() + used, text);
    block_.resize(end - block_.constData());
  }

  // Appends `text` in UTF-8 and a line feed.
  void AddLine(QStringView text) {
    AddText(text);
    block_.append('\n');
  }

  // Hands the block on when it is full; returns false when the sink failed, then or before.
  bool LineDone() { return block_.size() < kBlockBytes || Flush(); }

  // Hands on what is collected; returns false when the sink failed, then or before.
  bool Flush() {
    if (ok_ && !block_.isEmpty()) ok_ = sink_(QByteArrayView(block_));
    block_.resize(0);  // keeps its room for the next block
    return ok_;
  }

 private:
  const Utf8Sink& sink_;
  QStringEncoder encoder_{QStringEncoder::Utf8};
  QByteArray block_;
  bool ok_ = true;
};

// One row's cells on their way into a line.
using RowCells = std::array<const CellText*, kOddsColumnCount>;

// Sets `cell` to `text` in `form`, keeping its room; only its width unless `withText`. A text
// as it is goes into UTF-8 from the catalogue's items, without a QString of its own.
void SetCell(CellText& cell, CellForm form, QStringView text, QStringEncoder& encoder,
             bool withText) {
  cell.width = static_cast<int>(text.size());
  cell.pieced = false;
  if (!withText) return;
  const QString formed = form == AsItIs ? QString() : form(text.toString());
  const QStringView shown = form == AsItIs ? text : QStringView(formed);
  cell.utf8.resize(encoder.requiredSpace(shown.size()));
  cell.utf8.resize(encoder.appendToBuffer(cell.utf8.data(), shown) - cell.utf8.constData());
}

// Calls row(cells) for every row of `odds` in the order of OddsRows, with the cells of OddsCell
// in `form` (the type's and the item's only their widths unless `withText`); stops when row
// returns false, and returns whether it never did.
template <typename Row>
bool ForEachRow(const AreaOdds& odds, CellForm form, bool withText, NumberCells& numbers, Row row) {
  ClassCells classes(form);
  QStringEncoder encoder(QStringEncoder::Utf8);
  CellText name;
  CellText item;
  const CellText nothing = MakeCell(form, NothingFound());
  const CellText none = MakeCell(form, QString());
  const auto cells = [&](const CellText& found, const CellText& labels, Chance perAttempt,
                         Chance expected) {
    const NumberRow& number = numbers.Of(perAttempt, expected);
    return RowCells{&name,           &found,              &labels,          &number.perAttempt,
                    &number.expected, &number.inAttempts, &number.forTarget};
  };
  for (const TypeOdds& type : odds.Types) {
    SetCell(name, form, type.Name, encoder, withText);
    for (const ItemOdds& found : type.Items) {
      SetCell(item, form, found.Item, encoder, withText);
      if (!row(cells(item, classes.Of(found.Classes), found.PerAttempt, type.Expected(found)))) {
        return false;
      }
    }
    if (!row(cells(nothing, none, type.Nothing, type.Nothing))) return false;
  }
  return true;
}

// The shape of a table's lines: aligned text with the columns' widths, or CSV.
struct LineLayout {
  bool csv = false;
  std::vector<int> widths;  // of the aligned text
};

// Returns `cell` as it stands in column `c` of a line: padded to its width and followed by the
// gap to the next column, or followed by its semicolon.
QByteArray LinePiece(const CellText& cell, int c, const LineLayout& layout) {
  const bool last = c + 1 == kOddsColumnCount;
  if (layout.csv) return last ? cell.utf8 : cell.utf8 + ';';
  const QByteArray pad(std::max(0, layout.widths[c] - cell.width), ' ');
  const QByteArray padded = IsNumberColumn(c) ? pad + cell.utf8 : cell.utf8 + pad;
  return last ? padded : padded + "  ";
}

// Appends the cells as one line of `layout`; aligned text without trailing spaces. Each cell but
// the item, which changes with every row, is copied whole as its line piece: a row is a dozen
// pieces, and copying each on its own took most of the time of a row (BM_TableToNothing).
void AppendLine(QByteArray& block, const RowCells& cells, const LineLayout& layout) {
  qsizetype most = 1;
  for (int c = 0; c < kOddsColumnCount; ++c) {
    if (c != kOddsItem && !cells[c]->pieced) {
      cells[c]->piece = LinePiece(*cells[c], c, layout);
      cells[c]->pieced = true;
    }
    most += c == kOddsItem ? 2 + cells[c]->utf8.size() + (layout.csv ? 0 : layout.widths[c])
                           : cells[c]->piece.size();
  }
  const qsizetype used = block.size();
  block.resize(used + most);
  char* const start = block.data() + used;
  char* end = start;
  for (int c = 0; c < kOddsColumnCount; ++c) {
    if (c != kOddsItem) {
      end = std::copy_n(cells[c]->piece.constData(), cells[c]->piece.size(), end);
      continue;
    }
    end = std::copy_n(cells[c]->utf8.constData(), cells[c]->utf8.size(), end);
    if (layout.csv) {
      *end++ = ';';
    } else {
      end = std::fill_n(end, std::max(0, layout.widths[c] - cells[c]->width) + 2, ' ');
    }
  }
  if (!layout.csv) {
    while (end != start && end[-1] == ' ') --end;
  }
  *end++ = '\n';
  block.resize(end - block.constData());
}

// Returns the sink that writes into `out`: UTF-8 straight to its device where it has one and
// encodes in UTF-8, after what the stream still holds; otherwise as text through the stream.
Utf8Sink StreamSink(QTextStream& out) {
  return [&out](QByteArrayView bytes) {
    QIODevice* device = out.device();
    if (device == nullptr || out.encoding() != QStringConverter::Utf8) {
      out << QString::fromUtf8(bytes);
      return out.status() == QTextStream::Ok;
    }
    out.flush();
    if (out.status() == QTextStream::Ok && device->write(bytes.data(), bytes.size()) != bytes.size()) {
      out.setStatus(QTextStream::WriteFailed);
    }
    return out.status() == QTextStream::Ok;
  };
}

}  // namespace

QString OddsTitle(const AreaOdds& odds) {
  QStringList names;
  for (const TypeOdds& type : odds.Types) names.append(type.Name);
  return odds.AreaName + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
         QStringLiteral(")");
}

QStringList OddsHeaders(int attempts, double targetPercent) {
  return {QStringLiteral("Typ"),
          QStringLiteral("Fund"),
          QStringLiteral("Klasse(n)"),
          QStringLiteral("Chance je Versuch"),
          QStringLiteral("erwartete Anzahl"),
          QStringLiteral("Chance in ") + German().toString(attempts) +
              (attempts == 1 ? QStringLiteral(" Versuch") : QStringLiteral(" Versuchen")),
          QStringLiteral("Versuche f\u00FCr ") + FormatTargetPercent(targetPercent) +
              QStringLiteral(" %")};
}

const QString& ClassLabels(ClassSet classes) {
  // Made once per set of classes; classes beyond the six are left out.
  static const std::array<QString, 1u << kClassCount> joined = [] {
    std::array<QString, 1u << kClassCount> made;
    for (unsigned mask = 0; mask < made.size(); ++mask) {
      QStringList labels;
      for (const int c : ClassList(static_cast<ClassSet>(mask))) labels.append(FrequencyLabel(c));
      made[mask] = labels.join(QStringLiteral(", "));
    }
    return made;
  }();
  return joined[classes & ((1u << kClassCount) - 1)];
}

std::vector<OddsRow> OddsRows(const AreaOdds& odds, int attempts, double targetPercent) {
  // The first row of each type; the rows in slices of kRowsPerSlice, whatever their types.
  std::vector<size_t> starts;
  starts.reserve(odds.Types.size());
  size_t total = 0;
  for (const TypeOdds& type : odds.Types) {
    starts.push_back(total);
    total += type.Items.size() + 1;
  }
  std::vector<OddsRow> rows(total);
  const int slices = static_cast<int>((total + kRowsPerSlice - 1) / kRowsPerSlice);
  ForEachSlice(slices, [&](int s) {
    const size_t first = size_t(s) * kRowsPerSlice;
    const size_t end = std::min(total, first + kRowsPerSlice);
    size_t t = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), first) - starts.begin()) - 1;
    Chance lastPerAttempt = -1;
    Chance inAttempts = 0;
    NeededAttempts forTarget;
    for (size_t r = first; r < end; ++r) {
      while (r - starts[t] > odds.Types[t].Items.size()) ++t;
      const TypeOdds& type = odds.Types[t];
      const size_t i = r - starts[t];
      if (i == type.Items.size()) {
        rows[r] = OddsRow{type.Name, NothingText(), 0, type.Nothing, type.Nothing,
                          ChanceInAttempts(type.Nothing, attempts),
                          AttemptsForChance(type.Nothing, targetPercent), true, kClassCount};
        continue;
      }
      const ItemOdds& item = type.Items[i];
      // Items of one chance tend to follow each other, often thousands of them.
      if (item.PerAttempt != lastPerAttempt) {
        inAttempts = ChanceInAttempts(item.PerAttempt, attempts);
        forTarget = AttemptsForChance(item.PerAttempt, targetPercent);
        lastPerAttempt = item.PerAttempt;
      }
      rows[r] = OddsRow{type.Name, item.Item, item.Classes, item.PerAttempt, type.Expected(item),
                        inAttempts, forTarget, false, FirstClass(item.Classes)};
    }
  });
  return rows;
}

QString OddsCell(const OddsRow& row, int column) {
  switch (column) {
    case kOddsType: return row.Type.toString();
    case kOddsItem: return row.Item.toString();
    case kOddsClasses: return ClassLabels(row.Classes);
    case kOddsPerAttempt: return FormatChance(row.PerAttempt);
    case kOddsExpected: return FormatExpected(row.Expected);
    case kOddsInAttempts: return FormatChance(row.InAttempts);
    case kOddsForTarget: return FormatNeededAttempts(row.ForTarget);
    default: return QString();
  }
}

bool IsNumberColumn(int column) { return column >= kOddsPerAttempt && column < kOddsColumnCount; }

QString FormatChance(Chance chance) {
  const double percent = static_cast<double>(std::clamp<Chance>(chance, 0, 1) * 100);
  if (percent == 0 || percent == 100) return German().toString(percent, 'f', 1) + QStringLiteral(" %");
  const QString text = Decimals(percent, 1, 0, 100);
  if (!text.isEmpty()) return text + QStringLiteral(" %");
  const QString bound = German().toString(1.0 / 1e8, 'f', kMostDecimals);
  return percent < 50 ? QStringLiteral("< ") + bound + QStringLiteral(" %")
                      : QStringLiteral("> ") + German().toString(100 - 1e-8, 'f', kMostDecimals) + QStringLiteral(" %");
}

QString FormatExpected(Chance expected) {
  const double value = static_cast<double>(std::max<Chance>(expected, 0));
  if (value == 0) return German().toString(0.0, 'f', 3);
  const QString text = Decimals(value, 3, 0, -1);
  if (!text.isEmpty()) return text;
  return QStringLiteral("< ") + German().toString(1e-8, 'f', kMostDecimals);
}

QStringList OddsSummary(const AreaOdds& odds, int attempts) {
  return OddsSummary(odds, attempts, static_cast<int>(odds.Types.size()));
}

QStringList OddsSummary(const AreaOdds& odds, int attempts, int mostTypes) {
  QStringList lines;
  const size_t shown = std::min(odds.Types.size(), static_cast<size_t>(std::max(mostTypes, 0)));
  CountLines countLines;
  for (size_t t = 0; t < shown; ++t) lines.append(countLines.Of(odds.Types[t]));
  if (const size_t more = odds.Types.size() - shown; more > 0) {
    lines.append(QStringLiteral("\u2026 und ") + German().toString(static_cast<qulonglong>(more)) +
                 (more == 1 ? QStringLiteral(" weiterer Typ") : QStringLiteral(" weitere Typen")));
  }
  return lines + AreaLines(odds, attempts);
}

bool WriteOddsText(const Utf8Sink& sink, const AreaOdds& odds, int attempts,
                   double targetPercent) {
  const QStringList headers = OddsHeaders(attempts, targetPercent);
  // The widths first, then the lines: the cells of millions of rows are not kept all at once,
  // and each number is formatted once either way (NumberCells).
  LineLayout layout;
  std::vector<int>& widths = layout.widths;
  widths.assign(kOddsColumnCount, 0);
  for (int c = 0; c < kOddsColumnCount; ++c) widths[c] = static_cast<int>(headers[c].size());
  NumberCells numbers(attempts, targetPercent, AsItIs);
  ForEachRow(odds, AsItIs, false, numbers, [&widths](const RowCells& cells) {
    for (int c = 0; c < kOddsColumnCount; ++c) widths[c] = std::max(widths[c], cells[c]->width);
    return true;
  });

  Utf8Blocks out(sink);
  out.AddLine(OddsTitle(odds));
  out.AddLine(QString());
  std::array<CellText, kOddsColumnCount> headerCells;
  std::array<CellText, kOddsColumnCount> ruleCells;
  RowCells header;
  RowCells rule;
  for (int c = 0; c < kOddsColumnCount; ++c) {
    headerCells[c] = MakeCell(AsItIs, headers[c]);
    ruleCells[c].utf8 = QByteArray(widths[c], '-');
    ruleCells[c].width = widths[c];
    header[c] = &headerCells[c];
    rule[c] = &ruleCells[c];
  }
  AppendLine(out.Block(), header, layout);
  AppendLine(out.Block(), rule, layout);
  const bool rows = ForEachRow(odds, AsItIs, true, numbers, [&](const RowCells& cells) {
    AppendLine(out.Block(), cells, layout);
    return out.LineDone();
  });
  if (!rows) return false;
  // The summary as OddsSummary has it, a line per type made of parts made once (CountLines).
  out.AddLine(QString());
  CountLines countLines;
  for (const TypeOdds& type : odds.Types) {
    const auto [middle, nothing] = countLines.Parts(type);
    out.AddText(type.Name);
    out.Block().append(middle.utf8).append(nothing.utf8).append('\n');
    if (!out.LineDone()) return false;
  }
  for (const QString& line : AreaLines(odds, attempts)) out.AddLine(line);
  return out.Flush();
}

namespace {

// Returns what `write` writes of the odds into a text stream, as one text.
QString TextOf(bool (*write)(QTextStream&, const AreaOdds&, int, double), const AreaOdds& odds,
               int attempts, double targetPercent) {
  QString text;
  QTextStream out(&text);
  write(out, odds, attempts, targetPercent);
  out.flush();
  return text;
}

}  // namespace

bool WriteOddsText(QTextStream& out, const AreaOdds& odds, int attempts, double targetPercent) {
  return WriteOddsText(StreamSink(out), odds, attempts, targetPercent);
}

QString OddsText(const AreaOdds& odds, int attempts, double targetPercent) {
  return TextOf(WriteOddsText, odds, attempts, targetPercent);
}

bool WriteOddsCsv(const Utf8Sink& sink, const AreaOdds& odds, int attempts,
                  double targetPercent) {
  Utf8Blocks out(sink);
  const QStringList headers = OddsHeaders(attempts, targetPercent);
  std::array<CellText, kOddsColumnCount> headerCells;
  RowCells header;
  for (int c = 0; c < kOddsColumnCount; ++c) {
    headerCells[c] = MakeCell(mString::CsvField, headers[c]);
    header[c] = &headerCells[c];
  }
  LineLayout layout;
  layout.csv = true;
  AppendLine(out.Block(), header, layout);
  NumberCells numbers(attempts, targetPercent, mString::CsvField);
  const bool rows = ForEachRow(odds, mString::CsvField, true, numbers, [&](const RowCells& cells) {
    AppendLine(out.Block(), cells, layout);
    return out.LineDone();
  });
  return rows && out.Flush();
}

bool WriteOddsCsv(QTextStream& out, const AreaOdds& odds, int attempts, double targetPercent) {
  return WriteOddsCsv(StreamSink(out), odds, attempts, targetPercent);
}

QString OddsCsv(const AreaOdds& odds, int attempts, double targetPercent) {
  return TextOf(WriteOddsCsv, odds, attempts, targetPercent);
}

}  // namespace mArea
