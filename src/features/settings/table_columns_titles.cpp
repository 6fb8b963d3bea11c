/*
 * Turns a column key into words at two levels. columnTitle() first asks whether the key is a
 * custom field slot, then searches a table of member functions and calls the match on the given
 * texts, so the language is settled at each call. columnHeading() prefers the column's own label,
 * then its own wording for some keys, and hands the remaining keys to columnTitle().
 */
#include "features/settings/table_columns_titles.h"

#include <utility>

#include "domain/printing/table_columns.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

using Text = std::string (AppLocalizations::*)() const;

// Keys whose title is a text of its own; the rest are covered below.
const std::pair<std::string_view, Text> kTitles[] = {
    {"sno", &AppLocalizations::ptCol_sno},
    {"name", &AppLocalizations::ptCol_name},
    {"code", &AppLocalizations::ptCol_code},
    {"hsn", &AppLocalizations::ptCol_hsn},
    {"batch", &AppLocalizations::ptCol_batch},
    {"expiry", &AppLocalizations::ptCol_expiry},
    {"mfg", &AppLocalizations::ptCol_mfg},
    {"mrp", &AppLocalizations::ptCol_mrp},
    {"model_no", &AppLocalizations::ptCol_model_no},
    {"brand", &AppLocalizations::ptCol_brand},
    {"description", &AppLocalizations::ptCol_description},
    {"serials", &AppLocalizations::ptCol_serials},
    {"source_no", &AppLocalizations::ptCol_source_no},
    {"qty", &AppLocalizations::ptCol_qty},
    {"unit", &AppLocalizations::ptCol_unit},
    {"price", &AppLocalizations::ptCol_price},
    {"discount", &AppLocalizations::ptCol_discount},
    {"discount_pct", &AppLocalizations::ptCol_discount_pct},
    {"price_before_tax", &AppLocalizations::ptCol_price_before_tax},
    {"gst_pct", &AppLocalizations::ptCol_gst_pct},
    {"gst_amt", &AppLocalizations::ptCol_gst_amt},
    {"taxable", &AppLocalizations::ptCol_taxable},
    {"final_price", &AppLocalizations::ptCol_final_price},
    {"amount", &AppLocalizations::ptCol_amount},
};

}  // namespace

std::string columnTitle(const AppLocalizations& t, std::string_view key,
                        const std::vector<std::optional<std::string>>& fieldNames) {
  if (const auto slot = TableColumns::fieldSlot(key)) {
    // Slot 1 sits at index 0. Without a usable name the numbered text is returned, and that takes
    // the slot as counted from 1.
    const auto at = static_cast<std::size_t>(*slot - 1);
    if (at < fieldNames.size() && fieldNames[at] && !fieldNames[at]->empty()) {
      return *fieldNames[at];
    }
    return t.ptYourField(*slot);
  }
  for (const auto& [name, text] : kTitles) {
    if (name == key) return (t.*text)();
  }
  return t.ptCol_amount();
}

std::string columnHeading(const AppLocalizations& t, const TableColumn& column,
                          const std::vector<std::optional<std::string>>& fieldNames) {
  // Only the presence of a label is tested, so an empty one would win too.
  // TableColumnsModel::result() stores none for a blank heading, which brings the standard heading
  // back here.
  if (column.label) return *column.label;
  const std::string& key = column.key;
  if (key == "sno") return "#";
  if (key == "name") return t.colItem();
  if (key == "qty") return t.qty();
  if (key == "unit") return t.unit();
  if (key == "price") return t.bpPricePerUnit();
  if (key == "discount") return t.discount() + " \u20B9";
  if (key == "discount_pct") return t.discount() + " %";
  if (key == "gst_pct") return t.colGst() + " %";
  if (key == "gst_amt") return t.colGst() + " \u20B9";
  if (key == "amount") return t.amount();
  return columnTitle(t, key, fieldNames);
}

}  // namespace morvane
