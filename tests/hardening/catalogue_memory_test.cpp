// SPDX-License-Identifier: GPL-3.0-or-later
// The bad-input table's memory rows: a catalogue of the largest size that is read, of each shape
// that takes the most memory for the size of its file, loads whole under an address-space limit
// of 16 times that size, set inside the test; under smaller limits the load either fits or says
// that memory ran out, and leaves a catalogue whose counts still agree, instead of aborting.
// Each row runs in a child process, so that the limit binds that row alone.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <new>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "catalogue/catalogue.h"
#include "catalogue/loader.h"
#include "tests/hardening/catalogue_shapes.h"
#include "tests/hardening/hardening_support.h"

namespace hardening {
namespace {

// Just below the largest catalogue that is read: a shape's last piece may reach beyond the size.
constexpr qint64 kFileBytes = mArea::kMaxCatalogueBytes - (64 << 10);

// What the child process found.
struct Outcome {
  int threw = -1;  // 1 when the load threw std::bad_alloc, 0 when it returned, -1 no answer
  bool consistent = false;  // AreaCount and every TypeCount agree with their lists
  bool read = false;        // the load's result says the file was read
  bool outOfMemory = false;  // its reason says that memory ran out
  qint64 areas = 0;
  qint64 types = 0;
  qint64 items = 0;
};

// Loads the catalogue at `path` in a child process whose address space may grow by at most
// `limit` bytes beyond what it holds before loading.
Outcome LoadUnderLimit(const QString& path, qint64 limit) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Outcome out;
    const rlim_t cap = static_cast<rlim_t>(VirtualBytes() + limit);
    const rlimit rl{cap, cap};
    if (setrlimit(RLIMIT_AS, &rl) == 0) {
      mArea::Catalogue catalogue;
      try {
        const mArea::LoadResult result = mArea::LoadCatalogue(catalogue, path);
        out.read = result.Read();
        out.outOfMemory = result.reason.contains(QStringLiteral("Arbeitsspeicher"));
        out.threw = 0;
      } catch (const std::bad_alloc&) {
        out.threw = 1;
      }
      out.consistent = catalogue.AreaCount == catalogue.Areas.size();
      for (int a = 0; a < catalogue.AreaCount; ++a) {
        const mArea::tArea& area = catalogue.Areas[a];
        out.consistent = out.consistent && area.TypeCount == area.Types.size();
        out.types += area.TypeCount;
        for (int t = 0; t < area.TypeCount; ++t) {
          out.items += catalogue.RangeLength(a, t, mArea::kClassCount - 1);
        }
      }
      out.areas = catalogue.AreaCount;
    }
    const ssize_t n = write(fds[1], &out, sizeof out);
    _exit(n == static_cast<ssize_t>(sizeof out) ? 0 : 1);
  }
  close(fds[1]);
  Outcome out;
  if (read(fds[0], &out, sizeof out) != static_cast<ssize_t>(sizeof out)) out = Outcome();
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return out;
}

struct MemoryCase {
  const char* name;
  Shape shape;
  // The counts that the whole file gives, from the number of pieces after its head.
  qint64 (*areas)(qint64 pieces);
  qint64 (*types)(qint64 pieces);
  qint64 (*items)(qint64 pieces);
};

qint64 One(qint64) { return 1; }
qint64 None(qint64) { return 0; }
qint64 Each(qint64 pieces) { return pieces; }
qint64 EachAndOne(qint64 pieces) { return pieces + 1; }
qint64 TwoThousandEach(qint64 pieces) { return 2000 * pieces; }

const MemoryCase kCases[] = {
    {"EmptyItemsInOneLine", Shape::kEmptyItems, One, One, EachAndOne},
    {"OneLetterItemsInOneLine", Shape::kOneLetterItems, One, One, EachAndOne},
    {"ItemsOutOfOrder", Shape::kItemsOutOfOrder, One, One, TwoThousandEach},
    {"EmptyTypes", Shape::kEmptyTypes, One, Each, None},
    {"BareTypes", Shape::kBareTypes, One, Each, None},
    {"OneLetterTypes", Shape::kOneLetterTypes, One, Each, None},
    {"OneLetterAreas", Shape::kOneLetterAreas, Each, None, None},
    {"BareAreas", Shape::kBareAreas, Each, None, None},
    {"AreasOfOneType", Shape::kAreasOfOneType, Each, Each, None},
    {"Utf8EmptyItemsInOneLine", Shape::kUtf8EmptyItems, One, One, EachAndOne},
};

void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }

class CatalogueMemoryTest : public ::testing::TestWithParam<MemoryCase> {
 protected:
  void SetUp() override {
#ifdef FUNDWURF_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#endif
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("suche.ini"));
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    size_ = WriteShape(GetParam().shape, kFileBytes, [&](const QByteArray& b) { file.write(b); },
                       &pieces_);
    ASSERT_TRUE(file.flush());
  }

  QTemporaryDir dir_;
  QString path_;
  qint64 size_ = 0;
  qint64 pieces_ = 0;
};

TEST_P(CatalogueMemoryTest, LoadsWholeWithinSixteenTimesTheFileSize) {
  const MemoryCase& c = GetParam();
  const Outcome out = LoadUnderLimit(path_, 16 * size_);
  ASSERT_EQ(out.threw, 0) << "the load ran out of its address space";
  EXPECT_TRUE(out.consistent);
  EXPECT_EQ(out.areas, c.areas(pieces_));
  EXPECT_EQ(out.types, c.types(pieces_));
  EXPECT_EQ(out.items, c.items(pieces_));
}

// However little memory there is, the process lives on with a catalogue whose counts agree, and
// a load that did not take the whole file says that memory ran out.
TEST_P(CatalogueMemoryTest, RunsOutOfMemoryWithoutAbortingAndStaysConsistent) {
  const MemoryCase& c = GetParam();
  for (const qint64 limit : {size_ / 2, 2 * size_, 4 * size_, 8 * size_}) {
    const Outcome out = LoadUnderLimit(path_, limit);
    ASSERT_EQ(out.threw, 0) << "the load threw or the child process died, limit " << limit;
    EXPECT_TRUE(out.consistent) << limit;
    const bool whole = out.areas == c.areas(pieces_) && out.types == c.types(pieces_) &&
                       out.items == c.items(pieces_);
    EXPECT_TRUE(whole || (!out.read && out.outOfMemory)) << limit;
    if (!whole) {
      EXPECT_EQ(out.areas, 0) << limit;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Hardening, CatalogueMemoryTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MemoryCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hardening
