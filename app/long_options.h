// SPDX-License-Identifier: GPL-3.0-or-later
// GNU long options on the command line: "--name VALUE" or "--name=VALUE", and "--name" alone.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace commandline {

// One option read from the command line, with its value (empty for an option without one).
struct LongOption {
  QString Name;  // with its leading "--"
  QString Value;
};

// Reads `arguments` left to right as options of `withValue` (each taking the next argument or
// the text after "=" as its value, whatever it is) and of `withoutValue`; returns false, with a
// German `error`, at the first argument that is none of them or an option that lacks its value.
bool ReadLongOptions(const QStringList& arguments, const QStringList& withValue,
                     const QStringList& withoutValue, QList<LongOption>& options, QString& error);

}  // namespace commandline
