// What the sign-in page makes of a typed or pasted mobile number: digits only, at most
// ten; a number pasted with "+91", "91" or a leading 0 in front of ten digits keeps its
// ten digits. A number is valid when it matches ^[6-9][0-9]{9}$.
#pragma once

#include <string>
#include <string_view>

namespace morvane {

std::string phoneDigits(std::string_view typed);
bool isValidMobile(std::string_view digits);

}  // namespace morvane
