// SPDX-License-Identifier: GPL-3.0-or-later
// The odds against a million real attempts (a tenth in the sanitizer build) on the shipped sample
// catalogue, rolled with the program's own random source: every figure within four standard
// errors of what was rolled.
// One case per area, each with its share of the attempts, so that they can run side by side.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <QHash>

#include <gtest/gtest.h>

#include "catalogue/loader.h"
#include "search/area_search.h"
#include "search/odds.h"
#include "search/random_source.h"
#include "search/testing/area_type_list.h"
#include "search/testing/print_qstring.h"

namespace mArea {
namespace {

#ifdef FUNDWURF_SANITIZE
constexpr int kAttempts = 100000;  // the sanitizer build rolls a tenth: each attempt is far slower
#else
constexpr int kAttempts = 1000000;
#endif
constexpr int kSampleAreas = 5;
constexpr double kMostStandardErrors = 4;

// Sums of one figure over the attempts: how often it happened, or how many, and their squares.
struct Sums {
  double sum = 0;
  double squares = 0;
  void Add(double x) {
    sum += x;
    squares += x * x;
  }
};

// Returns how many standard errors the mean of `sums` over `n` attempts lies from `expected`;
// the standard error is that of the rolled values (for a 0/1 figure, of the expected chance).
double Deviation(const Sums& sums, int n, long double expected, bool zeroOne) {
  const double mean = sums.sum / n;
  const double variance = zeroOne ? static_cast<double>(expected * (1 - expected))
                                  : std::max(0.0, sums.squares / n - mean * mean);
  const double error = std::sqrt(variance / n);
  const double off = std::fabs(mean - static_cast<double>(expected));
  if (error == 0) return off == 0 ? 0 : HUGE_VAL;
  return off / error;
}

class OddsSampledTest : public ::testing::TestWithParam<int> {};

TEST_P(OddsSampledTest, AMillionAttemptsOnTheSampleCatalogueMatchTheOdds) {
  Catalogue catalogue;
  LoadCatalogue(catalogue, QStringLiteral(FUNDWURF_SOURCE_DIR "/data/suche.ini"));
  ASSERT_EQ(catalogue.AreaCount, kSampleAreas) << "one case per area of the sample";
  const int a = GetParam();
  SetRandomSource(nullptr);
  SeedRandomSource(20261223 + static_cast<std::uint64_t>(a));

  double worst = 0;
  QString worstFigure;
  const auto check = [&](const Sums& sums, int n, long double expected, bool zeroOne,
                         const QString& figure) {
    const double deviation = Deviation(sums, n, expected, zeroOne);
    EXPECT_LE(deviation, kMostStandardErrors) << figure.toStdString();
    if (deviation > worst) {
      worst = deviation;
      worstFigure = figure;
    }
  };

  int figures = 0;
  const int perArea = kAttempts / kSampleAreas;
  {
    const AreaTypeList list(catalogue, a);
    const AreaOdds odds = ComputeAreaOdds(catalogue, a, list, true);
    // Per type: the position of each item, and per item how often it was found and how many.
    std::vector<QHash<QString, int>> position(odds.Types.size());
    std::vector<std::vector<Sums>> found(odds.Types.size());
    std::vector<std::vector<Sums>> number(odds.Types.size());
    for (size_t j = 0; j < odds.Types.size(); ++j) {
      for (const ItemOdds& item : odds.Types[j].Items) {
        position[j].insert(item.Item.toString(), static_cast<int>(position[j].size()));
      }
      found[j].resize(odds.Types[j].Items.size());
      number[j].resize(odds.Types[j].Items.size());
    }
    std::vector<Sums> typeNothing(odds.Types.size());
    Sums nothing;
    QString log;
    std::vector<int> counts;
    for (int i = 0; i < perArea; ++i) {
      const tAttempt attempt = SearchArea(catalogue, a, list, log, true);
      bool none = true;
      for (size_t j = 0; j < odds.Types.size(); ++j) {
        const QString& findings = attempt.Findings.GetItem(static_cast<int>(j));
        const bool empty = findings == NothingFound();
        none = none && empty;
        typeNothing[j].Add(empty ? 1 : 0);
        counts.assign(odds.Types[j].Items.size(), 0);
        if (!empty) {
          for (const QString& item : findings.split(QStringLiteral(", "))) {
            ++counts[static_cast<size_t>(position[j].value(item))];
          }
        }
        for (size_t k = 0; k < counts.size(); ++k) {
          found[j][k].Add(counts[k] > 0 ? 1 : 0);
          number[j][k].Add(counts[k]);
        }
      }
      nothing.Add(none ? 1 : 0);
    }

    const QString area = catalogue.Areas.at(a).Name;
    check(nothing, perArea, odds.Nothing, true, area + QStringLiteral(": kein Fund"));
    for (size_t j = 0; j < odds.Types.size(); ++j) {
      const TypeOdds& type = odds.Types[j];
      const QString prefix = area + QStringLiteral(" / ") + type.Name + QStringLiteral(" / ");
      check(typeNothing[j], perArea, type.Nothing, true, prefix + NothingFound());
      for (size_t k = 0; k < type.Items.size(); ++k) {
        const ItemOdds& item = type.Items[k];
        check(found[j][k], perArea, item.PerAttempt, true, prefix + item.Item.toString());
        check(number[j][k], perArea, type.Expected(item), false,
              prefix + item.Item.toString() + QStringLiteral(" (Anzahl)"));
        figures += 2;
      }
    }
  }
  EXPECT_GT(figures, 20);
  std::printf("%d attempts, %d item figures; largest deviation %.2f standard errors (%s)\n",
              perArea, figures, worst, worstFigure.toUtf8().constData());
  RecordProperty("largest_deviation", QString::number(worst, 'f', 2).toStdString());
}

INSTANTIATE_TEST_SUITE_P(EveryArea, OddsSampledTest, ::testing::Range(0, kSampleAreas));

}  // namespace
}  // namespace mArea
