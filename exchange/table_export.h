// SPDX-License-Identifier: GPL-3.0-or-later
// The finds of an area's types written for other table tools, the chances kept exactly.
//
// Foundry: a roll table document per type in the JSON form of the virtual tabletop Foundry VTT
// (version 12 and later read it with „Import Data“): each result one find's result with its
// integer weight and contiguous range, formula 1d<sum of weights>, drawn with replacement; the
// description says in German how many finds a search draws. Markdown: per type a table of the
// W20 under a `dice: 1d20` heading and one table per pool with its own die, as dice-rolling
// notes take them.
#pragma once

#include <QByteArray>
#include <QList>

#include "exchange/find_table.h"

namespace exchange {

// Returns the roll table document of `table` as Foundry's JSON, UTF-8.
QByteArray FoundryTable(const FindTable& table);

// Returns the documents of `tables` as one JSON array, UTF-8 (one document alone when there is
// one table, as „Import Data“ takes one document a file).
QByteArray FoundryTables(const QList<FindTable>& tables);

// Returns the Markdown of the types of one area: the W20 table and the pools of each type, as
// `catalogue` holds them.
QByteArray MarkdownTables(const mArea::Catalogue& catalogue, int a, const QList<int>& types);

}  // namespace exchange
