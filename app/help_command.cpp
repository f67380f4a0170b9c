// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_command.h"

#include "app/command_table.h"
#include "app/program_message.h"

namespace commandline {

namespace {

// Builds the German help from the command table, so a form's options and description are stated
// once, in its CommandForm. RunHelpForm prints what HelpText assembles: a fixed introduction, one
// entry per form and a fixed closing note. Synopses that fit the left column share a line with
// their description, and longer ones go through WrappedSynopsis.
constexpr int kSynopsisWidth = 18;
constexpr int kLineWidth = 79;

// Returns `synopsis` on lines of at most kLineWidth, broken before an option ("[--…"), each
// line indented and ending in a line feed.
QString WrappedSynopsis(const QString& synopsis) {
  QString text = QStringLiteral("  ");
  int column = 2;
  for (const QString& word : synopsis.split(QStringLiteral(" ["))) {
    // The split removed " [" from each word but the first, so it is put back here; column 2 marks
    // the first word, which is not wrapped.
    const QString piece = column == 2 ? word : QStringLiteral(" [") + word;
    if (column > 2 && column + piece.size() > kLineWidth) {
      text += QStringLiteral("\n    [") + word;
      // Four spaces and "[" make 5: at column 70 a 12-character word would reach 84, so it wraps
      // and ends at 17.
      column = 5 + word.size();
    } else {
      text += piece;
      column += piece.size();
    }
  }
  return text + u'\n';
}

int RunHelpForm(const FormCall&, QTextStream& out, QTextStream&) {
  out << HelpText();
  return kExitSuccess;
}

}  // namespace

CommandForm HelpForm() {
  return {"--help", Operand::kNone, nullptr, {}, "zeigt diese Hilfe", RunHelpForm};
}

QString HelpText() {
  // A hex escape swallows following hex digits, so literals must be closed before letters such as
  // the "ff" of "ffnet".
  QString text = QString::fromUtf8(
      "Aufruf: fundwurf [--seed N]\n"
      "  oder: fundwurf OPTION\n"
      "W\xC3\xBC" "rfelt aus, was die Suche in einem Gebiet zutage f\xC3\xB6rdert.\n"
      "Ohne Option \xC3\xB6" "ffnet sich das Fenster; mit --seed N beginnen seine\n"
      "W\xC3\xBC" "rfel mit dem Startwert N (0 bis 18446744073709551615) statt\n"
      "mit der Uhrzeit.\n"
      "Die folgenden Formen arbeiten ohne grafische Oberfl\xC3\xA4" "che.\n\n");
  // 2 + 18 + 1 = 21 columns, where descriptions start. Their lines are not wrapped here and need
  // their own line feeds.
  const QString indent(2 + kSynopsisWidth + 1, QLatin1Char(' '));
  for (const CommandForm& form : CommandForms()) {
    const QStringList lines = QString::fromUtf8(form.description).split(QLatin1Char('\n'));
    const QString synopsis = form.Synopsis();
    // A synopsis too long for its column stands on a line of its own.
    if (synopsis.size() > kSynopsisWidth) {
      text += WrappedSynopsis(synopsis) + indent + lines.first() + u'\n';
    } else {
      text += QStringLiteral("  ") + synopsis.leftJustified(kSynopsisWidth) + u' ' + lines.first() + u'\n';
    }
    for (const QString& line : lines.mid(1)) text += indent + line + u'\n';
  }
  text += QString::fromUtf8(
      "\n\xE2\x80\x9E--\xE2\x80\x9C beendet die Optionen. Eine DATEI der Kommandozeile wird wie bei\n"
      "einer Umleitung der Shell geschrieben; \xE2\x80\x9E-\xE2\x80\x9C ist die Standardausgabe.\n"
      "R\xC3\xBC" "ckgabewert 1 auch, wenn die Ausgabe nicht geschrieben werden kann\n"
      "oder der Speicher nicht reicht; 2 bei falschem Aufruf (unbekannte\n"
      "Option, fehlender oder ung\xC3\xBC" "ltiger Wert wie --attempts 0 oder --target 100).\n");
  return text;
}

}  // namespace commandline
