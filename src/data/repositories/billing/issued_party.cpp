// Reads the party as it stands for a new document, and as a stored document keeps it.
#include "data/repositories/billing/issued_party.h"

namespace morvane {
namespace {

// Text made only of spaces, tabs or line breaks counts as missing, so a blank GSTIN field is
// issued as an empty string.
bool present(const std::optional<std::string>& text) {
  return text && text->find_first_not_of(" \t\r\n") != std::string::npos;
}

}  // namespace

std::optional<IssuedParty> issuedPartyOf(AppDatabase& db,
                                         const std::optional<std::string>& partyId) {
  if (!partyId) return std::nullopt;
  const auto rows = db.select(db.parties(), "WHERE id = ?", {*partyId});
  if (rows.empty()) return std::nullopt;
  const Party& p = rows.front();
  IssuedParty out;
  out.name = p.name;
  out.gstin = present(p.gstin) ? *p.gstin : std::string();
  if (present(p.stateCode)) out.stateCode = p.stateCode;
  std::string address = present(p.address) ? *p.address : std::string();
  // With address "12 Main Road" and pincode "560001" the result is "12 Main Road, PIN 560001";
  // without an address it is "PIN 560001", and with neither the address stays unset.
  if (present(p.pincode)) address += (address.empty() ? "" : ", ") + ("PIN " + *p.pincode);
  if (!address.empty()) out.address = std::move(address);
  return out;
}

std::optional<IssuedParty> issuedPartyOf(const Invoice& bill) {
  // The name alone decides whether a stored party exists; a missing GSTIN becomes "", the same
  // form the lookup by party id gives.
  if (!bill.issuedPartyName) return std::nullopt;
  return IssuedParty{*bill.issuedPartyName, bill.issuedPartyGstin.value_or(""),
                     bill.issuedPartyState, bill.issuedPartyAddress};
}

void putIssuedParty(Payload& payload, const std::optional<IssuedParty>& party) {
  if (!party) return;
  payload["issued_party_name"] = party->name;
  // Written even when empty, unlike the state and address, whose keys are left out when unset.
  payload["issued_party_gstin"] = party->gstin;
  if (party->stateCode) payload["issued_party_state"] = *party->stateCode;
  if (party->address) payload["issued_party_address"] = *party->address;
}

}  // namespace morvane
