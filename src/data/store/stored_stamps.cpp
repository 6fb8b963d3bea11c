// Stamps are texts of fixed width, so the largest text is the latest stamp.
#include "data/store/stored_stamps.h"

#include <variant>

namespace morvane {
namespace {

// The tables whose rows carry the stamp of the last operation applied to them.
constexpr const char* kStampedTables[] = {
    "outbox",       "attendance",        "batches",     "business",       "firms",
    "godowns",      "gst_filings",       "items",       "money_accounts", "parties",
    "party_prices", "price_list_prices", "price_lists", "repeat_bills",   "service_reminders",
    "staff",        "tax_components",    "tax_rates",   "tds_tcs_rates"};

constexpr const char* kAppliedStamp = "applied_stamp";

}  // namespace

void keepAppliedStamp(AppDatabase& database, const std::string& stamp) {
  if (stamp.empty()) return;
  database.execute(
      "INSERT INTO local_state (key, value) VALUES (?, ?) "
      "ON CONFLICT (key) DO UPDATE SET value = max(value, excluded.value)",
      {std::string(kAppliedStamp), stamp});
}

std::optional<std::string> largestStoredStamp(AppDatabase& database) {
  std::string sql =
      "SELECT MAX(m) AS latest FROM (SELECT value AS m FROM local_state WHERE key = '";
  sql += kAppliedStamp;
  sql += "'";
  for (const char* table : kStampedTables) {
    sql += std::string(" UNION ALL SELECT MAX(hlc) AS m FROM ") + table;
  }
  sql += ")";
  const auto rows = database.query(sql);
  if (rows.empty()) return std::nullopt;
  const auto value = rows.front().find("latest");
  if (value == rows.front().end()) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&value->second)) return *text;
  return std::nullopt;
}

}  // namespace morvane
