// The register reports' test fixture: the query tests' in-memory business with builders
// for the rows only the registers read (expenses, journal lines, staff, batches).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/repositories/queries/query_fixture.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane::query_test {

inline const std::string kFirmA = "aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa";
inline const std::string kFirmB = "bbbbbbbb-bbbb-bbbb-bbbb-bbbbbbbbbbbb";
// Serves both as the id of a godown row and, passed bare to scopedTo, as a scope. A firm's id
// needs "firm:" in front to be a scope.
inline const std::string kGodown = "99999999-9999-9999-9999-999999999999";

class RegisterTest : public QueryTest {
 protected:
  // Reads with no scope. It is built along with the fixture object, before SetUp runs, so the base
  // class must have db ready in its constructor.
  ReportQueries reports{*db};

  ReportQueries scopedTo(const std::string& scope) { return ReportQueries(*db, scope); }

  // The row is active and paid in cash; a test that needs a cancelled one changes the status
  // before storing it. Without a firmId the expense belongs to no firm.
  static Expense expenseRow(std::string id, std::string category, std::int64_t amountPaise,
                            std::string paidOn, std::optional<std::string> firmId = std::nullopt) {
    Expense e;
    e.id = std::move(id);
    e.category = std::move(category);
    e.amountPaise = amountPaise;
    e.mode = "cash";
    e.paidOn = std::move(paidOn);
    e.status = "active";
    e.firmId = std::move(firmId);
    return e;
  }
  // The journal and source ids are built from e.id, as the parameter has already been moved from.
  // Entry "x" gets journal "j-x" and source "src-x", so entries with different ids never share a
  // journal.
  static LedgerEntry entryRow(std::string id, std::string partyId, std::string date,
                              std::int64_t debitPaise, std::int64_t creditPaise) {
    LedgerEntry e;
    e.id = std::move(id);
    e.journalId = "j-" + e.id;
    e.sourceType = "manual";
    e.sourceId = "src-" + e.id;
    e.account = "receivable";
    e.partyId = std::move(partyId);
    e.entryDate = std::move(date);
    e.debitPaise = debitPaise;
    e.creditPaise = creditPaise;
    return e;
  }
};

}  // namespace morvane::query_test
