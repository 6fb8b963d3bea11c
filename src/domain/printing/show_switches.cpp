// The show-switch map and the show key lists.
#include "domain/printing/show_switches.h"

#include "domain/units/json_shape_error.h"

namespace morvane {

// The values are not checked here; get reports a bad one when it is asked for. A non-object leaves
// the map as the empty object it starts as, which find and with rely on.
ShowSwitches ShowSwitches::fromJson(const nlohmann::ordered_json& object) {
  ShowSwitches switches;
  if (object.is_object()) switches.map_ = object;
  return switches;
}

// The lists are built once and returned by reference, so callers may hold on to them.
const std::vector<std::string>& ShowSwitches::keysOf(ShowGroup group) {
  static const std::vector<std::string> shop = {"logo",  "tagline", "address",      "phone",
                                                "email", "gstin",   "more_details", "copy_label"};
  static const std::vector<std::string> customer = {"party_address", "party_phone", "party_gstin",
                                                    "place_of_supply", "due_date"};
  static const std::vector<std::string> table = {
      "sno",         "hsn",   "unit",   "mrp",      "discount", "gst",
      "description", "batch", "expiry", "model_no", "serials",  "custom_fields"};
  static const std::vector<std::string> totals = {"total_qty",   "decimals",  "grouping",
                                                  "tax_summary", "you_saved", "amount_in_words",
                                                  "received",    "balance",   "party_balance"};
  static const std::vector<std::string> footer = {"notes",       "terms",        "bank",
                                                  "upi_qr",      "signature",    "signature_image",
                                                  "received_by", "delivered_by", "payment_mode"};
  switch (group) {
    case ShowGroup::shop:
      return shop;
    case ShowGroup::customer:
      return customer;
    case ShowGroup::table:
      return table;
    case ShowGroup::totals:
      return totals;
    case ShowGroup::footer:
      return footer;
  }
  // Reached only by a value outside the enum, since each member returns above.
  return shop;
}

// A stored null throws too, as it is present but not a boolean; this differs from the
// null-is-absent rule of the other setup fields. notFalse passes the exception on.
std::optional<bool> ShowSwitches::get(std::string_view key) const {
  const auto it = map_.find(key);
  if (it == map_.end()) return std::nullopt;
  if (!it->is_boolean()) {
    throw JsonShapeError("show switch \"" + std::string(key) + "\" is not true or false");
  }
  return it->get<bool>();
}

ShowSwitches ShowSwitches::with(std::string_view key, bool on) const {
  ShowSwitches copy = *this;
  // An existing key is overwritten in place and a new one goes to the end, so the stored order
  // holds. Writing also replaces a value of the wrong type, after which get succeeds.
  copy.map_[std::string(key)] = on;
  return copy;
}

}  // namespace morvane
