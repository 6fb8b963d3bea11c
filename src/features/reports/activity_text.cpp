/*
 * Builds the sentence for one entry as a verb followed by parts, with the entity deciding which
 * parts and in what order. The helpers read the entry's JSON leniently: a field that is missing or
 * of the wrong type becomes an empty string, not an exception. partsOf() can therefore list all it
 * would like to show, and activityText() drops the empty parts when it joins them.
 */
#include "features/reports/activity_text.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/money/money.h"
#include "domain/units/quantity.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;
using Texts = AppLocalizations;

// An unknown id gives an empty string, which callers take as "no name" and either replace or let
// drop out of the sentence.
std::string lookUp(const std::map<std::string, std::string>& names, const std::string& id) {
  const auto it = names.find(id);
  return it != names.end() ? it->second : std::string();
}

std::string text(const Json& d, const char* key) {
  const auto it = d.find(key);
  return it != d.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// True also for a key whose value is null, unlike text(), which cannot tell a null from a missing
// key. The party of a bill depends on that difference.
bool has(const Json& d, const char* key) { return d.contains(key); }

// Only an integer is taken as an amount; a fraction, a text or null gives an empty string.
std::string money(const Json& value) {
  return value.is_number_integer() ? Money(value.get<std::int64_t>()).format() : std::string();
}

std::string money(const Json& d, const char* key) {
  const auto it = d.find(key);
  return it != d.end() ? money(*it) : std::string();
}

std::string verb(const Texts& t, const ActivityEntry& e) {
  if (e.opType == "create" || e.opType == "upsert") {
    return e.entity == "invoice" ? t.actMade() : t.actAdded();
  }
  if (e.opType == "finalize") return t.actMade();
  if (e.opType == "update") return t.actChanged();
  if (e.opType == "delete") return t.actRemoved();
  if (e.opType == "cancel") return t.actCancelled();
  return e.opType;
}

// A missing type gives no label, but a type that is present and not listed, or not a string, is
// called a sale bill.
std::string documentLabel(const Texts& t, const Json& d) {
  const auto type = d.find("type");
  if (type == d.end()) return {};  // the kind is unknown then
  const std::string kind = type->is_string() ? type->get<std::string>() : std::string();
  if (kind == "purchase") return t.purchaseBill();
  if (kind == "quotation") return t.quotation();
  if (kind == "delivery_challan") return t.deliveryChallan();
  if (kind == "purchase_order") return t.supplierOrderLabel();
  if (kind == "proforma") return t.advanceBillLabel();
  if (kind == "sale_order") return t.saleOrderLabel();
  if (kind == "credit_note") return t.customerReturn();
  if (kind == "debit_note") return t.returnToSupplier();
  return t.saleBill();
}

// The end of the key decides before the type does: a "_paise" field is always written as money,
// and one that is not an integer becomes empty. Other numbers and booleans are written as JSON,
// such as 5 or true.
std::string valueText(const std::string& key, const Json& value) {
  if (key.size() >= 6 && key.compare(key.size() - 6, 6, "_paise") == 0) return money(value);
  if (value.is_null()) return {};
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

// The lines of an edit of a product or party, then the count of unlabelled fields.
void changeLines(const Texts& t, const ActivityEntry& e, std::vector<std::string>& parts) {
  using Label = std::string (Texts::*)() const;
  // Holds member functions instead of texts, so the one static table serves whichever language `t`
  // is in.
  static const std::vector<std::pair<std::string, Label>> labels{
      {"name", &Texts::nameLabel},
      {"sale_price_paise", &Texts::ifSalePrice},
      {"purchase_price_paise", &Texts::ifPurchasePrice},
      {"mrp_paise", &Texts::mrpLabel},
      {"phone", &Texts::ifPhone},
      {"barcode", &Texts::barcodeLabel},
      {"category", &Texts::categoryLabel}};
  int unlabelled = 0;
  for (const auto& [key, value] : e.details.items()) {
    const auto label = std::find_if(labels.begin(), labels.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (label == labels.end()) {
      ++unlabelled;
      continue;
    }
    std::string line = (t.*(label->second))() + ": ";
    // A changed name reads "label: old → new"; without an old value in `before` it is just "label:
    // new". An old value of null leaves the space before the arrow empty.
    if (const auto old = e.before.find(key); old != e.before.end()) {
      line += valueText(key, *old) + " → ";
    }
    parts.push_back(line + valueText(key, value));
  }
  if (unlabelled > 0) parts.push_back(t.actMoreFields(unlabelled));
}

// The order of each list is the order in the sentence. Empty strings are allowed anywhere in it,
// and an entity without a branch returns its own name.
std::vector<std::string> partsOf(const Texts& t, const ActivityEntry& e, const ActivityLookups& l) {
  const Json& d = e.details;
  const std::string& entity = e.entity;
  if (entity == "invoice") {
    std::string number = lookUp(l.bills, e.entityId);
    // The bill is not in the lookups, so its number is put together from the entry. The has()
    // checks must come first: operator[] on a const JSON object may not be used with a missing
    // key. An unknown series passes no prefix.
    if (number.empty() && has(d, "series_id") && d["series_id"].is_string() && has(d, "number") &&
        d["number"].is_number_integer()) {
      const std::string prefix = lookUp(l.series, d["series_id"].get<std::string>());
      number = billNumberLabel(prefix.empty() ? std::nullopt : std::optional(prefix),
                               d["number"].get<std::int64_t>());
    }
    std::string party;
    if (!has(d, "party_id")) {
      // Only a finalized bill without the party key is called a walk-in. For other operations the
      // missing key says just that the entry does not mention the party, so nothing is shown.
      if (e.opType == "finalize") party = t.walkIn();
    } else {
      party = lookUp(l.parties, text(d, "party_id"));
    }
    return {documentLabel(t, d), number, party, money(d, "total_paise"), text(d, "cancel_reason")};
  }
  if (entity == "payment") {
    // The direction is tested first, so a cancelled payment marked "out" still reads as money out.
    // Only a cancel without that mark gets the neutral label, and everything else counts as money
    // in.
    const std::string label = text(d, "direction") == "out" ? t.moneyOut()
                              : e.opType == "cancel"        ? t.actPayment()
                                                            : t.moneyIn();
    return {label, has(d, "party_id") ? lookUp(l.parties, text(d, "party_id")) : std::string(),
            money(d, "amount_paise")};
  }
  if (entity == "item" || entity == "party") {
    const bool item = entity == "item";
    std::string name = text(d, "name");
    // An edit may leave the name out when it did not change; the lookups then supply it.
    if (name.empty()) name = lookUp(item ? l.items : l.parties, e.entityId);
    std::vector<std::string> parts{item ? t.actProduct() : t.actParty(), name};
    if (e.opType == "update") {
      changeLines(t, e, parts);
    } else if (item) {
      parts.push_back(money(d, "sale_price_paise"));
    }
    return parts;
  }
  if (entity == "item_price") {
    return {t.actPrice(), lookUp(l.items, text(d, "item_id")), money(d, "sale_price_paise")};
  }
  if (entity == "stock_adjustment") {
    std::string quantity;
    if (const auto q = d.find("qty_delta_milli"); q != d.end() && q->is_number_integer()) {
      const auto milli = q->get<std::int64_t>();
      // Only an increase gets a sign added here: 1500 is led by "+", while 0 and negative values
      // are left as Quantity::format writes them.
      quantity = (milli > 0 ? "+" : "") + Quantity::format(milli);
    }
    return {t.actStockAdjusted(), lookUp(l.items, text(d, "item_id")), quantity, text(d, "note")};
  }
  if (entity == "batch")
    return {t.actBatch(), lookUp(l.items, text(d, "item_id")), text(d, "number")};
  if (entity == "expense") return {t.actExpense(), money(d, "amount_paise"), text(d, "category")};
  if (entity == "staff") {
    const std::string name = text(d, "name");
    return {t.actStaff(), name.empty() ? lookUp(l.staff, e.entityId) : name};
  }
  if (entity == "attendance") {
    return {t.actAttendance(), lookUp(l.staff, text(d, "staff_id")), text(d, "date"),
            text(d, "status")};
  }
  if (entity == "staff_payment") {
    return {t.actSalaryPayment(), lookUp(l.staff, text(d, "staff_id")), money(d, "amount_paise")};
  }
  if (entity == "money_movement") return {t.actMoneyMove(), money(d, "amount_paise")};
  if (entity == "money_account") return {t.actMoneyAccount(), text(d, "name")};
  if (entity == "business") return {t.actShop()};
  if (entity == "tax_rate") return {t.actTaxRate(), text(d, "label")};
  if (entity == "invoice_series") return {t.actSeries(), text(d, "prefix")};
  if (entity == "repeat_bill") return {t.actRepeat(), lookUp(l.parties, text(d, "party_id"))};
  return {entity};
}

}  // namespace

std::string activityText(const AppLocalizations& t, const ActivityEntry& entry,
                         const ActivityLookups& lookups) {
  std::string out = verb(t, entry);
  for (const auto& part : partsOf(t, entry, lookups)) {
    if (!part.empty()) out += " · " + part;
  }
  return out;
}

}  // namespace morvane
