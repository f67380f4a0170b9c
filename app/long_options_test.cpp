// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/long_options.h"

#include <gtest/gtest.h>

#include "search/testing/print_qstring.h"

using commandline::LongOption;
using commandline::ReadLongOptions;

namespace {

// Each case runs against the same small set of options: --roll and --types take a value, --verbose
// takes none. The column `error` decides what is expected: an empty text means that reading
// succeeds and `read` is compared, another text is the exact message of the failure.
TEST(ReadLongOptionsTest, ReadsValuesInBothFormsAndStopsAtTheFirstWrongArgument) {
  const struct {
    QStringList arguments;
    QStringList read;  // name=value of each option read, when reading succeeds
    const char* error;
  } cases[] = {
      {{}, {}, ""},
      {{"--roll", "Küste", "--types=Steine,Treibgut"},
       {"--roll=Küste", "--types=Steine,Treibgut"},
       ""},
      // The value is the next argument whatever it looks like; "=" splits at the first one.
      {{"--roll", "--types", "--types=a=b"}, {"--roll=--types", "--types=a=b"}, ""},
      {{"--roll="}, {"--roll="}, ""},
      {{"--verbose", "--roll", "Heide"}, {"--verbose=", "--roll=Heide"}, ""},
      {{"--roll"}, {}, "Die Option „--roll“ braucht einen Wert."},
      {{"--roll", "Heide", "--farbe"}, {}, "Unbekannte Option „--farbe“."},
      {{"--verbose=ja"}, {}, "Unbekannte Option „--verbose=ja“."},
      {{"--rol", "Heide"}, {}, "Unbekannte Option „--rol“."},
      {{"-r", "Heide"}, {}, "Unbekannte Option „-r“."},
      {{"--roll", "Heide", "Moor"}, {}, "Überzähliges Argument „Moor“."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QList<LongOption> options;
    QString error;
    const bool ok =
        ReadLongOptions(c.arguments, {"--roll", "--types"}, {"--verbose"}, options, error);
    EXPECT_EQ(ok, QString::fromUtf8(c.error).isEmpty());
    EXPECT_EQ(error, QString::fromUtf8(c.error));
    // After a failure the list may hold the options before the fault, such as --roll in "--roll
    // Heide --farbe", so it is not compared.
    if (!ok) continue;
    QStringList read;
    // An option without a value shows as "--verbose=", just as one with an empty value would.
    for (const LongOption& o : options) read.append(o.Name + '=' + o.Value);
    EXPECT_EQ(read, c.read);
  }
}

}  // namespace
