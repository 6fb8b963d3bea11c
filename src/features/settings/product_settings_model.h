// The working copy of the product settings panel: the switches as stored (a key that was
// never stored shows off, but party prices follow whether price lists exist), the six
// custom field slots with their typed names, and the batch warning days as typed. Loaded
// once from the stored settings and written with one save of the 21 switch keys, the
// slots and the warning days clamped to 0..365.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/repositories/billing/business_settings_inputs.h"
#include "domain/products/product_settings.h"

namespace morvane {

// One switch tile shown on the panel, in the panel's order.
struct ProductTile {
  std::string key;
  bool indented = false;

  bool operator==(const ProductTile&) const = default;
};

class ProductSettingsModel {
 public:
  static constexpr std::int64_t kMaxWarningDays = 365;

  // The switch keys written on save, in their order.
  static const std::vector<std::string>& savedKeys();

  // editable: this computer may write and the user may change settings; seesPurchases:
  // the user's visible rights contain "purchases".
  void load(const ProductSettings& saved, bool partyPricesOn, bool editable, bool seesPurchases);
  bool loaded() const { return loaded_; }
  bool editable() const { return editable_; }
  bool saving() const { return saving_; }
  void setSaving(bool saving) { saving_ = saving; }

  bool on(std::string_view key) const;
  // Ignored unless editable.
  void set(const std::string& key, bool on);
  // The tiles shown above the custom fields, with those that follow a switched-off tile
  // left out. The warning-days field shows under "batches" when warningDaysShown.
  std::vector<ProductTile> tiles() const;
  // Every tile the panel may show, in its order: tiles() as if every parent tile were on.
  std::vector<ProductTile> possibleTiles() const;
  bool warningDaysShown() const { return on("batches"); }
  bool customFieldsShown() const { return on("custom_fields"); }

  const std::vector<CustomField>& fieldSlots() const { return slots_; }
  const std::vector<std::string>& names() const { return names_; }
  void setName(std::size_t index, std::string name);
  void setSlotOn(std::size_t index, bool on);

  const std::string& warningDaysText() const { return warningDays_; }
  void setWarningDaysText(std::string text) { warningDays_ = std::move(text); }
  // The typed days clamped to 0..365; nothing when the text is not a whole number.
  std::optional<std::int64_t> warningDays() const;

  // What one Save writes; units and conversions stay as they are.
  ProductSettingsChange change() const;

 private:
  std::vector<ProductTile> tilesWith(bool parentsOn) const;

  ProductSwitches switches_;
  std::vector<CustomField> slots_;
  std::vector<std::string> names_;
  std::string warningDays_;
  bool partyPricesOn_ = false;
  bool editable_ = false;
  bool seesPurchases_ = false;
  bool loaded_ = false;
  bool saving_ = false;
};

}  // namespace morvane
