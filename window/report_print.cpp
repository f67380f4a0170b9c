// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/report_print.h"

#include <new>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "attempts/report.h"
#include "attempts/shipped_template.h"
#include "files/file_encoding.h"
#include "files/read_text_file.h"
#include "files/write_text_file.h"
#include "window/confirmation.h"
#include "window/form1.h"

namespace window {
namespace {

// The margins of a printed page, as the template's own @page rule sets them.
const QMarginsF kMarginsMm(12, 15, 12, 16);

// Returns the first table of `frame` or of the frames inside it.
QTextTable* FirstTable(QTextFrame* frame) {
  // Goes depth first in the order of the child frames. A QTextTable is itself a frame, so the cast
  // tells a table from a plain frame. Gives null if there is no table at all.
  for (QTextFrame* child : frame->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(child)) return table;
    if (QTextTable* inner = FirstTable(child)) return inner;
  }
  return nullptr;
}

// Sets how the text of `doc` wraps.
void SetWrapMode(QTextDocument& doc, QTextOption::WrapMode mode) {
  // Works on a copy of the current option, so that only the wrapping changes.
  QTextOption option = doc.defaultTextOption();
  option.setWrapMode(mode);
  doc.setDefaultTextOption(option);
}

}  // namespace

bool MakeReportDocument(const AttemptRegister& reg, const QString& templatePath,
                        QTextDocument& doc, QString* reason) {
  // Removes the folder and the report in it on every return; by then `doc` holds its own copy of
  // the content.
  QTemporaryDir dir;
  if (!dir.isValid()) {
    *reason = QStringLiteral("Es kann kein temporärer Ordner angelegt werden.");
    return false;
  }
  const QString path = dir.filePath(QStringLiteral("output.html"));
  const attempts::ReportResult written =
      attempts::WriteReport(reg, templatePath, path, attempts::ShippedTemplateBytes());
  if (!written) {
    *reason = written.reason;
    return false;
  }
  QByteArray bytes;
  if (mString::ReadRegularFile(path, attempts::kMaxReportBytes, bytes, reason) !=
      mString::ReadStatus::kRead) {
    return false;
  }
  doc.setHtml(mString::DecodeFileText(bytes, mString::DetectFileEncoding(bytes)));
  return true;
}

void LayOutForPages(QTextDocument& doc, QPagedPaintDevice& device) {
  // The page is white on paper, whatever the screen's background.
  QTextFrameFormat page = doc.rootFrame()->frameFormat();
  page.setBackground(Qt::NoBrush);
  doc.rootFrame()->setFrameFormat(page);
  if (QTextTable* table = FirstTable(doc.rootFrame())) {
    QTextTableFormat format = table->format();
    // Qt repeats the rows counted as header at the top of each page the table runs on to.
    format.setHeaderRowCount(1);
    table->setFormat(format);
  }
  // Set before the page size and any measuring, because the layout sizes its fonts by the
  // resolution of this device.
  doc.documentLayout()->setPaintDevice(&device);
  // The area inside the margins, in the device's own pixels. A4 with the margins above leaves 186
  // × 266 mm, which at 300 dpi is roughly 2200 by 3140 pixels.
  const QSizeF pageSize =
      device.pageLayout().paintRectPixels(device.logicalDpiX()).size().toSizeF();
  // With a page size set, QTextDocument prints the pages as they are laid out here and adds no
  // margins or page numbers of its own.
  doc.setPageSize(pageSize);
  // Words first; only a word wider than its column is broken, so that nothing runs off the page.
  SetWrapMode(doc, QTextOption::WordWrap);
  // Asking for the size lays the document out with whole words. If a word is wider than its column
  // the document becomes wider than the page, and only then is breaking inside words allowed. The
  // half pixel allows for rounding.
  if (doc.documentLayout()->documentSize().width() > pageSize.width() + 0.5) {
    SetWrapMode(doc, QTextOption::WrapAtWordBoundaryOrAnywhere);
  }
}

namespace {

// Prints `doc` as a PDF of A4 pages into `pdf`.
void PrintPdf(QTextDocument& doc, QByteArray* pdf) {
  // Declared before the writer, so it outlives the writer that puts its output into it.
  QBuffer buffer(pdf);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setCreator(QStringLiteral("Fundwurf"));
  writer.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
  // Page size, margins and resolution must all be set before the layout, which reads them from the
  // writer.
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(kMarginsMm, QPageLayout::Millimeter);
  writer.setResolution(300);
  LayOutForPages(doc, writer);
  doc.print(&writer);
}

// Copying a QString shares its data, so the handlers below can report the lack of memory without
// needing more of it.
const QString kNoMemoryForPdf =
    QStringLiteral("Für die PDF-Datei ist nicht genug Arbeitsspeicher frei.");

}  // namespace

// If memory runs out while printing, `pdf` may hold part of a file, so callers must go by the
// return value.
bool ReportPdf(const AttemptRegister& reg, const QString& templatePath,
               QByteArray* pdf, QString* reason) {
  try {
    QTextDocument doc;
    if (!MakeReportDocument(reg, templatePath, doc, reason)) return false;
    PrintPdf(doc, pdf);
    return true;
  } catch (const std::bad_alloc&) {
    *reason = kNoMemoryForPdf;
    return false;
  }
}

// Takes the page as given, without register or template, so running out of memory is the only
// failure it reports.
bool HtmlPdf(const QString& html, QByteArray* pdf, QString* reason) {
  try {
    QTextDocument doc;
    doc.setHtml(html);
    PrintPdf(doc, pdf);
    return true;
  } catch (const std::bad_alloc&) {
    *reason = kNoMemoryForPdf;
    return false;
  }
}

bool SaveReportPdf(Form1& form, const SaveFileAsker& ask) {
  const QString path = ask(&form, QStringLiteral("Als PDF speichern"),
                           QDir::home().filePath(QStringLiteral("Suchergebnisse.pdf")),
                           QStringLiteral("PDF-Dateien (*.pdf);;Alle Dateien (*)"));
  if (path.isEmpty()) return false;  // cancelled
  QByteArray pdf;
  QString reason;
  // The whole PDF is made in memory first, and the file is written only if that succeeded. A
  // report that fails therefore leaves the chosen file untouched. Whichever step fails supplies
  // `reason`.
  if (!ReportPdf(form.Register(), form.Files().Template, &pdf, &reason) ||
      !mString::WriteBytesFile(path, pdf, &reason)) {
    form.Messages().Show(QStringLiteral("Fehler beim Speichern!\n\n") +
                         QDir::toNativeSeparators(path) + QStringLiteral("\n") + reason);
    return false;
  }
  Confirm(&form, QStringLiteral("Bericht als PDF gespeichert: ") + QDir::toNativeSeparators(path));
  return true;
}

bool PrintReport(Form1& form) {
  QTextDocument doc;
  QString reason;
  // Made before the dialog opens, so that a report that fails is announced before the user has
  // picked a printer.
  if (!MakeReportDocument(form.Register(), form.Files().Template, doc, &reason)) {
    form.Messages().Show(QStringLiteral("Der Bericht kann nicht gedruckt werden.\n\n") + reason);
    return false;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(kMarginsMm, QPageLayout::Millimeter);
  printer.setDocName(QStringLiteral("Fundwurf – Suchergebnisse"));
  QPrintDialog dialog(&printer, &form);
  dialog.setWindowTitle(QStringLiteral("Bericht drucken"));
  // Cancelling is no error and shows no message.
  if (dialog.exec() != QDialog::Accepted) return false;
  // Laid out only now, since the dialog may have changed the printer, its paper or its resolution,
  // and the layout depends on all three.
  LayOutForPages(doc, printer);
  doc.print(&printer);
  // The state is read after printing. Success means the report was handed over, which is all the
  // confirmation below claims.
  if (printer.printerState() == QPrinter::Error) {
    form.Messages().Show(QStringLiteral("Der Bericht kann nicht gedruckt werden.\n\n"
                                        "Der Drucker „%1“ meldet einen Fehler.")
                             .arg(printer.printerName()));
    return false;
  }
  Confirm(&form, QStringLiteral("Bericht an den Drucker „%1“ gegeben.").arg(printer.printerName()));
  return true;
}

}  // namespace window
