// What the party form decides, without widgets: the fields filled from a stored party,
// whether the details section opens, the state and PAN a typed GSTIN gives, the checks
// run when Save is pressed, and what Save sends: a new party, or for an edit only the
// columns that differ from the stored row. PartyFormScreen shows it and forwards input.
// An edit whose party cannot be found offers no Save: it must never create a party.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/format/rupee_input.h"
#include "data/local/tables.h"
#include "data/repositories/billing/party_inputs.h"
#include "data/store/sync_op.h"
#include "l10n/app_localizations.h"

namespace morvane {

// The form's values as typed; the ids and kinds as chosen.
struct PartyFormFields {
  QString name;
  QString phone;  // the ten digits, without "+91"
  QString gstin;
  QString opening;
  bool theyOweMe = true;  // the opening amount's direction
  QString category;
  QString address;
  QString shippingAddress;
  QString gstAddress;
  QString pincode;
  QString creditLimit;
  QString commissionValue;
  QString pan;
  std::optional<QString> stateCode;
  std::optional<std::string> commissionKind;  // "percent" or "amount"
  std::optional<std::string> priceListId;
  std::optional<std::string> tdsRateId;
  bool operator==(const PartyFormFields&) const = default;
};

// One message per field that fails its checks.
struct PartyFormErrors {
  std::optional<QString> name;
  std::optional<QString> phone;
  std::optional<QString> opening;
  std::optional<QString> creditLimit;
  std::optional<QString> commissionValue;
  std::optional<QString> pincode;
  std::optional<QString> gstin;
  std::optional<QString> pan;

  bool any() const;
  bool operator==(const PartyFormErrors&) const = default;
};

class PartyFormModel {
 public:
  static constexpr std::int64_t kMaxCreditLimitPaise = 10'000'000'000;  // ₹10 crore

  PartyFormModel(std::optional<std::string> id, std::optional<QString> name);

  bool editing() const { return id_.has_value(); }
  const std::optional<std::string>& id() const { return id_; }

  // The stored row of the party being edited, once read; none when there is no such party.
  void load(const std::optional<Party>& row);
  bool loaded() const { return loaded_; }
  const std::optional<Party>& stored() const { return stored_; }
  // Adding, or editing a party that was found.
  bool canSave() const;

  PartyFormFields& fields() { return fields_; }
  const PartyFormFields& fields() const { return fields_; }

  bool detailsOpen() const { return detailsOpen_; }
  void openDetails() { detailsOpen_ = true; }

  // A new GSTIN text: a valid GSTIN of a known state selects that state; with TDS or TCS on,
  // a 15-character GSTIN fills a blank PAN with its characters 3 to 12.
  void setGstin(const QString& text, bool tdsOrTcsOn);
  // Commission on sets the kind "percent"; off clears it.
  void setCommission(bool on);

  bool panShown(bool tdsOn, bool tcsOn) const;
  // The rate the TDS list shows: the chosen one while it is active, else none.
  std::optional<std::string> shownTdsRate(const std::vector<TdsTcsRate>& active) const;

  PartyFormErrors check(const AppLocalizations& texts) const;

  // What Save records for a new party.
  PartyInput creation() const;
  // The changed columns of an edit, snake_case keys, a cleared value as null.
  Payload changes() const;

  bool saving() const { return saving_; }
  void setSaving(bool saving) { saving_ = saving; }

 private:
  std::optional<std::string> id_;
  PartyFormFields fields_;
  std::optional<Party> stored_;
  bool loaded_ = false;
  bool detailsOpen_ = false;
  bool saving_ = false;
};

}  // namespace morvane
