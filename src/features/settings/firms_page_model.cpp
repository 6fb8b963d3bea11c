/*
 * Picks two texts of the firms page from its switches; a stored multiGodown counts only together
 * with multiFirm, so alone it still reads as company stock.
 */
#include "features/settings/firms_page_model.h"

#include "l10n/app_localizations.h"

namespace morvane {

std::string FirmsPageModel::godownsSubtitle(const AppLocalizations& texts) const {
  return multiFirm ? texts.multiGodownsHint() : texts.godownsNeedFirms();
}

std::string FirmsPageModel::stockLine(const AppLocalizations& texts) const {
  if (multiFirm && multiGodown) return texts.stockLevelGodown();
  if (multiFirm) return texts.stockLevelFirm();
  return texts.stockLevelCompany();
}

}  // namespace morvane
