// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a limit on its address space, with a catalogue of the largest size that is
// read, of each shape that gives the longest lists: at start, on F5 and on a click in the area
// list, a list whose entries have no room is not filled, and the status line or a message says
// so in German instead of the program ending in Qt's list widget, which does not check that it
// got its memory. Nothing else changes, a press over the unlisted types is refused, and the
// window rolls and prints afterwards.
//
// Each row runs this test program again as a child process, whose address space may grow by
// 1 GiB beyond what the window took over a small catalogue: enough to load the catalogue, too
// little for a list entry per type or area.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

#include "catalogue/loader.h"
#include "tests/hardening/catalogue_shapes.h"
#include "tests/hardening/hardening_support.h"
#include "tests/hardening/seen_window.h"
#include "window/area_lists.h"
#include "window/catalogue_export_actions.h"
#include "window/main_window.h"
#include "window/testing/opened_urls.h"
#include "window/testing/pressing.h"

namespace hardening {
namespace {

// Set in the environment of the child process, which then runs the row itself.
constexpr char kChildVariable[] = "FUNDWURF_ADDRESS_SPACE_CHILD";

// What the window's address space may grow by once it has shown a small catalogue and rolled.
constexpr qint64 kRoom = qint64(1) << 30;

// Just below the largest catalogue that is read: a shape's last piece may reach beyond the size.
constexpr qint64 kFileBytes = mArea::kMaxCatalogueBytes - (64 << 10);

// Where the large catalogue comes in: at start, on F5 (attempts rolled before), or as an area
// beside Heide and Moor, loaded before the limit and clicked under it.
enum class Entry { kStart, kReload, kClick };

// What the window then shows.
enum class Shows {
  kTypesNotShown,  // the area chosen, its types unlisted, the status line says why
  kAreasNotShown,  // at start no catalogue, the status line says why; on F5 the old one stays
  kAll,            // both lists filled
};

struct SpaceCase {
  const char* name;
  Shape shape;
  Entry entry;
  Shows shows;
};

void PrintTo(const SpaceCase& c, std::ostream* os) { *os << c.name; }

const SpaceCase kCases[] = {
    {"StartOneLetterTypes", Shape::kOneLetterTypes, Entry::kStart, Shows::kTypesNotShown},
    {"StartBareTypes", Shape::kBareTypes, Entry::kStart, Shows::kTypesNotShown},
    {"StartBareAreas", Shape::kBareAreas, Entry::kStart, Shows::kAreasNotShown},
    {"StartAreasOfOneType", Shape::kAreasOfOneType, Entry::kStart, Shows::kAreasNotShown},
    {"StartOneLetterItems", Shape::kOneLetterItems, Entry::kStart, Shows::kAll},
    {"ReloadOneLetterTypes", Shape::kOneLetterTypes, Entry::kReload, Shows::kTypesNotShown},
    {"ReloadBareAreas", Shape::kBareAreas, Entry::kReload, Shows::kAreasNotShown},
    {"ClickOneLetterTypes", Shape::kOneLetterTypes, Entry::kClick, Shows::kTypesNotShown},
};

class WindowAddressSpaceTest : public ::testing::TestWithParam<SpaceCase> {
 protected:
  Form1& Form() const { return shown_.window->Form(); }
  QListWidget* List(const char* name) const { return Control<QListWidget>(Form(), name); }
  void Reload() const { Control<QAction>(*shown_.window, "reloadCatalogue")->trigger(); }
  QString Catalogue() const { return shown_.folder.File(QStringLiteral("suche.ini")); }

  // Runs this row in a child process of this test program and fails when it did not pass.
  void RunInChild() const;
  // Runs this row: the window over the large catalogue under the limit.
  void RunRow();

  OpenedUrls opener_;
  OpenWindow<MainWindow> shown_;
};

void WindowAddressSpaceTest::RunInChild() const {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
  // The one row runs whole in the child, whatever share of the tests this process was given.
  environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
  environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2")
                   .arg(QString::fromUtf8(info->test_suite_name()),
                        QString::fromUtf8(info->name()))});
  ASSERT_TRUE(child.waitForFinished(280000)) << "the child process did not end";
  const std::string output = child.readAll().toStdString();
  ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "the window ended abnormally\n" << output;
  EXPECT_EQ(child.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

void WindowAddressSpaceTest::RunRow() {
  const SpaceCase& c = GetParam();
  // A small catalogue first, shown, rolled and printed, so that what Qt sets up once is there.
  ASSERT_TRUE(shown_.folder.WriteFile(QStringLiteral("suche.ini"), GoodCatalogueBytes()));
  ASSERT_TRUE(shown_.Open(Shown::kExposed, 4711u));
  RollOn(Form(), QStringLiteral("3"));
  QTest::mouseClick(Control<QPushButton>(Form(), "Command4"), Qt::LeftButton);
  ASSERT_EQ(Form().Register().AttemptCount, 3);
  ASSERT_EQ(opener_.urls.size(), 1);

  QFile file(Catalogue());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  qint64 pieces = 0;
  qint64 bytes = kFileBytes;
  if (c.entry == Entry::kClick) bytes -= file.write(GoodCatalogueBytes());
  WriteShape(c.shape, bytes, [&file](const QByteArray& b) { file.write(b); }, &pieces);
  ASSERT_TRUE(file.flush());
  file.close();
  int a = 0;  // the large area, "a", which comes first in the sorted list of areas
  if (c.entry == Entry::kClick) {
    Reload();
    ASSERT_EQ(Entries(List("List1")),
              QStringList({QStringLiteral("a"), QStringLiteral("Heide"), QStringLiteral("Moor")}));
    ASSERT_EQ(List("List1")->currentRow(), 1);  // Heide, chosen before, by its name
  }
  if (c.entry == Entry::kStart) shown_.window.reset();
  QCoreApplication::processEvents();

  const rlim_t cap = static_cast<rlim_t>(VirtualBytes() + kRoom);
  const rlimit limit{cap, cap};
  ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);

  // A window that starts shows no attempts, an empty log and the count of 5.
  Seen before;
  before.count = QStringLiteral("5");
  if (c.entry == Entry::kStart) {
    ASSERT_TRUE(shown_.Open(Shown::kExposed, 4711u));
  } else {
    before = Look(Form());
    if (c.entry == Entry::kReload) Reload();
    if (c.entry == Entry::kClick) ClickEntry(List("List1"), a);
  }
  QCoreApplication::processEvents();

  // What the row shows, the rest as it was.
  Seen expected = before;
  QStringList messages;
  switch (c.shows) {
    case Shows::kTypesNotShown: {
      ASSERT_GT(Form().Catalogue().AreaCount, a);
      EXPECT_EQ(Form().Catalogue().Areas.at(a).TypeCount, pieces);
      expected.area = a;
      expected.types.clear();
      expected.selectedTypes.clear();
      expected.status = mArea::TypesNotShownMessage(Form().Catalogue(), a);
      // Nor do the odds and the export see an area to search; the export says why.
      EXPECT_EQ(Form().Choice().area, -1);
      const auto unasked = [](auto&&...) {
        ADD_FAILURE() << "the export asked for a format or a file";
        return -1;
      };
      const auto unaskedFile = [](auto&&...) {
        ADD_FAILURE() << "the export asked for a file";
        return QString();
      };
      EXPECT_FALSE(window::ExportCatalogue(Form(), unasked, unaskedFile));
      messages << expected.status;
      break;
    }
    case Shows::kAreasNotShown: {
      const QString reason = mArea::AreasNotShown(pieces, Catalogue()).reason;
      if (c.entry == Entry::kStart) {
        EXPECT_EQ(Form().Catalogue().AreaCount, 0);
        EXPECT_EQ(List("List1")->count(), 0);
        expected.status = QStringLiteral("Keine Gebiete gefunden \u2013 ") + reason;
      } else {
        messages << QStringLiteral("Der Katalog kann nicht neu geladen werden: ") + reason +
                        QStringLiteral(" Es bleibt der zuvor geladene Katalog.");
        EXPECT_EQ(Form().Catalogue().AreaCount, 2);
      }
      break;
    }
    case Shows::kAll:
      EXPECT_EQ(List("List1")->count(), 1);
      expected.area = 0;
      expected.types = QStringList{QStringLiteral("b")};
      expected.status = QStringLiteral("a ()");
      break;
  }
  EXPECT_TRUE(Look(Form()) == expected) << "the window shows more changed than the one list";
  EXPECT_EQ(shown_.messages.shown, messages);

  // A press over the types that are not listed is refused with the status line's words.
  const int held = Form().Register().AttemptCount;
  RollOn(Form(), QStringLiteral("1"));
  if (c.shows == Shows::kTypesNotShown) {
    messages << expected.status;
    EXPECT_EQ(Form().Register().AttemptCount, held);
    EXPECT_EQ(shown_.messages.shown, messages);
  } else if (c.shows == Shows::kAreasNotShown) {
    // At start nothing to roll in, as without a catalogue; on F5 the old catalogue rolls.
    EXPECT_EQ(Form().Register().AttemptCount, held + (c.entry == Entry::kReload ? 1 : 0));
    EXPECT_EQ(shown_.messages.shown, messages);
  } else {
    // Rolled, or refused by the bound of a press, with a message.
    const bool rolled = Form().Register().AttemptCount == held + 1;
    EXPECT_EQ(shown_.messages.shown.size(), messages.size() + (rolled ? 0 : 1));
    messages = shown_.messages.shown;
  }

  // The small catalogue again, read under the same limit: the window rolls and prints.
  ASSERT_TRUE(shown_.folder.WriteFile(QStringLiteral("suche.ini"), GoodCatalogueBytes()));
  Reload();
  ASSERT_EQ(List("List1")->count(), 2);
  ChooseOn(Form(), 0);
  const int kept = Form().Register().AttemptCount;
  RollOn(Form(), QStringLiteral("2"));
  EXPECT_EQ(Form().Register().AttemptCount, kept + 2);
  EXPECT_EQ(List("List3")->count(), kept + 2);
  EXPECT_TRUE(Form().RollLogText().startsWith(QStringLiteral("Beeren: W\u00FCrfle ")));
  const qsizetype opened = opener_.urls.size();
  QTest::mouseClick(Control<QPushButton>(Form(), "Command4"), Qt::LeftButton);
  EXPECT_EQ(opener_.urls.size(), opened + 1);
  EXPECT_EQ(shown_.messages.shown, messages);
}

TEST_P(WindowAddressSpaceTest, SaysWhichListHasNoRoomAndRollsAndPrintsAfterwards) {
#ifdef FUNDWURF_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#endif
  if (qEnvironmentVariableIsSet(kChildVariable)) {
    RunRow();
  } else {
    RunInChild();
  }
}

INSTANTIATE_TEST_SUITE_P(Window, WindowAddressSpaceTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SpaceCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hardening
