// SPDX-License-Identifier: GPL-3.0-or-later
// The report files that --roll and --journal write: the HTML report through the program's
// template (or the shipped one), as „Druckansicht“ writes it, and its PDF, as „Als PDF
// speichern…“ writes it (window/report_print.h), each to the file the user named.
//
// Files named on the command line are written as a shell redirection writes them
// (files/user_named_file.h); "-" is standard output, which gets the bytes after everything
// written to `out` so far.
#pragma once

#include <optional>

#include <QString>
#include <QTextStream>

#include "app/command_form.h"
#include "attempts/attempt_register.h"
#include "files/program_files.h"

namespace commandline {

// The files a call asks for: the HTML report and the PDF, each where given.
struct ReportFiles {
  std::optional<QString> html;
  std::optional<QString> pdf;

  // Returns whether any report is asked for.
  bool Any() const { return html || pdf; }
};

// Returns the report files of `call`'s options `htmlOption` and `pdfOption`; an empty name is a
// German `error`.
ReportFiles ReportFilesOf(const FormCall& call, const char* htmlOption, const char* pdfOption,
                          QString& error);

// Writes the reports of `reg` to `files` with the template of `program`; returns kExitSuccess,
// or kExitFailure with „Fehler beim Speichern!“ and the reason on `err`.
int WriteReportFiles(const AttemptRegister& reg, const ReportFiles& files,
                     const mString::ProgramFiles& program, QTextStream& out, QTextStream& err);

}  // namespace commandline
