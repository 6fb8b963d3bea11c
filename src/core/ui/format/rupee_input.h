// Paise written back into an amount field the way a user types rupees: two decimals, none
// for a whole number (123456 gives "1234.56", 500000 gives "5000"). Money.parsePaise reads
// every such text back to the same paise. Used by the party, payment and loyalty forms.
#pragma once

#include <QString>

#include <cstdint>

namespace morvane {

QString rupeeInputText(std::int64_t paise);

}  // namespace morvane
