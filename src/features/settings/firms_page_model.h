// The rules of the firms page ("/settings/firms"): the two switches and when each can
// change, the line telling where stock is kept, and what shows while Multiple Firms is on
// (the firm cards, this computer's firm when the person may use two or more firms, the
// add button).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"

namespace morvane {

class AppLocalizations;

struct FirmsPageModel {
  bool multiFirm = false;
  bool multiGodown = false;
  bool mayChange = false;  // this computer may write and the person holds "settings"
  std::vector<Firm> allFirms;
  std::vector<Firm> myFirms;  // in use and allowed to the person

  bool firmsSwitchEnabled() const { return mayChange; }
  bool godownsSwitchEnabled() const { return mayChange && multiFirm; }
  std::string godownsSubtitle(const AppLocalizations& texts) const;
  std::string stockLine(const AppLocalizations& texts) const;
  bool showsFirms() const { return multiFirm; }
  bool showsCounterFirm() const { return multiFirm && myFirms.size() >= 2; }
  bool showsAdd() const { return multiFirm && mayChange; }
};

}  // namespace morvane
