// Conversions of one record field between its C++ type and the bound value, the
// result-row value, the JSON value and the text forms. The generated record, companion
// and table code calls these; the two table families differ only in how strictly a
// stored value is read and in the text form of a date-time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/time/date_time.h"
#include "data/local/column.h"
#include "data/local/result_row.h"
#include "data/local/sql_value.h"
#include "data/local/value.h"

namespace morvane {

// Setup: the setup and master tables. A text column reads the text form of whatever
// it holds, an integer column also reads a real (cut toward zero) or a text holding a
// whole number, and a date-time's text form is "2025-04-01 14:03:22".
// Documents: the document, stock, money, staff and sync tables. A column reads only a
// value of its own storage type, and a date-time's text form carries milliseconds,
// "2025-04-01 14:03:22.000". Both families give local time.
enum class TableFamily { Setup, Documents };

namespace codec {

// ---- writing
inline SqlValue toSql(const std::string& v) { return v; }
inline SqlValue toSql(std::int64_t v) { return v; }
inline SqlValue toSql(bool v) { return std::int64_t{v ? 1 : 0}; }
inline SqlValue toSql(DateTime v) { return v.unixSeconds(); }
template <class T>
SqlValue toSql(const std::optional<T>& v) {
  return v ? toSql(*v) : SqlValue{};
}

// ---- reading; each fails with RowReadError naming `key` when the value cannot be read
std::string readText(const SqlValue& v, std::string_view key, TableFamily family);
std::int64_t readInteger(const SqlValue& v, std::string_view key, TableFamily family);

template <class T>
struct Reader;
template <>
struct Reader<std::string> {
  static std::string read(const SqlValue& v, std::string_view key, TableFamily f) {
    return readText(v, key, f);
  }
};
template <>
struct Reader<std::int64_t> {
  static std::int64_t read(const SqlValue& v, std::string_view key, TableFamily f) {
    return readInteger(v, key, f);
  }
};
template <>
struct Reader<bool> {
  static bool read(const SqlValue& v, std::string_view key, TableFamily f) {
    return readInteger(v, key, f) != 0;
  }
};
template <>
struct Reader<DateTime> {
  static DateTime read(const SqlValue& v, std::string_view key, TableFamily f) {
    return DateTime(readInteger(v, key, f));
  }
};

[[noreturn]] void failNullInNotNull(std::string_view key);

// The value under `key`; a column that the row lacks counts as NULL.
const SqlValue& lookUp(const ResultRow& row, std::string_view key);

// The label of a column in a result row: its SQL name, or "prefix." and the name. The
// text of one call lasts until the next; without a prefix no text is made at all.
class ColumnKey {
 public:
  explicit ColumnKey(std::optional<std::string_view> prefix) {
    if (prefix) {
      text_.assign(*prefix).push_back('.');
      prefixLength_ = text_.size();
    }
  }
  std::string_view operator()(std::string_view column) {
    if (prefixLength_ == 0) return column;
    text_.resize(prefixLength_);
    text_.append(column);
    return text_;
  }

 private:
  std::string text_;
  std::size_t prefixLength_ = 0;
};

template <class T>
struct FieldReader {
  static T readValue(const SqlValue& v, std::string_view key, TableFamily f) {
    if (isNull(v)) failNullInNotNull(key);
    return Reader<T>::read(v, key, f);
  }
  static T read(const ResultRow& row, std::string_view key, TableFamily f) {
    return readValue(lookUp(row, key), key, f);
  }
};
template <class T>
struct FieldReader<std::optional<T>> {
  static std::optional<T> readValue(const SqlValue& v, std::string_view key, TableFamily f) {
    if (isNull(v)) return std::nullopt;
    return Reader<T>::read(v, key, f);
  }
  static std::optional<T> read(const ResultRow& row, std::string_view key, TableFamily f) {
    return readValue(lookUp(row, key), key, f);
  }
};

// ---- JSON: texts as strings, integers as numbers, booleans as true/false,
// date-times as milliseconds since the epoch, none as null
inline nlohmann::ordered_json toJson(const std::string& v) { return v; }
inline nlohmann::ordered_json toJson(std::int64_t v) { return v; }
inline nlohmann::ordered_json toJson(bool v) { return v; }
inline nlohmann::ordered_json toJson(DateTime v) { return v.unixSeconds() * 1000; }
template <class T>
nlohmann::ordered_json toJson(const std::optional<T>& v) {
  return v ? toJson(*v) : nlohmann::ordered_json(nullptr);
}

// ---- text forms: texts unquoted, none as "null", booleans as "true"/"false"
std::string dateTimeText(DateTime v, TableFamily family);
inline std::string text(const std::string& v, TableFamily) { return v; }
inline std::string text(std::int64_t v, TableFamily) { return std::to_string(v); }
inline std::string text(bool v, TableFamily) { return v ? "true" : "false"; }
inline std::string text(DateTime v, TableFamily f) { return dateTimeText(v, f); }
template <class T>
std::string text(const std::optional<T>& v, TableFamily f) {
  return v ? text(*v, f) : std::string("null");
}
template <class T>
std::string valueText(const Value<T>& v, TableFamily f) {
  return v.present() ? "Value(" + text(v.value(), f) + ")" : std::string("Value.absent()");
}

// ---- hashing, combined in declaration order
inline std::size_t hashOne(const std::string& v) { return std::hash<std::string>{}(v); }
inline std::size_t hashOne(std::int64_t v) { return std::hash<std::int64_t>{}(v); }
inline std::size_t hashOne(bool v) { return std::hash<bool>{}(v); }
inline std::size_t hashOne(DateTime v) { return std::hash<std::int64_t>{}(v.unixSeconds()); }
template <class T>
std::size_t hashOne(const std::optional<T>& v) {
  return v ? hashOne(*v) * 31 + 1 : 0;
}
inline void combine(std::size_t& seed, std::size_t h) {
  seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace codec
}  // namespace morvane
