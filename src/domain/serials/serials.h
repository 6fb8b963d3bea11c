// Serial and IMEI numbers of goods tracked piece by piece: the stored form of a typed
// number, splitting a typed list, and the IMEI check. The pickers, the product form and
// the spreadsheet import call these; finding repeated numbers is the callers' job.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane {

class Serials {
 public:
  Serials() = delete;

  // Without any white space (Unicode spaces included), upper case: " ab 12 " -> "AB12".
  static std::string normalize(std::string_view text);
  // Split at runs of line breaks, commas and semicolons; each piece normalized, empty ones
  // dropped; order and repeats kept.
  static std::vector<std::string> parse(std::string_view text);
  // Exactly 15 ASCII digits passing the Luhn check.
  static bool isImei(std::string_view text);
  // 15 ASCII digits that fail the Luhn check; other texts are ordinary serial numbers.
  static bool badImei(std::string_view text);
};

}  // namespace morvane
