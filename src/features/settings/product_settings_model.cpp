// Switch values, visible tiles, slots and the save of the product settings panel.
#include "features/settings/product_settings_model.h"

#include <algorithm>
#include <charconv>

#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

// The tile that must be on for a dependent tile to show.
std::optional<std::string_view> parentOf(std::string_view key) {
  if (key == "mrp_on_stickers") return "mrp";
  if (key == "granular_unit") return "second_unit";
  if (key == "batch_oldest_first") return "batches";
  return std::nullopt;
}

}  // namespace

// The keys that change() may write, in the order it writes them. A switch under another key stays
// in the model but is left out of the change.
const std::vector<std::string>& ProductSettingsModel::savedKeys() {
  static const std::vector<std::string> keys{"services",
                                             "purchase_price",
                                             "mrp",
                                             "mrp_on_bills",
                                             "mrp_on_stickers",
                                             "sale_discount",
                                             "wholesale",
                                             "description",
                                             "description_on_bills",
                                             "location",
                                             "custom_fields",
                                             "second_unit",
                                             "granular_unit",
                                             "batches",
                                             "serials",
                                             "customer_prices",
                                             "medicines",
                                             "containers",
                                             "variants",
                                             "batch_oldest_first",
                                             "party_prices"};
  return keys;
}

// Replaces the whole state, so edits not yet saved are lost. With editable false, set, setName and
// setSlotOn do nothing.
void ProductSettingsModel::load(const ProductSettings& saved, bool partyPricesOn, bool editable,
                                bool seesPurchases) {
  switches_ = saved.switches();
  slots_ = saved.allSlots();
  names_.clear();
  // The typed names are kept beside the slots, index by index, and joined with them again in
  // change().
  for (const CustomField& slot : slots_) names_.push_back(slot.name);
  warningDays_ = std::to_string(saved.batchWarningDays());
  partyPricesOn_ = partyPricesOn;
  editable_ = editable;
  seesPurchases_ = seesPurchases;
  loaded_ = true;
}

// A stored entry wins. Only "party_prices" has a fallback, used when it has no entry: a stored
// false stays false even if partyPricesOn_ is true. Other keys without an entry are off.
bool ProductSettingsModel::on(std::string_view key) const {
  const auto it = std::find_if(switches_.begin(), switches_.end(),
                               [key](const auto& entry) { return entry.first == key; });
  if (it != switches_.end()) return it->second;
  return key == "party_prices" && partyPricesOn_;
}

void ProductSettingsModel::set(const std::string& key, bool on) {
  if (!editable_) return;
  ProductSwitches next = switches_;
  const auto it = std::find_if(next.begin(), next.end(),
                               [&key](const auto& entry) { return entry.first == key; });
  if (it != next.end()) {
    it->second = on;
  } else {
    next.emplace_back(key, on);
  }
  switches_ = std::move(next);
}

std::vector<ProductTile> ProductSettingsModel::tiles() const { return tilesWith(false); }

std::vector<ProductTile> ProductSettingsModel::possibleTiles() const { return tilesWith(true); }

// With parentsOn, dependent tiles are listed whatever their parent's state. With "mrp" off,
// "mrp_on_stickers" is missing from tiles() but present in possibleTiles(). A tile left out keeps
// its switch value, and change() still writes it.
std::vector<ProductTile> ProductSettingsModel::tilesWith(bool parentsOn) const {
  std::vector<ProductTile> shown;
  for (const std::string& key : ProductSettings::switchKeys()) {
    if (key == "custom_fields") continue;
    // Applies to possibleTiles() as well: without sight of purchases this tile is not even
    // possible.
    if (key == "purchase_price" && !seesPurchases_) continue;
    const auto parent = parentOf(key);
    if (parent && !parentsOn && !on(*parent)) continue;
    shown.push_back({key, parent.has_value()});
  }
  return shown;
}

void ProductSettingsModel::setName(std::size_t index, std::string name) {
  if (editable_ && index < names_.size()) names_[index] = std::move(name);
}

void ProductSettingsModel::setSlotOn(std::size_t index, bool on) {
  // The empty first argument stands in the name's place, so only the on state is replaced.
  if (editable_ && index < slots_.size()) slots_[index] = slots_[index].copyWith(std::nullopt, on);
}

// Reads the typed days. "" and "12a" and a lone "-" give nothing, "-5" gives 0, "+30" gives 30,
// and values above kMaxWarningDays are cut to it.
std::optional<std::int64_t> ProductSettingsModel::warningDays() const {
  const std::string trimmed = text::trim(warningDays_);
  // A view into trimmed, which therefore has to stay alive until the number is parsed.
  std::string_view digits = trimmed;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || !text::allAsciiDigits(digits)) return std::nullopt;
  if (negative) return 0;
  // A long run of digits is simply more than a year.
  std::int64_t days = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), days);
  // Only digits get this far, so an error means the number does not fit 64 bits, as with twenty
  // nines; it is treated as the maximum.
  if (error != std::errc() || end != digits.data() + digits.size()) return kMaxWarningDays;
  return std::min(days, kMaxWarningDays);
}

ProductSettingsChange ProductSettingsModel::change() const {
  ProductSettingsChange change;
  ProductSwitches switches;
  for (const std::string& key : savedKeys()) {
    const auto it = std::find_if(switches_.begin(), switches_.end(),
                                 [&key](const auto& entry) { return entry.first == key; });
    // A key without an entry is left out and not written as false, so "party_prices" resting on
    // its fallback is not written until it is set.
    if (it != switches_.end()) switches.emplace_back(key, it->second);
  }
  change.switches = std::move(switches);
  std::vector<CustomField> fields;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    fields.push_back(slots_[i].copyWith(i < names_.size() ? names_[i] : slots_[i].name));
  }
  change.customFields = std::move(fields);
  // Empty when the typed text is not a number.
  change.batchWarningDays = warningDays();
  return change;
}

}  // namespace morvane
