// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report_output.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include "app/program_message.h"
#include "attempts/report.h"
#include "attempts/shipped_template.h"
#include "files/user_named_file.h"
#include "window/report_print.h"

namespace commandline {

// Leaves `error` untouched when no name is empty, so the caller passes it in empty and tests it
// afterwards, as RunRoll does.
ReportFiles ReportFilesOf(const FormCall& call, const char* htmlOption, const char* pdfOption,
                          QString& error) {
  ReportFiles files;
  files.html = call.Last(htmlOption);
  files.pdf = call.Last(pdfOption);
  // An option that was not given holds no value and passes. If both names are empty, the PDF's
  // message replaces the HTML's.
  for (const auto& [name, value] : {std::pair{htmlOption, files.html}, {pdfOption, files.pdf}}) {
    if (value && value->isEmpty()) {
      error = QStringLiteral("Die Option %1 braucht einen Dateinamen.")
                  .arg(Quoted(QString::fromLatin1(name)));
    }
  }
  return files;
}

int WriteReportFiles(const AttemptRegister& reg, const ReportFiles& files,
                     const mString::ProgramFiles& program, QTextStream& out, QTextStream& err) {
  out.flush();  // "-" follows what is written already
  // The HTML report goes first: if it fails, the PDF is not tried, while a PDF that fails later
  // leaves the HTML report written.
  if (files.html) {
    const attempts::ReportResult written =
        attempts::WriteReport(reg, program.Template, *files.html,
                              attempts::ShippedTemplateBytes(), mString::NamedBy::kUser);
    if (!written) {
      Say(err, QStringLiteral("Fehler beim Speichern! ") + written.reason);
      return kExitFailure;
    }
    // A notice comes with a report that was written, so it does not change the exit code.
    if (!written.notice.isEmpty()) Say(err, written.notice);
  }
  if (files.pdf) {
    QByteArray pdf;
    // Filled by whichever step fails: no GUI application, the layout or the file. All three end in
    // the message below.
    QString reason;
    // Laying out pages takes fonts, which only a GUI application has (app/command_line.h).
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
      reason = QStringLiteral("Eine PDF-Datei l\u00E4sst sich hier nicht setzen.");
    } else if (window::ReportPdf(reg, program.Template, &pdf, &reason)) {
      mString::UserNamedFile file(*files.pdf);
      // Commit runs only after a complete Write; if either fails, control falls through to the
      // file's reason.
      if (file.Write(pdf) && file.Commit()) return kExitSuccess;
      reason = file.Reason();
    }
    Say(err, QStringLiteral("Fehler beim Speichern! ") + reason);
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace commandline
