// What the godowns page shows, without widgets: whether it may change godowns, the main
// godown cards (one per firm from two firms, firms not in use counted), and the line
// under each godown's name.
#pragma once

#include <string>
#include <vector>

#include "data/local/tables.h"

namespace morvane {

class AppLocalizations;

struct MainGodownCard {
  std::string key;  // "godown-main-" and the firm's id, or "godown-main-null"
  std::string title;
  std::string subtitle;  // the firm's name, or the hint of the single card
};

// Edit rights holding "stock" on a computer that may write.
bool canEditGodowns(const std::vector<std::string>& editRights, bool canWrite);

std::vector<MainGodownCard> mainGodownCards(const AppLocalizations& texts,
                                            const std::vector<Firm>& allFirms);

// The firm's name (only from two firms, when it exists) and "Not in use" when the godown
// is not in use, joined by " · "; empty when neither applies.
std::string godownCardLine(const AppLocalizations& texts, const Godown& godown,
                           const std::vector<Firm>& allFirms);

}  // namespace morvane
