// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/odds_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include <QLocale>
#include <QTextStream>

#include "catalogue/frequency.h"
#include "search/type_search.h"

namespace mArea {
namespace {

constexpr int kMostDecimals = 8;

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

QString JoinedLabels(const QList<int>& classes) {
  QStringList labels;
  for (const int c : classes) labels.append(FrequencyLabel(c));
  return labels.join(QStringLiteral(", "));
}

// Returns the labels of `classes` joined by ", ". Classes in ascending order, each once, as the
// odds give them, take one text per set of classes, made once and shared by every row.
QString ClassLabels(const QList<int>& classes) {
  static const std::array<QString, 1u << kClassCount> joined = [] {
    std::array<QString, 1u << kClassCount> made;
    for (unsigned mask = 0; mask < made.size(); ++mask) {
      QList<int> set;
      for (int c = 0; c < kClassCount; ++c) {
        if ((mask >> c & 1) != 0) set.append(c);
      }
      made[mask] = JoinedLabels(set);
    }
    return made;
  }();
  unsigned mask = 0;
  int last = -1;
  for (const int c : classes) {
    if (c <= last || c >= kClassCount) return JoinedLabels(classes);
    mask |= 1u << c;
    last = c;
  }
  return joined[mask];
}

// Returns the line of a type: the chances of its numbers of finds and of yielding nothing.
QString CountLine(const TypeOdds& type) {
  QString line = type.Name + QStringLiteral(" \u2013 Anzahl der Vorkommen");
  if (const CountDie* die = CountDieOf(type.Occurrence)) {
    line += QStringLiteral(" (") + die->label.toString() + QStringLiteral(")");
  }
  line += QStringLiteral(":");
  QStringList counts;
  for (size_t c = 0; c < type.Counts.size(); ++c) {
    if (type.Counts[c] > 0) {
      counts.append(QString::number(c) + QStringLiteral(": ") + FormatChance(type.Counts[c]));
    }
  }
  return line + QStringLiteral(" ") + counts.join(QStringLiteral(", ")) + QStringLiteral("; findet nichts: ") + FormatChance(type.Nothing);
}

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

QString CsvField(const QString& text) {
  if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') &&
      !text.contains(u'\r')) {
    return text;
  }
  QString quoted = text;
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

// The texts of the numbers of one table, each formatted once: the rows of many types repeat a
// few dozen chances, and a German number takes longer to format than the rest of a row
// (odds_command_bench). Forgets all after kMostTexts different numbers of one kind.
class NumberTexts {
 public:
  // Returns the cells of `row`, OddsCell of every column.
  QStringList Cells(const OddsRow& row) {
    QStringList cells;
    cells.reserve(kOddsColumnCount);
    for (int c = 0; c < kOddsColumnCount; ++c) {
      switch (c) {
        case kOddsPerAttempt: cells.append(Of(chances_, row.PerAttempt, FormatChance)); break;
        case kOddsExpected: cells.append(Of(expected_, row.Expected, FormatExpected)); break;
        case kOddsInAttempts: cells.append(Of(chances_, row.InAttempts, FormatChance)); break;
        case kOddsForTarget: {
          const qint64 key = row.ForTarget.reach == NeededAttempts::kAttempts
                                 ? row.ForTarget.attempts
                                 : -1 - static_cast<qint64>(row.ForTarget.reach);
          cells.append(Of(needed_, key, [&row](qint64) { return FormatNeededAttempts(row.ForTarget); }));
          break;
        }
        default: cells.append(OddsCell(row, c));
      }
    }
    return cells;
  }

 private:
  static constexpr size_t kMostTexts = 65536;

  template <typename Key, typename Format>
  static QString Of(std::unordered_map<Key, QString>& texts, Key key, Format format) {
    const auto known = texts.find(key);
    if (known != texts.end()) return known->second;
    if (texts.size() >= kMostTexts) texts.clear();
    return texts.emplace(key, format(key)).first->second;
  }

  std::unordered_map<Chance, QString> chances_;
  std::unordered_map<Chance, QString> expected_;
  std::unordered_map<qint64, QString> needed_;
};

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

std::vector<OddsRow> OddsRows(const AreaOdds& odds, int attempts, double targetPercent) {
  std::vector<OddsRow> rows;
  size_t total = 0;
  for (const TypeOdds& type : odds.Types) total += type.Items.size() + 1;
  rows.reserve(total);
  for (const TypeOdds& type : odds.Types) {
    Chance lastPerAttempt = -1;
    Chance inAttempts = 0;
    NeededAttempts forTarget;
    for (const ItemOdds& item : type.Items) {
      // Items of one chance tend to follow each other, often thousands of them.
      if (item.PerAttempt != lastPerAttempt) {
        inAttempts = ChanceInAttempts(item.PerAttempt, attempts);
        forTarget = AttemptsForChance(item.PerAttempt, targetPercent);
        lastPerAttempt = item.PerAttempt;
      }
      rows.push_back(OddsRow{type.Name, item.Item, ClassLabels(item.Classes), item.PerAttempt,
                             item.Expected, inAttempts, forTarget, false,
                             item.Classes.isEmpty() ? kClassCount : item.Classes.front()});
    }
    rows.push_back(OddsRow{type.Name, NothingFound(), QString(), type.Nothing, type.Nothing,
                           ChanceInAttempts(type.Nothing, attempts),
                           AttemptsForChance(type.Nothing, targetPercent), true, kClassCount});
  }
  return rows;
}

QString OddsCell(const OddsRow& row, int column) {
  switch (column) {
    case kOddsType: return row.Type;
    case kOddsItem: return row.Item;
    case kOddsClasses: return row.Classes;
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
  for (size_t t = 0; t < shown; ++t) lines.append(CountLine(odds.Types[t]));
  if (const size_t more = odds.Types.size() - shown; more > 0) {
    lines.append(QStringLiteral("\u2026 und ") + German().toString(static_cast<qulonglong>(more)) +
                 (more == 1 ? QStringLiteral(" weiterer Typ") : QStringLiteral(" weitere Typen")));
  }
  lines.append(QStringLiteral("Kein Fund im ganzen Versuch: ") + FormatChance(odds.Nothing));
  lines.append(AllItemsLine(odds, attempts));
  return lines;
}

void WriteOddsText(QTextStream& out, const AreaOdds& odds, int attempts, double targetPercent) {
  const QStringList headers = OddsHeaders(attempts, targetPercent);
  const std::vector<OddsRow> rows = OddsRows(odds, attempts, targetPercent);
  // The widths first, then the lines: the cells of millions of rows are not kept all at once,
  // and each number is formatted once either way (NumberTexts).
  std::vector<int> widths(kOddsColumnCount, 0);
  for (int c = 0; c < kOddsColumnCount; ++c) widths[c] = static_cast<int>(headers[c].size());
  NumberTexts numbers;
  for (const OddsRow& row : rows) {
    const QStringList cells = numbers.Cells(row);
    for (int c = 0; c < kOddsColumnCount; ++c) {
      widths[c] = std::max(widths[c], static_cast<int>(cells[c].size()));
    }
  }

  QString line;
  const auto write = [&](const QStringList& cells) {
    line.resize(0);
    for (int c = 0; c < kOddsColumnCount; ++c) {
      if (c > 0) line += QStringLiteral("  ");
      const qsizetype pad = std::max<qsizetype>(0, widths[c] - cells[c].size());
      if (IsNumberColumn(c)) line.resize(line.size() + pad, u' ');
      line += cells[c];
      if (!IsNumberColumn(c)) line.resize(line.size() + pad, u' ');
    }
    while (line.endsWith(u' ')) line.chop(1);
    line += u'\n';
    out << line;
  };
  out << OddsTitle(odds) << u'\n' << u'\n';
  write(headers);
  QStringList rule;
  for (int c = 0; c < kOddsColumnCount; ++c) rule.append(QString(widths[c], u'-'));
  write(rule);
  for (const OddsRow& row : rows) write(numbers.Cells(row));
  out << u'\n';
  for (const QString& summary : OddsSummary(odds, attempts)) out << summary << u'\n';
}

QString OddsText(const AreaOdds& odds, int attempts, double targetPercent) {
  QString text;
  QTextStream out(&text);
  WriteOddsText(out, odds, attempts, targetPercent);
  out.flush();
  return text;
}

void WriteOddsCsv(QTextStream& out, const AreaOdds& odds, int attempts, double targetPercent) {
  const auto write = [&out](const QStringList& fields) {
    for (int c = 0; c < fields.size(); ++c) {
      if (c > 0) out << u';';
      out << CsvField(fields[c]);
    }
    out << u'\n';
  };
  write(OddsHeaders(attempts, targetPercent));
  NumberTexts numbers;
  for (const OddsRow& row : OddsRows(odds, attempts, targetPercent)) write(numbers.Cells(row));
}

QString OddsCsv(const AreaOdds& odds, int attempts, double targetPercent) {
  QString text;
  QTextStream out(&text);
  WriteOddsCsv(out, odds, attempts, targetPercent);
  out.flush();
  return text;
}

}  // namespace mArea
