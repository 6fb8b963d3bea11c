// The name a settings page shows for a numbered document kind ("Sale bill", "Customer
// return", "Money In"), shared by the numbering page, the printed names and the bill
// fields. A kind outside the eleven is shown as it is.
#pragma once

#include <string>
#include <string_view>

namespace morvane {

class AppLocalizations;

std::string kindName(const AppLocalizations& texts, std::string_view kind);

}  // namespace morvane
