// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/import_command.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/form_call.h"
#include "app/program_message.h"
#include "attempts/editable_catalogue.h"
#include "catalogue/catalogue_check.h"
#include "catalogue/frequency.h"
#include "catalogue/loader.h"
#include "exchange/class_fit.h"
#include "exchange/table_import.h"
#include "exchange/table_import_append.h"
#include "files/read_text_file.h"
#include "files/user_named_file.h"
#include "files/write_text_file.h"
#include "search/odds_table.h"

namespace commandline {

namespace {

// Returns the class whose label or catalogue key is `text` (case ignored), or none.
std::optional<int> OccurrenceNamed(const QString& text) {
  // Outer blanks go and inner runs shrink to one, so "  sehr   häufig " still names its class.
  const QString wanted = text.simplified();
  for (int c = 0; c < mArea::kClassCount; ++c) {
    if (wanted.compare(mArea::FrequencyLabel(c), Qt::CaseInsensitive) == 0 ||
        wanted.compare(mArea::FrequencyKey(c), Qt::CaseInsensitive) == 0) {
      return c;
    }
  }
  return std::nullopt;
}

// Returns the chance weight ÷ total, 0 for an empty total.
mArea::Chance ChanceOf(qint64 weight, qint64 total) {
  return total > 0 ? mArea::Chance(weight) / mArea::Chance(total) : 0;
}

// Returns the table of the fit as aligned text: per find its classes, the table's chance, the
// achieved chance and the deviation, then the largest deviation.
QString FitText(const exchange::ClassFit& fit, const QString& area, const QString& type) {
  const QStringList headers{QStringLiteral("Fund"), QStringLiteral("Stufen"),
                            QStringLiteral("Chance der Tabelle"), QStringLiteral("Erreichte Chance"),
                            QStringLiteral("Abweichung")};
  std::vector<QStringList> lines{headers};
  QString worstName;
  // Starting below zero lets the first find set worstName even if it deviates by nothing; among
  // equal deviations the earliest find stays.
  mArea::Chance worst = -1;
  for (const exchange::FitRow& row : fit.rows) {
    const mArea::Chance wanted = ChanceOf(row.weight, fit.total);
    const mArea::Chance achieved = ChanceOf(row.achieved, fit.achievedTotal);
    // Equality is decided on the weights and totals, not on the two quotients, so a rounding
    // remainder cannot show up as a signed deviation.
    const bool same = exchange::SameChance(row.achieved, fit.achievedTotal, row.weight, fit.total);
    const mArea::Chance deviation = same ? 0 : achieved - wanted;
    const mArea::Chance size = deviation < 0 ? -deviation : deviation;
    if (size > worst) {
      worst = size;
      worstName = row.name;
    }
    QStringList labels;
    for (int c : row.classes) labels << mArea::FrequencyLabel(c);
    // The sign is written apart from the absolute size: wanted 0.25 and achieved 0.24 print "-"
    // before the formatted 0.01. A find without classes gets a dash.
    lines.push_back({row.name, labels.isEmpty() ? QStringLiteral("–") : labels.join(QStringLiteral(", ")),
                     mArea::FormatChance(wanted), mArea::FormatChance(achieved),
                     (deviation > 0 ? QStringLiteral("+") : deviation < 0 ? QStringLiteral("-") : QString()) +
                         mArea::FormatChance(size)});
  }
  std::vector<int> widths(headers.size(), 0);
  for (const QStringList& line : lines) {
    for (int c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], int(line[c].size()));
  }
  const auto join = [&](const QStringList& line) {
    QString text;
    for (int c = 0; c < line.size(); ++c) {
      if (c > 0) text += QStringLiteral("  ");
      // Names and classes align left; the three chance columns, from index 2 on, align right so
      // that their ends line up.
      text += c >= 2 ? line[c].rightJustified(widths[c]) : line[c].leftJustified(widths[c]);
    }
    while (text.endsWith(u' ')) text.chop(1);
    return text + u'\n';
  };
  QString text = area + QStringLiteral(" \u2013 ") + type + u'\n' + u'\n' + join(headers);
  QStringList rule;
  for (int width : widths) rule.append(QString(width, u'-'));
  text += join(rule);
  for (size_t i = 1; i < lines.size(); ++i) text += join(lines[i]);
  text += u'\n';
  // The size comes from the fit, the name from the loop above. Both go into one arg call, so a
  // "%1" inside a find's name is not replaced in turn.
  text += fit.exact ? QStringLiteral("Größte Abweichung: 0,0 % (jede Chance der Tabelle ist genau getroffen)\n")
                    : QStringLiteral("Größte Abweichung: %1 bei „%2“\n")
                          .arg(mArea::FormatChance(mArea::Chance(fit.largestDeviation)), worstName);
  return text;
}

// Appends `part` to the catalogue of `files`, as the window's dialog does; tells what happened.
int AppendToCatalogue(const QString& part, QTextStream& out, QTextStream& err,
                      mString::ProgramFiles files) {
  QString reason;
  // Comes before the path is taken and the bytes are read, since the steps below work on the
  // editable catalogue. `files` is this function's own copy, so the caller's stays as it was.
  if (!mString::MakeCatalogueEditable(files, &reason)) {
    Say(err, QStringLiteral("Der Katalog kann nicht in Ihren Ordner kopiert werden: %1 %2")
                 .arg(files.Folder, reason));
    return kExitFailure;
  }
  const QString& path = files.Catalogue;
  QByteArray bytes;
  // Only kUnreadable ends the import; with any other status the type is appended to whatever
  // `bytes` holds.
  if (mString::ReadRegularFile(path, mArea::kMaxCatalogueBytes, bytes, &reason) ==
      mString::ReadStatus::kUnreadable) {
    Say(err, QStringLiteral("Der Katalog kann nicht gelesen werden. ") + reason);
    return kExitFailure;
  }
  QByteArray appended;
  // The result goes into a second buffer, because the check below needs the catalogue both before
  // and after.
  if (!exchange::AppendCataloguePart(bytes, part, &appended, &reason)) {
    Say(err, QStringLiteral("Die Tabelle kann nicht angehängt werden: %1: %2").arg(path, reason));
    return kExitFailure;
  }
  // Compares the two states, so only what the new type brings counts. Importing the same names
  // twice is refused here, before the file is touched.
  const QList<mArea::Finding> added = exchange::AddedFindings(bytes, appended);
  if (!added.isEmpty()) {
    Say(err, QStringLiteral("Die Tabelle wird nicht angehängt: der Katalog bekäme die %1 "
                            "„%2:%3: %4“. Wählen Sie andere Namen (--area, --type).")
                 .arg(mArea::SeverityLabel(added.first().severity), path)
                 .arg(added.first().line)
                 .arg(added.first().message));
    return kExitFailure;
  }
  // The new type reaches the disk only at this point; each return above leaves it out of the
  // catalogue.
  if (!mString::WriteBytesFile(path, appended, &reason)) {
    Say(err, QStringLiteral("Fehler beim Speichern! %1: %2").arg(path, reason));
    return kExitFailure;
  }
  out << QStringLiteral("An den Katalog angehängt: ") << path << u'\n';
  return kExitSuccess;
}

// Imports what `call` asks for.
int RunImport(const FormCall& call, QTextStream& out, QTextStream& err,
              const mString::ProgramFiles& files) {
  const std::optional<QString> output = call.Last("--output");
  // An absent --output means the catalogue, so an empty one (`--output=`) must be refused, not
  // treated as absent. Option values are checked before the table is opened, so a wrong call gives
  // status 2 even if the table is unreadable too.
  if (output && output->isEmpty()) {
    return UsageError(QStringLiteral("Die Option \u201E--output\u201C braucht einen Dateinamen."), err);
  }
  // Stays empty without --occurrence; the table has to be read before a substitute can be chosen.
  std::optional<int> occurrence;
  if (const std::optional<QString> value = call.Last("--occurrence")) {
    occurrence = OccurrenceNamed(*value);
    if (!occurrence) {
      QStringList known;
      for (int c = 0; c < mArea::kClassCount; ++c) known.append(mArea::FrequencyLabel(c));
      return UsageError(QStringLiteral("Unbekanntes Vorkommen %1. Bekannte Vorkommen: %2")
                            .arg(Quoted(*value), QuotedList(known)),
                        err);
    }
  }
  // Needs a call read by ImportForm's rules: its operand is required, so ReadFormCall reports a
  // fault when it is missing.
  const QString& path = *call.operand;
  QList<exchange::ImportedTable> tables;
  QString reason;
  if (!exchange::ReadTableFile(path, &tables, &reason)) {
    Say(err, QStringLiteral("Die Tabelle kann nicht gelesen werden: ") + reason);
    return kExitFailure;
  }
  // A successful read can still yield no table, and first() must not be called on an empty list.
  if (tables.isEmpty()) {
    Say(err, QStringLiteral("Die Tabelle kann nicht gelesen werden: %1 enthält keine Tabelle.").arg(path));
    return kExitFailure;
  }
  const exchange::ImportedTable& table = tables.first();
  if (tables.size() > 1) {
    // A note, not a failure. It goes to the error stream, so it does not mix with a part written
    // to standard output.
    Say(err, QStringLiteral("%1 enthält %2 Tabellen; importiert wird die erste.")
                 .arg(path)
                 .arg(tables.size()));
  }
  QString area;
  QString type;
  exchange::ProposedNames(table, path, &area, &type);
  // The proposed name is the fallback only for an absent option. `--area ""` replaces it with an
  // empty name, which FitClasses then refuses with status 1.
  area = call.Last("--area").value_or(area).simplified();
  type = call.Last("--type").value_or(type).simplified();
  // The option wins, then the table's own class; a negative value there means it has none, and
  // class 1 is used. From here on `occurrence` is set.
  if (!occurrence) occurrence = table.occurrence >= 0 ? table.occurrence : 1;

  exchange::ClassFit fit;
  // Fills `fit` with the rows and totals that FitText prints and with the catalogue part that is
  // appended or written below.
  if (!exchange::FitClasses(table.results, area, type, *occurrence, &fit, &reason)) {
    Say(err, QStringLiteral("Die Tabelle ergibt keinen Typ: ") + reason);
    return kExitFailure;
  }
  out << FitText(fit, area, type);
  // "-" follows what is written already; should that fail, nothing is written (the program's end
  // tells why standard output failed).
  out.flush();
  if (out.status() != QTextStream::Ok) return kExitFailure;
  if (!output) return AppendToCatalogue(fit.part, out, err, files);
  mString::UserNamedFile part(*output);
  // Commit runs only after a successful Write, and status 0 needs both; Reason covers a failure of
  // either.
  if (part.Write(fit.part.toUtf8()) && part.Commit()) return kExitSuccess;
  Say(err, QStringLiteral("Fehler beim Speichern! ") + part.Reason());
  return kExitFailure;
}

// The command table's signature has no room for the program's files, so they are supplied here.
// RunImportCommand takes them from its caller, which lets the tests use a temporary folder.
int RunImportForm(const FormCall& call, QTextStream& out, QTextStream& err) {
  return RunImport(call, out, err, mString::ProgramFiles::AtStart());
}

}  // namespace

CommandForm ImportForm() {
  // These names also fix the abbreviations: `--a` and `--t` suffice, `--o` is ambiguous. A new
  // option can make a short form ambiguous that works today.
  return {"--import", Operand::kRequired, "DATEI",
          {{"--area", "NAME"}, {"--type", "NAME"}, {"--occurrence", "VORKOMMEN"},
           {"--output", "DATEI"}},
          "liest eine W\xC3\xBC" "rfeltabelle (Foundry-JSON, CSV, Markdown;\n"
          "von mehreren die erste), passt sie als Typ in die sechs\n"
          "Stufen ein, zeigt je Fund die Chance der Tabelle, die\n"
          "erreichte und die Abweichung und h\xC3\xA4ngt den Typ an den\n"
          "Katalog an; --output schreibt ihn stattdessen in DATEI\n"
          "(\xE2\x80\x9E-\xE2\x80\x9C: Standardausgabe). Ohne --area und --type\n"
          "benennt ihn die Tabelle oder ihre Datei.\n"
          "R\xC3\xBC" "ckgabewert: 0; 1, wenn die Tabelle nicht gelesen oder\n"
          "eingepasst oder nichts geschrieben werden kann oder der\n"
          "Katalog Fehler oder Warnungen bek\xC3\xA4me; 2 bei falschem\n"
          "Aufruf",
          RunImportForm};
}

int RunImportCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                     mString::ProgramFiles files) {
  return RunWithoutAbort(QStringLiteral("--import"), err, [&] {
    FormCall call;
    // Must precede RunImport, which dereferences the operand unchecked. A fault ends as a usage
    // error before any file is read.
    const QString fault = ReadFormCall(ImportForm(), arguments, call);
    if (!fault.isEmpty()) return UsageError(fault, err);
    return RunImport(call, out, err, files);
  });
}

}  // namespace commandline
