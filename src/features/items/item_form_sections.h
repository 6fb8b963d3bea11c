// What the product form shows and lets the person change, worked out afresh on every
// redraw from the form's state, the shop's product switches, the person's visible rights
// and the business's GST mode; and the checks of the form's plain text fields. The page
// only follows these answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"
#include "domain/products/product_settings.h"
#include "features/items/item_form_model.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct ItemFormSections {
  // rights: the visible rights. gstRegular: the business's GST mode is "regular".
  // asksHsn: the business carries HSN/SAC codes (on while the business loads).
  static ItemFormSections of(const ItemFormModel& model, const ProductSettings& settings,
                             const std::vector<std::string>& rights, bool gstRegular, bool asksHsn);

  bool mayEdit = false;  // "items", or "stock" for a new product
  bool holdsPurchases = false;
  bool holdsStock = false;
  bool holdsSettings = false;
  bool service = false;

  bool kind = false;
  bool description = false;
  std::vector<CustomField> customFields;
  bool mrp = false;
  bool wholesale = false;
  bool wholesaleFromMrp = false;  // the wholesale row's "Work out from MRP"
  bool purchase = false;
  bool saleDiscount = false;
  bool gstOffHint = false;
  bool hsn = false;
  bool hsnSuggestions = false;  // under the HSN field while it is blank
  bool stock = false;           // the "Stock" section: not for a service
  bool trackBatches = false;
  bool trackSerials = false;
  bool modelNo = false;
  bool opening = false;  // a new product tracking stock
  OpeningWay openingWay = OpeningWay::quantity;
  bool openingCost = false;
  bool adjustStock = false;
  bool location = false;
  bool drugSchedule = false;
  bool containers = false;
  bool containerChoice = false;  // while not returnable
  bool lowStock = false;
  bool generateBarcode = false;  // while the barcode is blank
  bool printSticker = false;     // an edit with a barcode typed
  bool settingsGear = false;
  bool save = false;
};

// The field checks run when Save is pressed; each answers the message, or none.
struct ItemFormChecks {
  static std::optional<std::string> name(const AppLocalizations& texts, const std::string& text);
  // As typed, not trimmed: 4 to 8 digits; empty passes.
  static std::optional<std::string> hsn(const AppLocalizations& texts, const std::string& text);
  // Trimmed: letters, digits, dot and dash, 1 to 64; blank passes.
  static std::optional<std::string> barcode(const AppLocalizations& texts, const std::string& text);
  // Empty, or a whole number from 1 to 120 months / 3650 days.
  static std::optional<std::string> warranty(const AppLocalizations& texts,
                                             const std::string& text);
  static std::optional<std::string> serviceDays(const AppLocalizations& texts,
                                                const std::string& text);
};

// The products a product may go out in: returnable ones other than itself, in list order.
std::vector<Item> containerChoices(const std::vector<Item>& products,
                                   const std::optional<std::string>& ownId);

}  // namespace morvane
