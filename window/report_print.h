// SPDX-License-Identifier: GPL-3.0-or-later
// The report on paper and as PDF: the same report that „Druckansicht“ writes (the same
// template, the same table), laid out on A4 pages with the header row repeated on every page,
// the light cells of „(nichts)“ kept and long names wrapped, never cut at the margin.
//
// Pipeline: the register → attempts::WriteReport into a temporary file (so that the bytes are
// those of output.html) → decoded by the template's encoding → QTextDocument → pages of a
// QPdfWriter or of the printer the user picks.
#pragma once

#include <QByteArray>
#include <QString>

#include "attempts/attempt_register.h"
#include "window/export_actions.h"

class Form1;
class QPagedPaintDevice;
class QTextDocument;
class QWidget;

namespace window {

// Fills `doc` with the report of `reg` over the template at `templatePath` (the shipped one
// where there is none), as „Druckansicht“ writes it; returns false with the German reason.
bool MakeReportDocument(const AttemptRegister& reg, const QString& templatePath,
                        QTextDocument& doc, QString* reason);

// Lays `doc` out on the pages of `device`: the table's first row repeated at the top of every
// page, words wrapped, and a word too long for its column broken rather than cut.
void LayOutForPages(QTextDocument& doc, QPagedPaintDevice& device);

// Returns the report of `reg` as a PDF of A4 pages in `pdf`; false with the German reason.
bool ReportPdf(const AttemptRegister& reg, const QString& templatePath,
               QByteArray* pdf, QString* reason);

// Returns the HTML page `html` as a PDF of A4 pages in `pdf`, laid out as the report is; false
// with the German reason.
bool HtmlPdf(const QString& html, QByteArray* pdf, QString* reason);

// „Datei › Als PDF speichern…“: writes the report of `form` as a PDF to the file the user picks,
// through the replacing writer, and says where; returns whether a file was written.
bool SaveReportPdf(Form1& form, const SaveFileAsker& ask = AskDesktopForSaveFile);

// „Datei › Drucken…“: prints the report of `form` on the printer picked in the desktop's print
// dialog; says when it cannot. Returns whether it was handed to the printer.
bool PrintReport(Form1& form);

}  // namespace window
