/*
 * Works out what the product form shows from the model, the shop's switches and the person's
 * rights, and checks the text typed into it. The flags are filled top to bottom in one pass, and
 * later ones read earlier ones, so the order of the assignments matters. The field checks stand
 * apart from that pass and answer a message in the person's language, or none. A separate filter
 * picks the products offered as containers.
 */
#include "features/items/item_form_sections.h"

#include <algorithm>

#include "core/text/text_scanner.h"
#include "domain/units/unicode_text.h"

namespace morvane {

namespace {

bool holds(const std::vector<std::string>& list, const char* value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool blank(const std::string& text) { return text::trim(text).empty(); }

// Empty passes; else the trimmed text must be a whole number from 1 to most.
bool inRange(const std::string& text, int most) {
  const std::string trimmed = text::trim(text);
  if (trimmed.empty()) return true;
  // Six digits at most keep std::stoi within an int: the largest value it meets is 999999. Leading
  // zeros count toward the length, so "000012" reads as 12 while "0000012" fails.
  if (trimmed.size() > 6 || !text::allAsciiDigits(trimmed)) return false;
  const int value = std::stoi(trimmed);
  return value >= 1 && value <= most;
}

}  // namespace

ItemFormSections ItemFormSections::of(const ItemFormModel& model, const ProductSettings& s,
                                      const std::vector<std::string>& rights, bool gstRegular,
                                      bool asksHsn) {
  ItemFormSections out;
  const bool editing = model.editing();
  out.holdsPurchases = holds(rights, "purchases");
  out.holdsStock = holds(rights, "stock");
  out.holdsSettings = holds(rights, "settings");
  // The stock right alone is enough to create a product but not to change a stored one; the save
  // flag at the end follows this.
  out.mayEdit = holds(rights, "items") || (!editing && out.holdsStock);
  out.service = model.kind == "service";

  // A product that is already a service keeps the kind choice even when the shop's switch is off.
  out.kind = s.on("services") || out.service;
  out.description = s.on("description");
  out.customFields = s.activeFields();
  out.mrp = s.on("mrp");
  out.wholesale = s.on("wholesale");
  out.wholesaleFromMrp = out.wholesale && out.mrp;
  out.purchase = s.on("purchase_price") && out.holdsPurchases;
  out.saleDiscount = s.on("sale_discount");
  out.gstOffHint = !gstRegular;
  out.hsn = asksHsn;
  out.hsnSuggestions = asksHsn && blank(model.hsnSac);

  out.stock = !out.service;
  // Tracking gates most stock rows below. A service never counts as tracking, even if
  // model.trackStock is still set.
  const bool tracking = out.stock && model.trackStock;
  // An option already on for this product keeps its row after the shop's switch goes off, so it
  // can still be seen.
  out.trackBatches = tracking && (s.on("batches") || model.trackBatches);
  out.trackSerials = tracking && (s.on("serials") || model.trackSerials);
  // Hangs on stock, not on tracking, so goods that are not tracked can still show a model number.
  out.modelNo = out.stock && (s.on("serials") || model.trackSerials || !model.modelNo.empty());
  out.opening = !editing && tracking;
  out.openingWay = model.openingWay();
  out.openingCost = out.opening && out.holdsPurchases;
  out.adjustStock = editing && tracking && out.holdsStock;
  out.location = s.on("location");
  out.drugSchedule = s.on("medicines");
  out.containers = s.on("containers");
  out.containerChoice = out.containers && !model.returnable;
  out.lowStock = tracking;
  out.generateBarcode = blank(model.barcode);
  out.printSticker = editing && !blank(model.barcode);
  out.settingsGear = out.holdsSettings;
  out.save = out.mayEdit;
  return out;
}

std::optional<std::string> ItemFormChecks::name(const AppLocalizations& texts,
                                                const std::string& text) {
  if (blank(text)) return texts.required();
  return std::nullopt;
}

std::optional<std::string> ItemFormChecks::hsn(const AppLocalizations& texts,
                                               const std::string& text) {
  // Only truly empty text passes unchecked: a single space fails here, although hsnSuggestions
  // counts the same text as blank.
  if (text.empty() || TextScanner::allOf(text, 4, 8, TextScanner::isDigit)) return std::nullopt;
  return texts.invalidHsn();
}

std::optional<std::string> ItemFormChecks::barcode(const AppLocalizations& texts,
                                                   const std::string& text) {
  const std::string trimmed = text::trim(text);
  if (trimmed.empty() || TextScanner::allOf(trimmed, 1, 64, TextScanner::isCodeChar))
    return std::nullopt;
  return texts.invalidBarcode();
}

std::optional<std::string> ItemFormChecks::warranty(const AppLocalizations& texts,
                                                    const std::string& text) {
  if (inRange(text, 120)) return std::nullopt;
  return texts.warrantyInvalid();
}

std::optional<std::string> ItemFormChecks::serviceDays(const AppLocalizations& texts,
                                                       const std::string& text) {
  if (inRange(text, 3650)) return std::nullopt;
  return texts.serviceInvalid();
}

std::vector<Item> containerChoices(const std::vector<Item>& products,
                                   const std::optional<std::string>& ownId) {
  std::vector<Item> out;
  // For a new product ownId is empty, which equals no id, so nothing is left out on its account. A
  // stored product is skipped, as it could otherwise be chosen as its own container.
  for (const auto& item : products)
    if (item.returnable && item.id != ownId) out.push_back(item);
  return out;
}

}  // namespace morvane
