// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form_call.h"

#include "app/program_message.h"

namespace commandline {

// Matches the words of one command-line form against its CommandForm and fills a FormCall, or
// stops at the first fault with its message. ReadFormCall settles the value tied to the form's own
// option, then walks the remaining words from left to right, and MatchOption turns a typed name
// into an index into the form's rules. An exact name wins over longer ones. With --occurrence and
// --output in the list, `--o` fits both and gives -1 with the flag set, while `--ou` gives
// --output. The flag counts only beside -1.
int MatchOption(const QStringList& names, const QString& typed, bool* ambiguous) {
  *ambiguous = false;
  int found = -1;
  for (int i = 0; i < names.size(); ++i) {
    if (names.at(i) == typed) return i;
    if (typed.size() > 2 && names.at(i).startsWith(typed)) {
      *ambiguous = found >= 0;
      found = i;
    }
  }
  return *ambiguous ? -1 : found;
}

QString ReadFormCall(const CommandForm& form, const QStringList& arguments, FormCall& call) {
  call = FormCall();
  const QString own = QString::fromLatin1(form.option);
  const QString& first = arguments.value(0);
  const qsizetype equals = first.indexOf(u'=');
  int i = 1;
  switch (form.operand) {
    case Operand::kNone:
      if (equals >= 0) {
        return QStringLiteral("%1 erwartet kein Argument: %2").arg(own, Quoted(first.mid(equals + 1)));
      }
      break;
    case Operand::kRequired:
      if (equals >= 0) {
        call.operand = first.mid(equals + 1);
      } else if (i < arguments.size()) {
        // A required operand takes the next word whatever it looks like, even `--output`; i moves
        // past it so that the loop below does not read it again.
        call.operand = arguments.at(i++);
      } else {
        return QStringLiteral("Die Option %1 braucht einen Wert.").arg(Quoted(own));
      }
      break;
    // Only the `=` spelling is settled here. A separate word could be an option, so the loop
    // decides whether it is the operand.
    case Operand::kOptional:
      if (equals >= 0) call.operand = first.mid(equals + 1);
      break;
  }

  QStringList names;
  for (const OptionRule& rule : form.options) names.append(QString::fromLatin1(rule.name));
  bool optionsEnded = false;
  for (; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (!optionsEnded && argument == QLatin1String("--")) {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && argument.startsWith(QLatin1String("--"))) {
      const qsizetype eq = argument.indexOf(u'=');
      const QString typed = eq < 0 ? argument : argument.left(eq);
      bool ambiguous = false;
      const int k = MatchOption(names, typed, &ambiguous);
      if (k < 0) {
        bool seedAmbiguous = false;
        // Reached when no rule of this form fits. Matching against a list of one name lets `--see`
        // get this message as well as `--seed`.
        if (!ambiguous && MatchOption({QStringLiteral("--seed")}, typed, &seedAmbiguous) == 0) {
          return QStringLiteral("--seed gilt nur f\u00FCr das Fenster und f\u00FCr --roll");
        }
        return (ambiguous ? QStringLiteral("mehrdeutige Option %1")
                          : QStringLiteral("unbekannte Option %1"))
            .arg(Quoted(typed));
      }
      const OptionRule& rule = form.options.at(static_cast<size_t>(k));
      // The full name is stored, so a lookup of "--output" also finds a value given as `--ou`.
      const QString name = names.at(k);
      if (rule.valueName == nullptr) {
        if (eq >= 0) return QStringLiteral("Die Option %1 nimmt keinen Wert.").arg(Quoted(name));
        call.options.append({name, QString()});
      } else if (eq >= 0) {
        call.options.append({name, argument.mid(eq + 1)});
      } else if (i + 1 < arguments.size()) {
        call.options.append({name, arguments.at(++i)});
      } else {
        return QStringLiteral("Die Option %1 braucht einen Wert.").arg(Quoted(name));
      }
      continue;
    }
    // A lone `-` passes as an ordinary word.
    if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
      return QStringLiteral("unbekannte Option %1").arg(Quoted(argument));
    }
    if (form.operand == Operand::kOptional && !call.operand) {
      call.operand = argument;
      continue;
    }
    if (form.argumentName != nullptr && !call.argument) {
      call.argument = argument;
      continue;
    }
    return form.operand == Operand::kNone
               ? QStringLiteral("%1 erwartet kein Argument: %2").arg(own, Quoted(argument))
               : QStringLiteral("%1 erwartet kein weiteres Argument: %2").arg(own, Quoted(argument));
  }
  if (form.argumentName != nullptr && !call.argument) {
    return QStringLiteral("%1 braucht nach %2 noch %3.")
        .arg(Quoted(own), QString::fromUtf8(form.operandName), QString::fromUtf8(form.argumentName));
  }
  return QString();
}

}  // namespace commandline
