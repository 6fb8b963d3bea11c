// The names the tax settings page gives to a tax rate's kind, a 0 % group's supply kind and
// a tax group's problem, in the page's language. In their own namespace: the numbering
// pages' kindName names document kinds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "domain/tax/tax_groups.h"

namespace morvane {

class AppLocalizations;

namespace tax_settings {

// "IGST (other states)" and the like; any kind but the four GST heads reads as exempt.
std::string kindName(const AppLocalizations& texts, std::string_view kind);
// "Exempt", "Non-GST", else "Nil rated" (also for none).
std::string supplyKindName(const AppLocalizations& texts, std::string_view supplyKind);
// The problem's sentence; the missing-IGST text names the group's rate in basis points.
std::string problemText(const AppLocalizations& texts, TaxGroupProblem problem,
                        std::int64_t rateBp);

}  // namespace tax_settings
}  // namespace morvane
