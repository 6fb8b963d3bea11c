// The two JSON columns that hold a list of texts: the serial numbers of bill lines,
// stock movements and transfer lines (`serials`), and the tax component ids of a tax
// group (`tax_rates.parts`). Both are stored as a compact JSON array in the order given.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace morvane {

// The serial list to store: none when there are no serial numbers, so an empty array
// is never stored.
std::optional<std::string> serialsJson(const std::vector<std::string>& serials);
// The serial numbers of a stored list; none reads as no serial numbers.
std::vector<std::string> serialsFrom(const std::optional<std::string>& stored);

// The parts of a tax group as stored text. None in the column means the group has no
// parts yet; a caller that has no parts to give writes none itself.
std::string taxPartsJson(const std::vector<std::string>& componentIds);
// The component ids of a stored parts text; none reads as no parts.
std::vector<std::string> taxPartsFrom(const std::optional<std::string>& stored);

}  // namespace morvane
