/*
 * Works out from the godowns, firms and rights what the godowns page may change and which texts
 * its cards show. The functions keep no state and depend on their arguments alone, so
 * GodownsScreen can call them again on each refresh.
 */
#include "features/godowns/godowns_page_model.h"

#include <algorithm>

#include "features/godowns/godown_page_parts.h"
#include "l10n/app_localizations.h"

namespace morvane {

bool canEditGodowns(const std::vector<std::string>& editRights, bool canWrite) {
  return canWrite && std::find(editRights.begin(), editRights.end(), "stock") != editRights.end();
}

std::vector<MainGodownCard> mainGodownCards(const AppLocalizations& texts,
                                            const std::vector<Firm>& allFirms) {
  std::vector<MainGodownCard> cards;
  // An empty firm list takes this way too, so there is always at least one main card.
  if (allFirms.size() < 2) {
    cards.push_back({"godown-main-null", texts.godownShop(), texts.godownShopHint()});
    return cards;
  }
  for (const auto& f : allFirms)
    cards.push_back({"godown-main-" + f.id, texts.godownShop(), f.name});
  return cards;
}

std::string godownCardLine(const AppLocalizations& texts, const Godown& godown,
                           const std::vector<Firm>& allFirms) {
  std::vector<std::string> parts;
  // With two firms, an inactive godown of North gives "North · Not in use"; with one firm, only
  // the second part. A firm id missing from the list adds nothing.
  if (allFirms.size() >= 2 && godown.firmId) {
    for (const auto& f : allFirms)
      if (f.id == *godown.firmId) parts.push_back(f.name);
  }
  if (!godown.isActive) parts.push_back(texts.godownOff());
  return joinDotted(parts);
}

}  // namespace morvane
