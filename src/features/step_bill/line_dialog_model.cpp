/*
 * Turns the texts of the two bill line dialogs into line values. LineDialogModel copies its
 * arguments into editable texts once, the setters change those texts, and done() parses them again
 * after check() has accepted them, so a half-typed text is held as it stands and yields no edit.
 * The price text follows quantity and unit through refreshPrice until a price is typed.
 * CustomLineForm checks and parses in the same order, with no price function or discount.
 */
#include "features/step_bill/line_dialog_model.h"

#include <utility>

#include "core/money/money.h"
#include "domain/units/quantity.h"
#include "domain/units/rounding.h"
#include "domain/units/unicode_text.h"
#include "features/bill_page/row_rules.h"

namespace morvane {

namespace {

constexpr const char* kRequired = "required";
constexpr const char* kInvalidAmount = "invalidAmount";

bool blank(const std::string& text) { return text::trim(text).empty(); }

}  // namespace

LineDialogModel::LineDialogModel(LineDialogArgs args) : args_(std::move(args)) {
  qtyText_ = Quantity::format(args_.qtyMilli);
  priceText_ = RowRules::plain(args_.pricePaise);
  if (args_.discount) {
    percent_ = args_.discount->percent;
    discountText_ = RowRules::plain(args_.discount->value);
  }
  size_ = args_.sizeMilli;
  updateProduct_ = args_.updateProduct;
  // An opening price that differs from what priceFn gives for the same quantity and unit counts as
  // typed, so later quantity or unit changes leave it alone.
  if (args_.priceFn)
    priceTyped_ = args_.priceFn(args_.qtyMilli, args_.sizeMilli) != args_.pricePaise;
  if (const auto& details = args_.details) {
    if (details->contains("description")) {
      hasDescription_ = true;
      if ((*details)["description"].is_string())
        descriptionText_ = (*details)["description"].get<std::string>();
    }
    if (details->contains("fields") && (*details)["fields"].is_array()) {
      for (const auto& field : (*details)["fields"]) {
        Field f;
        if (field.contains("name") && field["name"].is_string()) f.name = field["name"];
        if (field.contains("value") && field["value"].is_string()) f.value = field["value"];
        fields_.push_back(std::move(f));
      }
    }
  }
}

void LineDialogModel::refreshPrice() {
  if (priceTyped_ || !args_.priceFn) return;
  const auto qty = Quantity::parseMilli(qtyText_);
  // A quantity that doesn't parse is priced as 1000, one whole unit, so the price stays filled in
  // during typing. A parsed 0 is passed on as 0.
  priceText_ = RowRules::plain(args_.priceFn(qty ? *qty : 1000, size_));
}

void LineDialogModel::setQtyText(std::string text) {
  qtyText_ = std::move(text);
  refreshPrice();
}

void LineDialogModel::setUnit(std::int64_t sizeMilli) {
  size_ = sizeMilli;
  refreshPrice();
}

void LineDialogModel::setPriceText(std::string text) {
  priceText_ = std::move(text);
  priceTyped_ = true;
}

void LineDialogModel::setFieldValue(std::size_t index, std::string text) {
  if (index < fields_.size()) fields_[index].value = std::move(text);
}

LineDialogModel::Errors LineDialogModel::check() const {
  Errors errors;
  const auto qty = Quantity::parseMilli(qtyText_);
  if (!qty || *qty < 1) errors.qty = kRequired;
  if (!Money::parsePaise(priceText_)) errors.price = kInvalidAmount;
  if (!blank(discountText_)) {
    const auto value = Money::parsePaise(discountText_);
    // A percentage goes through the money parser too, so it is held in hundredths: 12.5 becomes
    // 1250, and 100 becomes 10000, the highest accepted.
    if (!value || (percent_ && *value > 10000)) errors.discount = kInvalidAmount;
  }
  return errors;
}

std::optional<nlohmann::ordered_json> LineDialogModel::editedDetails() const {
  auto details = nlohmann::ordered_json::object();
  const auto given = args_.details.value_or(nlohmann::ordered_json::object());
  // Walking the given keys keeps their order, and a description or field list that wasn't given
  // can't be added here.
  for (const auto& [key, value] : given.items()) {
    if (key == "mrp_paise") {
      // Scales from the opening unit to the chosen one: 5000 at size 1000 becomes 60000 at size
      // 12000. A value that isn't an integer, or an opening size of 0 or less, drops the key.
      if (value.is_number_integer() && args_.sizeMilli > 0)
        details[key] = mulDivRoundAway(value.get<std::int64_t>(), size_, args_.sizeMilli);
    } else if (key == "description") {
      if (!blank(descriptionText_)) details[key] = text::trim(descriptionText_);
    } else if (key == "fields") {
      auto list = nlohmann::ordered_json::array();
      for (const auto& f : fields_) {
        if (blank(f.value)) continue;
        list.push_back({{"name", f.name}, {"value", text::trim(f.value)}});
      }
      if (!list.empty()) details[key] = std::move(list);
    } else {
      details[key] = value;
    }
  }
  if (details.empty()) return std::nullopt;
  return details;
}

std::optional<LineEdit> LineDialogModel::done() const {
  if (check().any()) return std::nullopt;
  LineEdit edit;
  edit.updateProduct = updateProduct_;
  edit.qtyMilli = *Quantity::parseMilli(qtyText_);
  edit.pricePaise = *Money::parsePaise(priceText_);
  if (!blank(discountText_)) {
    const std::int64_t value = *Money::parsePaise(discountText_);
    // A typed 0 gives no discount, the same as a blank text.
    if (value != 0) edit.discount = LineDiscount{percent_, value};
  }
  edit.sizeMilli = size_;
  edit.details = editedDetails();
  return edit;
}

LineEdit LineDialogModel::remove() const {
  LineEdit edit;
  edit.pricePaise = args_.pricePaise;
  return edit;
}

CustomLineForm::Errors CustomLineForm::check() const {
  Errors errors;
  if (blank(name)) errors.name = kRequired;
  const auto paise = Money::parsePaise(price);
  // A price of 0 is refused here, while LineDialogModel::check accepts it.
  if (!paise || *paise == 0) errors.price = kInvalidAmount;
  const auto milli = Quantity::parseMilli(qty);
  if (!milli || *milli == 0) errors.qty = kRequired;
  return errors;
}

std::optional<BillLine> CustomLineForm::line() const {
  if (check().any()) return std::nullopt;
  BillLine line;
  line.name = text::trim(name);
  line.unit = "pcs";
  line.qtyMilli = *Quantity::parseMilli(qty);
  line.unitPricePaise = *Money::parsePaise(price);
  // A rate left in the form from before has no effect unless regular is set.
  line.taxRateBp = regular ? rateBp : 0;
  line.priceIncludesTax = true;
  line.unitSizeMilli = 1000;
  return line;
}

}  // namespace morvane
