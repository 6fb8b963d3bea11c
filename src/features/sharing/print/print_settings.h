// This computer's print settings (paper, remembered printer, direct printing, copies, the
// UPI QR switch) and their home in the device preferences. Read by the bill printing and
// the bill preview, edited by the printer settings; they belong to the computer, not to
// the business, and are never synchronised.
#pragma once

#include <cstdint>
#include <functional>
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

// Holds the settings of the run: build reads them from the preferences (missing keys
// read as the defaults), save writes all six in order (the printer keys are removed when
// none) and only then publishes the new value to the listener. A failed write throws
// PreferencesError and publishes nothing.
class PrintSettingsNotifier {
 public:
  explicit PrintSettingsNotifier(PreferencesStore& preferences) : preferences_(preferences) {}

  PrintSettings build();
  void save(const PrintSettings& settings);

  // The last settings built or saved; built on first use.
  const PrintSettings& state();
  void onChange(std::function<void(const PrintSettings&)> listener) {
    listener_ = std::move(listener);
  }

 private:
  PreferencesStore& preferences_;
  std::optional<PrintSettings> state_;
  std::function<void(const PrintSettings&)> listener_;
};

}  // namespace morvane
