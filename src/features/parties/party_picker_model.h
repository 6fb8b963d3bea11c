// What the party picker of the payment flow and the documents filter decides: its title,
// whether it offers to add a party, the party Enter takes, and its result: a party's id
// or a request to add one, which carries the typed search behind a NUL marker that no id
// begins with. pickParty turns an add request into the new-party form's location.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/repositories/queries/party_records.h"
#include "l10n/app_localizations.h"

namespace morvane {

inline constexpr std::string_view kAddPartyMarker{"\0add:", 5};

// True when the user may see parties, billing, purchases or orders.
bool canAddParty(const std::vector<std::string>& visibleRights);
std::string addPartyRequest(std::string_view search);
// The trimmed name of an add request; none for a party id.
std::optional<std::string> addPartyName(std::string_view result);
// "/party/new", with "?name=" and the name as a query component when there is one.
std::string newPartyLocation(const std::string& name);

class PartyPickerModel {
 public:
  PartyPickerModel(bool isIn, bool canAdd) : isIn_(isIn), canAdd_(canAdd) {}

  std::string title(const AppLocalizations& texts) const;
  bool canAdd() const { return canAdd_; }

  std::string search;
  // The list for the current search; none while it loads.
  void setParties(std::optional<std::vector<PartyBalance>> parties) {
    parties_ = std::move(parties);
  }
  const std::optional<std::vector<PartyBalance>>& parties() const { return parties_; }
  // Enter: the first party listed; nothing while loading or with no match.
  std::optional<std::string> enter() const;
  std::string add() const { return addPartyRequest(search); }

 private:
  bool isIn_;
  bool canAdd_;
  std::optional<std::vector<PartyBalance>> parties_;
};

}  // namespace morvane
