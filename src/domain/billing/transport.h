// The transport details of a bill (transporter, vehicle, lorry receipt, mode and distance),
// stored as JSON in the bill's transport column and printed as labelled rows. Every field is
// optional; a bill without details stores none of the keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

struct Transport {
  std::optional<std::string> transporter;
  std::optional<std::string> vehicleNo;
  std::optional<std::string> lrNo;
  std::optional<std::string> lrDate;  // year-month-day
  std::optional<std::string> mode;    // "road", "rail", "air" or "ship"
  std::optional<std::int64_t> distanceKm;

  // The empty transport for null, empty or non-object text. Throws JsonShapeError for a field
  // of the wrong type and the decoder's error for text that is not JSON.
  static Transport parse(std::optional<std::string_view> text);
  // Texts trimmed and left out when blank; the vehicle number upper-cased.
  nlohmann::ordered_json toJson() const;
  bool isEmpty() const;
  // ("Transporter", ...), ("Vehicle no.", ...), ("LR no.", ...), ("Mode", ...), each when set.
  std::vector<std::pair<std::string, std::string>> printed() const;

  // Blank, or 1 to 20 letters, digits, spaces and hyphens after trimming.
  static bool validVehicle(std::string_view text);

  bool operator==(const Transport&) const = default;
};

}  // namespace morvane
