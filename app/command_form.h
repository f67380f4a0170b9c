// SPDX-License-Identifier: GPL-3.0-or-later
// A command-line form: its option, what it takes, what --help says of it, and its work.
//
// Every form is one CommandForm, made by its own file (app/check_command.h …) and listed once in
// the table of app/command_table.cpp. The option layer (app/form_call.h) reads a form's
// arguments by its entry, --help is written from the entries, and a test holds the man page
// and the manuals against them, so a new form is one new file and one line of the table.
#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace commandline {

// An option of a form: its name with the leading "--", the name of its value as --help shows it
// (nullptr: an option without a value), and whether it draws pages (a PDF), which needs Qt's
// GUI application, started offscreen.
struct OptionRule {
  const char* name;
  const char* valueName;
  bool drawsPages = false;
};

// One option as read from the command line, with its value (empty for one without a value).
struct GivenOption {
  QString name;
  QString value;
};

// A form's arguments as the option layer read them.
struct FormCall {
  std::optional<QString> operand;  // the value of the form's own option, or its file
  std::optional<QString> argument;  // the argument after the operand, for a form that takes one
  QList<GivenOption> options;      // in the order given

  // Returns the value of the last option `name` given, or none.
  std::optional<QString> Last(const char* name) const;
  // Returns the values of every option `name` given, in order.
  QStringList All(const char* name) const;
  // Returns whether option `name` was given.
  bool Has(const char* name) const { return Last(name).has_value(); }
};

// How a form's own option takes its operand.
enum class Operand {
  kNone,      // --help
  kRequired,  // --roll GEBIET: the next argument, whatever it is, or the text after "="
  kOptional,  // --check [DATEI]: an argument that is no option, or one after "--"
};

// A form's work: reads `call`, writes to `out` and `err`, returns the exit code.
using FormFunction = int (*)(const FormCall& call, QTextStream& out, QTextStream& err);

// A command-line form.
struct CommandForm {
  const char* option;       // "--roll"
  Operand operand;          // how the option takes its operand
  const char* operandName;  // "GEBIET", "DATEI"; nullptr with Operand::kNone
  std::vector<OptionRule> options;
  const char* description;  // UTF-8, German; its lines as --help shows them
  FormFunction run;
  // The name of an argument that must follow the operand ("--export FORMAT GEBIET"), or nullptr.
  const char* argumentName = nullptr;

  // Returns how the form is called: "--roll GEBIET [--types TYP1,TYP2] …", "--export FORMAT
  // GEBIET …".
  QString Synopsis() const;
  // Returns the option rule named exactly `name`, or nullptr.
  const OptionRule* FindOption(const QString& name) const;
};

}  // namespace commandline
