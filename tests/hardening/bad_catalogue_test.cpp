// SPDX-License-Identifier: GPL-3.0-or-later
// The bad catalogues: each file loads to its defined catalogue without a crash or a hang, the
// file and its directory stay as they were, no die is rolled, the loaded catalogue can be
// searched, and the core still rolls and reports afterwards.
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCollator>
#include <QDir>
#include <QTemporaryDir>

#include "attempts/attempt_register.h"
#include "catalogue/catalogue.h"
#include "catalogue/loader.h"
#include "files/user_locale.h"
#include "tests/fuzz/reference_loader.h"
#include "tests/hardening/hardening_support.h"
#include "search/random_source.h"
#include "search/testing/scripted_random_source.h"

namespace hardening {
namespace {

using mArea::Catalogue;

struct CatalogueCase {
  const char* name;
  std::function<QByteArray()> bytes;
  // Checks the loaded catalogue against the case's defined outcome; gets the file's bytes.
  std::function<void(const Catalogue&, const QByteArray&)> expect;
};

void ExpectEmpty(const Catalogue& c, const QByteArray&) {
  EXPECT_EQ(c.AreaCount, 0);
  EXPECT_TRUE(c.Areas.isEmpty());
}

QByteArray RandomBytes(int size, unsigned seed) {
  std::mt19937 engine(seed);
  QByteArray bytes(size, Qt::Uninitialized);
  for (char& b : bytes) b = static_cast<char>(engine() & 0xFF);
  return bytes;
}

// "GEBIET=" and then "ab \t  " repeated to 10 MB, without a line end.
QByteArray TenMegabyteLine() {
  QByteArray bytes = "GEBIET=";
  const QByteArray unit = "ab \t  ";
  bytes.reserve(10 << 20);
  while (bytes.size() + unit.size() <= (10 << 20)) bytes += unit;
  return bytes;
}
constexpr int kTenMegabyteUnits = ((10 << 20) - 7) / 6;

// The k-th spelling of "heidelandschaft", letter i upper-cased where bit i of k is set.
QString CaseVariant(int k) {
  QString name = QStringLiteral("heidelandschaft");
  for (int i = 0; i < name.size(); ++i) {
    if (k & (1 << i)) name[i] = name[i].toUpper();
  }
  return name;
}

QByteArray TenThousandAreasDifferingInCase() {
  QByteArray bytes;
  for (int k = 0; k < 10000; ++k) {
    bytes += "GEBIET=" + CaseVariant(k).toLatin1() + "\r\nTYP=T" + QByteArray::number(k) + "\r\n";
  }
  return bytes;
}

QByteArray HundredThousandTypes() {
  QByteArray bytes = "GEBIET=Wald\n";
  for (int t = 0; t < 100000; ++t) {
    bytes += "TYP=T" + QByteArray::number(t) + "\nVORKOMMEN=" + (t % 2 ? "Weitere" : "Selten") +
             "\nSELTEN=x" + QByteArray::number(t) + "\n";
  }
  return bytes;
}

QByteArray MillionItems() {
  QByteArray bytes = "GEBIET=Wald\nTYP=Laub\nVORKOMMEN=Sehr selten\nSELTEN=";
  for (int i = 0; i < 1000000; ++i) {
    if (i) bytes += ", ";
    bytes += 'i' + QByteArray::number(i);
  }
  return bytes;
}

const CatalogueCase kCases[] = {
    {"Empty", [] { return QByteArray(); }, ExpectEmpty},
    {"OnlyUtf8ByteOrderMark", [] { return QByteArray("\xEF\xBB\xBF"); }, ExpectEmpty},
    {"OneMegabyteOfRandomBytes", [] { return RandomBytes(1 << 20, 20261222); },
     [](const Catalogue& c, const QByteArray& bytes) {
       // Whatever key lines the noise holds, the result is the format's, step by step.
       Catalogue reference;
       fuzz::ReferenceLoadCatalogue(reference, bytes);
       EXPECT_TRUE(fuzz::SameCatalogue(c, reference));
     }},
    {"NulBytesInsideKeysAndItems",
     [] {
       static const char kText[] =
           "GEBIET=He\0ide\r\nTYP=Bee\0ren\r\nSELTEN=Moos\0beere, \0 ,\r\n"
           "GEB\0IET=Keins\r\nT\0YP=Keiner\r\nTYP\0=Moos\r\n\0GEBIET=Auch keins\r\n";
       return QByteArray(kText, sizeof kText - 1);
     },
     [](const Catalogue& c, const QByteArray&) {
       // A NUL byte is an ordinary character: it stays in names and items, and breaks a key.
       ASSERT_EQ(c.AreaCount, 1);
       EXPECT_EQ(c.Areas[0].Name, QString::fromUtf16(u"He\0ide", 6));
       ASSERT_EQ(c.Areas[0].TypeCount, 2);
       EXPECT_EQ(c.Areas[0].Types[0].Name, QString::fromUtf16(u"Bee\0ren", 7));
       EXPECT_EQ(c.ClassItems(0, 0, 3).Items(),
                 QStringList({QString::fromUtf16(u"Moos\0beere", 10), QString(QChar(0)),
                              QString()}));
       EXPECT_EQ(c.Areas[0].Types[1].Name, QStringLiteral("Moos"));  // "TYP\0=" is a TYP line
     }},
    {"SingleTenMegabyteLine", TenMegabyteLine,
     [](const Catalogue& c, const QByteArray&) {
       ASSERT_EQ(c.AreaCount, 1);
       const QString& name = c.Areas[0].Name;
       EXPECT_EQ(name.size(), kTenMegabyteUnits * 3 - 1);  // "ab ab … ab": blanks collapsed
       EXPECT_TRUE(name.startsWith(QStringLiteral("ab ab ")));
       EXPECT_TRUE(name.endsWith(QStringLiteral(" ab")));
       EXPECT_FALSE(name.contains(QStringLiteral("  ")));
       EXPECT_EQ(c.Areas[0].TypeCount, 0);
     }},
    {"TenThousandAreasDifferingOnlyInCase", TenThousandAreasDifferingInCase,
     [](const Catalogue& c, const QByteArray&) {
       // All names collate equal ignoring case, so the exchange sort keeps the file order.
       ASSERT_EQ(c.AreaCount, 10000);
       for (int k = 0; k < 10000; ++k) {
         ASSERT_EQ(c.Areas[k].Name, CaseVariant(k)) << k;
         ASSERT_EQ(c.Areas[k].TypeCount, 1);
         ASSERT_EQ(c.Areas[k].Types[0].Name, QStringLiteral("T%1").arg(k));
       }
     }},
    {"OneAreaWithHundredThousandTypes", HundredThousandTypes,
     [](const Catalogue& c, const QByteArray&) {
       ASSERT_EQ(c.AreaCount, 1);
       ASSERT_EQ(c.Areas[0].TypeCount, 100000);
       for (int t = 0; t < 100000; t += 9999) {
         const mArea::tType& type = c.Areas[0].Types[t];
         EXPECT_EQ(type.Name, QStringLiteral("T%1").arg(t));
         EXPECT_EQ(type.Occurrence, t % 2 ? 5 : 3);
         EXPECT_EQ(c.RangeItems(0, t, 5).Items(), QStringList{QStringLiteral("x%1").arg(t)});
       }
     }},
    {"OneTypeWithMillionItems", MillionItems,
     [](const Catalogue& c, const QByteArray&) {
       ASSERT_EQ(c.AreaCount, 1);
       ASSERT_EQ(c.Areas[0].TypeCount, 1);
       EXPECT_EQ(c.Areas[0].Types[0].Occurrence, 4);
       const cList items = c.ClassItems(0, 0, 3);
       ASSERT_EQ(items.Length(), 1000000);
       EXPECT_EQ(items.GetItem(0), QStringLiteral("i0"));
       EXPECT_EQ(items.GetItem(999999), QStringLiteral("i999999"));
       EXPECT_EQ(c.RangeItems(0, 0, 2).Length(), 0);
       EXPECT_EQ(c.RangeItems(0, 0, 3).Length(), 1000000);
       EXPECT_EQ(c.RangeItems(0, 0, 5).Length(), 1000000);
     }},
};

void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.name; }

class BadCatalogueTest : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(BadCatalogueTest, LoadsToItsOutcomeAndTheCoreStillWorks) {
  const CatalogueCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("suche.ini"));
  const QByteArray bytes = c.bytes();
  WriteBytes(path, bytes);
  const Snapshot before = TakeSnapshot(dir.path());

  Catalogue catalogue;
  {
    // Loading rolls no die: the empty script throws on any draw.
    mArea::ScriptedRandomSource noDraws;
    mArea::LoadCatalogue(catalogue, path);
    EXPECT_EQ(noDraws.Draws(), 0u);
  }
  c.expect(catalogue, bytes);
  EXPECT_TRUE(TakeSnapshot(dir.path()) == before) << "loading changed the program directory";

  // The model keeps its counts, and whatever was loaded can be searched.
  ASSERT_EQ(catalogue.AreaCount, catalogue.Areas.size());
  for (const mArea::tArea& area : catalogue.Areas) ASSERT_EQ(area.TypeCount, area.Types.size());
  if (catalogue.AreaCount > 0) {
    mArea::SetRandomSource(nullptr);
    mArea::SeedRandomSource(3);
    AttemptRegister reg;
    reg.Roll(catalogue, 0, AllTypesOf(catalogue, 0), 1);
    ASSERT_EQ(reg.AttemptCount, 1);
    EXPECT_EQ(reg.Attempts[0].TypeNames.Length(), catalogue.Areas[0].TypeCount);
    EXPECT_EQ(reg.Attempts[0].Findings.Length(), catalogue.Areas[0].TypeCount);
  }
  ExpectCoreStillRollsAndReports();
}

INSTANTIATE_TEST_SUITE_P(Hardening, BadCatalogueTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CatalogueCase>& info) {
                           return std::string(info.param.name);
                         });

// Catalogues that are no readable regular file (UnreadableCatalogueCases): none is read from;
// each gives an empty catalogue and its reason.
class UnreadableCatalogueTest : public ::testing::TestWithParam<UnreadableCatalogueCase> {};

TEST_P(UnreadableCatalogueTest, IsNotReadAndSaysWhy) {
  const UnreadableCatalogueCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("suche.ini"));
  c.make(path);
  if (HasFatalFailure()) return;
  const Snapshot before = TakeSnapshot(dir.path());

  Catalogue catalogue;
  mArea::LoadResult result;
  {
    mArea::ScriptedRandomSource noDraws;
    result = mArea::LoadCatalogue(catalogue, path);
    EXPECT_EQ(noDraws.Draws(), 0u);
  }
  EXPECT_EQ(result.status, c.status);
  EXPECT_TRUE(result.reason.startsWith(QStringLiteral("\u201E") + path + QStringLiteral("\u201C ")))
      << result.reason.toStdString();
  EXPECT_TRUE(result.reason.endsWith(QString::fromUtf8(c.reason))) << result.reason.toStdString();
  ExpectEmpty(catalogue, QByteArray());
  EXPECT_TRUE(TakeSnapshot(dir.path()) == before) << "loading changed the program directory";
  ExpectCoreStillRollsAndReports();
}

INSTANTIATE_TEST_SUITE_P(Hardening, UnreadableCatalogueTest, ::testing::ValuesIn(UnreadableCatalogueCases()),
                         [](const ::testing::TestParamInfo<UnreadableCatalogueCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hardening
