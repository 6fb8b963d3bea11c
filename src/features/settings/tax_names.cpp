/*
 * Picks the translated wording for tax kinds, supply kinds and group problems; an unknown kind
 * reads as exempt and an unknown supply kind as nil.
 */
#include "features/settings/tax_names.h"

#include "l10n/app_localizations.h"

namespace morvane::tax_settings {

std::string kindName(const AppLocalizations& texts, std::string_view kind) {
  if (kind == "igst") return texts.tgKind_igst();
  if (kind == "cgst") return texts.tgKind_cgst();
  if (kind == "sgst") return texts.tgKind_sgst();
  if (kind == "utgst") return texts.tgKind_utgst();
  return texts.tgKind_exempt();
}

std::string supplyKindName(const AppLocalizations& texts, std::string_view supplyKind) {
  if (supplyKind == "exempt") return texts.tgExempt();
  if (supplyKind == "non_gst") return texts.tgNonGst();
  return texts.tgNil();
}

std::string problemText(const AppLocalizations& texts, TaxGroupProblem problem,
                        std::int64_t rateBp) {
  switch (problem) {
    case TaxGroupProblem::zeroOnly:
      return texts.tgProblemZeroOnly();
    case TaxGroupProblem::notHalves:
      return texts.tgProblemHalves();
    case TaxGroupProblem::uneven:
      return texts.tgProblemUneven();
    case TaxGroupProblem::sum:
      return texts.tgProblemSum();
    case TaxGroupProblem::noIgst:
      // The only case that uses rateBp. percent() takes thousandths of a percent and a basis point
      // is ten of those, so 1800 is passed as 18000, which is 18%.
      return texts.tgProblemNoIgst(TaxGroups::percent(rateBp * 10));
  }
  return {};
}

}  // namespace morvane::tax_settings
