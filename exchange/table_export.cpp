// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/table_export.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "catalogue/frequency.h"
#include "search/dice.h"
#include "search/type_search.h"

namespace exchange {
namespace {

// Builds the two export forms along separate paths. On the JSON path a find table becomes one
// object whose results get ranges laid end to end from 1: weights 3 and 2 become [1,3] and [4,5],
// which a total of 5 matches with the formula 1d5. Both public JSON functions go through that
// object and differ in whether an array wraps it. The Markdown path takes no find table but reads
// the catalogue directly, writing first the W20 rows and then the pools those rows refer to.
QJsonObject FoundryObject(const FindTable& table) {
  QJsonArray results;
  qint64 from = 1;
  for (const FindResult& r : table.results) {
    const qint64 to = from + r.weight - 1;
    results.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                               {QStringLiteral("text"), r.name},
                               {QStringLiteral("weight"), r.weight},
                               {QStringLiteral("range"), QJsonArray{from, to}},
                               {QStringLiteral("drawn"), false}});
    from = to + 1;
  }
  const QString description =
      QStringLiteral("<p>Ein Fund der Suche nach %1 in %2. Je Suche %3 ziehen, jeden für sich.</p>")
          .arg(table.type, table.area, FindCountText(table.occurrence));
  return QJsonObject{{QStringLiteral("name"), table.area + QStringLiteral(" – ") + table.type},
                     {QStringLiteral("description"), description},
                     {QStringLiteral("formula"), QStringLiteral("1d%1").arg(table.total)},
                     {QStringLiteral("replacement"), true},
                     {QStringLiteral("displayRoll"), true},
                     {QStringLiteral("results"), results}};
}

// Returns the faces from..to of a die as Markdown dice notes write them: "3" or "1-4".
QString Faces(int from, int to) {
  return from == to ? QString::number(from) : QStringLiteral("%1-%2").arg(from).arg(to);
}

// Returns `text` safe in a cell of a Markdown table.
QString Cell(QString text) { return text.replace(u'|', QStringLiteral("\\|")); }

}  // namespace

QByteArray FoundryTable(const FindTable& table) {
  return QJsonDocument(FoundryObject(table)).toJson(QJsonDocument::Indented);
}

// An empty list gives an empty array, which ReadFoundryTables refuses as a file without a table.
QByteArray FoundryTables(const QList<FindTable>& tables) {
  if (tables.size() == 1) return FoundryTable(tables.first());
  QJsonArray all;
  for (const FindTable& table : tables) all.append(FoundryObject(table));
  return QJsonDocument(all).toJson(QJsonDocument::Indented);
}

QByteArray MarkdownTables(const mArea::Catalogue& catalogue, int a, const QList<int>& types) {
  QString md;
  for (int t : types) {
    // Must come before the .at() lookups below; a number that is no type of area `a` is left out
    // of the output without a message.
    if (!catalogue.IsType(a, t)) continue;
    const mArea::tType& type = catalogue.Areas.at(a).Types.at(t);
    md += QStringLiteral("## %1 – %2\n\nJe Suche %3, jeden für sich:\n\n")
              .arg(catalogue.Areas.at(a).Name, type.Name, FindCountText(type.Occurrence));
    md += QStringLiteral("| dice: 1d20 | Fund |\n|---|---|\n");
    QList<int> pools;  // the ranges the W20 opens, in the order of its faces
    for (int x = 1; x <= mArea::kD20Sides;) {
      const int k = x <= mArea::kHighestFindingRoll ? mArea::RangeForRoll(x) : -1;
      int last = x;
      // Extends the row while the next face opens the same range, -1 standing for faces that open
      // none. If faces 2 to 5 share a range, x = 2 ends with last = 5, the row reads "2-5" and the
      // next one starts at 6.
      while (last < mArea::kD20Sides &&
             (last + 1 <= mArea::kHighestFindingRoll ? mArea::RangeForRoll(last + 1) : -1) == k) {
        ++last;
      }
      const int n = k >= 0 ? catalogue.RangeLength(a, t, k) : 0;
      QString what = QString::fromUtf16(kNothing);
      if (n > 0) {
        what = QStringLiteral("%1 bis %2").arg(mArea::FrequencyLabel(0), mArea::FrequencyLabel(k));
        // A range can come up again in a later run of faces, but its pool table is written once.
        if (!pools.contains(k)) pools.append(k);
      }
      md += QStringLiteral("| %1 | %2 |\n").arg(Faces(x, last), what);
      x = last + 1;
    }
    for (int k : pools) {
      const int n = catalogue.RangeLength(a, t, k);
      // This heading must keep the wording of the W20 cell above, since that text is what leads a
      // reader from the row to its pool.
      md += QStringLiteral("\n### %1 bis %2\n\n| dice: 1d%3 | Fund |\n|---|---|\n")
                .arg(mArea::FrequencyLabel(0), mArea::FrequencyLabel(k))
                .arg(n);
      for (int i = 0; i < n; ++i) {
        md += QStringLiteral("| %1 | %2 |\n").arg(i + 1).arg(Cell(catalogue.RangeItem(a, t, k, i)));
      }
    }
    md += u'\n';
  }
  return md.toUtf8();
}

}  // namespace exchange
