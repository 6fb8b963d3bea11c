// The show rule and the design defaults.
#include "features/sharing/bill/print_show.h"

#include <algorithm>
#include <array>

namespace morvane {

namespace {

// Settles whether a bill part prints by asking three sources in order: the keys fixed for a GST
// shop, the stored boolean switch, and the default of the design. on() returns at the first that
// answers and otherwise hands over to defaultFor(), which knows nothing of stored switches. A key
// that no rule names prints.
template <std::size_t N>
bool among(std::string_view key, const std::array<std::string_view, N>& keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

constexpr std::array<std::string_view, 9> kForcedForGst = {
    "address", "gstin", "party_address", "party_gstin", "place_of_supply",
    "hsn",     "unit",  "gst",           "signature"};

}  // namespace

bool PrintShow::on(std::string_view key, const ShowSwitches& show, RegularDesign regular,
                   bool gstShop, ThermalDesign thermalDesign, bool thermal) {
  // This test must come before the stored switch, or a saved false would hide a required part. A
  // signature on a thermal roll is exempt and follows its switch, with off as its default.
  if (gstShop && among(key, kForcedForGst) && !(key == "signature" && thermal)) return true;
  const auto& map = show.toJson();
  const auto stored = map.find(std::string(key));
  if (stored != map.end() && stored->is_boolean()) return stored->get<bool>();
  return defaultFor(key, regular, thermalDesign, thermal);
}

bool PrintShow::defaultFor(std::string_view key, RegularDesign regular, ThermalDesign thermalDesign,
                           bool thermal) {
  constexpr std::array<std::string_view, 5> kOff = {"copy_label", "received_by", "delivered_by",
                                                    "payment_mode", "party_balance"};
  constexpr std::array<std::string_view, 6> kPageOnly = {
      "email", "tagline", "bank", "signature", "signature_image", "amount_in_words"};
  constexpr std::array<std::string_view, 4> kDetailedRoll = {"mrp", "discount", "gst", "hsn"};
  if (among(key, kOff)) return false;
  if (key == "tax_summary") {
    return thermal ? thermalDesign == ThermalDesign::detailed : regular != RegularDesign::simple;
  }
  if (key == "you_saved") return !(thermal && thermalDesign == ThermalDesign::compact);
  if (among(key, kPageOnly)) return !thermal;
  // These four print on every page design, but on a roll only in the detailed one.
  if (among(key, kDetailedRoll)) return !(thermal && thermalDesign != ThermalDesign::detailed);
  return true;
}

}  // namespace morvane
