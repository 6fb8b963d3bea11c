// Whose return a GSTR-2B statement is: the GSTIN the portal filed it for. A business with
// several firms holds several GSTINs, and the statement is checked against the bills of
// the firms that hold its GSTIN only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// The statement's "gstin" (under "data" or at the top), upper-cased and trimmed; none when
// the file names none. Throws Gstr2bFormatError for text that is not JSON.
std::optional<std::string> gstr2bRecipient(std::string_view text);

}  // namespace morvane
