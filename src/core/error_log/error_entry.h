// One recorded error of the running application, and its JSON form in
// "error-log.json". A value; ErrorLog makes and replaces entries, the error report and
// the error box read them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace morvane {

struct ErrorEntry {
  std::int64_t time = 0;            // Unix microseconds; when it was (last) recorded
  std::string message;              // masked description of the error
  std::string stack;                // trimmed stack trace, empty when there was none
  std::optional<std::string> page;  // the page the user was on, such as /bills
  std::int64_t count = 1;           // how many times it happened in a row
  std::string kind = "error";       // "error", or "page" for a part of a page that failed

  // {"time","message","stack","page","count","kind"} in that order; the time as local
  // ISO 8601 text with milliseconds (and microseconds when not zero).
  nlohmann::ordered_json toJson() const;

  // Nothing for an element that is not an object or whose "time" does not read as a
  // date and time. Throws nlohmann::json::exception for a "page" that is not text or a
  // "count" that is not a number, which makes the whole file unreadable.
  static std::optional<ErrorEntry> fromJson(const nlohmann::json& element);

  friend bool operator==(const ErrorEntry&, const ErrorEntry&) = default;
};

}  // namespace morvane
