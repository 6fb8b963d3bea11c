// How two stored phone numbers are compared: an Indian mobile number is the same number
// whether it was stored as ten digits, with "+91" or "91" in front, or with spaces, so
// it is compared by its last ten digits. Used by the party form's edit and by the party
// import's matching of rows to stored parties.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// The digits of the text, only the last ten when there are more; empty when it holds none.
std::string phoneKey(std::string_view phone);

// Both none (or without digits), or both with the same key.
bool samePhone(const std::optional<std::string>& a, const std::optional<std::string>& b);

}  // namespace morvane
