// The rows of a bill become lines in three steps: each filled row's amount less its own
// discount, the bill discount and the redeemed points shared over those amounts, then
// one line per row carrying both discounts; the shipping and charge lines follow.
#include "features/bill_page/bill_draft.h"

#include <algorithm>
#include <atomic>

#include "core/money/int_math.h"
#include "core/money/money.h"
#include "data/repositories/billing/trimmed.h"
#include "data/repositories/queries/product_line.h"
#include "domain/billing/additional_charges.h"
#include "domain/tax/bill_totals.h"
#include "domain/units/rounding.h"
#include "domain/units/unit_conversion.h"

namespace morvane {

namespace {

bool blank(const std::string& text) { return trimmed(text).empty(); }

// Counts up across the whole process and can be called from several threads at once. The first key
// handed out is 1, so 0 is free to mean no draft. Keys start over with each run.
std::uint64_t nextKey() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

// A line of one unit at a fixed price, outside tax, that belongs to no product.
BillLine chargeLine(const std::string& name, std::int64_t pricePaise, std::int64_t rateBp,
                    nlohmann::ordered_json details) {
  BillLine line;
  line.name = name;
  line.unit = "pcs";
  // Quantities are in thousandths, so 1000 is one unit and the line's amount equals its price.
  line.qtyMilli = 1000;
  line.unitPricePaise = pricePaise;
  line.taxRateBp = rateBp;
  // Set even on a bill whose row prices include tax: the charge's tax comes on top of its price.
  line.priceIncludesTax = false;
  line.unitSizeMilli = 1000;
  line.details = std::move(details);
  return line;
}

}  // namespace

BillRow::BillRow(std::optional<ItemStock> product) : item(std::move(product)) {}

// A quantity or price alone does not fill a row; it takes a product or some text other than
// spaces.
bool BillRow::isEmpty() const { return !item && blank(text); }

std::string BillRow::unitName() const {
  if (unit) return *unit;
  if (!item) return "pcs";
  return ProductLine(item->item).unitName(unitSizeMilli);
}

std::int64_t BillRow::stockQtyMilli() const {
  return UnitConversion::stockQty(qtyMilli, unitSizeMilli);
}

// The text given counts only on the first call for a key. Later calls return what the cell holds
// by then, so an edit in progress is not overwritten.
std::string& BillRow::cell(const std::string& key, const std::string& text) {
  return cells_.try_emplace(key, text).first->second;
}

// Null or an empty string removes the key. When no key is left the details go back to unset, so a
// row whose details were all cleared looks like one that never had any.
void BillRow::setDetail(const std::string& key, const nlohmann::ordered_json& value) {
  nlohmann::ordered_json next = details.value_or(nlohmann::ordered_json::object());
  if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) {
    next.erase(key);
  } else {
    next[key] = value;
  }
  if (next.empty()) {
    details.reset();
  } else {
    details = std::move(next);
  }
}

BillDraft::BillDraft(bool isCash, std::string documentKind, int tabNumber)
    : key(nextKey()), number(tabNumber), kind(std::move(documentKind)), cash(isCash) {
  rows.push_back(std::make_shared<BillRow>());
}

bool BillDraft::started() const {
  return partyId.has_value() ||
         std::any_of(rows.begin(), rows.end(), [](const BillRowPtr& r) { return !r->isEmpty(); });
}

// Keeps the order of the rows. The figures of rowAmounts and the first lines of lines() are
// matched to this list by index, so all of them must skip the same rows.
std::vector<BillRowPtr> BillDraft::filled() const {
  std::vector<BillRowPtr> out;
  for (const auto& row : rows)
    if (!row->isEmpty()) out.push_back(row);
  return out;
}

std::vector<BillRowPtr> BillDraft::typed() const {
  std::vector<BillRowPtr> out;
  for (const auto& row : filled())
    if (!row->item && !row->sourceLineId && !row->lineId) out.push_back(row);
  return out;
}

bool BillDraft::supplierSide() const { return kind == "purchase" || kind == "purchase_order"; }

bool BillDraft::carriesMoney() const { return kind == "sale" || kind == "purchase"; }

// Without an explicit choice, prices include tax except on purchases and purchase orders.
bool BillDraft::includesTax() const { return pricesIncludeTax.value_or(!supplierSide()); }

// An amount that cannot be parsed becomes 0 rather than being dropped, so that each entry stays at
// its payment's index; paymentParts then refuses it where the typed amount matters.
std::vector<std::int64_t> BillDraft::typedPayments() const {
  std::vector<std::int64_t> out;
  for (const auto& p : payments) out.push_back(Money::parsePaise(p.amount).value_or(0));
  return out;
}

// Looks at the last row only; empty rows further up stay where they are.
void BillDraft::keepEmptyRow() {
  if (rows.empty() || !rows.back()->isEmpty()) rows.push_back(std::make_shared<BillRow>());
}

// For 2.5 units at 10000 paise, 2500 * 10000 / 1000 gives 25000; with a row discount of 1000 the
// amount is 24000. The amounts are before the bill discount and points, which are in the shares.
RowAmounts BillDraft::rowAmounts() const {
  RowAmounts out;
  std::int64_t sum = 0;
  for (const auto& row : filled()) {
    const std::int64_t gross = mulDivRoundAway(row->qtyMilli, row->pricePaise, 1000);
    const std::int64_t own =
        row->discount ? row->discount->paiseFor(row->qtyMilli, row->pricePaise) : 0;
    out.amounts.push_back(IntMath::sub(gross, own));
    sum = IntMath::add(sum, out.amounts.back());
  }
  // Capped at the sum, so that discount and points together cannot take off more than the rows are
  // worth.
  const std::int64_t off = std::min(IntMath::add(billDiscountOf(sum), pointsPaise), sum);
  out.shares = BillTotals::shareDiscount(off, out.amounts);
  return out;
}

// A percentage is held in hundredths of a percent: 1000 is 10%, which on 24000 paise gives 2400.
std::int64_t BillDraft::billDiscountOf(std::int64_t sum) const {
  if (!billDiscount) return 0;
  return billDiscount->percent ? mulDivRoundAway(billDiscount->value, sum, 10000)
                               : billDiscount->value;
}

// The points already entered do not lessen the room, since the amounts summed here are before the
// shares. A bill discount above the sum leaves 0.
std::int64_t BillDraft::pointsRoom() const {
  std::int64_t sum = 0;
  for (const std::int64_t amount : rowAmounts().amounts) sum = IntMath::add(sum, amount);
  return std::max<std::int64_t>(IntMath::sub(sum, billDiscountOf(sum)), 0);
}

// The base for percentage charges: each row's amount less its share of the bill discount and
// points, paired with its tax rate.
std::int64_t BillDraft::goods(const RowAmounts& figures) const {
  const auto rowsFilled = filled();
  std::vector<GoodsLine> pairs;
  for (std::size_t i = 0; i < rowsFilled.size() && i < figures.amounts.size(); ++i) {
    const std::int64_t share = i < figures.shares.size() ? figures.shares[i] : 0;
    pairs.emplace_back(IntMath::sub(figures.amounts[i], share), rowsFilled[i]->taxRateBp);
  }
  return AdditionalCharges::goodsBeforeTax(pairs, includesTax());
}

// The filled rows come first, one line each in order, then shipping, then the charges.
// BillColumns::footer counts on the charge lines coming after the rows.
std::vector<BillLine> BillDraft::lines(const std::string& shippingName,
                                       const std::map<const BillRow*, std::string>& added) const {
  const auto rowsFilled = filled();
  const RowAmounts figures = rowAmounts();
  std::vector<BillLine> out;
  for (std::size_t i = 0; i < rowsFilled.size(); ++i) {
    const BillRow& row = *rowsFilled[i];
    BillLine line;
    line.id = row.lineId;
    line.sourceLineId = row.sourceLineId ? row.sourceLineId : row.orderLineId;
    if (row.item) {
      line.itemId = row.item->item.id;
      line.name = row.item->item.name;
    } else {
      if (auto it = added.find(&row); it != added.end()) line.itemId = it->second;
      line.name = trimmed(row.text);
    }
    line.unit = row.unitName();
    line.hsnSac = row.hsnSac ? row.hsnSac : (row.item ? row.item->item.hsnSac : std::nullopt);
    line.qtyMilli = row.qtyMilli;
    line.unitPricePaise = row.pricePaise;
    line.taxRateBp = row.taxRateBp;
    line.unitSizeMilli = row.unitSizeMilli;
    // Worked out again because rowAmounts returns amounts with the row's own discount already
    // taken off, not the discount itself.
    const std::int64_t own =
        row.discount ? row.discount->paiseFor(row.qtyMilli, row.pricePaise) : 0;
    line.discountPaise = IntMath::add(own, figures.shares[i]);
    line.priceIncludesTax = includesTax();
    // Goes into a copy, so building lines leaves the row's own details unchanged.
    if (row.shownUnit) {
      nlohmann::ordered_json details = row.details.value_or(nlohmann::ordered_json::object());
      details["shown_unit"] = *row.shownUnit;
      details["shown_per"] = row.shownPer ? nlohmann::ordered_json(*row.shownPer) : nullptr;
      line.details = std::move(details);
    } else {
      line.details = row.details;
    }
    line.batchId = row.batchId;
    line.serials = row.serials;
    out.push_back(std::move(line));
  }
  if (shippingPaise > 0) {
    out.push_back(chargeLine(shippingName, shippingPaise, shippingTaxBp, {{"charge", true}}));
  }
  // Taken from the rows alone, so neither shipping nor an earlier charge raises a percentage
  // charge.
  const std::int64_t base = goods(figures);
  for (const auto& charge : charges) {
    const std::int64_t amount = AdditionalCharges::amount(base, charge.percent, charge.value);
    if (amount <= 0) continue;
    nlohmann::ordered_json details{{"charge", true}};
    // The line's price holds only the resulting amount, so the rate is kept here.
    if (charge.percent) details["charge_pct"] = charge.value;
    BillLine line = chargeLine(charge.name, amount, charge.taxRateBp, std::move(details));
    line.hsnSac = charge.sac;
    out.push_back(std::move(line));
  }
  return out;
}

// An empty list means there is nothing to record; nullopt means the typed amounts do not fit the
// bill.
std::optional<std::vector<std::pair<BillPayment, std::int64_t>>> BillDraft::paymentParts(
    std::int64_t amountPaise) const {
  using Parts = std::vector<std::pair<BillPayment, std::int64_t>>;
  if (payments.empty()) return Parts{};
  // A single payment takes the whole amount, whatever was typed in it.
  if (payments.size() == 1) {
    if (amountPaise < 1) return Parts{};
    return Parts{{payments.front(), amountPaise}};
  }
  const auto typedAmounts = typedPayments();
  Parts parts;
  std::int64_t sum = 0;
  // On a cash bill the last payment takes the remainder and its typed amount is ignored: of 10000
  // paise with 6000 typed first, it gets 4000.
  const std::size_t typedRows = cash ? payments.size() - 1 : payments.size();
  for (std::size_t i = 0; i < typedRows; ++i) {
    if (typedAmounts[i] < 1) return std::nullopt;
    sum = IntMath::add(sum, typedAmounts[i]);
    parts.emplace_back(payments[i], typedAmounts[i]);
  }
  if (cash) {
    // An equal sum is refused too, as the last payment would be left with 0. Without cash, the
    // payments may add up to less than the amount.
    if (sum >= amountPaise) return std::nullopt;
    parts.emplace_back(payments.back(), amountPaise - sum);
  } else if (sum > amountPaise) {
    return std::nullopt;
  }
  return parts;
}

// Only the slots asked for are returned, trimmed; a blank value is left out as if never entered.
std::map<std::string, std::string> BillDraft::fieldValues(
    const std::vector<std::string>& slots) const {
  std::map<std::string, std::string> out;
  for (const auto& slot : slots) {
    auto it = fields.find(slot);
    if (it == fields.end()) continue;
    auto value = trimmed(it->second);
    if (!value.empty()) out.emplace(slot, std::move(value));
  }
  return out;
}

}  // namespace morvane
