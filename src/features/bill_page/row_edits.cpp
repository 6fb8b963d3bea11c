// Each rule changes the row in place and leaves the page's touch to the caller, so a cell
// edit and the re-render it causes stay one step.
#include "features/bill_page/row_edits.h"

#include <algorithm>

#include "core/money/int_math.h"
#include "core/money/money.h"
#include "data/repositories/billing/trimmed.h"
#include "domain/billing/line_month.h"
#include "domain/units/everyday_units.h"
#include "domain/units/quantity.h"
#include "domain/units/rounding.h"
#include "domain/units/unit_conversion.h"

namespace morvane {

namespace {

// In hundredths of a percent: 25 is 0.25 % and 1800 is 18 %. gstOptions adds those the given rates
// lack.
constexpr std::int64_t kSupplierRates[] = {25, 300, 500, 1200, 1800, 2800, 4000};

// A value of another type, such as a number or null, counts as missing.
std::optional<std::string> detailString(const BillRow& row, const char* key) {
  if (!row.details) return std::nullopt;
  const auto it = row.details->find(key);
  if (it == row.details->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Gives the index, so slot 1 is 0. Slots without a name are passed over, and of two equal names
// the first slot counts.
std::optional<std::size_t> slotOf(const FieldNames& names, const std::string& name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] && *names[i] == name) return i;
  return std::nullopt;
}

// None means there is no entry of that name; an entry whose value is not a string gives an empty
// text instead.
std::optional<std::string> fieldValue(const BillRow& row, const std::string& name) {
  if (!row.details) return std::nullopt;
  const auto it = row.details->find("fields");
  if (it == row.details->end() || !it->is_array()) return std::nullopt;
  for (const auto& entry : *it) {
    // The object test has to come first, because value() throws on anything that is not an object.
    if (!entry.is_object() || entry.value("name", std::string()) != name) continue;
    const auto value = entry.find("value");
    return value != entry.end() && value->is_string() ? value->get<std::string>() : std::string();
  }
  return std::nullopt;
}

std::optional<std::string> fieldName(const std::string& key, const FieldNames& names) {
  // Seven characters leave room for one digit, so "field_10" is refused here. For "field_3" the
  // slot is '3' - '1' = 2, the third name; "field_0" gives -1 and is refused below.
  if (key.size() != 7 || key.rfind("field_", 0) != 0) return std::nullopt;
  const int slot = key[6] - '1';
  if (slot < 0 || slot >= static_cast<int>(names.size())) return std::nullopt;
  return names[static_cast<std::size_t>(slot)];
}

}  // namespace

void RowEdits::quantity(BillDraft& bill, BillRow& row, const std::string& text,
                        const RowContext& context) {
  std::int64_t qty = Quantity::parseMilli(text).value_or(0);
  // shownPer is how many shown units make one unit of the row. With 1000 grams to the kilogram, a
  // typed 500 is parsed as 500000 and becomes 500 thousandths, half a kilogram.
  if (row.shownPer) qty = EverydayUnits::lineQty(qty, *row.shownPer);
  row.qtyMilli = qty;
  row.qtyCell = text;
  RowRules::refresh(row, context);
  if (!row.item || !row.item->item.containerItemId) return;
  const std::string& container = *row.item->item.containerItemId;
  // The container is counted in main units, so 2 boxes of 12 set its row to 24. Rows of the
  // container in another unit are skipped below, as this number would mean something else there.
  const std::int64_t mainUnits = UnitConversion::stockQty(row.qtyMilli, row.unitSizeMilli);
  for (const auto& other : bill.filled()) {
    if (other.get() == &row || !other->item || other->item->item.id != container ||
        other->unitSizeMilli != 1000)
      continue;
    other->qtyMilli = mainUnits;
    other->qtyCell = Quantity::format(mainUnits);
    // Refreshes the row without going through quantity again, so a container of the container is
    // not followed.
    RowRules::refresh(*other, context);
  }
}

void RowEdits::price(BillRow& row, const std::string& text) {
  // Blank or unreadable text charges 0 and still counts as a price set by hand.
  row.pricePaise = RowRules::paise(text).value_or(0);
  row.priceSet = true;
  row.priceCell = text;
  // The discount texts depend on the price, so they are rewritten after it has changed.
  RowRules::showDiscount(row);
}

void RowEdits::discountPercent(BillRow& row, const std::string& text) {
  const auto typed = RowRules::paise(text);
  if (typed && *typed != 0) {
    // The amount parser reads two decimals, which makes 12.5 into 1250 hundredths of a percent. A
    // typed 150 becomes 15000 and is held at 10000, while the box keeps showing 150 until settle.
    row.discount = LineDiscount{true, std::clamp<std::int64_t>(*typed, 0, 10000)};
  } else {
    row.discount.reset();
  }
  // Set for an emptied box too, so taking the discount away also counts as the person's choice.
  row.discountSet = true;
  row.discountPctCell = text;
  row.discountCell =
      row.discount ? RowRules::plain(row.discount->paiseFor(row.qtyMilli, row.pricePaise)) : "";
}

void RowEdits::discountAmount(BillRow& row, const std::string& text) {
  const auto typed = RowRules::paise(text);
  if (typed && *typed != 0) {
    row.discount = LineDiscount{false, *typed};
  } else {
    row.discount.reset();
  }
  row.discountSet = true;
  row.discountCell = text;
  // Quantities are in thousandths, hence the division by 1000: 2 pieces at 100 rupees are 2000 *
  // 10000 / 1000 = 20000 paise.
  const std::int64_t gross = mulDivRoundAway(row.qtyMilli, row.pricePaise, 1000);
  // A line worth nothing has no percentage, and dividing by its gross would be a division by zero.
  if (!typed || gross == 0) {
    row.discountPctCell.clear();
    return;
  }
  // For 25 rupees off that line, 2500 * 10000 / 20000 = 1250, which is 12.5 %.
  row.discountPctCell = RowRules::plain(mulDivRoundAway(*typed, 10000, gross));
}

bool RowEdits::amount(BillRow& row, const std::string& text,
                      std::optional<std::int64_t> lineTotalPaise) {
  const auto typed = RowRules::paise(text);
  // Unlike price, which takes unreadable text as 0, this leaves the row alone and tells the
  // caller.
  if (!typed) return false;
  row.pricePaise = RowRules::priceForAmount(row, *typed, lineTotalPaise);
  row.priceSet = true;
  // The box held an amount, not a price, so the price text is made from the price worked out.
  row.priceCell = RowRules::plain(row.pricePaise);
  RowRules::showDiscount(row);
  return true;
}

void RowEdits::settle(BillRow& row) {
  // The reverse of the division in quantity: 500 thousandths of a kilogram shown in grams are 500
  // * 1000 = 500000, written as 500.
  const std::int64_t shownQty =
      row.shownPer ? IntMath::mul(row.qtyMilli, *row.shownPer) : row.qtyMilli;
  row.qtyCell = Quantity::format(shownQty);
  row.priceCell = RowRules::plain(row.pricePaise);
  RowRules::showDiscount(row);
}

std::string RowEdits::amountText(const std::optional<LineResult>& line) {
  return line ? RowRules::plain(line->totalPaise) : std::string();
}

std::vector<RowEdits::GstOption> RowEdits::gstOptions(const AppLocalizations& texts,
                                                      const std::vector<TaxRate>& rates,
                                                      bool supplierSide, std::int64_t rowRateBp) {
  // The zero rate always stands first with its own label, so the loop below passes over zero
  // rates.
  std::vector<GstOption> out{{0, "0%", texts.noGst()}};
  const auto find = [&](std::int64_t bp) {
    return std::find_if(out.begin(), out.end(),
                        [bp](const GstOption& o) { return o.rateBp == bp; });
  };
  for (const auto& rate : rates) {
    if (!rate.isActive || rate.rateBp < 1) continue;
    // A repeated rate keeps its place and short label; only the long label changes.
    if (auto it = find(rate.rateBp); it != out.end()) {
      it->longLabel = rate.label;  // the later of two equal rates names it
      continue;
    }
    out.push_back({rate.rateBp, RowRules::plain(rate.rateBp) + "%", rate.label});
  }
  const auto plainOption = [&](std::int64_t bp) {
    if (find(bp) != out.end()) return;
    const std::string label = RowRules::plain(bp) + "%";
    out.push_back({bp, label, label});
  };
  if (supplierSide)
    for (const auto bp : kSupplierRates) plainOption(bp);
  // Added last, so that the row's own rate can be picked even when it is inactive or gone from the
  // rates.
  if (rowRateBp > 0) plainOption(rowRateBp);
  return out;
}

std::string RowEdits::detailText(const BillRow& row, const std::string& key,
                                 const FieldNames& names) {
  const auto* product = row.item ? &row.item->item : nullptr;
  if (key == "hsn") {
    // The row's own code wins over the product's. Emptying the box resets it in setDetail, and the
    // product's code shows again.
    if (row.hsnSac) return *row.hsnSac;
    return product && product->hsnSac ? *product->hsnSac : "";
  }
  if (key == "model_no") {
    if (auto model = detailString(row, "model_no")) return *model;
    return product && product->modelNo ? *product->modelNo : "";
  }
  if (key == "mrp") {
    if (!row.details) return "";
    const auto it = row.details->find("mrp_paise");
    return it != row.details->end() && it->is_number_integer()
               ? RowRules::plain(it->get<std::int64_t>())
               : "";
  }
  if (key == "expiry" || key == "mfg") {
    const auto date = detailString(row, key == "expiry" ? "expiry_on" : "mfg_on");
    return LineMonth::show(date ? std::optional<std::string_view>(*date) : std::nullopt);
  }
  if (const auto name = fieldName(key, names)) return fieldValue(row, *name).value_or("");
  if (key == "serials") return detailString(row, "serial_text").value_or("");
  return detailString(row, key.c_str()).value_or("");
}

std::optional<std::string> RowEdits::detailCheck(const AppLocalizations& texts,
                                                 const std::string& key, const std::string& text) {
  const std::string typed = trimmed(text);
  // A blank box passes for every key, as none of the details has to be filled in.
  if (typed.empty()) return std::nullopt;
  if (key == "mrp" && !RowRules::paise(typed)) return texts.invalidAmount();
  if ((key == "expiry" || key == "mfg") && !LineMonth::parse(typed)) return "MM/YY";
  return std::nullopt;
}

void RowEdits::setDetail(BillRow& row, const std::string& key, const std::string& text,
                         const FieldNames& names) {
  const std::string typed = trimmed(text);
  if (key == "hsn") {
    row.hsnSac = typed.empty() ? std::nullopt : std::optional<std::string>(typed);
  } else if (key == "mrp") {
    const auto paise = RowRules::paise(typed);
    // Text that does not read passes null, so an earlier MRP is not left standing behind it. The
    // months below do the same.
    row.setDetail("mrp_paise", paise ? nlohmann::ordered_json(*paise) : nullptr);
  } else if (key == "expiry" || key == "mfg") {
    const auto date = LineMonth::parse(typed, key == "expiry");
    row.setDetail(key == "expiry" ? "expiry_on" : "mfg_on",
                  date ? nlohmann::ordered_json(*date) : nullptr);
  } else if (const auto name = fieldName(key, names)) {
    setField(row, names, *name, typed);
  } else if (key == "serials") {
    row.setDetail("serial_text", typed);
  } else {
    row.setDetail(key, typed);
  }
}

// Rebuilds the whole list: the other entries are copied, the new value is added at the end and the
// sort puts it in its slot. With Colour and Size as slots 1 and 2, adding Colour to a row that has
// Size gives ranks 1, 0 and sorts to Colour, Size. An empty text leaves the entry out.
void RowEdits::setField(BillRow& row, const FieldNames& names, const std::string& name,
                        const std::string& text) {
  std::vector<nlohmann::ordered_json> entries;
  if (row.details) {
    const auto it = row.details->find("fields");
    if (it != row.details->end() && it->is_array())
      for (const auto& entry : *it)
        if (!entry.is_object() || entry.value("name", std::string()) != name)
          entries.push_back(entry);
  }
  if (!text.empty()) entries.push_back({{"name", name}, {"value", text}});
  // A name no longer among the fields sorts first.
  const auto rank = [&](const nlohmann::ordered_json& entry) -> long {
    const auto slot =
        entry.is_object() ? slotOf(names, entry.value("name", std::string())) : std::nullopt;
    return slot ? static_cast<long>(*slot) : -1;
  };
  // Stable, so that entries sharing rank -1 keep their order among themselves.
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
  // With no entry left the detail is set to null and not to an empty list.
  row.setDetail("fields", entries.empty() ? nlohmann::ordered_json(nullptr)
                                          : nlohmann::ordered_json(entries));
}

}  // namespace morvane
