// Lenient reading of line details.
#include "features/sharing/bill/bill_line_details.h"

namespace morvane {

// Parses the line's details text once, with parse exceptions turned off, and keeps the result just
// when it is a JSON object. The typed getters all go through value() and give nullopt when the
// stored type is not the one they ask for.
BillLineDetails::BillLineDetails(const InvoiceLine& line) {
  if (!line.details) return;
  nlohmann::json parsed = nlohmann::json::parse(*line.details, nullptr, false);
  if (parsed.is_object()) object_ = std::move(parsed);
}

const nlohmann::json& BillLineDetails::value(const char* key) const {
  // One shared null lets value() return a reference on every path. A reference to a found value
  // points into object_, so it must not outlive this reader.
  static const nlohmann::json absent;
  if (!object_.is_object()) return absent;
  const auto found = object_.find(key);
  return found == object_.end() ? absent : *found;
}

std::optional<bool> BillLineDetails::flag(const char* key) const {
  const auto& v = value(key);
  return v.is_boolean() ? std::optional<bool>(v.get<bool>()) : std::nullopt;
}

std::optional<std::int64_t> BillLineDetails::integer(const char* key) const {
  const auto& v = value(key);
  return v.is_number_integer() ? std::optional<std::int64_t>(v.get<std::int64_t>()) : std::nullopt;
}

std::optional<std::string> BillLineDetails::text(const char* key) const {
  const auto& v = value(key);
  return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt;
}

}  // namespace morvane
