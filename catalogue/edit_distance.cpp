// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/edit_distance.h"

#include <algorithm>
#include <vector>

namespace mArea {

int EditDistance(QStringView a, QStringView b) {
  const qsizetype n = a.size();
  const qsizetype m = b.size();
  // Three rows of the table: d[i][j] is the distance between the first i of a and first j of b.
  std::vector<int> before(m + 1), last(m + 1), row(m + 1);
  for (qsizetype j = 0; j <= m; ++j) last[j] = static_cast<int>(j);
  for (qsizetype i = 1; i <= n; ++i) {
    row[0] = static_cast<int>(i);
    for (qsizetype j = 1; j <= m; ++j) {
      const int replace = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + replace});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
    }
    std::swap(before, last);
    std::swap(last, row);
  }
  return last[m];
}

}  // namespace mArea
