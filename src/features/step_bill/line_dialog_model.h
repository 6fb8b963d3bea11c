// What the step bill screen's two line dialogs decide: the line dialog's texts as it
// opens, the price that follows the quantity and unit until a price is typed, its checks
// and the LineEdit it hands back (with the line details it edited); and the custom line
// dialog's checks and the line it makes. Plain values; the widgets show them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/repositories/billing/bill_inputs.h"
#include "features/step_bill/new_bill_model.h"

namespace morvane {

class LineDialogModel {
 public:
  struct Field {
    std::string name;
    std::string value;
  };
  // A message key per field; none where the field is valid.
  struct Errors {
    std::optional<std::string> qty;
    std::optional<std::string> price;
    std::optional<std::string> discount;
    bool any() const { return qty || price || discount; }
  };

  explicit LineDialogModel(LineDialogArgs args);

  const LineDialogArgs& args() const { return args_; }
  const std::string& qtyText() const { return qtyText_; }
  const std::string& priceText() const { return priceText_; }
  const std::string& discountText() const { return discountText_; }
  bool percent() const { return percent_; }
  std::int64_t size() const { return size_; }
  bool updateProduct() const { return updateProduct_; }
  bool priceTyped() const { return priceTyped_; }
  bool hasDescription() const { return hasDescription_; }
  const std::string& descriptionText() const { return descriptionText_; }
  const std::vector<Field>& fields() const { return fields_; }

  // Each refreshes the price text where the price follows the rules.
  void setQtyText(std::string text);
  void setUnit(std::int64_t sizeMilli);
  // Typing a price stops the refreshes.
  void setPriceText(std::string text);
  void setDiscountText(std::string text) { discountText_ = std::move(text); }
  void setPercent(bool percent) { percent_ = percent; }
  void setUpdateProduct(bool on) { updateProduct_ = on; }
  void setDescriptionText(std::string text) { descriptionText_ = std::move(text); }
  void setFieldValue(std::size_t index, std::string text);

  // "required" and "invalidAmount" are the message keys.
  Errors check() const;
  // None while a field is invalid.
  std::optional<LineEdit> done() const;
  LineEdit remove() const;
  std::optional<nlohmann::ordered_json> editedDetails() const;

 private:
  void refreshPrice();

  LineDialogArgs args_;
  std::string qtyText_;
  std::string priceText_;
  bool percent_ = false;
  std::string discountText_;
  std::int64_t size_ = 1000;
  bool updateProduct_ = false;
  bool priceTyped_ = false;
  bool hasDescription_ = false;
  std::string descriptionText_;
  std::vector<Field> fields_;
};

// The custom line dialog: a line of no product.
struct CustomLineForm {
  std::string name;
  std::string price;
  std::string qty = "1";
  std::int64_t rateBp = 0;
  bool regular = false;  // the firm's GST mode is regular: the rate is offered

  struct Errors {
    std::optional<std::string> name;
    std::optional<std::string> price;
    std::optional<std::string> qty;
    bool any() const { return name || price || qty; }
  };
  Errors check() const;
  // None while a field is invalid.
  std::optional<BillLine> line() const;
};

}  // namespace morvane
