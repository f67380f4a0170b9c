// SPDX-License-Identifier: GPL-3.0-or-later
// Records as comparable texts, for tests that check records field by field.
#pragma once

#include <QList>
#include <QStringList>

#include "search/area_search.h"

// Returns one text per record with every field, so that two lists compare equal exactly when
// their records do.
inline QStringList Fields(const QList<mArea::tAttempt>& attempts) {
  QStringList texts;
  for (const mArea::tAttempt& a : attempts) {
    texts.append(QStringList{
        a.Caption, a.AreaName, a.TypeNames.Items().join(u'\x1F'), a.Findings.Items().join(u'\x1F'),
        QString::number(a.TypeNames.Length()), QString::number(a.Findings.Length())}
                     .join(u'\x1E'));
  }
  return texts;
}
