/*
 * Applies edits to the working settings, where direct printing and the copy count change only if
 * the matching check allows it and are otherwise silently ignored. The two free functions turn
 * settings into the tile's text.
 */
#include "features/settings/print_settings_model.h"

namespace morvane {

void PrintSettingsDialogModel::choosePrinter(const PrinterInfo& printer) {
  settings_.printerUrl = printer.url;
  // A nameless printer is listed under its url.
  settings_.printerName = printer.name.empty() ? printer.url : printer.name;
}

void PrintSettingsDialogModel::setDirect(bool on) {
  if (directEnabled()) settings_.direct = on;
}

void PrintSettingsDialogModel::less() {
  if (canLess()) --settings_.copies;
}

void PrintSettingsDialogModel::more() {
  if (canMore()) ++settings_.copies;
}

std::string billPaperLabel(const AppLocalizations& t, BillFormat format) {
  switch (format) {
    case BillFormat::a5:
      return "A5";
    case BillFormat::roll80:
      return t.format80();
    case BillFormat::roll58:
      return t.format58();
    // Leaves the switch for the shared "A4" return.
    case BillFormat::a4:
      break;
  }
  return "A4";
}

std::string printSettingsSummary(const AppLocalizations& t, const PrintSettings& settings) {
  std::string printer = t.askEachTime();
  if (settings.direct) printer = settings.printerName.value_or(t.printer());
  return t.printingSubtitle(billPaperLabel(t, settings.format), printer);
}

}  // namespace morvane
