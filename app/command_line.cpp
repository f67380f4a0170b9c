// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

#include "app/command_table.h"
#include "app/form_call.h"
#include "app/program_message.h"
#include "app/seed_option.h"
#include "app/standard_output.h"
#include "files/file_name.h"

namespace commandline {

namespace {

// Returns the invocation of a wrong command line.
Invocation Wrong(const QString& error) {
  Invocation invocation;
  // `form` stays null as it does for the window, so `error` alone tells the two apart and must not
  // be empty.
  invocation.error = error;
  return invocation;
}

// A Qt message handler is a plain function without user data, so the handler to pass messages on
// to is kept here. RunCommandLineForm sets it when it installs the filter.
QtMessageHandler qtHandler = nullptr;

// Passes on Qt's critical messages only: the offscreen platform warns in English of what a run
// in a terminal has no use for (no runtime folder under `env -i`).
void KeepQtCriticalMessages(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) qtHandler(type, context, message);
}

}  // namespace

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(mString::DecodeFileName(QByteArray(argv[i])));
  return arguments;
}

Invocation ParseCommandLine(const QStringList& arguments) {
  const std::vector<CommandForm>& forms = CommandForms();
  const QString seedName = QString::fromLatin1(kSeedOption.name);
  QStringList names;
  // The names stand in the order of `forms`, so an index from MatchOption is also the index of the
  // form. The seed's name comes last, one past the forms, and must be dealt with before the index
  // is used on them.
  for (const CommandForm& form : forms) names.append(QString::fromLatin1(form.option));
  names.append(seedName);

  QStringList seeds;  // the values of --seed before any form
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (argument == QLatin1String("--")) {
      // "--" ends the options, as in GNU programs; the window takes no other arguments.
      if (i + 1 < arguments.size()) {
        return Wrong(QStringLiteral("unerwartetes Argument %1").arg(Quoted(arguments.at(i + 1))));
      }
      break;
    }
    // A lone "-" is reported as an argument, not as an unknown option.
    if (!argument.startsWith(QLatin1String("--"))) {
      return Wrong((argument.startsWith(u'-') && argument.size() > 1
                        ? QStringLiteral("unbekannte Option %1")
                        : QStringLiteral("unerwartetes Argument %1"))
                       .arg(Quoted(argument)));
    }
    // The name is cut off for matching only; the first "=" ends it, so a value may hold further
    // ones. ReadFormCall later gets the argument uncut.
    const qsizetype equals = argument.indexOf(u'=');
    const QString typed = equals < 0 ? argument : argument.left(equals);
    bool ambiguous = false;
    const int k = MatchOption(names, typed, &ambiguous);
    if (k < 0) {
      return Wrong((ambiguous ? QStringLiteral("mehrdeutige Option %1")
                              : QStringLiteral("unbekannte Option %1"))
                       .arg(Quoted(typed)));
    }
    if (names.at(k) == seedName) {
      if (equals >= 0) {
        seeds.append(argument.mid(equals + 1));
      } else if (i + 1 < arguments.size()) {
        // The next argument is the value whatever it looks like: `--seed --roll` takes "--roll" as
        // the seed. Advancing `i` keeps it from being read again as an option.
        seeds.append(arguments.at(++i));
      } else {
        return Wrong(QStringLiteral("Die Option %1 braucht einen Wert.").arg(Quoted(seedName)));
      }
      continue;
    }
    Invocation invocation;
    // This points into the table that CommandForms returns by reference, so the invocation relies
    // on that table staying in place.
    invocation.form = &forms.at(static_cast<size_t>(k));
    // The first form found takes everything from its own option to the end, so the loop never goes
    // past it.
    const QString fault = ReadFormCall(*invocation.form, arguments.mid(i), invocation.call);
    if (!fault.isEmpty()) return Wrong(fault);
    if (!seeds.isEmpty()) {
      // The form's own entry decides whether it takes a seed, so no form is named in this test.
      if (invocation.form->FindOption(seedName) == nullptr) {
        return Wrong(QStringLiteral("--seed gilt nur f\u00FCr das Fenster und f\u00FCr --roll"));
      }
      // Prepending in reverse keeps the order typed. With `--seed 1 --seed 2 --roll Heide --seed
      // 3` the options become 1, 2, 3, and Last returns 3, the one typed last.
      for (auto it = seeds.crbegin(); it != seeds.crend(); ++it) {
        invocation.call.options.prepend({seedName, *it});
      }
    }
    return invocation;
  }
  Invocation window;
  // Every value is parsed, so a wrong one is refused even if a right one follows; otherwise the
  // last stays: `--seed=1 --seed 2` starts with 2.
  for (const QString& value : seeds) {
    QString error;
    window.seed = SeedOptionValue(value, error);
    if (!window.seed) return Wrong(error);
  }
  return window;
}

int RunInvocation(const Invocation& invocation, QTextStream& out, QTextStream& err) {
  const QString form = invocation.form ? QString::fromLatin1(invocation.form->option)
                                       : QStringLiteral("fundwurf");
  return RunWithoutAbort(form, err, [&] {
    // The error comes first because a wrong command line has no form either. An invocation that
    // starts the window has nothing to run here and gives the usage code without a message.
    if (!invocation.error.isEmpty()) return UsageError(invocation.error, err);
    if (invocation.form == nullptr) return kExitUsage;
    return invocation.form->run(invocation.call, out, err);
  });
}

bool DrawsPages(const Invocation& invocation) {
  if (invocation.form == nullptr || !invocation.error.isEmpty()) return false;
  // This goes by the options as read, not by the raw arguments: in `--roll --pdf` the text "--pdf"
  // is the operand, so no pages are drawn.
  for (const GivenOption& given : invocation.call.options) {
    const OptionRule* rule = invocation.form->FindOption(given.name);
    if (rule != nullptr && rule->drawsPages) return true;
  }
  return false;
}

int RunCommandLineForm(const Invocation& invocation, int& argc, char** argv) {
  // A core application: the program directory and the locale, no display connection. Pages
  // (a PDF) need fonts and so a GUI application; its offscreen platform needs no display.
  std::unique_ptr<QCoreApplication> app;
  if (DrawsPages(invocation)) {
    // The platform and the message filter must be set before the QGuiApplication is made, because
    // its constructor loads the platform plugin and may already warn.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(KeepQtCriticalMessages);
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  // Declared before `out`, so it is destroyed after the stream that writes to it.
  StandardOutput standardOutput;
  QTextStream out(&standardOutput);
  QTextStream err(stderr);
  int code = RunInvocation(invocation, out, err);
  // The stream has to hand over its buffered text before Finish, or the end of the output would be
  // missing from what Finish reports on. A failure there replaces the form's own code, even a
  // success.
  out.flush();
  const QString failed = standardOutput.Finish();
  if (!failed.isEmpty()) {
    Say(err, failed);
    code = kExitFailure;
  }
  err.flush();
  return code;
}

}  // namespace commandline
