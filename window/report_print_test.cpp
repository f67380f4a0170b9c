// SPDX-License-Identifier: GPL-3.0-or-later
// The report as PDF through the real window, read back as a reader of the PDF sees it: its text
// (pdftotext) and a rendered page (pdftoppm). Every attempt's row is there, the header row heads
// every page, and nothing runs past the right margin of A4.
#include "window/report_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "catalogue/loader.h"
#include "exchange/odds_export.h"
#include "window/form1.h"
#include "window/testing/form_fixture.h"
#include "window/testing/pressing.h"

namespace {

// A name far wider than its column, without a blank to wrap at.
const QString kLongName = QStringLiteral("Schwemmholzstückmitunaussprechlichlangemnamen") +
                          QStringLiteral("DerNirgendsUmbrechenKannOhneZuTeilen");
// A name of many words, wrapped at its blanks.
const QString kManyWords =
    QStringLiteral("ein sehr langer Name aus vielen Wörtern, der in seiner Spalte umbrochen wird");

class ReportPrintTest : public WindowTest<Form1> {
 protected:
  void SetUp() override {
    dir_.Write(QStringLiteral("GEBIET=Küste\nTYP=Treibgut\nVORKOMMEN=Häufig\nSEHR HÄUFIG=") +
               kLongName + QStringLiteral("\nHÄUFIG=") + kManyWords +
               QStringLiteral("\nSELTEN=Bernstein\nTYP=Steine\nVORKOMMEN=Selten\nSEHR HÄUFIG=Kiesel\n"));
    ASSERT_TRUE(shown_.Open());
    ASSERT_TRUE(out_.isValid());
  }

  // Saves the PDF of the window's attempts and returns its path.
  QString SavePdf() {
    const QString path = out_.filePath(QStringLiteral("bericht.pdf"));
    EXPECT_TRUE(window::SaveReportPdf(*shown_.window, [&](QWidget*, const QString&, const QString&,
                                                          const QString&) { return path; }));
    EXPECT_EQ(messages_.shown, QStringList());
    return path;
  }

  QTemporaryDir out_;
};

// Runs a tool of poppler-utils (scripts/deps installs them) and returns what it printed.
QByteArray RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString() << " is missing";
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput();
}

// One word of the PDF as pdftotext -bbox places it, in points from the page's top left.
struct Word {
  int page;
  double xMax;
  QString text;
};

// Returns the words of the PDF at `path` and the width of its pages.
QList<Word> Words(const QString& path, double* pageWidth) {
  const QString html = QString::fromUtf8(RunTool(QStringLiteral("pdftotext"),
                                             {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
  QList<Word> words;
  int page = 0;
  static const QRegularExpression kPage(QStringLiteral("<page width=\"([0-9.]+)\""));
  static const QRegularExpression kWord(
      QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
  for (const QString& line : html.split(u'\n')) {
    const QRegularExpressionMatch p = kPage.match(line);
    if (p.hasMatch()) {
      ++page;
      *pageWidth = p.captured(1).toDouble();
    }
    const QRegularExpressionMatch w = kWord.match(line);
    if (w.hasMatch()) words.append({page, w.captured(1).toDouble(), w.captured(2)});
  }
  return words;
}

TEST_F(ReportPrintTest, EveryRowIsOnAnA4PageAndNothingRunsPastTheMargin) {
  constexpr int kAttempts = 120;
  RollOn(*shown_.window, QString::number(kAttempts));
  const QString pdf = SavePdf();

  const QString info = QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {pdf}));
  EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
  double width = 0;
  const QList<Word> words = Words(pdf, &width);
  ASSERT_FALSE(words.isEmpty());
  const int pages = words.last().page;
  EXPECT_GT(pages, 1);

  // The right margin is 12 mm: no word ends in it.
  const double rightEdge = width - 12 / 25.4 * 72;
  QList<int> headedPages;
  QStringList numbers;
  QString all;
  for (const Word& w : words) {
    EXPECT_LE(w.xMax, rightEdge + 0.5) << w.text.toStdString() << " on page " << w.page;
    if (w.text == QStringLiteral("Gebiet") && !headedPages.contains(w.page)) headedPages << w.page;
    numbers << w.text;
    all += w.text;
  }
  // The header row heads every page.
  EXPECT_EQ(headedPages.size(), pages);
  // Every attempt's row, by its number.
  for (int i = 1; i <= kAttempts; ++i) EXPECT_TRUE(numbers.contains(QString::number(i))) << i;
  // A long name is broken into pieces, none of it lost: all the report holds is in the PDF.
  QTextDocument doc;
  QString reason;
  ASSERT_TRUE(window::MakeReportDocument(shown_.window->Register(),
                                         shown_.window->Files().Template, doc, &reason));
  EXPECT_EQ(doc.toPlainText().contains(kLongName), all.contains(kLongName));
  EXPECT_TRUE(all.contains(QStringLiteral("Wörtern,")));

  // A rendered page: the strip of the right margin is blank paper.
  RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"),
                                   QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                   QStringLiteral("-png"), pdf, out_.filePath(QStringLiteral("page"))});
  QImage page(out_.filePath(QStringLiteral("page-1.png")));
  ASSERT_FALSE(page.isNull());
  const int margin = static_cast<int>(10 / 25.4 * 40);
  for (int y = 0; y < page.height(); ++y) {
    for (int x = page.width() - margin; x < page.width(); ++x) {
      ASSERT_EQ(page.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    }
  }
}

// The document that is printed is the report „Druckansicht“ writes: its light cells grey.
TEST_F(ReportPrintTest, TheLightCellsOfNothingFoundStayGrey) {
  dir_.Write(QStringLiteral("GEBIET=Leer\nTYP=Nichts\nVORKOMMEN=Häufig\n"));
  shown_.window->ReloadCatalogue();
  RollOn(*shown_.window, QStringLiteral("3"));
  QTextDocument doc;
  QString reason;
  ASSERT_TRUE(window::MakeReportDocument(shown_.window->Register(),
                                         shown_.window->Files().Template, doc, &reason))
      << reason.toStdString();
  const QTextCursor found = doc.find(QStringLiteral("(nichts)"));
  ASSERT_FALSE(found.isNull());
  EXPECT_EQ(found.charFormat().foreground().color(), QColor(0x9a, 0x97, 0x8f));
  EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("Fundwurf – Suchergebnisse")));
}

// A PDF that cannot be written leaves the old file and says where and why.
TEST_F(ReportPrintTest, AFailedSaveSaysWhereAndKeepsTheOldFile) {
  RollOn(*shown_.window, QStringLiteral("2"));
  const QString folder = out_.filePath(QStringLiteral("ordner.pdf"));
  ASSERT_TRUE(QDir().mkdir(folder));
  EXPECT_FALSE(window::SaveReportPdf(
      *shown_.window, [&](QWidget*, const QString&, const QString&, const QString&) { return folder; }));
  ASSERT_EQ(messages_.shown.size(), 1);
  EXPECT_TRUE(messages_.shown[0].startsWith(QStringLiteral("Fehler beim Speichern!\n\n") + folder));
  EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(SheetPdfTest, TheSheetFitsA4PortraitWithNothingInTheRightMargin) {
  mArea::Catalogue catalogue;
  mArea::LoadCatalogueText(catalogue, QStringLiteral("GEBIET=Küste\nTYP=Treibgut\nVORKOMMEN=Häufig\nSEHR HÄUFIG=") +
                                          kLongName + QStringLiteral("\nHÄUFIG=") + kManyWords +
                                          QStringLiteral("\nSELTEN=Bernstein\n"));
  ASSERT_EQ(catalogue.AreaCount, 1);
  const QString html = QString::fromUtf8(
      exchange::OddsSheet(exchange::OddsOfTypes(catalogue, 0, {0}), exchange::kExportAttempts));
  QByteArray pdf;
  QString reason;
  ASSERT_TRUE(window::HtmlPdf(html, &pdf, &reason)) << reason.toStdString();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("blatt.pdf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  file.close();

  const QString info = QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {path}));
  EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
  double width = 0;
  const QList<Word> words = Words(path, &width);
  ASSERT_FALSE(words.isEmpty());
  EXPECT_LT(width, 600);  // portrait: 595 points wide
  const double rightEdge = width - 12 / 25.4 * 72;
  QString all;
  for (const Word& w : words) {
    EXPECT_LE(w.xMax, rightEdge + 0.5) << w.text.toStdString() << " on page " << w.page;
    all += w.text;
  }
  for (const QString& text : {QStringLiteral("Spielleiterblatt:"), QStringLiteral("Bernstein"),
                              QStringLiteral("(nichts)"), QStringLiteral("Wörtern")}) {
    EXPECT_TRUE(all.contains(text)) << text.toStdString();
  }
}

}  // namespace
