// One of the six slots of the shop's own product fields ("Colour", "Brand"): its name, whether
// products use it and whether bills print it. The slot is the position in the stored array,
// so it is not written to JSON.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace morvane {

struct CustomField {
  int slot = 1;  // 1 to 6
  std::string name;
  bool on = false;
  bool print = false;

  // Switched on and named (the trimmed name is not empty).
  bool inUse() const;
  // A copy with the given name and on flag; slot and print stay.
  CustomField copyWith(std::optional<std::string> newName = std::nullopt,
                       std::optional<bool> newOn = std::nullopt) const;
  // {"name": the trimmed name, "on", "print"}.
  nlohmann::ordered_json toJson() const;

  bool operator==(const CustomField&) const = default;
};

}  // namespace morvane
