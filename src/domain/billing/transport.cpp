// Reading, writing and printing a bill's transport details.
#include "domain/billing/transport.h"

#include <algorithm>

#include "domain/billing/calendar_day.h"
#include "domain/common/json_object.h"
#include "domain/units/json_shape_error.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Missing and null both mean not given; a value of another type throws, so damaged details are not
// silently taken for empty ones.
std::optional<std::string> textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw JsonShapeError(std::string("transport \"") + key + "\" is not text");
  return it->get<std::string>();
}

std::optional<std::string> nonBlank(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  std::string trimmed = text::trim(*value);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

// Changes only a to z, so the bytes of other UTF-8 characters pass through untouched.
std::string upperAscii(std::string value) {
  std::transform(value.begin(), value.end(), value.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  return value;
}

}  // namespace

// Texts are kept as stored, blanks included; trimming waits until toJson or printed. A single
// wrong type fails the whole read.
Transport Transport::parse(std::optional<std::string_view> text) {
  const Json object = jsonObjectText(text);
  Transport transport;
  transport.transporter = textOf(object, "transporter");
  transport.vehicleNo = textOf(object, "vehicle_no");
  transport.lrNo = textOf(object, "lr_no");
  transport.lrDate = textOf(object, "lr_date");
  transport.mode = textOf(object, "mode");
  if (const auto it = object.find("distance_km"); it != object.end() && !it->is_null()) {
    // A distance stored as 12.0 is refused as well, since the JSON library holds it as a
    // floating-point number.
    if (!it->is_number_integer()) throw JsonShapeError("transport \"distance_km\" is not whole");
    transport.distanceKm = it->get<std::int64_t>();
  }
  return transport;
}

// The first three texts are trimmed and dropped when blank. Date, mode and distance are written
// whenever they are set, so a distance of 0 is stored.
Json Transport::toJson() const {
  Json json = Json::object();
  if (const auto v = nonBlank(transporter)) json["transporter"] = *v;
  if (const auto v = nonBlank(vehicleNo)) json["vehicle_no"] = upperAscii(*v);
  if (const auto v = nonBlank(lrNo)) json["lr_no"] = *v;
  if (lrDate) json["lr_date"] = *lrDate;
  if (mode) json["mode"] = *mode;
  if (distanceKm) json["distance_km"] = *distanceKm;
  return json;
}

// Asks what would be stored: a transporter of blanks alone still counts as empty, while a distance
// of 0 does not.
bool Transport::isEmpty() const { return toJson().empty(); }

// The LR date appears only beside an LR number, and the distance only beside a mode; either one
// alone prints no row.
std::vector<std::pair<std::string, std::string>> Transport::printed() const {
  std::vector<std::pair<std::string, std::string>> rows;
  if (const auto v = nonBlank(transporter)) rows.emplace_back("Transporter", *v);
  if (const auto v = nonBlank(vehicleNo)) rows.emplace_back("Vehicle no.", *v);
  if (const auto v = nonBlank(lrNo)) {
    std::string text = *v;
    // Number "77" with date "2026-03-14" prints as "77 dated 14/03/2026".
    if (lrDate && !lrDate->empty()) text += " dated " + CalendarDay::dayMonthYear(*lrDate);
    rows.emplace_back("LR no.", text);
  }
  if (mode && !mode->empty()) {
    // The mode is tested for being empty first, because substr(1) throws on an empty text. "road"
    // with 120 prints as "Road, 120 km".
    std::string text = upperAscii(mode->substr(0, 1)) + mode->substr(1);
    if (distanceKm) text += ", " + std::to_string(*distanceKm) + " km";
    rows.emplace_back("Mode", text);
  }
  return rows;
}

// A blank entry passes because the vehicle number is optional. The limit of 20 applies after
// trimming, and small letters are accepted since toJson stores them as capitals.
bool Transport::validVehicle(std::string_view text) {
  const std::string trimmed = text::trim(text);
  if (trimmed.empty()) return true;
  if (trimmed.size() > 20) return false;
  return std::all_of(trimmed.begin(), trimmed.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-';
  });
}

}  // namespace morvane
