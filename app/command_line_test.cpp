// SPDX-License-Identifier: GPL-3.0-or-later
// Which command-line form the arguments name, the seed, wrong command lines, the help and the
// version.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/command_table.h"
#include "search/testing/print_qstring.h"

using commandline::Invocation;
using commandline::ParseCommandLine;
using commandline::RunInvocation;

namespace {

// Runs `invocation`; returns its exit code and fills `out` and `err`.
int RunToText(const Invocation& invocation, QString& out, QString& err) {
  QTextStream o(&out);
  QTextStream e(&err);
  return RunInvocation(invocation, o, e);
}

// Returns the option of the form that `invocation` names, or "" for the window, "!" for a
// wrong command line.
QString FormOf(const Invocation& invocation) {
  if (!invocation.error.isEmpty()) return QStringLiteral("!");
  return invocation.form ? QString::fromLatin1(invocation.form->option) : QString();
}

TEST(CommandLineTest, NamesTheFormAndItsOperand) {
  const struct {
    QStringList arguments;
    const char* form;
    std::optional<QString> operand;
  } cases[] = {
      {{}, "", std::nullopt},
      {{"--"}, "", std::nullopt},
      {{"--check"}, "--check", std::nullopt},
      {{"--check", "a b.ini"}, "--check", "a b.ini"},
      {{"--check=a.ini"}, "--check", "a.ini"},
      {{"--check="}, "--check", ""},
      // "--" ends the options: what follows is a file, whatever it looks like.
      {{"--check", "--", "-name.ini"}, "--check", "-name.ini"},
      {{"--check", "--", "--help"}, "--check", "--help"},
      // Unambiguous abbreviations, as in GNU programs.
      {{"--ch"}, "--check", std::nullopt},
      {{"--vers"}, "--version", std::nullopt},
      {{"--h"}, "--help", std::nullopt},
      {{"--roll", "--types"}, "--roll", "--types"},  // a value is the next argument, whatever
      {{"--roll=--x"}, "--roll", "--x"},
      {{"--odds", "Heide", "--csv"}, "--odds", "Heide"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const Invocation invocation = ParseCommandLine(c.arguments);
    EXPECT_EQ(FormOf(invocation), QString::fromLatin1(c.form)) << invocation.error.toStdString();
    EXPECT_EQ(invocation.call.operand, c.operand);
  }
}

TEST(CommandLineTest, TheSeedGoesToTheWindowOrToTheRollWhereverItStands) {
  const Invocation window = ParseCommandLine({"--seed", "7"});
  EXPECT_TRUE(window.StartsWindow());
  EXPECT_EQ(window.seed, std::optional<std::uint64_t>(7));
  EXPECT_EQ(ParseCommandLine({"--seed=1", "--seed", "2"}).seed, std::optional<std::uint64_t>(2));
  EXPECT_EQ(ParseCommandLine({}).seed, std::nullopt);

  for (const QStringList& arguments : {QStringList{"--seed=7", "--roll", "Heide"},
                                       QStringList{"--roll", "Heide", "--seed", "7"}}) {
    const Invocation roll = ParseCommandLine(arguments);
    ASSERT_EQ(FormOf(roll), QStringLiteral("--roll")) << roll.error.toStdString();
    EXPECT_EQ(roll.call.Last("--seed"), QStringLiteral("7")) << arguments.join(' ').toStdString();
  }
}

TEST(CommandLineTest, WrongArgumentsEndWithAGermanMessageAndCode2) {
  const struct {
    QStringList arguments;
    const char* message;
  } cases[] = {
      {{"--chek"}, "unbekannte Option „--chek“"},
      {{"--checks"}, "unbekannte Option „--checks“"},
      {{"--ver=1"}, "--version erwartet kein Argument: „1“"},
      {{"-c"}, "unbekannte Option „-c“"},
      {{"suche.ini"}, "unerwartetes Argument „suche.ini“"},
      {{"--", "suche.ini"}, "unerwartetes Argument „suche.ini“"},
      {{"--version", "x"}, "--version erwartet kein Argument: „x“"},
      {{"--help=x"}, "--help erwartet kein Argument: „x“"},
      {{"--check", "a.ini", "b.ini"}, "--check erwartet kein weiteres Argument: „b.ini“"},
      {{"--check", "--help"}, "unbekannte Option „--help“"},
      {{"--check", "-x.ini"}, "unbekannte Option „-x.ini“"},
      {{"--check="}, "--check= nennt keine Datei"},
      {{"--seed", "7", "--check"}, "--seed gilt nur für das Fenster und für --roll"},
      {{"--check", "--seed", "7"}, "--seed gilt nur für das Fenster und für --roll"},
      {{"--seed", "sieben"},
       "Ungültiger Startwert „sieben“: erwartet wird eine ganze Zahl von 0 bis "
       "18446744073709551615."},
      {{"--seed"}, "Die Option „--seed“ braucht einen Wert."},
      {{"--odds", "Heide", "--csv", "--a"}, "Die Option „--attempts“ braucht einen Wert."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const Invocation invocation = ParseCommandLine(c.arguments);
    EXPECT_FALSE(invocation.StartsWindow());
    QString out, err;
    EXPECT_EQ(RunToText(invocation, out, err), 2);
    EXPECT_EQ(out, QString());
    EXPECT_EQ(err, QStringLiteral("fundwurf: ") + QString::fromUtf8(c.message) +
                       QString::fromUtf8("\n„fundwurf --help“ zeigt, was möglich ist.\n"));
  }
}

// The help is written from the table: each form with its synopsis and every option.
TEST(CommandLineTest, HelpListsEveryFormOfTheTableWithinEightyColumns) {
  QString out, err;
  EXPECT_EQ(RunToText(ParseCommandLine({"--help"}), out, err), 0);
  EXPECT_EQ(err, QString());
  EXPECT_TRUE(out.startsWith(QStringLiteral("Aufruf: fundwurf [--seed N]\n")));
  EXPECT_TRUE(out.contains(QString::fromUtf8("\n  --version          zeigt die Version\n")));
  // A synopsis too long for a line goes on before an option, indented.
  QString joined = out;
  joined.replace(QStringLiteral("\n    ["), QStringLiteral(" ["));
  for (const commandline::CommandForm& form : commandline::CommandForms()) {
    EXPECT_TRUE(joined.contains(QStringLiteral("\n  ") + form.Synopsis())) << form.option;
  }
  EXPECT_TRUE(out.contains(QStringLiteral(
      "\n  --roll GEBIET [--types TYP1,TYP2] [--attempts N] [--seed N] [--report DATEI]\n"
      "    [--pdf DATEI] [--journal DATEI]\n")));
  for (const QString& line : out.split('\n')) EXPECT_LT(line.size(), 80) << line.toStdString();
}

TEST(CommandLineTest, VersionIsTheProjectVersion) {
  QString out, err;
  EXPECT_EQ(RunToText(ParseCommandLine({"--version"}), out, err), 0);
  EXPECT_EQ(out, QStringLiteral("Fundwurf " FUNDWURF_VERSION "\n"));
  EXPECT_EQ(err, QString());
}

// Only a form asked for a PDF starts Qt's GUI application (offscreen); the others need none.
TEST(CommandLineTest, OnlyAPdfDrawsPages) {
  const struct {
    QStringList arguments;
    bool drawsPages;
  } cases[] = {
      {{"--roll", "Wald", "--pdf", "b.pdf"}, true},
      {{"--roll", "Wald", "--pd=b.pdf", "--report", "b.html"}, true},
      {{"--journal", "a.fwj", "--pdf", "-"}, true},
      {{"--export", "sheet", "Wald", "--output", "b.pdf"}, true},  // a file may be a PDF
      {{"--export", "sheet", "Wald"}, false},
      {{"--roll", "Wald", "--report", "b.html"}, false},
      {{"--journal", "a.fwj"}, false},
      {{"--roll", "--pdf"}, false},  // "--pdf" is the area
      {{"--odds", "Wald", "--pdf", "b.pdf"}, false},  // a wrong command line
      {{}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commandline::DrawsPages(ParseCommandLine(c.arguments)), c.drawsPages)
        << c.arguments.join(' ').toStdString();
  }
}

}  // namespace
