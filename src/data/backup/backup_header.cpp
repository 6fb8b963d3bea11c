// JSON form of the backup header, written in its fixed key order and read strictly.
#include "data/backup/backup_header.h"

#include <cstdio>
#include <limits>

#include "core/time/civil.h"
#include "core/time/local_time.h"
#include "data/backup/backup_errors.h"

namespace morvane {
namespace {

// Turns a backup header into JSON and back, and formats its time as UTC text. Reading goes through
// small accessors that look up a key, check its JSON type and throw DamagedBackup naming the key,
// so the first bad field ends the parse. Writing and reading must agree on the same ten key names,
// and the text made for the time must stay readable by the parser used in fromJson.
const nlohmann::json& member(const nlohmann::json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end()) throw DamagedBackup(std::string("the header lacks \"") + key + "\"");
  return *it;
}

std::string textOf(const nlohmann::json& json, const char* key) {
  const nlohmann::json& value = member(json, key);
  if (!value.is_string())
    throw DamagedBackup(std::string("the header's \"") + key + "\" is not a string");
  return value.get<std::string>();
}

std::int64_t integerOf(const nlohmann::json& json, const char* key) {
  const nlohmann::json& value = member(json, key);
  // The library keeps non-negative parsed integers as unsigned, so their range is checked before
  // the cast: 9223372036854775808, one past the signed maximum, is refused instead of turning
  // negative.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      throw DamagedBackup(std::string("the header's \"") + key + "\" is out of range");
    return static_cast<std::int64_t>(n);
  }
  // Negative integers get this far and pass; 3.0 is stored as a floating-point number and is
  // refused.
  if (!value.is_number_integer())
    throw DamagedBackup(std::string("the header's \"") + key + "\" is not an integer");
  return value.get<std::int64_t>();
}

}  // namespace

std::string utcIsoMicros(BackupTime time) {
  const std::int64_t micros = time.time_since_epoch().count();
  // Floor division keeps the remainders non-negative before 1970: -1 microsecond gives second -1
  // and fraction 999999, then day -1 and second 86399 of that day, so the clock reads
  // 23:59:59.999999.
  const std::int64_t seconds = civil::floorDiv(micros, 1'000'000);
  const std::int64_t fraction = micros - seconds * 1'000'000;
  const std::int64_t days = civil::floorDiv(seconds, 86'400);
  const std::int64_t ofDay = seconds - days * 86'400;
  std::string out = civil::formatYmd(civil::civilFromDays(days));
  char clock[32];
  std::snprintf(clock, sizeof clock, "T%02d:%02d:%02d.%03d", static_cast<int>(ofDay / 3600),
                static_cast<int>(ofDay / 60 % 60), static_cast<int>(ofDay % 60),
                static_cast<int>(fraction / 1000));
  out += clock;
  // A fraction of 250000 prints as .250 and one of 250007 as .250007; the zero padding keeps the
  // last three digits in place.
  if (fraction % 1000 != 0) {
    std::snprintf(clock, sizeof clock, "%03d", static_cast<int>(fraction % 1000));
    out += clock;
  }
  return out + "Z";
}

nlohmann::ordered_json BackupHeader::toJson() const {
  // ordered_json keeps insertion order, while plain json would sort the keys, so the order of
  // these assignments is the order in the file.
  nlohmann::ordered_json j;
  j["business_id"] = businessId;
  j["business_name"] = businessName;
  j["device_id"] = deviceId;
  j["series_code"] = seriesCode;
  j["install_id"] = installId;
  j["schema_version"] = schemaVersion;
  j["app_version"] = appVersion;
  j["created_at"] = utcIsoMicros(createdAt);
  j["bills"] = bills;
  j["unsent"] = unsent;
  return j;
}

BackupHeader BackupHeader::fromJson(const nlohmann::json& json) {
  // Fields are found by name, so key order does not matter here and unknown keys are ignored.
  if (!json.is_object()) throw DamagedBackup("the header is not a JSON object");
  BackupHeader h;
  h.businessId = textOf(json, "business_id");
  h.businessName = textOf(json, "business_name");
  h.deviceId = textOf(json, "device_id");
  h.seriesCode = textOf(json, "series_code");
  h.installId = textOf(json, "install_id");
  h.schemaVersion = integerOf(json, "schema_version");
  h.appVersion = textOf(json, "app_version");
  const std::string created = textOf(json, "created_at");
  const auto micros = localtime::parseIsoMicros(created);
  if (!micros) throw DamagedBackup("the header's \"created_at\" is not a date-time");
  h.createdAt = BackupTime(std::chrono::microseconds(*micros));
  h.bills = integerOf(json, "bills");
  h.unsent = integerOf(json, "unsent");
  return h;
}

}  // namespace morvane
