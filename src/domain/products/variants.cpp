// Variant option values and names.
#include "domain/products/variants.h"

#include <algorithm>

#include "domain/units/unicode_text.h"

namespace morvane {

// Splits typed option text into distinct values, pairs two such lists, and builds the text for one
// pair. The absent second value that combinations emits for an empty second list is what label
// skips, so one-option and two-option products share the same path into name.
std::vector<std::string> Variants::values(std::string_view input) {
  std::vector<std::string> kept;
  std::vector<std::string> taken;  // lower-case forms already kept
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = input.find(',', start);
    const std::size_t stop = comma == std::string_view::npos ? input.size() : comma;
    std::string piece = text::trim(input.substr(start, stop - start));
    // Counts code points rather than bytes, so 30 letters of three bytes each still fit.
    const std::size_t length = text::decodeUtf8(piece).size();
    if (length >= 1 && length <= kMaxValueLength) {
      std::string lower = text::lowerUnicode(piece);
      // Compares lower-case forms but keeps the typed one: "Red, RED, blue" gives "Red" and
      // "blue".
      if (std::find(taken.begin(), taken.end(), lower) == taken.end()) {
        taken.push_back(std::move(lower));
        kept.push_back(std::move(piece));
      }
    }
    // Tested after the piece is handled, so the text behind the last comma is not lost.
    if (comma == std::string_view::npos) return kept;
    start = comma + 1;
  }
}

std::vector<std::pair<std::string, std::optional<std::string>>> Variants::combinations(
    const std::vector<std::string>& first, const std::vector<std::string>& second) {
  std::vector<std::pair<std::string, std::optional<std::string>>> pairs;
  for (const std::string& a : first) {
    if (second.empty()) {
      pairs.emplace_back(a, std::nullopt);
      continue;
    }
    for (const std::string& b : second) pairs.emplace_back(a, b);
  }
  return pairs;
}

std::string Variants::label(const std::optional<std::string>& first,
                            const std::optional<std::string>& second) {
  std::string out;
  for (const auto* value : {&first, &second}) {
    if (!value->has_value() || (*value)->empty()) continue;
    if (!out.empty()) out += " / ";
    out += **value;
  }
  return out;
}

std::string Variants::name(std::string_view parent, const std::optional<std::string>& first,
                           const std::optional<std::string>& second) {
  return std::string(parent) + " " + label(first, second);
}

}  // namespace morvane
