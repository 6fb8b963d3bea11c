// The shared printed texts.
#include "features/sharing/documents/shop_text.h"

#include "domain/tax/gst_states.h"

namespace morvane {

// Tests, joins and reorders short texts, with no state kept between calls. addressLine() asks
// present() before each dereference, so a blank field drops out together with its separator.
// date() turns the parts round by their dashes alone and does not check that they form a real
// date.
bool ShopText::present(const std::optional<std::string>& text) {
  return text && text->find_first_not_of(" \t\r\n") != std::string::npos;
}

std::optional<std::string> ShopText::addressLine(const std::optional<std::string>& address,
                                                 const std::optional<std::string>& pincode) {
  std::string line;
  if (present(address)) line = *address;
  if (present(pincode)) line += (line.empty() ? "" : ", ") + ("PIN " + *pincode);
  if (line.empty()) return std::nullopt;
  return line;
}

std::string ShopText::stateName(std::optional<std::string_view> code) {
  const auto state = GstStates::of(code);
  return state ? std::string(state->name) : std::string();
}

std::string ShopText::date(std::string_view ymd) {
  // The parts between dashes from the last; a part adds a "/" only after a text already made.
  std::string out;
  out.reserve(ymd.size());
  std::size_t end = ymd.size();
  for (;;) {
    // At end 0 the search must be skipped, since end - 1 would wrap round. For 2025-04-01 the
    // passes append 01, then /04, then /2025.
    const std::size_t dash = end == 0 ? std::string_view::npos : ymd.rfind('-', end - 1);
    const std::size_t start = dash == std::string_view::npos ? 0 : dash + 1;
    if (!out.empty()) out += '/';
    out.append(ymd.substr(start, end - start));
    if (dash == std::string_view::npos) return out;
    end = dash;
  }
}

}  // namespace morvane
