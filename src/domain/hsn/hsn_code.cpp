// Reading form of HSN/SAC codes.
#include "domain/hsn/hsn_code.h"

namespace morvane {

// Groups a code's digits by byte position; substr stops at the end, so "10063" yields "1006 3".
std::string spaced(const HsnCode& code) {
  const std::string& digits = code.hsnSac;
  if (digits.size() <= 4) return digits;
  std::string out = digits.substr(0, 4);
  for (std::size_t i = 4; i < digits.size(); i += 2) {
    out += ' ';
    out += digits.substr(i, 2);
  }
  return out;
}

}  // namespace morvane
