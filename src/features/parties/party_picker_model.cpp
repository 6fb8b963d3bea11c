/*
 * Works out the party picker's answers and the location they lead to; addPartyRequest and
 * addPartyName are the two ends of one encoding.
 */
#include "features/parties/party_picker_model.h"

#include <QString>

#include <algorithm>

#include "core/upi/upi_pay_link.h"

namespace morvane {

bool canAddParty(const std::vector<std::string>& visibleRights) {
  static const char* const kRights[] = {"parties", "billing", "purchases", "orders"};
  return std::any_of(std::begin(kRights), std::end(kRights), [&](const char* right) {
    return std::find(visibleRights.begin(), visibleRights.end(), right) != visibleRights.end();
  });
}

std::string addPartyRequest(std::string_view search) {
  return std::string(kAddPartyMarker) + std::string(search);
}

std::optional<std::string> addPartyName(std::string_view result) {
  // substr clamps to the length, so an id shorter than the marker compares unequal instead of
  // throwing.
  if (result.substr(0, kAddPartyMarker.size()) != kAddPartyMarker) return std::nullopt;
  const std::string_view typed = result.substr(kAddPartyMarker.size());
  // A request holding just spaces gives an empty name, not nullopt, so it still counts as an add
  // request and newPartyLocation answers "/party/new".
  return QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size()))
      .trimmed()
      .toStdString();
}

std::string newPartyLocation(const std::string& name) {
  if (name.empty()) return "/party/new";
  return "/party/new?name=" + encodeQueryComponent(name);
}

std::string PartyPickerModel::title(const AppLocalizations& texts) const {
  return isIn_ ? texts.whoFrom() : texts.whoTo();
}

std::optional<std::string> PartyPickerModel::enter() const {
  if (!parties_ || parties_->empty()) return std::nullopt;
  return parties_->front().party.id;
}

}  // namespace morvane
