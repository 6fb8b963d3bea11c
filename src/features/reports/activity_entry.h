// One entry of the server's change log, and the names the change log's sentences look
// up in the open business (parties, products, staff, series prefixes and bill numbers,
// deleted rows included).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace morvane {

class AppDatabase;

struct ActivityEntry {
  std::int64_t seq = 0;
  std::string hlc;
  std::string receivedAt;  // as the server wrote it
  std::optional<std::string> userId;
  std::optional<std::string> userName;
  std::string deviceId;
  std::optional<std::string> seriesCode;
  std::string entity;
  std::string entityId;
  std::string opType;
  nlohmann::ordered_json details = nlohmann::ordered_json::object();
  nlohmann::ordered_json before = nlohmann::ordered_json::object();

  // Throws ApiTypeError for a missing or mistyped required key.
  static ActivityEntry fromJson(const nlohmann::ordered_json& json);
  // The milliseconds since the epoch of the change: the clock stamp's first part, or
  // none when that is not a whole number (then the time received stands in).
  std::optional<std::int64_t> stampMillis() const;
};

struct ActivityLookups {
  std::map<std::string, std::string> parties;
  std::map<std::string, std::string> items;
  std::map<std::string, std::string> staff;
  std::map<std::string, std::string> series;  // id to prefix
  std::map<std::string, std::string> bills;   // id to "PREFIX-0042"

  static ActivityLookups read(AppDatabase& database);
};

// "PREFIX-0042": the prefix ("?" when unknown), "-" and the number padded to 4 digits.
std::string billNumberLabel(const std::optional<std::string>& prefix, std::int64_t number);

}  // namespace morvane
