/*
 * Works out what the product page shows from a set of inputs already loaded: which facts, chips
 * and lines appear, and their texts. Rights and the permission grid decide first what may be seen,
 * then the stock, cost, firm, place, batch, serial and lot parts are written from the same inputs.
 * Quantities and unit sizes are in thousandths and money is in paise, so conversions multiply or
 * divide by 1000. Nothing here changes the inputs; each function computes its result anew when
 * called.
 */
#include "features/items/product_page_model.h"

#include <algorithm>

#include "app/business/firm_providers.h"
#include "core/money/int_math.h"
#include "core/money/money.h"
#include "domain/batches/batch_rules.h"
#include "domain/units/quantity.h"
#include "domain/units/rounding.h"
#include "features/godowns/godowns.h"
#include "features/invoices/batch_picker_model.h"
#include "features/sharing/documents/shop_text.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

bool holds(const std::vector<std::string>& list, const char* name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// True only for a text that is present and not empty, so an empty optional and an empty string are
// treated alike.
bool set(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

bool ProductPageModel::sees(const char* right) const { return holds(inputs.rights, right); }
bool ProductPageModel::edits(const char* right) const { return holds(inputs.editRights, right); }

bool ProductPageModel::costVisible() const {
  // The grid must allow the purchase price, and one of the two rights must be held as well;
  // neither is enough alone.
  return inputs.grid.can("item_purchase_price", "view") && (sees("purchases") || sees("reports"));
}

bool ProductPageModel::readsLots() const { return costVisible() && tracksStock(); }

std::optional<std::int64_t> ProductPageModel::unitCost() const {
  const auto found = inputs.unitCosts.find(item().id);
  if (found == inputs.unitCosts.end()) return std::nullopt;
  return found->second;
}

std::optional<std::int64_t> ProductPageModel::shownCost() const {
  // The two results differ in basis: the unit cost is per stock unit, the item's purchase price
  // per base unit. A caller has to ask unitCost which one it got before converting, as facts does.
  if (auto cost = unitCost()) return cost;
  return item().purchasePricePaise;
}

std::optional<std::int64_t> ProductPageModel::lotsValue() const {
  if (!readsLots() || !inputs.lots) return std::nullopt;
  std::int64_t sum = 0;
  for (const auto& lot : *inputs.lots) {
    // One lot without a cost makes the whole value unknown, since a partial sum would look like a
    // complete one. An empty list gives 0, not nullopt.
    if (!lot.costPaise) return std::nullopt;
    sum = IntMath::add(sum, *lot.costPaise);
  }
  return sum;
}

std::int64_t ProductPageModel::baseSize() const {
  const auto& it = item();
  // The size counts only together with a named base unit and when it is at least 1, so callers can
  // divide by the result. Otherwise the base unit is the stock unit, 1000.
  if (set(it.baseUnit) && it.baseSizeMilli && *it.baseSizeMilli >= 1) return *it.baseSizeMilli;
  return 1000;
}

std::int64_t ProductPageModel::reserved() const {
  std::int64_t sum = 0;
  for (const auto& r : inputs.reservations) sum = IntMath::add(sum, r.qtyMilli);
  return sum;
}

bool ProductPageModel::showsAdjust() const {
  return inputs.canWrite && edits("stock") && tracksStock();
}

bool ProductPageModel::showsEdit() const { return sees("items") || sees("stock"); }

bool ProductPageModel::showsNotCounted() const {
  // Kinds other than "product" get no such notice when their stock is not tracked.
  return !tracksStock() && item().kind == "product";
}

bool ProductPageModel::showsCountStock() const {
  return showsNotCounted() && inputs.canWrite && (edits("items") || edits("stock"));
}

std::string ProductPageModel::stockValue() const {
  const std::int64_t stock = inputs.product.stockMilli;
  const auto units = line().units();
  if (level) {
    const auto chosen = std::find_if(units.begin(), units.end(),
                                     [&](const LineUnit& u) { return u.sizeMilli == *level; });
    // A level that matches none of the units falls back to the mixed text below, and the size test
    // prevents a division by zero.
    if (chosen != units.end() && chosen->sizeMilli > 0) {
      // A stock of 30000 shown in boxes of 12 (size 12000) gives 30000 * 1000 / 12000 = 2500, that
      // is 2.5 boxes.
      return Quantity::format(mulDivRoundAway(stock, 1000, chosen->sizeMilli)) + " " + chosen->name;
    }
  }
  return line().stockText(stock);
}

std::vector<ProductPageModel::Fact> ProductPageModel::facts(const AppLocalizations& t) const {
  const auto& it = item();
  const ProductLine product = line();
  const std::string perBase = " / " + product.baseUnit();
  std::vector<Fact> out;
  if (inputs.grid.can("item_sale_price", "view")) {
    out.push_back(
        {"product-sale-price", t.salePrice() + perBase, Money(it.salePricePaise).format()});
  }
  if (it.mrpPaise) out.push_back({"product-mrp", t.mrpLabel(), Money(*it.mrpPaise).format()});
  const auto cost = unitCost();
  const auto shown = shownCost();
  const bool costs = costVisible() && shown.has_value();
  if (costs) {
    if (cost) {
      // The unit cost is per stock unit and is scaled up to the base unit named in the label: 250
      // paise with a base size of 12000 gives 3000 paise per box of 12.
      out.push_back({"product-cost", t.nextCost() + perBase,
                     Money(mulDivRoundAway(*cost, baseSize(), 1000)).format()});
    } else {
      // The purchase price is already per base unit, so it is shown unscaled.
      out.push_back({"product-cost", t.purchasePriceLabel() + perBase, Money(*shown).format()});
    }
  }
  const std::int64_t stock = inputs.product.stockMilli;
  if (tracksStock()) {
    out.push_back(
        {"product-stock", t.colStock(), stockValue(), stock < 0 ? Tone::error : Tone::normal});
    const std::int64_t held = reserved();
    // Free stock is shown only when something is reserved, as it would otherwise equal the stock
    // above it.
    if (held > 0) {
      out.push_back(
          {"product-reserved", t.reservedStock(), product.stockText(held), Tone::primary});
      // Can fall below zero: 5000 in stock with 8000 reserved leaves -3000, shown in the error
      // tone.
      const std::int64_t free = IntMath::sub(stock, held);
      out.push_back({"product-free", t.freeStock(), product.stockText(free),
                     free < 0 ? Tone::error : Tone::normal});
    }
    // Zero or negative stock gets no value. costs also guarantees that shown holds a price, which
    // the fallback below dereferences.
    if (sees("reports") && costs && stock > 0) {
      std::int64_t value = 0;
      if (auto lots = lotsValue()) {
        value = *lots;
      } else {
        // Without a complete lot value, the stock is valued at one price per stock unit. A
        // purchase price of 3000 per base unit of 12000 becomes 250, and a stock of 24000 is then
        // worth 24000 * 250 / 1000 = 6000 paise.
        const std::int64_t perUnit = cost ? *cost : mulDivRoundAway(*shown, 1000, baseSize());
        value = mulDivRoundAway(stock, perUnit, 1000);
      }
      out.push_back({"product-stock-value", t.stockValue(), Money(value).format()});
    }
  }
  if (set(it.location)) out.push_back({"product-location", t.locationLabel(), *it.location});
  if (set(it.category)) out.push_back({"product-category", t.category(), *it.category});
  if (set(it.barcode)) out.push_back({"product-barcode", t.barcode(), *it.barcode});
  if (set(it.modelNo)) out.push_back({"product-model", t.colModel(), *it.modelNo});
  return out;
}

std::vector<ProductPageModel::Chip> ProductPageModel::levelChips(const AppLocalizations& t) const {
  const auto units = line().units();
  if (!tracksStock() || units.size() < 2) return {};
  std::vector<Chip> out;
  // When the level matches none of the units, the mixed chip is the selected one, in step with the
  // fallback in stockValue.
  const bool known = level && std::any_of(units.begin(), units.end(),
                                          [&](const LineUnit& u) { return u.sizeMilli == *level; });
  out.push_back({"stock-level-mixed", t.stockMixed(), !known, std::nullopt});
  for (const auto& unit : units) {
    out.push_back({"stock-level-" + unit.name, t.stockInUnit(unit.name),
                   known && unit.sizeMilli == *level, unit.sizeMilli});
  }
  return out;
}

std::int64_t ProductPageModel::firmStock(const std::string& firmId) const {
  const auto found = inputs.stockByFirm.find(firmId);
  std::int64_t stock = found == inputs.stockByFirm.end() ? 0 : found->second;
  // Stock recorded without a firm is counted for the business's first firm and for no other, so it
  // appears once among the chips. With 5000 of its own and 2000 without a firm, the first firm
  // shows 7000.
  if (!inputs.businessId.empty() && firmId == firstFirmId(inputs.businessId)) {
    const auto loose = inputs.stockByFirm.find(std::nullopt);
    if (loose != inputs.stockByFirm.end()) stock = IntMath::add(stock, loose->second);
  }
  return stock;
}

std::vector<ProductPageModel::Chip> ProductPageModel::firmChips() const {
  if (!tracksStock() || inputs.firms.size() < 2) return {};
  std::vector<Chip> out;
  for (const auto& firm : inputs.firms) {
    out.push_back(
        {"stock-firm-" + firm.id, firm.name + ": " + line().stockText(firmStock(firm.id))});
  }
  return out;
}

std::vector<ProductPageModel::Chip> ProductPageModel::placeChips(const AppLocalizations& t) const {
  if (!tracksStock() || inputs.godowns.empty()) return {};
  std::vector<Chip> out;
  for (const auto& [godownId, qty] : inputs.stockByGodown) {
    // Stock without a godown id gets the key "shop", so its chip still has a usable key.
    out.push_back({"stock-place-" + godownId.value_or("shop"),
                   godownName(t, inputs.godowns, godownId) + ": " + line().stockText(qty)});
  }
  return out;
}

std::vector<ProductPageModel::Line> ProductPageModel::batchLines(const AppLocalizations& t) const {
  if (!item().trackBatches) return {};
  std::vector<Line> out;
  for (const auto& batch : inputs.batches) {
    Line l;
    l.key = "product-batch-" + batch.number;
    l.title = t.batchLine(batch.number);
    if (batch.expiryOn) l.title += " · " + t.expShort(BatchRules::monthYear(*batch.expiryOn));
    l.subtitle = line().stockText(batch.stockMilli);
    if (batch.mrpPaise) l.subtitle += " · MRP " + Money(*batch.mrpPaise).format();
    const auto warning =
        batchWarning(t, batch, static_cast<int>(inputs.batchWarningDays), inputs.today);
    // The warning is added to the subtitle and also sets the flag, so the text and the colour
    // appear together.
    if (warning) {
      l.subtitle += " · " + warning->text;
      l.warning = true;
    }
    out.push_back(std::move(l));
  }
  return out;
}

std::vector<ProductPageModel::Line> ProductPageModel::serialProblemLines(
    const AppLocalizations& t) const {
  if (!item().trackSerials) return {};
  std::vector<Line> out;
  for (const auto& problem : inputs.serialProblems) {
    // The problems may cover other products too, so those of other items are passed over.
    if (problem.itemId != item().id) continue;
    Line l;
    l.key = "product-serial-problem-" + problem.serial;
    // A negative balance means the serial went out more often than it came in; any other problem
    // is told as having come in twice.
    l.title =
        problem.balance < 0 ? t.serialSoldTwice(problem.serial) : t.serialInTwice(problem.serial);
    l.warning = true;
    out.push_back(std::move(l));
  }
  return out;
}

std::string ProductPageModel::serialsHeading(const AppLocalizations& t) const {
  return t.serialsInStockTitle() + " (" + std::to_string(inputs.serialsInStock.size()) + ")";
}

std::vector<ProductPageModel::Line> ProductPageModel::lotLines(const AppLocalizations& t) const {
  if (!readsLots() || !inputs.lots) return {};
  const auto& it = item();
  // A base unit of size 1000 is the stock unit under another name, so the price then carries the
  // stock unit's name.
  const bool ownBase =
      set(it.baseUnit) && it.baseSizeMilli && *it.baseSizeMilli >= 1 && *it.baseSizeMilli != 1000;
  const std::string unit = ownBase ? *it.baseUnit : it.unit;
  std::vector<Line> out;
  for (std::size_t i = 0; i < inputs.lots->size(); ++i) {
    const LotRow& lot = (*inputs.lots)[i];
    Line l;
    l.key = "product-lot-" + std::to_string(i);
    l.first = i == 0;
    l.title = line().stockText(lot.qtyMilli) + "  ";
    // A quantity below 1 would make the division below impossible, so such a lot is given as cost
    // unknown even if it has a cost.
    if (!lot.costPaise || lot.qtyMilli < 1) {
      l.title += t.costUnknown();
    } else {
      // First the cost per stock unit, then per base unit. A lot of 24000 for 6000 paise gives
      // 250, which with a base size of 12000 is 3000 per box.
      const std::int64_t perStock = mulDivRoundAway(*lot.costPaise, 1000, lot.qtyMilli);
      l.title += "@ " + Money(mulDivRoundAway(perStock, baseSize(), 1000)).format() + " / " + unit;
    }
    std::vector<std::string> parts;
    // Any other kind of lot is described as coming from a purchase bill.
    parts.push_back(lot.kind == "opening"      ? t.openingStockRow()
                    : lot.kind == "adjustment" ? t.stockAdjusted()
                    : lot.kind == "return"     ? t.lotReturned()
                                               : t.purchaseBill());
    if (set(lot.billNumber)) parts.push_back(*lot.billNumber);
    if (set(lot.partyName)) parts.push_back(*lot.partyName);
    // The bill's own date is preferred; the lot's date stands in when there is none.
    parts.push_back(ShopText::date(lot.billDate.value_or(lot.date)));
    if (set(lot.batchNumber)) parts.push_back(t.psShow_batch() + " " + *lot.batchNumber);
    for (const auto& part : parts) {
      if (!l.subtitle.empty()) l.subtitle += " · ";
      l.subtitle += part;
    }
    // The trailing text is the cost of the whole lot, not the price per unit given in the title.
    if (lot.costPaise) l.trailing = Money(*lot.costPaise).format();
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace morvane
