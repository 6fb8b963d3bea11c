// The parameters go in a fixed order (pa, pn, am, cu, tn), so one bill always gives the
// same link and the same QR code; an empty value is sent as its bare key.
#include "core/upi/upi_pay_link.h"

#include <utility>
#include <vector>

namespace morvane {

std::string encodeQueryComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

namespace {

// The payee's UPI id with its "@" kept as it is: some UPI apps do not decode "%40" in
// "pa" and pay the wrong id or refuse, and "@" is allowed in a URL query.
std::string encodePayeeId(std::string_view id) {
  std::string out;
  for (std::size_t start = 0;;) {
    const std::size_t at = id.find('@', start);
    out += encodeQueryComponent(id.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return out;
    out += '@';
    start = at + 1;
  }
}

}  // namespace

std::optional<std::string> upiPayLink(std::int64_t amountPaise, std::string_view payeeName,
                                      const std::optional<std::string>& upiId,
                                      const std::optional<std::string>& note) {
  if (!upiId || upiId->empty() || amountPaise < 1) return std::nullopt;
  const std::int64_t paise = amountPaise % 100;
  std::string amount = std::to_string(amountPaise / 100) + ".";
  amount += static_cast<char>('0' + paise / 10);
  amount += static_cast<char>('0' + paise % 10);

  std::vector<std::pair<std::string_view, std::string>> params = {
      {"pa", *upiId}, {"pn", std::string(payeeName)}, {"am", amount}, {"cu", "INR"}};
  if (note) params.emplace_back("tn", *note);

  std::string link = "upi://pay?";
  bool first = true;
  for (const auto& [key, value] : params) {
    if (!first) link += '&';
    first = false;
    link += encodeQueryComponent(key);
    if (value.empty()) continue;
    link += "=" + (key == "pa" ? encodePayeeId(value) : encodeQueryComponent(value));
  }
  return link;
}

}  // namespace morvane
