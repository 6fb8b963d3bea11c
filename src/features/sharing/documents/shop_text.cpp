// The shared printed texts.
#include "features/sharing/documents/shop_text.h"

#include <vector>

#include "domain/tax/gst_states.h"

namespace morvane {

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
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = ymd.find('-'); at != std::string_view::npos; at = ymd.find('-', start)) {
    parts.push_back(ymd.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(ymd.substr(start));
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += *it;
  }
  return out;
}

}  // namespace morvane
