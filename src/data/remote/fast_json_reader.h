// Decodes a large answer of the server (a pulled page of operations) into the same JSON
// value the standard reader makes of it, with a SIMD parser: objects keep their keys in
// text order (a repeated key keeps its first place and its last value), integers that
// are not negative are unsigned and negative ones signed, other numbers are doubles. A
// text the fast parser refuses (or reads otherwise: integers past 64 bits, nesting
// deeper than it goes) is left to the standard reader, so any text gives what that
// reader gives.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace morvane {

// The value of `text`; a discarded value when it is not JSON.
nlohmann::ordered_json readJsonFast(std::string_view text);

}  // namespace morvane
