// A JSON reader that keeps every fractional or out-of-range number as the decimal text it was
// written in, so amounts can be converted exactly (1.005 stays 1.005, not a binary fraction).
// The GSTR-2B reader uses it; such a number is held as a binary value of kRawNumberSubtype.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors/morvane_error.h"

namespace morvane::exact_json {

inline constexpr std::uint64_t kRawNumberSubtype = 77;

// Text that is not JSON; the message is the JSON reader's own.
class NotJson : public MorvaneError {
 public:
  explicit NotJson(const std::string& what) : MorvaneError("format_error", what) {}
};

// Decodes text; integers that fit 64 bits stay integers, every other number is kept as text.
// Text nested deeper than kMaxJsonDepth is refused as NotJson before anything is built.
nlohmann::ordered_json parse(std::string_view text);

bool isNumber(const nlohmann::ordered_json& v);
// The decimal text of a number held as text, or of an integer.
std::string numberText(const nlohmann::ordered_json& v);

// A number times 100, rounded to the nearest whole number with halves away from zero, when
// the result lies within +-(2^53 - 1); absent otherwise. v must satisfy isNumber.
std::optional<std::int64_t> hundredths(const nlohmann::ordered_json& v);

// The same for JSON number text ("-12.345e1").
std::optional<std::int64_t> hundredthsOfText(std::string_view number);

}  // namespace morvane::exact_json
