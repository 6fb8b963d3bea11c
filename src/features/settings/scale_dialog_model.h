// What the weighing-scale dialog holds while it is open: the switch, the typed prefix,
// the code length and what the value digits mean, the layout line they give and whether
// Save may run. Switching off keeps what was typed; nothing is stored until Save.
#pragma once

#include <optional>
#include <string>

#include "domain/barcode/scale_format.h"
#include "l10n/app_localizations.h"

namespace morvane {

class ScaleDialogModel {
 public:
  explicit ScaleDialogModel(const std::optional<ScaleFormat>& current);

  bool on() const { return on_; }
  void setOn(bool on) { on_ = on; }
  const std::string& prefix() const { return prefix_; }
  void setPrefix(std::string prefix) { prefix_ = std::move(prefix); }
  int codeDigits() const { return codeDigits_; }
  void setCodeDigits(int digits) { codeDigits_ = digits; }
  ScaleValue value() const { return value_; }
  void setValue(ScaleValue value) { value_ = value; }

  // The fields as a format, the prefix without surrounding white space.
  ScaleFormat format() const;
  // "20 PPPPP WWWWW C" for a valid format; none for an invalid one.
  std::optional<std::string> layoutLine() const;
  bool canSave() const;
  // What Save stores: the format while the switch is on, none (labels off) otherwise.
  std::optional<ScaleFormat> result() const;

 private:
  bool on_;
  std::string prefix_;
  int codeDigits_;
  ScaleValue value_;
};

// The scale tile's subtitle: off, or the layout in words.
std::string scaleSummary(const AppLocalizations& t, const std::optional<ScaleFormat>& format);

}  // namespace morvane
