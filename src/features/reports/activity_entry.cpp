/*
 * Parses single change log entries from JSON and reads id-to-name maps from the local database.
 * Parsing is strict about the required keys and lenient about the rest, so an entry either comes
 * out complete or throws. The lookups are a snapshot taken table by table, with the series read
 * before the bills because a bill's label needs its series prefix.
 */
#include "features/reports/activity_entry.h"

#include <charconv>

#include "data/local/app_database.h"
#include "data/remote/api_exception.h"
#include "data/store/row_writes.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// A missing key, a null and a value of another type all throw; an empty text passes.
std::string requiredText(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) {
    throw ApiTypeError(std::string("A change log entry lacks the text \"") + key + "\"");
  }
  return it->get<std::string>();
}

// A value of the wrong type counts as absent here and does not fail the entry.
std::optional<std::string> optionalText(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The result is an object in every case, so its keys can be looked up without a type check.
Json mapOf(const Json& json, const char* key) {
  const auto it = json.find(key);
  return it != json.end() && it->is_object() ? *it : Json::object();
}

// Table and column become part of the SQL text, so they must be fixed names as in read below. A
// row without a text id is skipped, and a missing name is stored as an empty text.
std::map<std::string, std::string> namesOf(AppDatabase& db, const char* table, const char* column) {
  std::map<std::string, std::string> out;
  for (const auto& row :
       db.query(std::string("SELECT id, ") + column + " AS value FROM " + table)) {
    if (auto id = rows::textOf(row, "id")) out[*id] = rows::textOf(row, "value").value_or("");
  }
  return out;
}

}  // namespace

ActivityEntry ActivityEntry::fromJson(const Json& json) {
  if (!json.is_object()) throw ApiTypeError("A change log entry is not an object");
  ActivityEntry e;
  const auto seq = json.find("seq");
  // A 7 is accepted, while 7.0 and "7" are refused.
  if (seq == json.end() || !seq->is_number_integer()) {
    throw ApiTypeError("A change log entry lacks the whole number \"seq\"");
  }
  e.seq = seq->get<std::int64_t>();
  e.hlc = requiredText(json, "hlc");
  e.receivedAt = requiredText(json, "received_at");
  e.userId = optionalText(json, "user_id");
  e.userName = optionalText(json, "user_name");
  e.deviceId = requiredText(json, "device_id");
  e.seriesCode = optionalText(json, "series_code");
  e.entity = requiredText(json, "entity");
  e.entityId = requiredText(json, "entity_id");
  e.opType = requiredText(json, "op_type");
  e.details = mapOf(json, "details");
  e.before = mapOf(json, "before");
  return e;
}

std::optional<std::int64_t> ActivityEntry::stampMillis() const {
  // "1700000000000-0003" gives the head "1700000000000"; a stamp without a dash is taken whole.
  const std::string head = hlc.substr(0, hlc.find('-'));
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), value);
  // The end check refuses a head such as "12x", of which only the 12 was read; the error check
  // also covers a number too large for 64 bits.
  if (head.empty() || error != std::errc() || end != head.data() + head.size()) return std::nullopt;
  return value;
}

std::string billNumberLabel(const std::optional<std::string>& prefix, std::int64_t number) {
  std::string digits = std::to_string(number);
  // 42 becomes "0042" and 12345 stays as it is. The size test also keeps the unsigned subtraction
  // from wrapping around.
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return prefix.value_or("?") + "-" + digits;
}

ActivityLookups ActivityLookups::read(AppDatabase& db) {
  ActivityLookups out;
  out.series = namesOf(db, "invoice_series", "prefix");
  out.parties = namesOf(db, "parties", "name");
  out.items = namesOf(db, "items", "name");
  out.staff = namesOf(db, "staff", "name");
  for (const auto& row : db.query("SELECT id, series_id, number FROM invoices")) {
    const auto id = rows::textOf(row, "id");
    const auto seriesId = rows::textOf(row, "series_id");
    const auto number = rows::integerOf(row, "number");
    // A bill without an id or a number gets no label at all.
    if (!id || !number) continue;
    std::optional<std::string> prefix;
    if (seriesId) {
      // A bill with no series, or one not found, keeps an empty prefix and is labelled like
      // "?-0042".
      if (const auto it = out.series.find(*seriesId); it != out.series.end()) prefix = it->second;
    }
    out.bills[*id] = billNumberLabel(prefix, *number);
  }
  return out;
}

}  // namespace morvane
