// SPDX-License-Identifier: GPL-3.0-or-later
// Running out of memory on the command line: each form, with every large allocation failing,
// ends in a German message and exit code 1, never in an abort, and works again once memory is
// back.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include "app/check_command.h"
#include "app/command_line.h"
#include "app/export_command.h"
#include "app/odds_command.h"
#include "app/roll_command.h"
#include "search/testing/print_qstring.h"
#include "tests/hardening/failing_allocation.h"
#include "tests/hardening/hardening_support.h"

namespace hardening {
namespace {

// Allocations from this size on fail; the forms' small ones stay below it.
constexpr std::size_t kLarge = 32 << 10;

// What a run of a form gave.
struct FormRun {
  int code = -1;
  QString out;
  QString err;
};

class CommandLineMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QByteArray bytes;
    while (bytes.size() < (1 << 20)) bytes += GoodCatalogueBytes();
    WriteBytes(Catalogue(), bytes);
  }
  QString Catalogue() const { return dir_.filePath(QStringLiteral("suche.ini")); }

  // Runs the form `form` with `arguments` over this test's catalogue.
  FormRun Run(const QString& form, const QStringList& arguments) const {
    FormRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    if (form == QLatin1String("--check")) {
      run.code = commandline::RunCheck(Catalogue(), out, err);
    } else if (form == QLatin1String("--odds")) {
      run.code = commandline::RunOddsCommand(QStringList{form} + arguments, out, err, Catalogue());
    } else if (form == QLatin1String("--roll")) {
      run.code = commandline::RunRollCommand(QStringList{form} + arguments, out, err, dir_.path());
    } else if (form == QLatin1String("--export")) {
      run.code = commandline::RunExportCommand(QStringList{form} + arguments, out, err, Catalogue());
    } else {
      run.code = commandline::RunInvocation(commandline::ParseCommandLine({form}), out, err);
    }
    return run;
  }

  QTemporaryDir dir_;
};

TEST_F(CommandLineMemoryTest, EveryFormSaysSoAndEndsWithCodeOne) {
  const struct {
    const char* form;
    QStringList arguments;
    int code;  // without enough memory: --check could not check the file, as for one unreadable
    int codeWithMemory;
  } cases[] = {
      {"--check", {}, 2, 1},  // the repeated areas are Warnungen
      {"--odds", {"Heide"}, 1, 0},
      {"--roll", {"Heide", "--attempts", "2000", "--seed", "1"}, 1, 0},
      {"--export", {"foundry", "Heide"}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    FormRun run;
    const int failedBefore = FailingAllocations::Failed();
    {
      FailingAllocations failing(kLarge);
      run = Run(QString::fromLatin1(c.form), c.arguments);
    }
    EXPECT_GT(FailingAllocations::Failed(), failedBefore);
    EXPECT_EQ(run.code, c.code);
    // One German line: the form's own, or the loader's or the check's that names the catalogue.
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("fundwurf: ")) &&
                run.err.contains(QStringLiteral("Nicht genug Arbeitsspeicher")))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();

    // With memory back the same call works.
    const FormRun again = Run(QString::fromLatin1(c.form), c.arguments);
    EXPECT_EQ(again.code, c.codeWithMemory) << again.err.toStdString();
    EXPECT_FALSE(again.out.isEmpty());
  }
}

// The forms that need little memory are not hindered by the failing large allocations.
TEST_F(CommandLineMemoryTest, HelpAndVersionNeedNoLargeAllocation) {
  for (const char* form : {"--help", "--version"}) {
    FailingAllocations failing(kLarge);
    const FormRun run = Run(QString::fromLatin1(form), {});
    EXPECT_EQ(run.code, 0) << form << run.err.toStdString();
    EXPECT_FALSE(run.out.isEmpty());
  }
}

}  // namespace
}  // namespace hardening
