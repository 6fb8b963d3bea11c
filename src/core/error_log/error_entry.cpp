// The file form of an entry. Values of the wrong kind in "message", "stack" and "kind"
// are taken as their JSON text; "page" and "count" must have the right kind.
#include "core/error_log/error_entry.h"

#include <cmath>

#include "core/time/local_time.h"

namespace morvane {

namespace {

// Text is returned without quotes, other values as JSON: 5 becomes "5" and null becomes empty
// text.
std::string textForm(const nlohmann::json& value) {
  if (value.is_null()) return {};
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

// A missing member and an explicit null both take the fallback, so a null "kind" reads as "error"
// and not as empty text.
std::string member(const nlohmann::json& object, const char* key, const char* fallback) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  return textForm(*it);
}

}  // namespace

nlohmann::ordered_json ErrorEntry::toJson() const {
  // The ordered form keeps members as inserted, whereas plain json would sort them by name. A
  // missing page is written as null, which fromJson reads back as no page.
  nlohmann::ordered_json j;
  j["time"] = localtime::isoLocalMicros(time);
  j["message"] = message;
  j["stack"] = stack;
  j["page"] = page ? nlohmann::ordered_json(*page) : nlohmann::ordered_json(nullptr);
  j["count"] = count;
  j["kind"] = kind;
  return j;
}

std::optional<ErrorEntry> ErrorEntry::fromJson(const nlohmann::json& element) {
  if (!element.is_object()) return std::nullopt;
  const auto timeIt = element.find("time");
  if (timeIt == element.end()) return std::nullopt;
  const auto time = localtime::parseIsoMicros(textForm(*timeIt));
  // An empty result drops this element alone: readFile passes over it and keeps the others.
  if (!time) return std::nullopt;

  ErrorEntry entry;
  entry.time = *time;
  entry.message = member(element, "message", "");
  entry.stack = member(element, "stack", "");
  entry.kind = member(element, "kind", "error");

  const auto countIt = element.find("count");
  // A missing or null count keeps the default of 1.
  if (countIt != element.end() && !countIt->is_null()) {
    if (!countIt->is_number()) {
      throw nlohmann::json::type_error::create(302, "count is not a number", &*countIt);
    }
    if (countIt->is_number_float()) {
      const double v = countIt->get<double>();
      // The range is checked before the cast, since converting a double too large for a 64-bit
      // integer is undefined. The limit lies below 2^53, so whole numbers up to it are exact.
      if (!std::isfinite(v) || std::fabs(v) > 9.0e15) {
        throw nlohmann::json::type_error::create(302, "count is out of range", &*countIt);
      }
      // The fraction is cut towards zero: 2.9 counts as 2.
      entry.count = static_cast<std::int64_t>(std::trunc(v));
    } else {
      entry.count = countIt->get<std::int64_t>();
    }
  }
  const auto pageIt = element.find("page");
  if (pageIt != element.end() && !pageIt->is_null()) {
    entry.page = pageIt->get<std::string>();  // throws for anything but text
  }
  return entry;
}

}  // namespace morvane
