// Builds the UPI payment link ("upi://pay?...") that a customer's phone app opens,
// for the printed bill's QR code and the payment reminder. Pure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// Nothing when there is no UPI id (or an empty one) or the amount is below 1 paisa.
std::optional<std::string> upiPayLink(std::int64_t amountPaise, std::string_view payeeName,
                                      const std::optional<std::string>& upiId,
                                      const std::optional<std::string>& note = std::nullopt);

// Encodes text as a query component: UTF-8 bytes other than letters, digits and
// - . _ ~ as %XX (upper case), a space as "+".
std::string encodeQueryComponent(std::string_view text);

}  // namespace morvane
