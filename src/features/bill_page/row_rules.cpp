// A price matches a row when it is for the row's product in the row's unit size. A
// matched price is an agreed or last price and so carries no default discount. Every
// conversion is exact integer arithmetic rounded once.
#include "features/bill_page/row_rules.h"

#include <algorithm>

#include "core/errors/morvane_error.h"
#include "core/money/int_math.h"
#include "core/money/money.h"
#include "data/repositories/billing/trimmed.h"
#include "data/repositories/queries/product_line.h"
#include "domain/batches/batch_rules.h"
#include "domain/tax/bill_totals.h"

namespace morvane {

namespace {

// The pointer leads into context.prices, so it is good only while that list is unchanged. The row
// must have its product set; refresh checks this before it calls here. Null means no price fits.
const LastPrice* matchingPrice(const BillRow& row, const RowContext& context) {
  for (const auto& price : context.prices)
    if (price.itemId == row.item->item.id && price.unitSizeMilli == row.unitSizeMilli)
      return &price;
  return nullptr;
}

// The builtin reports when the exact product does not fit ExactInt, and that throws instead of
// wrapping round.
ExactInt mulChecked(ExactInt a, ExactInt b) {
  ExactInt out = 0;
  if (__builtin_mul_overflow(a, b, &out)) throw IntegerOverflow();
  return out;
}

ExactInt addChecked(ExactInt a, ExactInt b) {
  ExactInt out = 0;
  if (__builtin_add_overflow(a, b, &out)) throw IntegerOverflow();
  return out;
}

// round(n / d) with halves away from zero; d above 0.
std::int64_t roundAway(ExactInt n, ExactInt d) {
  // The work is done on the magnitude so that both signs round alike: for -5 / 2 it is 5 / 2, q is
  // 2, the remainder 1 doubled reaches 2, q becomes 3 and the result is -3.
  const bool negative = n < 0;
  const ExactInt magnitude = negative ? -n : n;
  ExactInt q = magnitude / d;
  if ((magnitude % d) * 2 >= d) ++q;
  return IntMath::checked(negative ? -q : q);
}

}  // namespace

// Product, unit size and tax rate are set first because refresh, the last step, prices the row
// from them and from the quantity.
void RowRules::choose(BillRow& row, const ItemStock& product, const RowContext& context) {
  const ProductLine line(product.item);
  row.item = product;
  row.text = product.item.name;
  row.nameCell = product.item.name;
  row.hsnSac = product.item.hsnSac;
  row.unitSizeMilli = line.defaultSize();
  row.taxRateBp = product.rateBp;

  // Prices and discounts typed for an earlier product must not survive the change: with both flags
  // down, refresh fills the two again.
  row.priceSet = false;
  row.discountSet = false;
  row.serials.clear();
  row.unit.reset();
  row.shownUnit.reset();
  row.shownPer.reset();
  row.batchId.reset();
  row.resetCells();

  row.details =
      context.supplierSide ? std::nullopt : line.details(context.settings, row.unitSizeMilli);
  // The row stays without a batch when the context has no entry for the product or pick finds
  // none.
  if (!context.supplierSide && product.item.trackBatches) {
    auto it = context.batches.find(product.item.id);
    if (it != context.batches.end()) {
      if (auto batch = BatchRules::pick(it->second)) row.batchId = batch->id;
    }
  }
  refresh(row, context);
}

void RowRules::refresh(BillRow& row, const RowContext& context) {
  if (!row.item) return;
  const ProductLine line(row.item->item);
  const LastPrice* match = matchingPrice(row, context);
  // The order is a matched price, then the purchase price on the supplier side, then the sale
  // price. The sale price depends on the quantity, so a new quantity can bring a new price.
  if (!row.priceSet) {
    std::int64_t price = 0;
    bool includes = false;
    if (match) {
      price = match->pricePaise;
      includes = match->includesTax;
    } else if (context.supplierSide) {
      price = line.purchasePrice(row.unitSizeMilli).value_or(0);
      includes = row.item->item.purchasePriceIncludesTax.value_or(false);
    } else {
      price = line.salePrice(row.qtyMilli, row.unitSizeMilli);
      includes = line.saleIncludesTax(row.qtyMilli, row.unitSizeMilli);
    }
    // A price stored below 0 (an old import, another counter) starts the row at 0 for the
    // person to type, so no figure of the bill is made of it.
    price = std::max<std::int64_t>(price, 0);
    // Converted only when the price's tax inclusion differs from the bill's; the last argument is
    // the inclusion wanted.
    if (includes != context.includesTax)
      price = BillTotals::convertPrice(price, row.taxRateBp, context.includesTax);
    row.pricePaise = price;
    row.priceCell = plain(price);
  }
  if (!row.discountSet) {
    row.discount = (context.supplierSide || match) ? std::nullopt
                                                   : line.discount(row.qtyMilli, row.unitSizeMilli);
  }
  // Needed even when the discount was typed, since its amount and percent texts follow the price
  // and quantity.
  showDiscount(row);
}

void RowRules::switchTax(BillDraft& bill, bool includesTax) {
  // Converting twice would take the tax out or add it again, so a bill already in the wanted state
  // is left alone.
  if (bill.includesTax() == includesTax) return;
  for (const auto& row : bill.filled()) {
    if (row->taxRateBp != 0) {
      row->pricePaise = BillTotals::convertPrice(row->pricePaise, row->taxRateBp, includesTax);
      // A flat discount is money and is converted like the price; a percent stays the same either
      // way.
      if (row->discount && !row->discount->percent)
        row->discount->value =
            BillTotals::convertPrice(row->discount->value, row->taxRateBp, includesTax);
      row->priceCell = plain(row->pricePaise);
    }
    showDiscount(*row);
  }
  bill.pricesIncludeTax = includesTax;
}

std::int64_t RowRules::priceForAmount(const BillRow& row, std::int64_t typedPaise,
                                      std::optional<std::int64_t> currentTotalPaise) {
  // A quantity of 0 would make either denominator below 0 too, and nothing could be divided by it.
  if (row.qtyMilli < 1) return row.pricePaise;
  const std::int64_t flat = row.discount && !row.discount->percent ? row.discount->value : 0;
  // The line before tax and percent discount, less the flat discount, in thousandths
  // of a paisa.
  const ExactInt net =
      addChecked(IntMath::product(row.qtyMilli, row.pricePaise), -mulChecked(flat, 1000));
  ExactInt numerator = 0;
  ExactInt denominator = 0;
  // Example: quantity 2000 (2 units) at 10000 paise gives net 20000000. With a total of 23600 and
  // 11800 typed, 11800 x 20000000 / (23600 x 2000) is 5000 paise a unit.
  if (currentTotalPaise && *currentTotalPaise >= 1 && net > 0) {
    // (typed / (total / net) + flat) x 1000 / qty, over one common denominator.
    numerator = addChecked(mulChecked(typedPaise, net),
                           mulChecked(mulChecked(flat, 1000), *currentTotalPaise));
    denominator = mulChecked(*currentTotalPaise, row.qtyMilli);
  } else {
    // With no usable total there is no ratio for tax or percent: 5000 typed with 500 flat on
    // quantity 2000 gives 5500 x 1000 / 2000 = 2750.
    numerator = mulChecked(addChecked(typedPaise, flat), 1000);
    denominator = row.qtyMilli;
  }
  return std::max<std::int64_t>(roundAway(numerator, denominator), 0);
}

void RowRules::showDiscount(BillRow& row) {
  if (!row.discount) {
    row.discountCell.clear();
    row.discountPctCell.clear();
    return;
  }
  row.discountCell = plain(row.discount->paiseFor(row.qtyMilli, row.pricePaise));
  if (row.discount->percent) {
    row.discountPctCell = plain(row.discount->value);
    return;
  }
  // Quantity is in thousandths, so the division by 1000 brings the product back to paise.
  const std::int64_t gross =
      IntMath::divHalfUpBig(IntMath::product(row.qtyMilli, row.pricePaise), 1000);
  // The percent is in hundredths: 500 off a gross of 10000 gives 500, shown as "5". A gross of 0
  // or less leaves the box blank, as roundAway needs a positive divisor.
  row.discountPctCell = gross <= 0
                            ? std::string()
                            : plain(roundAway(IntMath::product(row.discount->value, 10000), gross));
}

std::optional<std::int64_t> RowRules::paise(std::string_view text) {
  if (trimmed(text).empty()) return std::nullopt;
  return Money::parsePaise(text);
}

std::string RowRules::plain(std::int64_t hundredths) {
  // The sign is put on apart because division drops it for small values: -5 has whole part 0 and
  // must read "-0.05".
  if (hundredths < 0) return "-" + plain(-hundredths);
  const std::int64_t whole = hundredths / 100;
  const std::int64_t rest = hundredths % 100;
  if (rest == 0) return std::to_string(whole);
  if (rest % 10 == 0) return std::to_string(whole) + "." + std::to_string(rest / 10);
  return std::to_string(whole) + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace morvane
