// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/check_command.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "app/finding_codes.h"
#include "app/program_message.h"
#include "catalogue/catalogue_check.h"
#include "catalogue/finding_format.h"
#include "files/program_files.h"

namespace commandline {

namespace {

// Turns a parsed `--check` call into a catalogue check and writes its findings as text lines or as
// one JSON document. CheckForm hands RunCheckForm to the command table; that function settles the
// operand and the format, and RunCheck then runs CheckFile under RunWithoutAbort. CheckFile writes
// to `out`, tells on `err` why a file cannot be read, and derives the exit code from the findings.
// The JSON counts combine the listed findings with the hidden ones, which CheckCounts carries
// separately.
int RunCheckForm(const FormCall& call, QTextStream& out, QTextStream& err) {
  // A plain `--check` leaves the operand unset and means the program's own catalogue. `--check=`
  // gives a set but empty operand, which CheckFile would take for that same default, so it has to
  // be refused here.
  if (call.operand && call.operand->isEmpty()) {
    return UsageError(QStringLiteral("--check= nennt keine Datei"), err);
  }
  CheckOutput output = CheckOutput::kText;
  // The last value given decides: `--format=json --format=text` writes text.
  if (const std::optional<QString> format = call.Last("--format")) {
    if (*format == QLatin1String("json")) {
      output = CheckOutput::kJson;
    } else if (*format != QLatin1String("text")) {
      return UsageError(QStringLiteral("Unbekanntes Format %1 f\u00FCr --check. Bekannte Formate: "
                                       "\u201Etext\u201C, \u201Ejson\u201C")
                            .arg(Quoted(*format)),
                        err);
    }
  }
  return RunCheck(call.operand.value_or(QString()), out, err, output);
}

// Returns `text` on one line: every control character (a line end, a tab) a blank, as the
// text form shows it.
QString OneLine(QString text) {
  // `text` is a copy, so the finding keeps its line ends. Each control character becomes one blank
  // and the length stays the same: "a\r\nb" turns into "a", two blanks and "b".
  for (QChar& c : text) {
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
  }
  return text;
}

// Returns the check of `path` as one JSON document: its findings with their codes, and the
// count of each kind over the whole file.
QByteArray CheckJson(const QString& path, const QList<mArea::Finding>& findings,
                     const mArea::CheckCounts& counts, bool readable) {
  QJsonArray list;
  // The totals start from what the list leaves out: with hiddenNotes at 1500 and 20 listed notes,
  // "Hinweis" ends at 1520. Errors start at 0, so they are counted from the list alone.
  qint64 errors = 0, warnings = counts.hiddenWarnings, notes = counts.hiddenNotes;
  for (const mArea::Finding& finding : findings) {
    const QString code = FindingCode(finding);
    const std::optional<QString> suggestion = FindingSuggestion(finding);
    // A default QJsonValue is null, so each finding has the same five keys, and a missing
    // suggestion differs from an empty one.
    list.append(QJsonObject{
        {QStringLiteral("line"), finding.line > 0 ? QJsonValue(finding.line) : QJsonValue()},
        {QStringLiteral("kind"), mArea::SeverityLabel(finding.severity)},
        {QStringLiteral("code"), code},
        {QStringLiteral("message"), OneLine(finding.message)},
        {QStringLiteral("suggestion"), suggestion ? QJsonValue(*suggestion) : QJsonValue()}});
    // The finding that sums up those beyond the limit is counted by what it sums up.
    if (code == QLatin1String("weitere-meldungen")) continue;
    switch (finding.severity) {
      case mArea::Severity::kError:
        ++errors;
        break;
      case mArea::Severity::kWarning:
        ++warnings;
        break;
      case mArea::Severity::kNote:
        ++notes;
        break;
    }
  }
  // QJsonObject sorts its keys, so the written document starts with "counts", whatever the order
  // here.
  const QJsonObject document{
      {QStringLiteral("file"), path},
      {QStringLiteral("readable"), readable},
      {QStringLiteral("findings"), list},
      {QStringLiteral("counts"), QJsonObject{{QStringLiteral("Fehler"), errors},
                                             {QStringLiteral("Warnung"), warnings},
                                             {QStringLiteral("Hinweis"), notes}}},
      {QStringLiteral("summary"), mArea::CheckSummary(path, findings, counts)}};
  return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

// Checks the catalogue at `given` (empty: the program's own); returns the exit code.
int CheckFile(const QString& given, QTextStream& out, QTextStream& err, CheckOutput output) {
  const QString path = given.isEmpty() ? mString::ProgramFiles::AtStart().Catalogue : given;
  bool readable = false;
  mArea::CheckCounts counts;
  const QList<mArea::Finding> findings = mArea::CheckCatalogueFile(path, &readable, &counts);
  // The findings then hold the reason, which goes to `err` in either format. With JSON, `out`
  // still gets a document, marked as not readable, so that a program reading it need not parse the
  // message.
  if (!readable) {
    for (const mArea::Finding& finding : findings) Say(err, mArea::FormatFinding(path, finding));
    if (output == CheckOutput::kJson) out << QString::fromUtf8(CheckJson(path, findings, counts, false));
    return kExitUsage;
  }
  if (output == CheckOutput::kJson) {
    out << QString::fromUtf8(CheckJson(path, findings, counts, true));
  } else {
    for (const mArea::Finding& finding : findings) {
      out << mArea::FormatFinding(path, finding) << '\n';
      if (out.status() != QTextStream::Ok) return kExitFailure;  // the output failed: stop
    }
    out << mArea::CheckSummary(path, findings, counts) << '\n';
  }
  // This looks at the list, not at counts.hiddenWarnings. Hidden Warnungen still lead to code 1
  // when the finding that sums them up is itself a Warnung, as with the two in the test. Notes
  // alone give 0.
  return mArea::HasFehlerOrWarnung(findings) ? kExitFailure : kExitSuccess;
}

}  // namespace

// The fields follow the order of CommandForm. The description spells its UTF-8 bytes as hex
// escapes, and a literal is split where the next letter is a hex digit: without the break, "\xBC"
// would take in the "f" of "ft". "\x9Etext" needs no break, since "t" is no hex digit.
CommandForm CheckForm() {
  return {"--check", Operand::kOptional, "DATEI", {{"--format", "ART"}},
          "pr\xC3\xBC" "ft den Katalog DATEI, ohne Angabe suche.ini im Ordner\n"
          "des Programms, und gibt jeden Befund als\n"
          "\xE2\x80\x9E" "DATEI:ZEILE: Art: Meldung\xE2\x80\x9C aus. R\xC3\xBC" "ckgabewert: 0 ohne\n"
          "Fehler und Warnungen, 1 bei Fehlern oder Warnungen,\n"
          "2, wenn die Datei nicht gelesen werden kann. --format=json\n"
          "gibt die Befunde mit ihren Codes als ein JSON-Dokument aus\n"
          "(ART: \xE2\x80\x9Etext\xE2\x80\x9C, ohne Angabe, oder \xE2\x80\x9Ejson\xE2\x80\x9C)",
          RunCheckForm};
}

// RunInvocation already wraps the whole form in the same way; the wrapper here also covers callers
// that use RunCheck directly, as the test does.
int RunCheck(const QString& given, QTextStream& out, QTextStream& err, CheckOutput output) {
  return RunWithoutAbort(QStringLiteral("--check"), err,
                         [&] { return CheckFile(given, out, err, output); });
}

}  // namespace commandline
