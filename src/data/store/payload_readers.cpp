// Payload readers: each checks the JSON type before it takes a value.
#include "data/store/payload_readers.h"

#include "data/store/store_errors.h"

namespace morvane {
namespace {

// Takes values out of a JSON payload, checking the type of each before use; nearly every mismatch
// ends in this one throwing helper. The column readers share a template that tells a missing key,
// a null and a value apart, then pass the value to a converter. The direct readers use the same
// converters, and the required ones call the optional ones and turn "none" into a failure. Readers
// that return a pointer or reference point into the payload, which must stay alive and unchanged
// while they are used.
[[noreturn]] void wrongType(std::string_view key, std::string_view wanted) {
  throw PayloadTypeError("Payload key " + std::string(key) + " is not " + std::string(wanted));
}

// The JSON parser stores non-negative whole numbers as unsigned and negative ones as signed, so
// both kinds have to pass. 9223372036854775807 is accepted and 9223372036854775808 is not, as it
// would not fit the signed column value. 5.0 is a floating-point number and is refused.
bool isInteger(const nlohmann::ordered_json& v) {
  if (v.is_number_integer() && !v.is_number_unsigned()) return true;
  // An unsigned number that fits a signed 64-bit integer counts as well.
  return v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX);
}

SqlValue textValue(const nlohmann::ordered_json& v, std::string_view key) {
  return payload::textColumnRef(v, key);
}
SqlValue integerValue(const nlohmann::ordered_json& v, std::string_view key) {
  if (!isInteger(v)) wrongType(key, "an integer");
  return v.get<std::int64_t>();
}
SqlValue booleanValue(const nlohmann::ordered_json& v, std::string_view key) {
  if (!v.is_boolean()) wrongType(key, "a boolean");
  // Stored explicitly as a 64-bit integer, because `optBoolean` takes that very type back out of
  // the value. A JSON 1 or 0 is not accepted as a flag.
  return std::int64_t{v.get<bool>() ? 1 : 0};
}

// Keeps three cases apart. For mrp_paise read by `_nint`, {} gives none and the column stays, null
// gives a present NULL that clears it, and 500 gives 500. With `nullable` false, as in `_int`, the
// null throws instead.
template <class Read>
ColumnValue column(const Payload& p, std::string_view key, bool nullable, Read read) {
  const auto* v = payload::find(p, key);
  if (v == nullptr) return std::nullopt;
  if (v->is_null()) {
    if (!nullable) wrongType(key, "a value");
    // An optional that holds NULL, not an empty optional: returning none here would leave the old
    // column value in place.
    return SqlValue{};
  }
  return read(*v, key);
}

}  // namespace

ColumnValue _str(const Payload& p, std::string_view key) {
  return column(p, key, false, textValue);
}
ColumnValue _nstr(const Payload& p, std::string_view key) {
  return column(p, key, true, textValue);
}
ColumnValue _int(const Payload& p, std::string_view key) {
  return column(p, key, false, integerValue);
}
ColumnValue _nint(const Payload& p, std::string_view key) {
  return column(p, key, true, integerValue);
}
ColumnValue _bool(const Payload& p, std::string_view key) {
  return column(p, key, false, booleanValue);
}
ColumnValue _nbool(const Payload& p, std::string_view key) {
  return column(p, key, true, booleanValue);
}
ColumnValue _njson(const Payload& p, std::string_view key) {
  // Null never gets this far, since `column` has already made it NULL, so it is not stored as the
  // text "null". The key is unused because any JSON type is accepted.
  return column(p, key, true, [](const nlohmann::ordered_json& v, std::string_view) {
    return SqlValue{compactJson(v)};
  });
}

// All or nothing, and without throwing: ["A1", 7] gives none, not a list with just A1. An empty
// list also gives none, so callers never receive an empty vector.
std::optional<std::vector<std::string>> _serials(const nlohmann::ordered_json& value) {
  if (!value.is_array() || value.empty()) return std::nullopt;
  std::vector<std::string> out;
  out.reserve(value.size());
  for (const auto& element : value) {
    if (!element.is_string()) return std::nullopt;
    out.push_back(element.get<std::string>());
  }
  return out;
}

// Keys keep their order, so two objects with equal content in a different order give different
// texts. `dump` throws if a string is not valid UTF-8.
std::string compactJson(const nlohmann::ordered_json& value) { return value.dump(); }

namespace payload {

const nlohmann::ordered_json* find(const Payload& p, std::string_view key) {
  // A payload that is not an object acts as one without keys: optional reads give none and
  // required ones fail with the usual type error.
  if (!p.is_object()) return nullptr;
  const auto it = p.find(key);
  return it == p.end() ? nullptr : &*it;
}

const std::string& textColumnRef(const nlohmann::ordered_json& v, std::string_view key) {
  if (!v.is_string()) wrongType(key, "a text");
  return v.get_ref<const std::string&>();
}
SqlValue textColumn(const nlohmann::ordered_json& v, std::string_view key) {
  return textValue(v, key);
}
SqlValue integerColumn(const nlohmann::ordered_json& v, std::string_view key) {
  return integerValue(v, key);
}
SqlValue flagColumn(const nlohmann::ordered_json& v, std::string_view key) {
  return booleanValue(v, key);
}

std::string text(const Payload& p, std::string_view key) { return textRef(p, key); }
const std::string& textRef(const Payload& p, std::string_view key) {
  const auto* value = optTextRef(p, key);
  // Only a missing or null value arrives here as nullptr; another type has already thrown in
  // `optTextRef`. The helper never returns, so the dereference below is reached only with a value.
  if (value == nullptr) wrongType(key, "a text");
  return *value;
}
std::int64_t integer(const Payload& p, std::string_view key) {
  const auto value = optInteger(p, key);
  if (!value) wrongType(key, "an integer");
  return *value;
}
bool boolean(const Payload& p, std::string_view key) {
  const auto value = optBoolean(p, key);
  if (!value) wrongType(key, "a boolean");
  return *value;
}

std::optional<std::string> optText(const Payload& p, std::string_view key) {
  const auto* value = optTextRef(p, key);
  if (value == nullptr) return std::nullopt;
  return *value;
}
const std::string* optTextRef(const Payload& p, std::string_view key) {
  const auto* v = find(p, key);
  // Null must be caught before the type check, which would refuse it as not a text.
  if (v == nullptr || v->is_null()) return nullptr;
  return &textColumnRef(*v, key);
}
std::optional<std::int64_t> optInteger(const Payload& p, std::string_view key) {
  const auto* v = find(p, key);
  if (v == nullptr || v->is_null()) return std::nullopt;
  // The converter either throws or returns a 64-bit integer, so this `get` cannot meet another
  // alternative.
  return std::get<std::int64_t>(integerValue(*v, key));
}
std::optional<bool> optBoolean(const Payload& p, std::string_view key) {
  const auto* v = find(p, key);
  if (v == nullptr || v->is_null()) return std::nullopt;
  return std::get<std::int64_t>(booleanValue(*v, key)) != 0;
}

namespace {

// The list of objects under the key; none when missing or null.
std::optional<std::vector<const Payload*>> optObjectsIn(const Payload& p, std::string_view key) {
  const auto* v = find(p, key);
  if (v == nullptr || v->is_null()) return std::nullopt;
  if (!v->is_array()) wrongType(key, "a list");
  // An empty list comes back as an empty vector, which is different from none for a missing key.
  std::vector<const Payload*> out;
  out.reserve(v->size());
  for (const auto& element : *v) {
    if (!element.is_object()) wrongType(key, "a list of objects");
    // Points at the element inside the payload, without a copy. One bad element fails the whole
    // read, so callers never see part of a list.
    out.push_back(&element);
  }
  return out;
}

}  // namespace

std::optional<std::vector<nlohmann::ordered_json>> optObjects(const Payload& p,
                                                              std::string_view key) {
  const auto in = optObjectsIn(p, key);
  if (!in) return std::nullopt;
  std::vector<nlohmann::ordered_json> out;
  out.reserve(in->size());
  // Copies each object, so this result may outlive the payload, unlike that of `objectsIn`.
  for (const Payload* element : *in) out.push_back(*element);
  return out;
}
std::vector<nlohmann::ordered_json> objects(const Payload& p, std::string_view key) {
  auto out = optObjects(p, key);
  if (!out) wrongType(key, "a list");
  // The move is needed: the content of an optional is not moved out by a plain return, and every
  // object would be copied.
  return std::move(*out);
}
std::vector<const Payload*> objectsIn(const Payload& p, std::string_view key) {
  auto out = optObjectsIn(p, key);
  if (!out) wrongType(key, "a list");
  return std::move(*out);
}

DateTime instant(const Payload& p, std::string_view key) {
  const std::string& value = textRef(p, key);
  const auto parsed = DateTime::parseIso(value);
  if (!parsed) {
    // A separate error type lets callers tell an unreadable date from a missing or non-text value,
    // which `textRef` has already refused.
    throw PayloadFormatError("Payload key " + std::string(key) + " is not a date-time: " + value);
  }
  return *parsed;
}

std::optional<DateTime> instantIfReadable(const Payload& p, std::string_view key) {
  const auto* v = find(p, key);
  // Tests the type itself rather than calling `optTextRef`, which throws on a non-text; null is
  // not a string, so it ends here too.
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return DateTime::parseIso(v->get<std::string>());
}

}  // namespace payload
}  // namespace morvane
