// The page shows the same columns as the printed bill, narrowed to what the shop records
// and what this kind of bill carries; without a saved list only the everyday columns.
#include "features/bill_page/bill_columns.h"

#include <algorithm>
#include <cmath>

#include "core/money/int_math.h"
#include "domain/printing/table_columns.h"

namespace morvane {

namespace {

bool isGst(const std::string& key) { return TableColumns::isTaxPair(key); }
bool isDiscount(const std::string& key) { return key == "discount" || key == "discount_pct"; }

}  // namespace

BillColumns::BillColumns(std::vector<std::string> keys, double textScale)
    : keys_(std::move(keys)), scale_(std::clamp(textScale, 1.0, 2.0)) {}

std::vector<std::string> BillColumns::shownKeys(const PrintSetup& setup,
                                                const ProductSettings& settings,
                                                const FieldNames& names, bool gstShop,
                                                const std::string& kind) {
  static const std::vector<std::string> everyday{"sno",     "name",     "qty",          "unit",
                                                 "price",   "discount", "discount_pct", "gst_pct",
                                                 "gst_amt", "amount"};
  const bool supplierSide = kind == "purchase" || kind == "purchase_order";
  std::vector<std::string> kept;
  for (const auto& column : setup.tableColumns(settings)) {
    const std::string& key = column.key;
    if (!setup.columns && std::find(everyday.begin(), everyday.end(), key) == everyday.end() &&
        !(gstShop && key == "hsn"))
      continue;
    if (!TableColumns::recorded(key, settings)) continue;
    const bool always = key == "name" || key == "qty" || key == "price" || key == "amount";
    if (!column.on && !TableColumns::locked(key, gstShop) && !always) continue;
    if (!gstShop && !supplierSide && isGst(key)) continue;
    if (const auto slot = TableColumns::fieldSlot(key)) {
      const auto at = static_cast<std::size_t>(*slot - 1);
      if (at >= names.size() || !names[at]) continue;
    }
    kept.push_back(key);
  }
  const auto firstDiscount = std::find_if(kept.begin(), kept.end(), isDiscount);
  const auto firstGst = std::find_if(kept.begin(), kept.end(), isGst);
  if (firstDiscount != kept.end() && firstGst != kept.end() && firstGst > firstDiscount) {
    std::vector<std::string> gst, rest;
    for (const auto& key : kept) (isGst(key) ? gst : rest).push_back(key);
    const auto at = std::find_if(rest.begin(), rest.end(), isDiscount);
    rest.insert(at, gst.begin(), gst.end());
    kept = std::move(rest);
  }
  return kept;
}

// Each column as wide as what it holds at the plain text size: the box or drop-down with
// its widest everyday content ("18%", "₹ 99,999.00", a count like "1,250.5"), so that the
// everyday columns of a GST shop with HSN codes fit beside the side menu in a 1280 wide
// window, at the plain text size and the next one up. The name takes what the others
// leave; its own width is only its least.
int BillColumns::baseWidth(const std::string& key) {
  if (key == "sno") return 24;
  if (key == "name") return 100;
  if (key == "qty") return 68;
  if (key == "unit") return 72;
  if (key == "price") return 108;
  if (key == "code") return 100;
  if (key == "discount") return 92;
  if (key == "discount_pct") return 68;
  if (key == "expiry" || key == "mfg") return 60;
  if (key == "gst_pct") return 76;
  if (key == "gst_amt" || key == "mrp" || key == "hsn") return 72;
  if (key == "description") return 140;
  if (key == "serials") return 120;
  if (key == "amount") return 92;
  return 90;
}

// A larger text widens what a column's box holds, not the box's frame and padding.
int BillColumns::width(const std::string& key) const {
  const int base = baseWidth(key);
  const int text = std::max(0, base - kBoxChrome);
  const int scaled = base + static_cast<int>(std::lround(text * (scale_ - 1.0)));
  const auto least = least_.find(key);
  return least == least_.end() ? scaled : std::max(scaled, least->second);
}

int BillColumns::minWidth() const {
  int sum = kEndSlot + kSlack;
  for (const auto& key : keys_) sum += width(key) + kGap;
  return sum;
}

bool BillColumns::underTheName(const std::string& key) {
  static const char* keys[] = {"qty",      "unit",         "price",
                               "discount", "discount_pct", "gst_pct",
                               "gst_amt",  "mrp",          "price_before_tax",
                               "taxable",  "final_price",  "amount"};
  return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// The width of the columns of one line of a folded line and the gaps between them.
int BillColumns::lineColumnsWidth(int line, bool withName) const {
  int sum = 0;
  int count = 0;
  for (const auto& key : keys_) {
    if ((underTheName(key) ? 1 : 0) != line) continue;
    if (count++ > 0) sum += kGap;
    if (withName || key != "name") sum += width(key);
  }
  return sum;
}

int BillColumns::foldedWidth() const {
  const bool bothLines = std::any_of(keys_.begin(), keys_.end(), underTheName) &&
                         !std::all_of(keys_.begin(), keys_.end(), underTheName);
  if (!bothLines) return minWidth();
  return std::max(lineColumnsWidth(0, true), lineColumnsWidth(1, true)) + kEndSlot + kSlack;
}

bool BillColumns::folds(int lineWidth) const {
  return lineWidth < minWidth() && foldedWidth() < minWidth();
}

int BillColumns::leastWidth() const { return std::min(minWidth(), foldedWidth()); }

std::vector<BillColumns::Span> BillColumns::spans(int lineWidth) const {
  const bool folded = folds(lineWidth);
  const auto lineOf = [folded](const std::string& key) {
    return folded && underTheName(key) ? 1 : 0;
  };
  int others = kEndSlot + (folded ? lineColumnsWidth(0, false) : 0);
  if (!folded) {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      if (i > 0) others += kGap;
      if (keys_[i] != "name") others += width(keys_[i]);
    }
  }
  const int name = std::max(width("name"), lineWidth - others);
  // The second line ends where the first line's end slot begins.
  int x[2] = {0, folded ? std::max(0, lineWidth - kEndSlot - lineColumnsWidth(1, true)) : 0};
  bool started[2] = {false, false};
  std::vector<Span> out;
  out.reserve(keys_.size() + 1);
  for (const auto& key : keys_) {
    const int line = lineOf(key);
    if (started[line]) x[line] += kGap;
    started[line] = true;
    const int w = key == "name" ? name : width(key);
    out.push_back({x[line], w, line});
    x[line] += w;
  }
  out.push_back({x[0], kEndSlot, 0});
  return out;
}

bool BillColumns::startsPair(int a) const {
  if (a < 0 || a + 1 >= static_cast<int>(keys_.size())) return false;
  return TableColumns::partners(keys_[static_cast<std::size_t>(a)],
                                keys_[static_cast<std::size_t>(a + 1)]);
}

bool BillColumns::edge(int i) const { return startsPair(i) || startsPair(i - 2); }

BillColumns::Totals BillColumns::footer(const BillDraft& bill,
                                        const std::optional<InvoiceResult>& preview) {
  Totals out;
  const auto rows = bill.filled();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BillRow& row = *rows[i];
    out.qtyMilli = IntMath::add(out.qtyMilli, row.qtyMilli);
    if (row.discount)
      out.discountPaise =
          IntMath::add(out.discountPaise, row.discount->paiseFor(row.qtyMilli, row.pricePaise));
    if (!preview || i >= preview->lines.size()) continue;
    const LineResult& line = preview->lines[i];
    out.gstPaise = IntMath::add(
        out.gstPaise, IntMath::add(line.cgstPaise, IntMath::add(line.sgstPaise, line.igstPaise)));
    out.taxablePaise = IntMath::add(out.taxablePaise, line.taxablePaise);
    out.amountPaise = IntMath::add(out.amountPaise, line.totalPaise);
  }
  return out;
}

}  // namespace morvane
