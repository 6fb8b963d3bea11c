// Reading and writing the six print preferences. The write order is fixed so that a
// failure part-way leaves the earlier keys written.
#include "features/sharing/print/print_settings.h"

namespace morvane {

// Moves the print settings between their struct and the preferences store, and makes changed
// copies of them. Reading and writing use the same keys, and an absent printer is stored as a
// missing key, so it reads back as none. copyWith only returns a new value; nothing is stored
// until writePrintSettings is called.
PrintSettings PrintSettings::copyWith(const PrintSettingsChange& change) const {
  PrintSettings next = *this;
  if (change.format) next.format = *change.format;
  // Assigned as an optional, since the target may itself be empty.
  if (change.printerUrl) next.printerUrl = change.printerUrl;
  if (change.printerName) next.printerName = change.printerName;
  if (change.direct) next.direct = *change.direct;
  if (change.copies) next.copies = *change.copies;
  if (change.upiQr) next.upiQr = *change.upiQr;
  return next;
}

PrintSettings readPrintSettings(const PreferencesStore& preferences) {
  PrintSettings settings;
  const auto format = preferences.getString(kPrintFormatKey);
  // Only a missing key falls back to A4 here; stored text goes through billFormatFrom.
  settings.format = format ? billFormatFrom(*format) : BillFormat::a4;
  settings.printerUrl = preferences.getString(kPrintPrinterUrlKey);
  settings.printerName = preferences.getString(kPrintPrinterNameKey);
  settings.direct = preferences.getBool(kPrintDirectKey).value_or(false);
  // The count is not range-checked: a stored 0 comes back as 0, and printBill refuses it for
  // direct printing.
  settings.copies = preferences.getInt(kPrintCopiesKey).value_or(1);
  settings.upiQr = preferences.getBool(kPrintUpiQrKey).value_or(true);
  return settings;
}

void writePrintSettings(PreferencesStore& preferences, const PrintSettings& settings) {
  preferences.setString(kPrintFormatKey, std::string(billFormatId(settings.format)));
  if (settings.printerUrl) {
    preferences.setString(kPrintPrinterUrlKey, *settings.printerUrl);
  } else {
    // Without the removal, a previously stored printer would come back on the next read.
    preferences.remove(kPrintPrinterUrlKey);
  }
  if (settings.printerName) {
    preferences.setString(kPrintPrinterNameKey, *settings.printerName);
  } else {
    preferences.remove(kPrintPrinterNameKey);
  }
  preferences.setBool(kPrintDirectKey, settings.direct);
  preferences.setInt(kPrintCopiesKey, settings.copies);
  preferences.setBool(kPrintUpiQrKey, settings.upiQr);
}

}  // namespace morvane
