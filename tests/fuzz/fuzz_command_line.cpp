// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the option layer reading an arbitrary command line.
//
// Input: the arguments as bytes, separated by NUL bytes, decoded as the program decodes argv.
// Checks: every name comes back as its own bytes; a command line starts the window, names one
// form of the table, or is wrong, and reading it twice gives the same; a form's call holds only
// options of that form, and an operand exactly where the form takes one; a wrong command line
// is reported as "fundwurf: …" with exit code 2 and nothing on standard output.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "app/command_line.h"
#include "app/command_table.h"
#include "files/file_name.h"
#include "tests/fuzz/fuzz_support.h"

using commandline::CommandForm;
using commandline::Invocation;
using commandline::Operand;

namespace {

// Returns whether both invocations ask for the same.
bool Same(const Invocation& a, const Invocation& b) {
  if (a.form != b.form || a.seed != b.seed || a.error != b.error) return false;
  if (a.call.operand != b.call.operand || a.call.argument != b.call.argument ||
      a.call.options.size() != b.call.options.size()) {
    return false;
  }
  for (qsizetype i = 0; i < a.call.options.size(); ++i) {
    if (a.call.options.at(i).name != b.call.options.at(i).name ||
        a.call.options.at(i).value != b.call.options.at(i).value) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QStringList arguments;
  if (!input.isEmpty()) {
    for (const QByteArray& bytes : input.split('\0')) {
      const QString argument = mString::DecodeFileName(bytes);
      FUZZ_CHECK(mString::EncodeFileName(argument) == bytes);
      arguments.append(argument);
    }
  }

  const Invocation invocation = commandline::ParseCommandLine(arguments);
  FUZZ_CHECK(Same(invocation, commandline::ParseCommandLine(arguments)));
  if (!invocation.error.isEmpty()) {
    FUZZ_CHECK(invocation.form == nullptr);
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    FUZZ_CHECK(commandline::RunInvocation(invocation, outStream, errStream) == 2);
    outStream.flush();
    errStream.flush();
    FUZZ_CHECK(out.isEmpty());
    FUZZ_CHECK(err.startsWith(QStringLiteral("fundwurf: ")));
    return 0;
  }
  if (invocation.form == nullptr) {
    FUZZ_CHECK(invocation.call.options.isEmpty() && !invocation.call.operand);
    // The window takes nothing but --seed: a seed is there exactly when some argument names it.
    if (invocation.seed) FUZZ_CHECK(!arguments.isEmpty());
    return 0;
  }
  const CommandForm& form = *invocation.form;
  bool inTable = false;
  for (const CommandForm& entry : commandline::CommandForms()) inTable = inTable || &entry == &form;
  FUZZ_CHECK(inTable);
  FUZZ_CHECK(!invocation.seed);  // a seed of a form is one of its options
  switch (form.operand) {
    case Operand::kNone:
      FUZZ_CHECK(!invocation.call.operand);
      break;
    case Operand::kRequired:
      FUZZ_CHECK(invocation.call.operand.has_value());
      break;
    case Operand::kOptional:
      break;
  }
  // The argument after the operand is there exactly for the forms that take one.
  FUZZ_CHECK(invocation.call.argument.has_value() == (form.argumentName != nullptr));
  for (const commandline::GivenOption& option : invocation.call.options) {
    const commandline::OptionRule* rule = form.FindOption(option.name);
    FUZZ_CHECK(rule != nullptr);
    if (rule->valueName == nullptr) FUZZ_CHECK(option.value.isEmpty());
  }
  return 0;
}
