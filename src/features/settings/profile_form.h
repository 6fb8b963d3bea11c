// The working copy of the business profile dialog: the texts typed into its fields, the
// pictures, the chosen state and the detail rows, checked when saving and turned into
// the map of columns that changed against the business row as it was at opening. Also
// the payment-terms choice, which stores one column only when the choice changed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"
#include "data/store/sync_op.h"
#include "features/settings/more_details_controller.h"

namespace morvane {

class AppLocalizations;

class ProfileForm {
 public:
  explicit ProfileForm(BusinessData opened);

  // The text fields, filled from their columns (empty when null).
  std::string name, legalName, tagline, address, pincode, phone, email, upiId, billTerms, bankName,
      bankAccount, bankIfsc;
  std::optional<std::string> logo, signature, stateCode;
  MoreDetailsController details;

  const BusinessData& opened() const { return opened_; }
  // The state is chosen here only for a business without GST.
  bool stateEditable() const;

  // The message under each failing field, by column name; empty when every field passes.
  // The detail rows are checked by details.valid.
  std::map<std::string, std::string> check(const AppLocalizations& texts) const;
  // The changed columns in their fixed order; empty when nothing changed.
  Payload changes() const;

 private:
  // The columns a save may send, from the fields.
  Payload columns() const;

  BusinessData opened_;
};

// The payment-terms choices in order: -1 for no due dates, then days.
const std::vector<std::int64_t>& paymentTermChoices();
// The single change to store for a choice, or nothing when it equals the current setting
// (none counting as -1).
std::optional<Payload> paymentTermsChange(std::optional<std::int64_t> current, std::int64_t chosen);

}  // namespace morvane
