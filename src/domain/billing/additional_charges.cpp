// Reading, writing and computing the additional charges.
#include "domain/billing/additional_charges.h"

#include "core/money/int_math.h"
#include "domain/common/json_object.h"
#include "domain/tax/bill_totals.h"
#include "domain/units/json_shape_error.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// An absent key and a null both give none, while empty text is kept as a value.
std::optional<std::string> optionalText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw JsonShapeError(std::string("charge \"") + key + "\" is not text");
  return it->get<std::string>();
}

// Never throws: a missing key, 1 or "true" in quotes all count as off.
bool isTrue(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

// Fields missing from a stored charge do not fall back to the defaults of its position. Without a
// name it gets an empty one, and active() then passes over it.
AdditionalCharge readCharge(const Json& element) {
  if (!element.is_object()) throw JsonShapeError("a charge is not a JSON object");
  AdditionalCharge charge;
  charge.name = optionalText(element, "name").value_or("");
  charge.on = isTrue(element, "on");
  charge.sac = optionalText(element, "sac");
  charge.taxed = isTrue(element, "taxed");
  charge.taxRateId = optionalText(element, "tax_rate_id");
  const auto kind = element.find("kind");
  // Any kind other than the text "percent", or none at all, makes the charge a flat amount.
  charge.percent = kind != element.end() && kind->is_string() && *kind == "percent";
  return charge;
}

}  // namespace

Json AdditionalCharge::toJson() const {
  Json json = Json::object();
  json["name"] = name;
  json["on"] = on;
  json["sac"] = sac ? Json(*sac) : Json(nullptr);
  json["taxed"] = taxed;
  // The rate is written only for a taxed charge, so one that is saved untaxed reads back without
  // its rate id. The SAC is kept either way.
  json["tax_rate_id"] = taxed && taxRateId ? Json(*taxRateId) : Json(nullptr);
  json["kind"] = percent ? "percent" : "amount";
  return json;
}

AdditionalCharge AdditionalCharge::copyWith(const AdditionalChargeChange& change) const {
  AdditionalCharge copy = *this;
  if (change.on) copy.on = *change.on;
  if (change.percent) copy.percent = *change.percent;
  // The change holds an optional inside an optional: an unset outer one keeps the rate, while a
  // set one holding none clears it.
  if (change.taxRateId) copy.taxRateId = *change.taxRateId;
  if (change.taxed) copy.taxed = *change.taxed;
  return copy;
}

AdditionalCharges AdditionalCharges::defaults() {
  AdditionalCharges charges;
  // The values follow the order in which the struct declares its fields: name, on, sac, taxed,
  // taxRateId, percent. Moving a field there must be matched here.
  charges.list[0] =
      AdditionalCharge{"Making charges", false, std::nullopt, false, std::nullopt, true};
  charges.list[1] = AdditionalCharge{"Packing", false, std::nullopt, false, std::nullopt, false};
  charges.list[2] = AdditionalCharge{"Adjustment", false, std::nullopt, false, std::nullopt, false};
  return charges;
}

AdditionalCharges AdditionalCharges::parse(std::optional<std::string_view> transactionSettings) {
  // Stored charges overwrite the defaults by position, so a list of one replaces "Making charges"
  // and leaves the other two as they are.
  AdditionalCharges charges = defaults();
  const Json settings = jsonObjectText(transactionSettings);
  const auto stored = settings.find("charges");
  // Settings without a "charges" object are no error and give the defaults, with the feature off.
  if (stored == settings.end() || !stored->is_object()) return charges;
  if (const auto list = stored->find("list"); list != stored->end() && !list->is_null()) {
    if (!list->is_array()) throw JsonShapeError("the charge list is not a JSON array");
    // Every element is read, so a bad fourth element still fails the read.
    for (std::size_t i = 0; i < list->size(); ++i) {
      AdditionalCharge charge = readCharge((*list)[i]);
      if (i < charges.list.size()) charges.list[i] = std::move(charge);
    }
  }
  charges.on = isTrue(*stored, "on");
  return charges;
}

// Writes all three charges even while the feature is off, so switching it off and on again keeps
// their settings.
Json AdditionalCharges::toJson() const {
  Json items = Json::array();
  for (const AdditionalCharge& charge : list) items.push_back(charge.toJson());
  Json json = Json::object();
  json["on"] = on;
  json["list"] = std::move(items);
  return json;
}

std::vector<std::pair<int, AdditionalCharge>> AdditionalCharges::active() const {
  std::vector<std::pair<int, AdditionalCharge>> result;
  if (!on) return result;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].on && !text::trim(list[i].name).empty()) {
      // The position is the one in the full list, not in the result: if only the third charge is
      // on, the result is one pair with position 2.
      result.emplace_back(static_cast<int>(i), list[i]);
    }
  }
  return result;
}

// The divisor 10000 turns hundredths of a percent into a fraction: 500 is 5%, and 5% of 1050 paise
// is 525000 / 10000 = 52.5, rounded to 53.
std::int64_t AdditionalCharges::amount(std::int64_t basePaise, bool percent, std::int64_t value) {
  // A flat value is already in paise, and the base plays no part.
  if (!percent) return value;
  const ExactInt product = IntMath::product(basePaise, value);
  const bool negative = product < 0;
  const ExactInt magnitude = negative ? -product : product;
  // Half the divisor is added to the magnitude and the sign put back afterwards, so a tie moves
  // away from zero on both sides: a base of -1050 at 5% gives -53.
  const ExactInt rounded = (magnitude + 5000) / 10000;
  return IntMath::checked(negative ? -rounded : rounded);
}

std::int64_t AdditionalCharges::goodsBeforeTax(const std::vector<GoodsLine>& lines,
                                               bool pricesIncludeTax) {
  std::int64_t sum = 0;
  for (const auto& [amountPaise, rateBp] : lines) {
    // Tax is taken out line by line because each line has its own rate; a single conversion of the
    // sum could not do that. Prices without tax are added as they are, and an empty list gives 0.
    const std::int64_t before =
        pricesIncludeTax ? BillTotals::convertPrice(amountPaise, rateBp, false) : amountPaise;
    sum = IntMath::add(sum, before);
  }
  return sum;
}

}  // namespace morvane
