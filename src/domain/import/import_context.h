// What the row checks need to know of the business, prepared from the database by the
// repository before a sheet is checked. Read-only to the checks; nothing here is written.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace morvane {

struct ImportContext {
  // GST rate in basis points -> id of the business's active tax rate of that rate (no
  // supply kind). Empty for a party sheet.
  std::map<std::int64_t, std::string> taxRateIds;
  // Lower-cased name of an existing product or party -> its id.
  std::map<std::string, std::string> byName;
  // Products: barcode -> product id. Parties: the phone's last ten digits (phoneKey) -> party id.
  std::map<std::string, std::string> byCode;
  // Products: whether the user may set purchase prices. Always true for parties.
  bool canSetCost = true;
  bool operator==(const ImportContext&) const = default;
};

}  // namespace morvane
