// SPDX-License-Identifier: GPL-3.0-or-later
// The findings as text: the file:line form, the counts by kind and the summary line.
#include "catalogue/finding_format.h"

#include <gtest/gtest.h>

namespace mArea {
namespace {

Finding Make(int line, Severity severity, const char* message) {
  return Finding{line, severity, QString::fromUtf8(message), QStringLiteral("TYPEN=Moos")};
}

TEST(FindingFormatTest, WritesFileLineKindAndMessage) {
  struct Case {
    Finding finding;
    const char* line;
  };
  const Case cases[] = {
      {Make(12, Severity::kWarning, "Unbekannter Schlüssel."),
       "suche.ini:12: Warnung: Unbekannter Schlüssel."},
      {Make(1, Severity::kNote, "Als UTF-8 gelesen."), "suche.ini:1: Hinweis: Als UTF-8 gelesen."},
      // The file as a whole has no line number, as in compilers' messages about a file.
      {Make(0, Severity::kError, "Die Datei kann nicht gelesen werden."),
       "suche.ini: Fehler: Die Datei kann nicht gelesen werden."},
      // A line break in a message would split the finding for the tools that read the output.
      {Make(3, Severity::kError, "Erste Zeile\r\nzweite\tZeile"),
       "suche.ini:3: Fehler: Erste Zeile  zweite Zeile"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFinding(QStringLiteral("suche.ini"), c.finding), QString::fromUtf8(c.line));
  }
}

TEST(FindingFormatTest, WritesOneLineEachInTheirOrder) {
  const QList<Finding> findings = {Make(7, Severity::kWarning, "B."), Make(2, Severity::kNote, "A.")};
  EXPECT_EQ(FormatFindings(QStringLiteral("/a b/suche.ini"), findings),
            QStringLiteral("/a b/suche.ini:7: Warnung: B.\n/a b/suche.ini:2: Hinweis: A.\n"));
  EXPECT_EQ(FormatFindings(QStringLiteral("x"), {}), QString());
}

TEST(FindingFormatTest, CountsEachKindThatOccursWithItsPlural) {
  struct Case {
    QList<Severity> kinds;
    const char* counts;
    bool failing;
  };
  const Case cases[] = {
      {{}, "", false},
      {{Severity::kNote}, "1 Hinweis", false},
      {{Severity::kNote, Severity::kNote}, "2 Hinweise", false},
      {{Severity::kWarning}, "1 Warnung", true},
      {{Severity::kWarning, Severity::kWarning, Severity::kWarning}, "3 Warnungen", true},
      {{Severity::kError, Severity::kError}, "2 Fehler", true},
      // Always Fehler, Warnungen, Hinweise, whatever the order of the findings.
      {{Severity::kNote, Severity::kWarning, Severity::kError, Severity::kWarning},
       "1 Fehler, 2 Warnungen, 1 Hinweis", true},
  };
  for (const Case& c : cases) {
    QList<Finding> findings;
    for (const Severity kind : c.kinds) findings.append(Make(1, kind, "M."));
    EXPECT_EQ(FindingCounts(findings), QString::fromUtf8(c.counts));
    EXPECT_EQ(HasFehlerOrWarnung(findings), c.failing) << c.counts;
  }
}

TEST(FindingFormatTest, SummaryNamesTheFileAndTheCounts) {
  EXPECT_EQ(CheckSummary(QStringLiteral("suche.ini"), {}),
            QString::fromUtf8("Prüfung von suche.ini: keine Befunde."));
  EXPECT_EQ(CheckSummary(QStringLiteral("suche.ini"), {Make(4, Severity::kWarning, "M.")}),
            QString::fromUtf8("Prüfung von suche.ini: 1 Warnung."));
}

}  // namespace
}  // namespace mArea
