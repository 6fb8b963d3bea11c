// The SQL form of a person's sight: the conditions that keep, of a statement's documents
// or payments, exactly those BillSight::sees and seesPayment let through. Every list,
// search, statement and export that hands documents to a person appends them, so the
// SQL and the C++ answer never part ways. Every value is bound, never written in.
#pragma once

#include <string>
#include <string_view>

#include "data/local/sql_value.h"
#include "domain/users/bill_sight.h"

namespace morvane::sql {

// The condition, starting with " AND", that keeps the documents of invoices `alias`
// that the sight sees; empty for a sight that sees everything. Its values are appended
// to bound in the order of their places.
std::string billSight(const BillSight& sight, SqlArgs& bound, std::string_view alias = "i");

// The same for the payments `alias`: the directions and firms the sight sees.
std::string paymentSight(const BillSight& sight, SqlArgs& bound, std::string_view alias = "p");

}  // namespace morvane::sql
