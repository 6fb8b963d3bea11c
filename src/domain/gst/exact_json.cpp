// Implements the exact reader over nlohmann's event (SAX) interface, which hands over each
// number's original text, and does the decimal scaling on digit strings, never on doubles.
#include "domain/gst/exact_json.h"

#include <vector>

#include "core/json/json_depth.h"
#include "core/money/int_math.h"

namespace morvane::exact_json {

namespace {

using Json = nlohmann::ordered_json;

// Builds the tree as nlohmann's own reader would, except for the numbers it keeps as text.
class Builder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  Json root;
  std::string error;

  bool null() { return put(Json(nullptr)); }
  bool boolean(bool v) { return put(Json(v)); }
  bool number_integer(number_integer_t v) { return put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) {
    if (v <= static_cast<number_unsigned_t>(INT64_MAX)) {
      return put(Json(static_cast<number_integer_t>(v)));
    }
    return put(rawNumber(std::to_string(v)));
  }
  bool number_float(number_float_t, const string_t& text) { return put(rawNumber(text)); }
  bool string(string_t& v) { return put(Json(v)); }
  bool binary(binary_t& v) { return put(Json::binary(v)); }
  bool start_object(std::size_t) {
    Json* created = place(Json::object());
    stack_.push_back(created);
    return true;
  }
  bool key(string_t& k) {
    key_ = k;
    return true;
  }
  bool end_object() {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    Json* created = place(Json::array());
    stack_.push_back(created);
    return true;
  }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
    error = e.what();
    return false;
  }

 private:
  static Json rawNumber(const std::string& text) {
    return Json::binary(Json::binary_t::container_type(text.begin(), text.end()),
                        kRawNumberSubtype);
  }

  // Adds v to the open container (or makes it the root); returns where it now lives. The
  // pointer stays valid while v is open, since nothing else is added to its parent meanwhile.
  Json* place(Json v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    Json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    // A repeated key keeps its first place and takes the later value, as the plain reader does.
    Json& slot = parent[key_];
    slot = std::move(v);
    return &slot;
  }

  bool put(Json v) {
    place(std::move(v));
    return true;
  }

  std::vector<Json*> stack_;
  std::string key_;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Json parse(std::string_view text) {
  if (!jsonDepthWithin(text)) {
    throw NotJson("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  Builder builder;
  const bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
  if (!ok) throw NotJson(builder.error.empty() ? "not JSON" : builder.error);
  return std::move(builder.root);
}

bool isNumber(const Json& v) {
  return v.is_number_integer() || (v.is_binary() && v.get_binary().has_subtype() &&
                                   v.get_binary().subtype() == kRawNumberSubtype);
}

std::string numberText(const Json& v) {
  if (v.is_binary()) {
    const auto& bytes = v.get_binary();
    return std::string(bytes.begin(), bytes.end());
  }
  return v.dump();
}

std::optional<std::int64_t> hundredths(const Json& v) {
  if (v.is_number_integer()) {
    const ExactInt scaled = static_cast<ExactInt>(v.get<std::int64_t>()) * 100;
    if (!IntMath::inRange(scaled)) return std::nullopt;
    return static_cast<std::int64_t>(scaled);
  }
  return hundredthsOfText(numberText(v));
}

std::optional<std::int64_t> hundredthsOfText(std::string_view number) {
  std::size_t i = 0;
  const bool negative = i < number.size() && number[i] == '-';
  if (negative) ++i;
  std::string digits;  // every mantissa digit, the point removed
  std::int64_t fractionDigits = 0;
  while (i < number.size() && isDigit(number[i])) digits += number[i++];
  if (i < number.size() && number[i] == '.') {
    ++i;
    while (i < number.size() && isDigit(number[i])) {
      digits += number[i++];
      ++fractionDigits;
    }
  }
  std::int64_t exponent = 0;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-'))
      expNegative = number[i++] == '-';
    // Exponents beyond a million change nothing below: cap them so the sum cannot overflow.
    while (i < number.size() && isDigit(number[i])) {
      if (exponent < 1000000) exponent = exponent * 10 + (number[i] - '0');
      ++i;
    }
    if (expNegative) exponent = -exponent;
  }
  if (digits.empty() || i != number.size()) return std::nullopt;

  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  digits.erase(0, first);
  const std::int64_t length = static_cast<std::int64_t>(digits.size());
  // The value is digits * 10^scale, in hundredths.
  const std::int64_t scale = exponent + 2 - fractionDigits;
  constexpr std::int64_t kMaxDigits = 16;  // 2^53 - 1 has 16 digits

  std::int64_t magnitude = 0;
  if (scale >= 0) {
    if (length + scale > kMaxDigits) return std::nullopt;
    for (const char c : digits) magnitude = magnitude * 10 + (c - '0');
    for (std::int64_t k = 0; k < scale; ++k) magnitude *= 10;
  } else {
    const std::int64_t kept = length + scale;  // digits before the point
    if (kept > kMaxDigits) return std::nullopt;
    if (kept < 0) return 0;  // below a hundredth of a half
    for (std::int64_t k = 0; k < kept; ++k) magnitude = magnitude * 10 + (digits[k] - '0');
    if (digits[kept] >= '5') ++magnitude;  // half or more of the next place: away from zero
  }
  if (magnitude > IntMath::kSafeMax) return std::nullopt;
  return negative ? -magnitude : magnitude;
}

}  // namespace morvane::exact_json
