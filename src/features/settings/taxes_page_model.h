// The rules of the taxes page ("/settings/taxes"): what the GST section shows from the
// stored business row (mode, GSTIN, state, the HSN and place-of-supply switches), how a
// change of registration goes (straight to a write, or through the GSTIN dialog first),
// the layout by width, the texts of the rate and group tiles, and the message each of the
// repository's tax refusals shows. The page holds no copy of the settings: it hands each
// new row to setBusiness and draws from the answers.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"
#include "data/store/sync_op.h"

namespace morvane {

class AppLocalizations;

// What the GSTIN dialog answers: the GSTIN in capitals and the chosen state's code.
struct GstinChoice {
  std::string gstin;
  std::string stateCode;
  bool operator==(const GstinChoice&) const = default;
};

class TaxesPageModel {
 public:
  static constexpr int kThreeColumnsFrom = 1100;
  // Three columns side by side from 1100 wide, else one.
  static int columns(int bodyWidth);

  void setBusiness(const std::optional<BusinessData>& row);
  // Whether the user holds "settings", which unlocks every change of the page.
  void setMayChange(bool mayChange) { mayChange_ = mayChange; }

  bool loaded() const { return row_.has_value(); }
  bool mayChange() const { return mayChange_; }

  // "none", "regular" or "composition" as stored.
  const std::string& mode() const { return mode_; }
  std::optional<std::string> gstin() const;
  std::optional<std::string> stateCode() const;
  bool showsCompositionHint() const { return mode_ == "composition"; }
  // The GSTIN and state row: a registered business with a stored GSTIN.
  bool showsGstinRow() const;

  // Under regular GST the HSN switch is on and locked, whatever is stored.
  bool hsnOn() const;
  bool hsnLocked() const { return mode_ == "regular"; }
  bool hsnChangeable() const { return mayChange_ && !hsnLocked(); }
  // The stored place-of-supply key; it can change only under regular GST.
  bool placeOfSupplyOn() const { return stored("place_of_supply", true); }
  bool placeOfSupplyChangeable() const { return mayChange_ && mode_ == "regular"; }
  bool tdsOn() const { return stored("tds", false); }
  bool tcsOn() const { return stored("tcs", false); }

  // A segment chosen: nothing (the stored mode), a write at once, or the GSTIN dialog
  // first, when a GSTIN or the state is missing.
  struct RegistrationStep {
    enum class Action { nothing, write, askGstin };
    Action action = Action::nothing;
    Payload changes;  // the business update, for write
  };
  RegistrationStep chooseMode(const std::string& mode) const;
  // The business update once the dialog for mode closed; none when it was cancelled.
  static std::optional<Payload> registrationWith(const std::string& mode,
                                                 const std::optional<GstinChoice>& choice);
  // The Change button's update: GSTIN and state, the mode untouched.
  static Payload gstinChange(const GstinChoice& choice);

  // The message a tax refusal shows in the message bar; none for any other failure,
  // which goes to showError. savingRateBp is the rate of the group being saved.
  static std::optional<std::string> refusalMessage(const AppLocalizations& texts,
                                                   const std::exception_ptr& error,
                                                   std::int64_t savingRateBp = 0);

  // A tax rate's tile: the kind's name, and " · Switched off" while it is off.
  static std::string rateSubtitle(const AppLocalizations& texts, const TaxComponent& rate);
  // A tax group's tile: its parts' labels, the IGST line or the supply kind, and the off
  // mark, joined by " · ". Part ids without a tax rate are skipped.
  static std::string groupSubtitle(const AppLocalizations& texts, const TaxRate& group,
                                   const std::vector<TaxComponent>& rates);
  // The rename dialog's answer as the new label; none when it is blank or unchanged.
  static std::optional<std::string> renamedTo(const std::string& label,
                                              const std::optional<std::string>& answer);
  // The ids of a group's stored parts list; none or a malformed list reads as empty.
  static std::vector<std::string> partIdsOf(const TaxRate& group);

 private:
  bool stored(const std::string& key, bool whenAbsent) const;

  std::optional<BusinessData> row_;
  std::string mode_ = "none";
  std::optional<Payload> switches_;
  bool mayChange_ = false;
};

}  // namespace morvane
