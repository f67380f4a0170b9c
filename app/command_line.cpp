// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCoreApplication>

#include "app/check_command.h"
#include "app/odds_command.h"
#include "app/roll_command.h"
#include "app/seed_option.h"
#include "app/version_command.h"

namespace commandline {

namespace {

// The form --odds: the odds command reads its options in any order after its own.
int RunOddsForm(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  return RunOddsCommand(QStringList{QStringLiteral("--odds")} + arguments, out, err);
}

// The form --roll: the roll command reads its options, --seed among them, in any order.
int RunRollForm(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  return RunRollCommand(QStringList{QStringLiteral("--roll")} + arguments, out, err);
}

// A command-line form: its option, how --help shows its use, what it does, and its work.
struct CommandForm {
  const char* option;
  const char* synopsis;
  const char* description;  // UTF-8; lines after the first are indented under the first
  CommandFunction run;
};

// The command-line forms, in the order --help lists them. A new form adds a row.
const CommandForm kForms[] = {
    {"--check", "--check [DATEI]",
     "pr\xC3\xBC" "ft den Katalog DATEI, ohne Angabe suche.ini im Ordner\n"
     "des Programms, und gibt jeden Befund als\n"
     "\xE2\x80\x9E" "DATEI:ZEILE: Art: Meldung\xE2\x80\x9C aus. R\xC3\xBC" "ckgabewert: 0 ohne\n"
     "Fehler und Warnungen, 1 bei Fehlern oder Warnungen,\n"
     "2, wenn die Datei nicht gelesen werden kann",
     RunCheckCommand},
    {"--odds", "--odds GEBIET [--types TYP1,TYP2] [--attempts N] [--csv]",
     "zeigt die genauen Chancen jedes Fundes im GEBIET (nur die\n"
     "genannten Typen, sonst alle; in N Versuchen, sonst 5) als\n"
     "Tabelle, mit --csv durch Semikolons getrennt.\n"
     "R\xC3\xBC" "ckgabewert: 0; 2 bei unbekanntem Gebiet oder Typ",
     RunOddsForm},
    {"--roll", "--roll GEBIET [--types TYP1,TYP2] [--attempts N] [--seed N] [--report DATEI]",
     "w\xC3\xBC" "rfelt ohne Fenster N Versuche (ohne --attempts einen)\n"
     "im GEBIET \xC3\xBC" "ber die genannten Typen (ohne --types alle)\n"
     "aus und gibt das Protokoll aus, wie es das Fenster zeigt;\n"
     "--report schreibt den Bericht dieser Versuche in DATEI.\n"
     "R\xC3\xBC" "ckgabewert: 0; 1, wenn der Bericht nicht geschrieben\n"
     "werden kann; 2 bei unbekanntem Gebiet oder Typ",
     RunRollForm},
    {"--help", "--help", "zeigt diese Hilfe", RunHelpCommand},
    {"--version", "--version", "zeigt die Version", RunVersionCommand},
};

constexpr int kSynopsisWidth = 18;

// The form of a wrong command line: reports the message that it is given; returns 2.
int ReportUsageError(const QStringList& arguments, QTextStream&, QTextStream& err) {
  return UsageError(arguments.value(0), err);
}

// Returns the form whose option is `name` or, failing that, the one form whose option begins
// with it; nullptr for none, and `*ambiguous` set when several begin with it.
const CommandForm* FindForm(const QString& name, bool* ambiguous) {
  *ambiguous = false;
  const CommandForm* found = nullptr;
  for (const CommandForm& form : kForms) {
    const QString option = QString::fromLatin1(form.option);
    if (option == name) return &form;
    if (option.startsWith(name)) {
      *ambiguous = found != nullptr;
      found = &form;
    }
  }
  return *ambiguous ? nullptr : found;
}

}  // namespace

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

int UsageError(const QString& message, QTextStream& err) {
  err << "fundwurf: " << message << '\n'
      << QString::fromUtf8("\xE2\x80\x9E" "fundwurf --help\xE2\x80\x9C zeigt, was m\xC3\xB6glich ist.\n");
  return 2;
}

Invocation ParseCommandLine(const QStringList& allArguments) {
  // A wrong command line: the form that only reports `message`.
  const auto wrong = [](const QString& message) {
    return Invocation{ReportUsageError, {message}, std::nullopt};
  };
  // --seed N belongs to the window and to --roll, wherever it stands.
  QStringList arguments = allArguments;
  std::optional<std::uint64_t> seed;
  QString seedError;
  if (!TakeSeedOption(arguments, seed, seedError)) return wrong(seedError);
  if (arguments.isEmpty()) return Invocation{nullptr, {}, seed};
  const QString& first = arguments.first();
  const QStringList rest = arguments.mid(1);
  // "--" ends the options, as in GNU programs; the window takes no other arguments.
  if (first == QLatin1String("--")) {
    return rest.isEmpty()
               ? Invocation{nullptr, {}, seed}
               : wrong(QStringLiteral("unerwartetes Argument \u201E%1\u201C").arg(rest.first()));
  }
  if (!first.startsWith(QLatin1String("--"))) {
    if (first.startsWith(QLatin1Char('-')) && first.size() > 1) {
      return wrong(QStringLiteral("unbekannte Option \u201E%1\u201C").arg(first));
    }
    return wrong(QStringLiteral("unerwartetes Argument \u201E%1\u201C").arg(first));
  }
  const int equals = first.indexOf(QLatin1Char('='));
  const QString name = equals < 0 ? first : first.left(equals);
  bool ambiguous = false;
  const CommandForm* form = FindForm(name, &ambiguous);
  if (form == nullptr) {
    const QString message = ambiguous ? QStringLiteral("mehrdeutige Option \u201E%1\u201C")
                                      : QStringLiteral("unbekannte Option \u201E%1\u201C");
    return wrong(message.arg(name));
  }
  Invocation invocation{form->run, rest, std::nullopt};
  if (equals >= 0) invocation.arguments.prepend(first.mid(equals + 1));
  if (seed) {
    if (form->run != RunRollForm) {
      return wrong(QStringLiteral("--seed gilt nur f\u00FCr das Fenster und f\u00FCr --roll"));
    }
    invocation.arguments << QStringLiteral("--seed") << QString::number(*seed);
  }
  return invocation;
}

int RunCommandLineForm(const Invocation& invocation, int& argc, char** argv) {
  // A core application only: the program directory and the locale, no display connection.
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  const int code = invocation.run(invocation.arguments, out, err);
  out.flush();
  err.flush();
  return code;
}

int RunHelpCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  if (!arguments.isEmpty()) {
    return UsageError(
        QStringLiteral("--help erwartet kein Argument: \u201E%1\u201C").arg(arguments.first()),
        err);
  }
  out << QString::fromUtf8(
      "Aufruf: fundwurf [--seed N]\n"
      "  oder: fundwurf OPTION\n"
      "W\xC3\xBC" "rfelt aus, was die Suche in einem Gebiet zutage f\xC3\xB6rdert.\n"
      "Ohne Option \xC3\xB6" "ffnet sich das Fenster; mit --seed N beginnen seine\n"
      "W\xC3\xBC" "rfel mit dem Startwert N (0 bis 18446744073709551615) statt\n"
      "mit der Uhrzeit.\n"
      "Die folgenden Formen arbeiten ohne grafische Oberfl\xC3\xA4" "che.\n\n");
  const QString indent(2 + kSynopsisWidth + 1, QLatin1Char(' '));
  for (const CommandForm& form : kForms) {
    const QStringList lines = QString::fromUtf8(form.description).split(QLatin1Char('\n'));
    const QString synopsis = QString::fromLatin1(form.synopsis);
    // A synopsis too long for its column stands on a line of its own.
    if (synopsis.size() > kSynopsisWidth) {
      out << "  " << synopsis << '\n' << indent << lines.first() << '\n';
    } else {
      out << "  " << synopsis.leftJustified(kSynopsisWidth) << ' ' << lines.first() << '\n';
    }
    for (const QString& line : lines.mid(1)) out << indent << line << '\n';
  }
  return 0;
}

}  // namespace commandline
