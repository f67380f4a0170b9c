// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export_command.h"

#include <optional>

#include <QIODevice>

#include "app/form_call.h"
#include "app/named_choice.h"
#include "app/program_message.h"
#include "catalogue/catalogue.h"
#include "exchange/catalogue_export.h"
#include "files/program_files.h"
#include "files/user_named_file.h"
#include "window/report_print.h"

namespace commandline {

namespace {

// Returns the format named exactly `name`, or none.
std::optional<exchange::TableFormat> FormatNamed(const QString& name) {
  for (const exchange::TableFormatInfo& info : exchange::TableFormats()) {
    if (name == QLatin1String(info.name)) return info.format;
  }
  return std::nullopt;
}

// Exports what `call` asks for from the catalogue at `cataloguePath`.
int RunExport(const FormCall& call, QTextStream& out, QTextStream& err,
              const QString& cataloguePath) {
  // ExportForm requires both FORMAT and GEBIET, so a call that ReadFormCall accepted has an
  // operand and an argument to dereference. The format is checked before the catalogue is loaded,
  // so a wrong name is reported even when the catalogue cannot be read.
  const std::optional<exchange::TableFormat> format = FormatNamed(*call.operand);
  if (!format) {
    QStringList known;
    for (const exchange::TableFormatInfo& info : exchange::TableFormats()) {
      known.append(QString::fromLatin1(info.name));
    }
    return UsageError(QStringLiteral("Unbekanntes Format %1. Bekannte Formate: %2")
                          .arg(Quoted(*call.operand), QuotedList(known)),
                      err);
  }
  const std::optional<QString> output = call.Last("--output");
  // "--output=" gives an empty name, which is not the same as leaving the option out: without this
  // test it would go on to the file branch below.
  if (output && output->isEmpty()) {
    return UsageError(QStringLiteral("Die Option \u201E--output\u201C braucht einen Dateinamen."), err);
  }
  mArea::Catalogue catalogue;
  attempts::ChoiceByName choice;
  // A nonzero code means stop and is at the same time the exit status to hand on.
  if (const int code = LoadAndChoose(cataloguePath, *call.argument, call.All("--types"), catalogue, choice, err)) {
    return code;
  }
  QString error;
  // The tables are built in memory first, so a failed export leaves both standard output and DATEI
  // untouched.
  QByteArray bytes;
  if (!exchange::ExportTables(catalogue, choice.Area, choice.Types, *format, &bytes, &error)) {
    Say(err, error);
    return kExitFailure;
  }
  // Only a sheet written to a file becomes a PDF: "blatt.PDF" counts too, since case is ignored,
  // while "csv" with a name ending in .pdf stays CSV, and a sheet on standard output stays HTML.
  if (*format == exchange::TableFormat::kSheet && output &&
      output->endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    QByteArray pdf;
    if (!window::HtmlPdf(QString::fromUtf8(bytes), &pdf, &error)) {
      Say(err, error);
      return kExitFailure;
    }
    bytes = pdf;
  }
  if (!output) {
    // Written as bytes where there is a device, so that a byte order mark stays.
    if (QIODevice* device = out.device()) {
      // Text still waiting in the stream must go out first, or the bytes written straight to the
      // device would overtake it.
      out.flush();
      device->write(bytes);
    } else {
      out << QString::fromUtf8(bytes);
    }
    return kExitSuccess;
  }
  out.flush();  // "-" follows what is written already
  mString::UserNamedFile file(*output);
  // Commit runs only after a complete Write; a failure of either ends in the message below.
  if (file.Write(bytes) && file.Commit()) return kExitSuccess;
  Say(err, QStringLiteral("Fehler beim Speichern! ") + file.Reason());
  return kExitFailure;
}

// The handler kept in the table takes the catalogue's path from the program's files, while
// RunExportCommand gets it from its caller, as the tests need.
int RunExportForm(const FormCall& call, QTextStream& out, QTextStream& err) {
  return RunExport(call, out, err, mString::ProgramFiles::AtStart().Catalogue);
}

}  // namespace

CommandForm ExportForm() {
  // The literals are split after some \x escapes because such an escape takes in every hex digit
  // that follows: without the break, the c of "csv" would be read as part of \x9C or \x9E before
  // it.
  return {"--export", Operand::kRequired, "FORMAT",
          {{"--types", "TYP1,TYP2"}, {"--output", "DATEI", true}},
          "gibt die Fundtabellen der genannten Typen des GEBIETs\n"
          "(ohne --types aller) mit genauen Gewichten aus: FORMAT\n"
          "\xE2\x80\x9E" "foundry\xE2\x80\x9C als Rolltabellen f\xC3\xBCr Foundry VTT (JSON),\n"
          "\xE2\x80\x9E" "markdown\xE2\x80\x9C als W\xC3\xBC" "rfeltabellen, \xE2\x80\x9E" "csv\xE2\x80\x9C als\n"
          "Chancentabelle wie --odds --csv (mit Spalte Gebiet, UTF-8\n"
          "mit BOM, f\xC3\xBCr 5 Versuche), \xE2\x80\x9E" "sheet\xE2\x80\x9C als druckbares\n"
          "Spielleiterblatt (HTML, A4 hoch, als PDF, wenn DATEI auf\n"
          "\xE2\x80\x9E.pdf\xE2\x80\x9C endet); --output schreibt sie in DATEI\n"
          "statt auf die Standardausgabe.\n"
          "R\xC3\xBC" "ckgabewert: 0; 1, wenn der Katalog nicht gelesen oder\n"
          "DATEI nicht geschrieben werden kann; 2 bei unbekanntem\n"
          "Format, Gebiet oder Typ",
          RunExportForm, "GEBIET"};
}

int RunExportCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                     const QString& cataloguePath) {
  return RunWithoutAbort(QStringLiteral("--export"), err, [&] {
    FormCall call;
    // An empty text means that the call was read; otherwise it is the message for the usage error.
    const QString fault = ReadFormCall(ExportForm(), arguments, call);
    if (!fault.isEmpty()) return UsageError(fault, err);
    return RunExport(call, out, err, cataloguePath);
  });
}

}  // namespace commandline
