// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_form.h"

namespace commandline {

// Looks up options in a form's table entry and in the arguments read for it, by linear scans that
// compare whole names, so an abbreviated name finds nothing here; the synopsis is put together
// from the same entry.
std::optional<QString> FormCall::Last(const char* name) const {
  for (auto it = options.crbegin(); it != options.crend(); ++it) {
    // An option given without a value yields an empty string, not nullopt; Has relies on that
    // difference.
    if (it->name == QLatin1String(name)) return it->value;
  }
  return std::nullopt;
}

QStringList FormCall::All(const char* name) const {
  QStringList values;
  for (const GivenOption& option : options) {
    if (option.name == QLatin1String(name)) values.append(option.value);
  }
  return values;
}

QString CommandForm::Synopsis() const {
  QString synopsis = QString::fromLatin1(option);
  if (operand == Operand::kRequired) synopsis += u' ' + QString::fromUtf8(operandName);
  if (operand == Operand::kOptional) synopsis += QStringLiteral(" [%1]").arg(QString::fromUtf8(operandName));
  if (argumentName != nullptr) synopsis += u' ' + QString::fromUtf8(argumentName);
  for (const OptionRule& rule : options) {
    synopsis += QStringLiteral(" [") + QString::fromLatin1(rule.name);
    if (rule.valueName) synopsis += u' ' + QString::fromUtf8(rule.valueName);
    synopsis += u']';
  }
  return synopsis;
}

const OptionRule* CommandForm::FindOption(const QString& name) const {
  for (const OptionRule& rule : options) {
    // The pointer leads into this form's own `options`, so it is valid only while the form lives
    // and that vector is unchanged.
    if (name == QLatin1String(rule.name)) return &rule;
  }
  return nullptr;
}

}  // namespace commandline
