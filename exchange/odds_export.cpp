// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/odds_export.h"

#include <vector>

#include <QStringList>

#include "exchange/find_table.h"
#include "files/csv_field.h"
#include "search/area_search.h"
#include "search/odds_table.h"

namespace exchange {

namespace {

// The type list of an area with the entries `types` selected.
class SelectedTypes : public mArea::TypeList {
 public:
  // Keeps references and copies nothing, so the area and the index list must outlive this object.
  SelectedTypes(const mArea::tArea& area, const QList<int>& types) : area_(area), types_(types) {}
  int Count() const override { return area_.TypeCount; }
  QString Text(int i) const override { return area_.Types.at(i).Name; }
  // Asks only whether the index occurs in the list, so duplicates or another order there do not
  // change the answer.
  bool Selected(int i) const override { return types_.contains(i); }

 private:
  const mArea::tArea& area_;
  const QList<int>& types_;
};

// The sheet's print stylesheet: A4 portrait, tables to the page width, long words wrapped.
constexpr char16_t kSheetStyle[] =
    u"@page { size: A4 portrait; margin: 15mm; }\n"
    u"body { font-family: sans-serif; font-size: 10pt; }\n"
    u"h1 { font-size: 16pt; }\n"
    u"h2 { font-size: 12pt; margin-bottom: 2pt; }\n"
    u"table { width: 100%; border-collapse: collapse; table-layout: fixed; }\n"
    u"th, td { border: 1px solid #888; padding: 2pt 4pt; text-align: left; vertical-align: top;"
    u" overflow-wrap: anywhere; word-wrap: break-word; }\n"
    u"td.zahl { text-align: right; white-space: nowrap; }\n"
    u"tr.nichts td { font-style: italic; }\n"
    u"h2, tr { page-break-inside: avoid; }\n";

}  // namespace

// Presents the chosen indices as a TypeList, so the computation of the area search can run on
// them. The list is a local that borrows both arguments for the length of the call.
mArea::AreaOdds OddsOfTypes(const mArea::Catalogue& catalogue, int a, const QList<int>& types) {
  const SelectedTypes list(catalogue.Areas.at(a), types);
  return mArea::ComputeAreaOdds(catalogue, a, list, false);
}

// Headers and data rows pass through the same lambda, so quoting, separator and line end cannot
// differ between them.
QByteArray OddsCsvFile(const mArea::AreaOdds& odds, int attempts) {
  const auto line = [](const QStringList& fields) {
    QStringList written;
    for (const QString& field : fields) written.append(mString::CsvField(field));
    return written.join(u';') + QStringLiteral("\r\n");
  };
  // The byte order mark tells spreadsheet programs that the bytes are UTF-8; without it umlauts
  // are often misread.
  QString text = QStringLiteral("\uFEFF") +
                 line(QStringList{QStringLiteral("Gebiet")} + mArea::OddsHeaders(attempts));
  for (const mArea::OddsRow& row : mArea::OddsRows(odds, attempts)) {
    // The area fills the extra first column, which keeps the cells of OddsCell under their
    // headers.
    QStringList fields{odds.AreaName};
    for (int c = 0; c < mArea::kOddsColumnCount; ++c) fields.append(mArea::OddsCell(row, c));
    text += line(fields);
  }
  return text.toUtf8();
}

// Walks two sequences side by side: the types give the headings, and one flat list of rows gives
// the cells. This relies on OddsRows listing the rows in the order of the types and closing each
// type with its nothing row.
QByteArray OddsSheet(const mArea::AreaOdds& odds, int attempts) {
  const QStringList headers = mArea::OddsHeaders(attempts);
  const std::vector<mArea::OddsRow> rows = mArea::OddsRows(odds, attempts);
  const QString area = odds.AreaName.toHtmlEscaped();
  // The stylesheet is joined on between two literals that have their own arg call, so placeholder
  // replacement does not touch it.
  QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                                "<title>Spielleiterblatt: %1</title>\n<style>\n")
                     .arg(area) +
                 QString::fromUtf16(kSheetStyle) +
                 QStringLiteral("</style>\n</head>\n<body>\n<h1>Spielleiterblatt: %1</h1>\n")
                     .arg(area);
  if (odds.Types.empty()) html += QStringLiteral("<p>Keine Typen.</p>\n");
  // Runs on from type to type and is not reset. A type with two finds uses rows 0 to 2; row 2 is
  // its nothing row, the loop still steps r to 3, and the next type starts there.
  size_t r = 0;
  for (const mArea::TypeOdds& type : odds.Types) {
    // Both texts go into one arg call, which replaces them in a single pass. With chained calls a
    // type named „%2“ would have its name replaced by the count text.
    html += QStringLiteral("<h2>%1</h2>\n<p>%2</p>\n<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>")
                .arg(type.Name.toHtmlEscaped(), FindCountText(type.Occurrence).toHtmlEscaped());
    // Starts at the item column, because the type already stands in the heading above the table.
    // The cells below start at the same column and must keep doing so.
    for (int c = mArea::kOddsItem; c < mArea::kOddsColumnCount; ++c) {
      html += QStringLiteral("<th>%1</th>").arg(headers.at(c).toHtmlEscaped());
    }
    html += QStringLiteral("</tr>\n");
    // The rows of a type end with its nothing row.
    for (bool last = false; !last && r < rows.size(); ++r) {
      const mArea::OddsRow& row = rows.at(r);
      last = row.Nothing;
      html += last ? QStringLiteral("<tr class=\"nichts\">") : QStringLiteral("<tr>");
      for (int c = mArea::kOddsItem; c < mArea::kOddsColumnCount; ++c) {
        html += QStringLiteral("<td%1>%2</td>")
                    .arg(mArea::IsNumberColumn(c) ? QStringLiteral(" class=\"zahl\"") : QString(),
                         mArea::OddsCell(row, c).toHtmlEscaped());
      }
      html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n");
  }
  html += QStringLiteral("</body>\n</html>\n");
  return html.toUtf8();
}

}  // namespace exchange
