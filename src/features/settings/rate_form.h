// The working copy of the add-tax-rate dialog: kind, percentage and name. Until the name
// is typed in, each change of kind or readable percentage fills it with the rate's label
// ("IGST@18%", "Exempt"); an exempt rate is 0 % and its percentage cannot be typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvane {

class AppLocalizations;

struct RateResult {
  std::string name;  // trimmed
  std::string kind;
  std::int64_t rateMilliPct = 0;
  bool operator==(const RateResult&) const = default;
};

class RateForm {
 public:
  static const std::vector<std::string>& kinds();  // igst, cgst, sgst, utgst, exempt

  RateForm();

  const std::string& kind() const { return kind_; }
  const std::string& percent() const { return percent_; }
  const std::string& name() const { return name_; }
  bool percentEnabled() const { return kind_ != "exempt"; }
  // The messages of the last Save, none before it or for a field that passed.
  const std::optional<std::string>& percentError() const { return percentError_; }
  const std::optional<std::string>& nameError() const { return nameError_; }

  void chooseKind(const std::string& kind);
  void typePercent(const std::string& text);
  void typeName(const std::string& text);
  // Runs the checks; the result when both fields pass.
  std::optional<RateResult> save(const AppLocalizations& texts);

 private:
  std::optional<std::int64_t> milliPct() const;
  void suggestName();

  std::string kind_ = "igst";
  std::string percent_;
  std::string name_;
  bool nameTyped_ = false;
  std::optional<std::string> percentError_;
  std::optional<std::string> nameError_;
};

}  // namespace morvane
