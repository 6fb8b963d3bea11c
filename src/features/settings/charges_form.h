// The rules of the additional-charges dialog: the setup as read once when it opened, the
// name and SAC texts of the three slots, which slots may be changed, the tax groups it
// offers (active, above 0 %, lowest first) and the three checks of Save in their order.
// Plain value; the dialog writes nothing itself.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/local/tables.h"
#include "domain/billing/additional_charges.h"

namespace morvane {

enum class ChargesProblem { nameNeeded, badSac, rateNeeded };

class ChargesForm {
 public:
  explicit ChargesForm(std::optional<std::string_view> transactionSettings);

  static std::vector<TaxRate> offeredRates(std::vector<TaxRate> rates);

  const AdditionalCharges& charges() const { return charges_; }
  const std::string& name(int slot) const { return names_.at(std::size_t(slot)); }
  const std::string& sac(int slot) const { return sacs_.at(std::size_t(slot)); }
  // The slot's rate when it is one of the offered ones, else none (nothing chosen).
  std::optional<std::string> shownRate(int slot, const std::vector<TaxRate>& offered) const;
  // Only with the edit flag, and for the slots only while the master switch is on.
  bool rowsEditable(bool mayEdit) const { return mayEdit && charges_.on; }

  void setOn(bool on) { charges_.on = on; }
  void setSlotOn(int slot, bool on);
  void setPercent(int slot, bool percent);
  void setTaxed(int slot, bool taxed);
  void setRate(int slot, std::optional<std::string> taxRateId);
  void setName(int slot, std::string text);
  void setSac(int slot, std::string text);

  // The setup Save stores: names and SACs trimmed, an empty SAC none.
  AdditionalCharges built() const;
  // The first failing check of Save, in order.
  std::optional<ChargesProblem> problem() const;

 private:
  AdditionalCharge& slotAt(int slot) { return charges_.list.at(std::size_t(slot)); }

  AdditionalCharges charges_;
  std::array<std::string, 3> names_;
  std::array<std::string, 3> sacs_;
};

}  // namespace morvane
