// The titles of the bill page: a new bill's title by its kind, and the chip of each open
// bill in the tab strip (its party, else the typed name, else the kind's title and the tab
// number; "Edit" and the number for an edited bill).
#pragma once

#include <optional>
#include <string>

#include "features/bill_page/bill_draft.h"
#include "l10n/app_localizations.h"

namespace morvane {

class TabTitles {
 public:
  static std::string kindTitle(const AppLocalizations& texts, const std::string& kind);
  // The title of the top bar.
  static std::string pageTitle(const AppLocalizations& texts, const BillDraft& bill);
  // partyName: the name of the bill's chosen party, when it is known.
  static std::string chip(const AppLocalizations& texts, const BillDraft& bill,
                          const std::optional<std::string>& partyName);
  // Whether closing the bill's tab asks first.
  static bool asksToClose(const BillDraft& bill) { return bill.started(); }
};

}  // namespace morvane
