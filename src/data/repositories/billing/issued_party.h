// The party as a document is issued to it: name, GSTIN, state and address, as the law fixes
// them at issue. Bill creation and returns put them into the document's operation; the
// stored document keeps them, so a later change of the party changes only later documents.
#pragma once

#include <optional>
#include <string>

#include "data/local/app_database.h"
#include "data/store/sync_op.h"

namespace morvane {

struct IssuedParty {
  std::string name;
  std::string gstin;  // empty when the party has none
  std::optional<std::string> stateCode;
  std::optional<std::string> address;  // with the PIN code when the party has one
  bool operator==(const IssuedParty&) const = default;
};

// The party as it stands now; none without a party or when it is not stored.
std::optional<IssuedParty> issuedPartyOf(AppDatabase& db,
                                         const std::optional<std::string>& partyId);

// The party as a stored document keeps it; none on a document saved before it was kept.
std::optional<IssuedParty> issuedPartyOf(const Invoice& bill);

// Writes the "issued_party_*" keys of a document's payload.
void putIssuedParty(Payload& payload, const std::optional<IssuedParty>& party);

}  // namespace morvane
