// SPDX-License-Identifier: GPL-3.0-or-later
// Which command-line form the arguments name, the help and the version.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/check_command.h"
#include "app/version_command.h"

using commandline::CommandFunction;
using commandline::Invocation;
using commandline::ParseCommandLine;
using commandline::RunCheckCommand;
using commandline::RunHelpCommand;
using commandline::RunVersionCommand;

namespace {

// Runs `invocation`'s form; returns its exit code and fills `out` and `err`.
int RunForm(const Invocation& invocation, QString& out, QString& err) {
  QTextStream o(&out);
  QTextStream e(&err);
  return invocation.run(invocation.arguments, o, e);
}

TEST(CommandLineTest, NamesTheFormAndItsArguments) {
  struct Case {
    QStringList arguments;
    CommandFunction run;
    QStringList passed;
  };
  const Case cases[] = {
      {{}, nullptr, {}},
      {{"--"}, nullptr, {}},
      {{"--check"}, RunCheckCommand, {}},
      {{"--check", "a b.ini"}, RunCheckCommand, {"a b.ini"}},
      {{"--check=a.ini"}, RunCheckCommand, {"a.ini"}},
      {{"--check="}, RunCheckCommand, {""}},
      {{"--check", "a.ini", "b.ini"}, RunCheckCommand, {"a.ini", "b.ini"}},
      // Unambiguous abbreviations, as in GNU programs.
      {{"--ch"}, RunCheckCommand, {}},
      {{"--vers"}, RunVersionCommand, {}},
      {{"--h"}, RunHelpCommand, {}},
      {{"--help"}, RunHelpCommand, {}},
  };
  for (const Case& c : cases) {
    const Invocation invocation = ParseCommandLine(c.arguments);
    EXPECT_EQ(invocation.run, c.run) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(invocation.arguments, c.passed) << c.arguments.join(' ').toStdString();
  }
}

TEST(CommandLineTest, TheSeedGoesToTheWindowOrToTheRollWhereverItStands) {
  const Invocation window = ParseCommandLine({"--seed", "7"});
  EXPECT_EQ(window.run, nullptr);
  EXPECT_EQ(window.seed, std::optional<std::uint64_t>(7));
  EXPECT_EQ(ParseCommandLine({}).seed, std::nullopt);

  for (const QStringList& arguments : {QStringList{"--seed=7", "--roll", "Heide"},
                                       QStringList{"--roll", "Heide", "--seed", "7"}}) {
    const Invocation roll = ParseCommandLine(arguments);
    ASSERT_NE(roll.run, nullptr);
    EXPECT_NE(roll.run, RunHelpCommand);
    EXPECT_EQ(roll.arguments, (QStringList{"Heide", "--seed", "7"})) << arguments.join(' ').toStdString();
    EXPECT_EQ(roll.seed, std::nullopt);
  }

  for (const QStringList& arguments :
       {QStringList{"--seed", "7", "--check"}, QStringList{"--seed", "sieben"},
        QStringList{"--seed"}}) {
    const Invocation wrong = ParseCommandLine(arguments);
    ASSERT_NE(wrong.run, nullptr);
    QString out, err;
    EXPECT_EQ(RunForm(wrong, out, err), 2) << arguments.join(' ').toStdString();
    EXPECT_TRUE(err.startsWith(QStringLiteral("fundwurf: "))) << err.toStdString();
  }
}

TEST(CommandLineTest, WrongArgumentsEndWithAGermanMessageAndCode2) {
  struct Case {
    QStringList arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"--chek"}, "fundwurf: unbekannte Option „--chek“"},
      {{"--checks"}, "fundwurf: unbekannte Option „--checks“"},
      {{"-c"}, "fundwurf: unbekannte Option „-c“"},
      {{"suche.ini"}, "fundwurf: unerwartetes Argument „suche.ini“"},
      {{"--", "suche.ini"}, "fundwurf: unerwartetes Argument „suche.ini“"},
      {{"--version", "x"}, "fundwurf: --version erwartet kein Argument: „x“"},
      {{"--help=x"}, "fundwurf: --help erwartet kein Argument: „x“"},
      {{"--check", "a.ini", "b.ini"}, "fundwurf: --check prüft eine Datei, nicht mehrere: „b.ini“"},
      {{"--check", "--help"}, "fundwurf: unbekannte Option „--help“"},
      {{"--check="}, "fundwurf: --check= nennt keine Datei"},
  };
  for (const Case& c : cases) {
    const Invocation invocation = ParseCommandLine(c.arguments);
    ASSERT_NE(invocation.run, nullptr);
    QString out, err;
    EXPECT_EQ(RunForm(invocation, out, err), 2) << c.message;
    EXPECT_EQ(out, QString());
    EXPECT_EQ(err, QString::fromUtf8(c.message) +
                       QString::fromUtf8("\n„fundwurf --help“ zeigt, was möglich ist.\n"));
  }
}

TEST(CommandLineTest, HelpListsEveryFormInGermanWithinEightyColumns) {
  QString out, err;
  EXPECT_EQ(RunForm(ParseCommandLine({"--help"}), out, err), 0);
  EXPECT_EQ(err, QString());
  EXPECT_TRUE(out.startsWith(QStringLiteral("Aufruf: fundwurf [--seed N]\n")));
  for (const char* line : {"\n  --check [DATEI]    prüft den Katalog DATEI,", "\n  --help ",
                           "\n  --version ", "\n  --roll GEBIET [--types TYP1,TYP2]",
                           "\n  --odds GEBIET [--types TYP1,TYP2]"}) {
    EXPECT_TRUE(out.contains(QString::fromUtf8(line))) << line;
  }
  for (const QString& line : out.split('\n')) EXPECT_LT(line.size(), 80) << line.toStdString();
}

TEST(CommandLineTest, VersionIsTheProjectVersion) {
  QString out, err;
  EXPECT_EQ(RunForm(ParseCommandLine({"--version"}), out, err), 0);
  EXPECT_EQ(out, QStringLiteral("Fundwurf " FUNDWURF_VERSION "\n"));
  EXPECT_EQ(err, QString());
}

}  // namespace
