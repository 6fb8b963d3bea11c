// What typing into each cell of a bill row changes on the row: the quantity (read in the
// row's shown unit, and passed on to the rows of the product's container), the price,
// the two discount boxes (each rewrites the other), the GST rate list, the amount (which
// sets the price that makes the line come to it), and the detail boxes (HSN, model,
// MRP, description, custom fields, batch, expiry and manufacture months, serial text)
// with their checks. The row view calls these and then touches the page. Plain rules
// over the open bill, UI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"
#include "domain/tax/tax_calculator.h"
#include "features/bill_page/bill_draft.h"
#include "features/bill_page/row_rules.h"
#include "l10n/app_localizations.h"

namespace morvane {

// The custom product field names by slot 1 to 6 (index 0 is slot 1), none for a slot
// without a name.
using FieldNames = std::vector<std::optional<std::string>>;

class RowEdits {
 public:
  // Each box's rule keeps the typed text as the row's cell text, so a later rendering
  // shows what the row charges.
  // Unreadable text is 0; a quantity shown in a smaller unit is divided back.
  static void quantity(BillDraft& bill, BillRow& row, const std::string& text,
                       const RowContext& context);
  static void price(BillRow& row, const std::string& text);
  // 12.5 is 12.5 %, kept within 0 and 100 %; blank, unreadable or 0 is no discount.
  static void discountPercent(BillRow& row, const std::string& text);
  // Paise off the whole line; blank, unreadable or 0 is no discount.
  static void discountAmount(BillRow& row, const std::string& text);
  // The price that makes the line come to the typed amount; false, and nothing changed,
  // when the text is not an amount.
  static bool amount(BillRow& row, const std::string& text,
                     std::optional<std::int64_t> lineTotalPaise);
  // Rewrites the quantity, price and discount texts as the row charges them, for a box
  // the person has left: a capped percent, a rounded quantity or unreadable text then
  // shows what the bill uses.
  static void settle(BillRow& row);
  // What the amount box shows while it has no focus.
  static std::string amountText(const std::optional<LineResult>& line);

  struct GstOption {
    std::int64_t rateBp = 0;
    std::string shortLabel;
    std::string longLabel;
    bool operator==(const GstOption&) const = default;
  };
  static std::vector<GstOption> gstOptions(const AppLocalizations& texts,
                                           const std::vector<TaxRate>& rates, bool supplierSide,
                                           std::int64_t rowRateBp);

  // The detail boxes, by column key ("hsn", "model_no", "mrp", "description",
  // "field_1" to "field_6", "batch", "expiry", "mfg", "serials").
  static std::string detailText(const BillRow& row, const std::string& key,
                                const FieldNames& names);
  // The check's message under a box with that text, none when it reads.
  static std::optional<std::string> detailCheck(const AppLocalizations& texts,
                                                const std::string& key, const std::string& text);
  static void setDetail(BillRow& row, const std::string& key, const std::string& text,
                        const FieldNames& names);
  // Replaces the value of one custom field, keeping the entries in slot order.
  static void setField(BillRow& row, const FieldNames& names, const std::string& name,
                       const std::string& text);
};

}  // namespace morvane
