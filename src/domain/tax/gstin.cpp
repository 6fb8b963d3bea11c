// Implements the GSTIN rules without regular expressions: the shape test is a plain scan.
#include "domain/tax/gstin.h"

namespace morvane {

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isDigitOrCapital(char c) { return isDigit(c) || (c >= 'A' && c <= 'Z'); }

}  // namespace

char Gstin::checkDigit(std::string_view first14) {
  int sum = 0;
  for (std::size_t i = 0; i < first14.size() && i < 14; ++i) {
    // A character outside the alphabet counts as 0; isValid never passes one.
    const auto found = kAlphabet.find(first14[i]);
    const int v = found == std::string_view::npos ? 0 : static_cast<int>(found);
    const int product = v * (i % 2 == 0 ? 1 : 2);
    sum += product / 36 + product % 36;
  }
  return kAlphabet[(36 - sum % 36) % 36];
}

bool Gstin::isValid(std::string_view text) {
  if (text.size() != 15 || !isDigit(text[0]) || !isDigit(text[1])) return false;
  for (std::size_t i = 2; i < 15; ++i) {
    if (!isDigitOrCapital(text[i])) return false;
  }
  return text[14] == checkDigit(text.substr(0, 14));
}

std::string Gstin::stateOf(std::string_view gstin) { return std::string(gstin.substr(0, 2)); }

}  // namespace morvane
