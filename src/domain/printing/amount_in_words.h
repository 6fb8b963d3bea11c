// The amount of a bill in English words in the Indian number system (crore, lakh, thousand,
// hundred), as printed under the total: "Rupees One Hundred and Ten Paise Only". Printed
// bills carry these fixed English words whatever the screens' language; the sign is dropped.
#pragma once

#include <cstdint>
#include <string>

namespace morvane {

class AmountInWords {
 public:
  static std::string rupees(std::int64_t paise);
};

}  // namespace morvane
