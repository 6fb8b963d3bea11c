// The layout of the shop's weighing-scale labels: an EAN-13 code made of a 1- or 2-digit
// prefix, an item code of 4 to 6 digits and at least 4 value digits (grams or paise). It
// is a preference of one computer, stored as JSON under "scale_labels".
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace morvane {

// What the value digits of a scale label mean.
enum class ScaleValue {
  weight,  // grams
  price,   // paise
};

struct ScaleFormat {
  std::string prefix = "20";
  int codeDigits = 5;
  ScaleValue value = ScaleValue::weight;

  // The prefix is 1 or 2 digits, codeDigits 4 to 6, and at least four value digits remain.
  bool valid() const;
  // {"prefix", "code_digits", "value": "weight" or "price"}.
  nlohmann::ordered_json toJson() const;
  // Defaults for absent or null keys; none when the result is not valid. Throws
  // JsonShapeError for a prefix that is not text or code digits that are not an integer.
  static std::optional<ScaleFormat> parse(const nlohmann::ordered_json& json);

  bool operator==(const ScaleFormat&) const = default;
};

}  // namespace morvane
