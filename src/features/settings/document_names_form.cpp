/*
 * Holds one text per kind and the flag in memory between reading the stored settings and handing
 * them on through typed() and billOfSupplyNoTax(). Parsing happens once, in the constructor; the
 * two heading rules are static and use no form state.
 */
#include "features/settings/document_names_form.h"

#include <utility>

namespace morvane {

DocumentNamesForm::DocumentNamesForm(std::optional<std::string_view> transactionSettings) {
  TitleMap own;
  // The local map is assigned after parse() returns, so a throw there leaves it empty and the flag
  // at its default of false.
  try {
    own = DocumentNames::parse(transactionSettings);
    billOfSupply_ = DocumentNames::billOfSupplyNoTax(transactionSettings);
  } catch (...) {
    // Unreadable settings show empty boxes; saving writes sound ones.
  }
  // A key is made for each kind, even with an empty text, because text() uses at(), which throws
  // on a missing key.
  for (const auto& kind : kinds()) {
    const auto it = own.find(kind);
    texts_[kind] = it == own.end() ? std::string() : it->second;
  }
}

std::string DocumentNamesForm::usualHeading(std::string_view kind, std::string_view gstMode) {
  static const std::map<std::string, std::string, std::less<>> kHeadings = {
      {"purchase", "PURCHASE BILL"},        {"payment_in", "PAYMENT RECEIPT"},
      {"payment_out", "PAYMENT VOUCHER"},   {"sale_order", "SALE ORDER"},
      {"purchase_order", "PURCHASE ORDER"}, {"quotation", "QUOTATION"},
      {"proforma", "PROFORMA INVOICE"},     {"delivery_challan", "DELIVERY CHALLAN"},
      {"credit_note", "CREDIT NOTE"},       {"debit_note", "DEBIT NOTE"},
  };
  // Any mode other than exactly "regular", an empty one included, gives BILL OF SUPPLY.
  if (kind == "sale") return gstMode == "regular" ? "TAX INVOICE" : "BILL OF SUPPLY";
  const auto it = kHeadings.find(kind);
  return it == kHeadings.end() ? std::string() : it->second;
}

bool DocumentNamesForm::gstNote(std::string_view kind, std::string_view gstMode) {
  return kind == "sale" && gstMode == "regular";
}

void DocumentNamesForm::setText(const std::string& kind, std::string text) {
  texts_[kind] = std::move(text);
}

}  // namespace morvane
