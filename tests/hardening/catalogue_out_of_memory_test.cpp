// SPDX-License-Identifier: GPL-3.0-or-later
// Running out of memory while the catalogue is checked, or loaded and checked in one pass: every
// entry of the core answers with one German Fehler for the file instead of throwing, the load
// leaves the catalogue empty, the program directory stays as it was, and all of it works again
// once memory is back.
#include <functional>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_check.h"
#include "files/read_text_file.h"
#include "tests/hardening/failing_allocation.h"
#include "tests/hardening/hardening_support.h"

namespace hardening {
namespace {

// Allocations from this size on fail: the check's findings and its list of areas ask for more
// on the file below, the small allocations around them for less.
constexpr std::size_t kLarge = 32 << 10;

// What one entry of the check gives: its findings and the catalogue it loaded (if any).
struct Checked {
  QList<mArea::Finding> findings;
  int areas = 0;
  bool outOfMemory = false;  // the load's result says that memory ran out
};

struct CheckEntry {
  const char* name;
  std::function<Checked(const QString& path, const QByteArray& bytes)> run;
};

const CheckEntry kEntries[] = {
    {"CheckCatalogueFile",
     [](const QString& path, const QByteArray&) {
       return Checked{mArea::CheckCatalogueFile(path), 0, false};
     }},
    {"CheckCatalogueBytes",
     [](const QString&, const QByteArray& bytes) {
       return Checked{mArea::CheckCatalogueBytes(bytes), 0, false};
     }},
    {"LoadAndCheckCatalogue",
     [](const QString& path, const QByteArray&) {
       mArea::Catalogue catalogue;
       mArea::CheckedLoad loaded = mArea::LoadAndCheckCatalogue(catalogue, path);
       return Checked{loaded.findings, catalogue.AreaCount, loaded.load.outOfMemory};
     }},
};

TEST(CatalogueOutOfMemoryTest, EveryEntryOfTheCheckSaysSoInOneFindingAndWorksAgainAfterwards) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("suche.ini"));
  // Many areas named twice: thousands of findings.
  QByteArray bytes;
  while (bytes.size() < (2 << 20)) bytes += GoodCatalogueBytes();
  WriteBytes(path, bytes);
  const Snapshot before = TakeSnapshot(dir.path());
  const int expectedAreas = 2 * (bytes.size() / GoodCatalogueBytes().size());

  for (const CheckEntry& entry : kEntries) {
    const int failedBefore = FailingAllocations::Failed();
    Checked checked;
    {
      FailingAllocations failing(kLarge);
      checked = entry.run(path, bytes);
    }
    EXPECT_GT(FailingAllocations::Failed(), failedBefore) << entry.name;
    ASSERT_EQ(checked.findings.size(), 1) << entry.name;
    const mArea::Finding& finding = checked.findings[0];
    EXPECT_EQ(finding.line, 0) << entry.name;
    EXPECT_EQ(finding.severity, mArea::Severity::kError) << entry.name;
    EXPECT_TRUE(finding.message.startsWith(QStringLiteral("Nicht genug Arbeitsspeicher")))
        << entry.name << ": " << finding.message.toStdString();
    EXPECT_EQ(checked.areas, 0) << entry.name;
    EXPECT_TRUE(TakeSnapshot(dir.path()) == before) << entry.name;
    if (std::string(entry.name) == "LoadAndCheckCatalogue") {
      EXPECT_TRUE(checked.outOfMemory);
    }

    // With memory back the same entry reads the whole file again.
    const Checked again = entry.run(path, bytes);
    EXPECT_GT(again.findings.size(), 1) << entry.name;
    EXPECT_EQ(mArea::CountSeverities(again.findings).errors, 0) << entry.name;
    if (std::string(entry.name) == "LoadAndCheckCatalogue") {
      EXPECT_EQ(again.areas, expectedAreas);
      EXPECT_FALSE(again.outOfMemory);
    }
  }
  ExpectCoreStillRollsAndReports();
}

}  // namespace
}  // namespace hardening
