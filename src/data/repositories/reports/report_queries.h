// The read side of the reports: one-time reads of raw SQL that a report object narrows to
// one firm (or godown) by rewriting the statement before it runs, and the figures built
// from them. Made by the report viewer per load with the report's scope, by the home
// page's stock figure, and by other callers without a scope. Its only changing state is
// the FIFO book cache, which lives exactly as long as the object and is never cleared.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/local/app_database.h"
#include "data/local/sql_value.h"
#include "data/repositories/queries/sale_filter.h"
#include "domain/costing/fifo_book.h"

// Each family of reports declares its records in a header of its own, included here.
// ---- records: costing, profit, position, stock, day book
// ---- records: GST report
// ---- records: dashboard, registers, ageing, totals, compliance

namespace morvane {

class ReportQueries {
 public:
  // A finished or still running FIFO book computation, shared by every caller of a key.
  using BookFuture = std::shared_future<std::shared_ptr<const FifoBook>>;

  explicit ReportQueries(AppDatabase& db, std::optional<std::string> scope = std::nullopt)
      : db_(&db), scope_(std::move(scope)) {}

  AppDatabase& database() const { return *db_; }
  const std::optional<std::string>& scope() const { return scope_; }

  // The statement narrowed to the object's place scope (Queries::scopedTo).
  std::string scoped(std::string_view sql) const;
  // Runs a SELECT through scoped() with its "?" bound in order. Only integers and texts
  // bind; anything else fails with "Unsupported report argument " before the statement
  // runs, as does a scope that is not a firm.
  std::vector<ResultRow> rows(std::string_view sql, const SqlArgs& args = {}) const;
  // The integer in a column, 0 when it is null or missing.
  static std::int64_t intOf(const ResultRow& row, std::string_view column);

  // ---- costing, profit, position, stock, day book

  // ---- GST report

  // ---- dashboard, registers, ageing, totals, compliance

 private:
  AppDatabase* db_;
  std::optional<std::string> scope_;
  // Keyed by business date, "/" and item id; see fifoBook.
  mutable std::mutex cacheMutex_;
  mutable std::map<std::string, BookFuture> bookCache_;
};

}  // namespace morvane
