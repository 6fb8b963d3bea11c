// Reading and writing the six print preferences. The write order is fixed so that a
// failure part-way leaves the earlier keys written and the published state unchanged.
#include "features/sharing/print/print_settings.h"

namespace morvane {

PrintSettings PrintSettings::copyWith(const PrintSettingsChange& change) const {
  PrintSettings next = *this;
  if (change.format) next.format = *change.format;
  if (change.printerUrl) next.printerUrl = change.printerUrl;
  if (change.printerName) next.printerName = change.printerName;
  if (change.direct) next.direct = *change.direct;
  if (change.copies) next.copies = *change.copies;
  if (change.upiQr) next.upiQr = *change.upiQr;
  return next;
}

PrintSettings PrintSettingsNotifier::build() {
  PrintSettings settings;
  const auto format = preferences_.getString(kPrintFormatKey);
  settings.format = format ? billFormatFrom(*format) : BillFormat::a4;
  settings.printerUrl = preferences_.getString(kPrintPrinterUrlKey);
  settings.printerName = preferences_.getString(kPrintPrinterNameKey);
  settings.direct = preferences_.getBool(kPrintDirectKey).value_or(false);
  settings.copies = preferences_.getInt(kPrintCopiesKey).value_or(1);
  settings.upiQr = preferences_.getBool(kPrintUpiQrKey).value_or(true);
  state_ = settings;
  return settings;
}

void PrintSettingsNotifier::save(const PrintSettings& settings) {
  preferences_.setString(kPrintFormatKey, std::string(billFormatId(settings.format)));
  if (settings.printerUrl) {
    preferences_.setString(kPrintPrinterUrlKey, *settings.printerUrl);
  } else {
    preferences_.remove(kPrintPrinterUrlKey);
  }
  if (settings.printerName) {
    preferences_.setString(kPrintPrinterNameKey, *settings.printerName);
  } else {
    preferences_.remove(kPrintPrinterNameKey);
  }
  preferences_.setBool(kPrintDirectKey, settings.direct);
  preferences_.setInt(kPrintCopiesKey, settings.copies);
  preferences_.setBool(kPrintUpiQrKey, settings.upiQr);
  state_ = settings;
  if (listener_) listener_(settings);
}

const PrintSettings& PrintSettingsNotifier::state() {
  if (!state_) build();
  return *state_;
}

}  // namespace morvane
