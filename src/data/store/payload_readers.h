// Reading an operation's payload. The column readers (`_str` ... `_njson`) give a value
// for a partial row write: absent (the key is missing, the column stays) or present (the
// value, or NULL). The direct reads serve handlers that need the value itself. Every
// value of an unexpected JSON type fails with PayloadTypeError; nothing is guessed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/time/date_time.h"
#include "data/local/sql_value.h"
#include "data/store/sync_op.h"

namespace morvane {

// A column value to write: none leaves the column alone, a value (maybe NULL) writes it.
using ColumnValue = std::optional<SqlValue>;

// ---- column readers
ColumnValue _str(const Payload& payload, std::string_view key);
ColumnValue _nstr(const Payload& payload, std::string_view key);
ColumnValue _int(const Payload& payload, std::string_view key);
ColumnValue _nint(const Payload& payload, std::string_view key);
ColumnValue _bool(const Payload& payload, std::string_view key);
ColumnValue _nbool(const Payload& payload, std::string_view key);
// Any JSON value as its compact text; null as NULL.
ColumnValue _njson(const Payload& payload, std::string_view key);

// The texts of a non-empty JSON list of texts; none for any other value.
std::optional<std::vector<std::string>> _serials(const nlohmann::ordered_json& value);

// The compact JSON text of a value, keys in their own order.
std::string compactJson(const nlohmann::ordered_json& value);

namespace payload {

// The value under key, or nullptr when the key is missing (a null value is returned).
const nlohmann::ordered_json* find(const Payload& payload, std::string_view key);

// A value found under key, not null, as the column value of a text, an integer or a flag
// (1 or 0); a value of another JSON type fails as the direct reads below do.
SqlValue textColumn(const nlohmann::ordered_json& value, std::string_view key);
// The text a column takes from a value that must be one, without a copy.
const std::string& textColumnRef(const nlohmann::ordered_json& value, std::string_view key);
SqlValue integerColumn(const nlohmann::ordered_json& value, std::string_view key);
SqlValue flagColumn(const nlohmann::ordered_json& value, std::string_view key);

// Required: missing or null fails as well as another type.
std::string text(const Payload& payload, std::string_view key);
// The same text where it lies in the payload.
const std::string& textRef(const Payload& payload, std::string_view key);
std::int64_t integer(const Payload& payload, std::string_view key);
bool boolean(const Payload& payload, std::string_view key);
// Optional: missing or null gives none; another type fails.
std::optional<std::string> optText(const Payload& payload, std::string_view key);
// The same text where it lies in the payload; nullptr when missing or null.
const std::string* optTextRef(const Payload& payload, std::string_view key);
std::optional<std::int64_t> optInteger(const Payload& payload, std::string_view key);
std::optional<bool> optBoolean(const Payload& payload, std::string_view key);
// A JSON list of objects; missing or null gives none, another type fails, and so does
// an element that is not an object.
std::optional<std::vector<nlohmann::ordered_json>> optObjects(const Payload& payload,
                                                              std::string_view key);
std::vector<nlohmann::ordered_json> objects(const Payload& payload, std::string_view key);
// The objects of that list as they are in the payload, which must outlive them; missing
// or null fails like objects().
std::vector<const Payload*> objectsIn(const Payload& payload, std::string_view key);

// A required ISO 8601 date-time text: PayloadTypeError when it is not a text,
// PayloadFormatError when the text does not read.
DateTime instant(const Payload& payload, std::string_view key);
// The instant of a date-time text, or none when the key is missing, not a text or not
// a date-time; never fails.
std::optional<DateTime> instantIfReadable(const Payload& payload, std::string_view key);

}  // namespace payload
}  // namespace morvane
