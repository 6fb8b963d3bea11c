// The working copy of the loyalty settings page: the switch, the three typed fields and
// the settings they were loaded from. Checks the shown fields when saving and builds the
// settings to store; the start date is set by the first save with points on and kept
// ever after.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/loyalty/loyalty_settings.h"

namespace morvane {

class AppLocalizations;

// Paise as rupees for a field: no decimals for whole rupees, else exactly two (1.50).
std::string rupeeText(std::int64_t paise);

struct LoyaltyErrors {
  std::optional<std::string> spendPerPoint;
  std::optional<std::string> pointValue;
  std::optional<std::string> minPoints;

  bool ok() const { return !spendPerPoint && !pointValue && !minPoints; }
};

class LoyaltyForm {
 public:
  static constexpr std::int64_t kMinSpendPaise = 100;
  static constexpr std::int64_t kMaxSpendPaise = 10000000;
  static constexpr std::int64_t kMinPointValuePaise = 1;
  static constexpr std::int64_t kMaxPointValuePaise = 100000;

  explicit LoyaltyForm(LoyaltySettings loaded = {});

  bool on = false;
  std::string spendPerPoint, pointValue, minPoints;

  const LoyaltySettings& settings() const { return settings_; }
  // After a successful save the saved settings become the page's state.
  void keep(const LoyaltySettings& saved) { settings_ = saved; }

  // The fields are checked only while the switch is on, since only then are they shown.
  LoyaltyErrors check(const AppLocalizations& texts) const;
  // The settings to store; today is the business date that starts the points when they
  // are switched on for the first time.
  LoyaltySettings build(const std::string& today) const;

 private:
  LoyaltySettings settings_;
};

}  // namespace morvane
