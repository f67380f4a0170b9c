// SPDX-License-Identifier: GPL-3.0-or-later
// Registers of made-up records for the tests of the report and the export.
#pragma once

#include <initializer_list>
#include <utility>

#include <QString>

#include "attempts/attempt_register.h"
#include "search/area_search.h"

// Returns one record: the area's name and (type name, findings text) pairs, captioned as a roll
// captions it.
inline mArea::tAttempt Record(const QString& area,
                              std::initializer_list<std::pair<QString, QString>> cells) {
  mArea::tAttempt attempt;
  attempt.AreaName = area;
  for (const auto& [type, findings] : cells) {
    attempt.TypeNames.add(type);
    attempt.Findings.add(findings);
  }
  attempt.Caption = area + QStringLiteral(" (") + attempt.TypeNames.ToString(QStringLiteral(", ")) +
                    QStringLiteral(")");
  return attempt;
}

// Returns a register that holds `records`, in order.
inline AttemptRegister Register(std::initializer_list<mArea::tAttempt> records) {
  AttemptRegister reg;
  for (const mArea::tAttempt& r : records) reg.Attempts.append(r);
  reg.AttemptCount = static_cast<int>(reg.Attempts.size());
  return reg;
}
