// What the reliability tests compare between computers: every replicated row as text,
// the net ledger figures, and the first difference between two computers' rows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "reliability/sync_simulation.h"

namespace morvane::reliability {

// Tables of this computer alone, and master columns whose value is this computer's time.
inline bool computerLocal(const std::string& table) {
  return table == "outbox" || table == "local_state" || table == "sync_rejections";
}

// Every replicated row as sorted text: clocks per field compared as maps, a master's
// deletion mark compared by whether it is set (its time is the applying computer's).
inline std::map<std::string, std::vector<std::string>> books(Computer& c) {
  std::map<std::string, std::vector<std::string>> out;
  for (const TableDescription* t : c.db().allTables()) {
    const std::string table(t->tableName());
    if (computerLocal(table)) continue;
    std::vector<std::string>& rows = out[table];
    for (const auto& row : c.db().query("SELECT * FROM " + table)) {
      const bool clocked = row.count("field_hlcs") != 0;
      nlohmann::json shown = nlohmann::json::object();  // keys sorted
      for (const auto& [column, value] : row) {
        if (clocked && column == "deleted_at") {
          shown[column] = !isNull(value);
        } else if (column == "field_hlcs" && std::holds_alternative<std::string>(value)) {
          shown[column] = nlohmann::json::parse(std::get<std::string>(value));
        } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
          shown[column] = *i;
        } else if (const auto* s = std::get_if<std::string>(&value)) {
          shown[column] = *s;
        } else if (const auto* d = std::get_if<double>(&value)) {
          shown[column] = *d;
        } else {
          shown[column] = nullptr;
        }
      }
      rows.push_back(shown.dump());
    }
    std::sort(rows.begin(), rows.end());
  }
  return out;
}

// Net figures per account and party: what every report is built from.
inline std::map<std::string, std::int64_t> ledger(Computer& c) {
  std::map<std::string, std::int64_t> out;
  for (const auto& row :
       c.db().query("SELECT account || '/' || coalesce(party_id, '') AS k, "
                    "sum(debit_paise) - sum(credit_paise) AS net FROM ledger_entries GROUP BY k")) {
    out[std::get<std::string>(row.at("k"))] = std::get<std::int64_t>(row.at("net"));
  }
  return out;
}

// The first difference between two computers' books, or empty.
inline std::string firstDifference(const std::map<std::string, std::vector<std::string>>& a,
                                   const std::map<std::string, std::vector<std::string>>& b) {
  for (const auto& [table, rows] : a) {
    const auto& other = b.at(table);
    if (rows == other) continue;
    std::string out = table + ": " + std::to_string(rows.size()) + " rows against " +
                      std::to_string(other.size());
    for (const auto& row : rows) {
      if (!std::binary_search(other.begin(), other.end(), row)) {
        out += "\n  only on the first: " + row;
        break;
      }
    }
    for (const auto& row : other) {
      if (!std::binary_search(rows.begin(), rows.end(), row)) {
        out += "\n  only on the second: " + row;
        break;
      }
    }
    return out;
  }
  return {};
}

}  // namespace morvane::reliability
