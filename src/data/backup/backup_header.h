// The descriptive header at the start of a backup's contents: whose business it is,
// which computer made it, the schema it holds and two counts for the restore screen.
// Its JSON form has a fixed key order and every key is required on reading.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace morvane {

// A moment with microseconds, as the backup settings and headers keep it.
using BackupTime = std::chrono::sys_time<std::chrono::microseconds>;

struct BackupHeader {
  std::string businessId;
  std::string businessName;
  std::string deviceId;
  std::string seriesCode;
  std::string installId;
  std::int64_t schemaVersion = 0;
  std::string appVersion;
  BackupTime createdAt{};
  std::int64_t bills = 0;
  std::int64_t unsent = 0;

  nlohmann::ordered_json toJson() const;
  // Throws DamagedBackup when a key is missing, has another JSON type, or created_at
  // is not a date-time.
  static BackupHeader fromJson(const nlohmann::json& json);

  friend bool operator==(const BackupHeader&, const BackupHeader&) = default;
};

// "2025-03-05T04:30:00.000Z": UTC, milliseconds always, microseconds when not zero.
std::string utcIsoMicros(BackupTime time);

}  // namespace morvane
