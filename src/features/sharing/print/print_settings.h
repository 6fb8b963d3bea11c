// This computer's print settings (paper, remembered printer, direct printing, copies, the
// UPI QR switch) and their home in the device preferences. Read by the bill printing and
// the bill preview, edited by the printer settings; they belong to the computer, not to
// the business, and are never synchronised.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/platform/preferences_store.h"
#include "features/sharing/print/bill_format.h"

namespace morvane {

inline constexpr const char* kPrintFormatKey = "print_format";
inline constexpr const char* kPrintPrinterUrlKey = "print_printer_url";
inline constexpr const char* kPrintPrinterNameKey = "print_printer_name";
inline constexpr const char* kPrintDirectKey = "print_direct";
inline constexpr const char* kPrintCopiesKey = "print_copies";
inline constexpr const char* kPrintUpiQrKey = "print_upi_qr";

// The fields that copyWith replaces; an absent one keeps the old value (so a printer
// cannot be set back to none through it).
struct PrintSettingsChange {
  std::optional<BillFormat> format;
  std::optional<std::string> printerUrl;
  std::optional<std::string> printerName;
  std::optional<bool> direct;
  std::optional<std::int64_t> copies;
  std::optional<bool> upiQr;
};

struct PrintSettings {
  BillFormat format = BillFormat::a4;
  std::optional<std::string> printerUrl;   // the print queue's name
  std::optional<std::string> printerName;  // its display name
  bool direct = false;
  std::int64_t copies = 1;
  bool upiQr = true;

  PrintSettings copyWith(const PrintSettingsChange& change) const;
  bool operator==(const PrintSettings&) const = default;
};

// The settings as the preferences hold them; missing keys read as the defaults.
PrintSettings readPrintSettings(const PreferencesStore& preferences);
// Writes all six preferences in order (the printer keys are removed when none). A failed
// write throws PreferencesError, leaving the earlier keys written.
void writePrintSettings(PreferencesStore& preferences, const PrintSettings& settings);

}  // namespace morvane
