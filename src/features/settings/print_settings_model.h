// The printer settings dialog's working copy of this computer's print settings and its
// rules: direct printing only with a chosen printer, copies from 1 to 3, the UPI QR
// switch only for roll paper. The copy is written back only by Save.
#pragma once

#include <string>

#include "features/sharing/print/print_service.h"
#include "features/sharing/print/print_settings.h"
#include "l10n/app_localizations.h"

namespace morvane {

class PrintSettingsDialogModel {
 public:
  static constexpr std::int64_t kMaxCopies = 3;

  explicit PrintSettingsDialogModel(PrintSettings settings) : settings_(std::move(settings)) {}

  const PrintSettings& settings() const { return settings_; }
  void setFormat(BillFormat format) { settings_.format = format; }
  // Direct and copies stay as they were.
  void choosePrinter(const PrinterInfo& printer);
  bool directEnabled() const { return settings_.printerUrl.has_value(); }
  bool directShownOn() const { return settings_.direct && directEnabled(); }
  void setDirect(bool on);
  bool canLess() const { return settings_.copies > 1; }
  bool canMore() const { return settings_.copies < kMaxCopies; }
  void less();
  void more();
  bool upiShown() const { return isRoll(settings_.format); }
  void setUpiQr(bool on) { settings_.upiQr = on; }

 private:
  PrintSettings settings_;
};

std::string billPaperLabel(const AppLocalizations& t, BillFormat format);
// The tile's subtitle: the paper, then the printer when printing directly, else
// "Ask each time".
std::string printSettingsSummary(const AppLocalizations& t, const PrintSettings& settings);

}  // namespace morvane
