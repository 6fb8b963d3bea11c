// The rules of the printed-names dialog: the eleven kinds in the dialog's order, each box's
// usual heading (the sale one by the GST mode), the boxes' texts and the bill-of-supply
// flag as read once from transaction_settings, and what Save hands to the repository
// (every box as typed; the repository trims, drops and cuts). Plain value.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/billing/document_names.h"

namespace morvane {

class DocumentNamesForm {
 public:
  explicit DocumentNamesForm(std::optional<std::string_view> transactionSettings);

  static const std::vector<std::string>& kinds() { return DocumentNames::kinds(); }
  // The heading a kind prints with when it has no own name.
  static std::string usualHeading(std::string_view kind, std::string_view gstMode);
  // The sale box's note that GST bills are titled Tax Invoice.
  static bool gstNote(std::string_view kind, std::string_view gstMode);

  const std::string& text(const std::string& kind) const { return texts_.at(kind); }
  void setText(const std::string& kind, std::string text);
  bool billOfSupplyNoTax() const { return billOfSupply_; }
  void setBillOfSupplyNoTax(bool on) { billOfSupply_ = on; }

  // Every kind's text as typed.
  const TitleMap& typed() const { return texts_; }

 private:
  TitleMap texts_;
  bool billOfSupply_ = false;
};

}  // namespace morvane
