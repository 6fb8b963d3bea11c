// Reads the quantity that a typed or scanned product entry may carry in front of a star
// ("3 * sugar", "2.5*8901234567890"). The product entry of the bill page and the scan
// box of the step bill screen call it before they look up the rest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace morvane {

// The quantity in thousandths of a unit and the rest of the entry, trimmed. Without a
// leading number and star, or with a quantity that is not above 0, the quantity is one
// unit (1000); without the prefix the rest is the whole trimmed entry.
std::pair<std::int64_t, std::string> parseQuantity(std::string_view entry);

}  // namespace morvane
