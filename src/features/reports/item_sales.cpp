/*
 * Joins what was sold and bought of each item into one list of rows, which feeds both the report
 * on screen and the Excel sheet. itemSalesRows fetches the totals, pairs them by a common key,
 * picks each row's name and unit from the product and sorts the result; figuresOf then turns a row
 * into the quantities, amounts and rates that both outputs print. Quantities are in thousandths
 * and money in paise until a cell is written. The ticks for GST, purchases and unsold items are
 * read from the same parameters throughout, so the two outputs agree.
 */
#include "features/reports/item_sales.h"

#include <QString>

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "data/local/row_cursor.h"
#include "domain/units/rounding.h"

namespace morvane {
namespace {

// Goes through QString so that letters outside ASCII are lowered too.
std::string lower(const std::string& text) {
  return QString::fromStdString(text).toLower().toStdString();
}

// A line without a product is known by its name, so "Cable" sold and "cable" bought meet in one
// row. The "line:" prefix keeps such a name from being taken for a product id.
std::string keyOf(const ItemTotal& total) {
  return total.itemId ? *total.itemId : "line:" + lower(total.name);
}

bool holds(const ReportParams& p, const char* tick) { return p.ticks.count(tick) > 0; }

// The tick alone is not enough: without the right to reports, purchases are neither queried nor
// given a column. Rows, sheet and document all ask here, which keeps them in step.
bool showsPurchases(const ReportParams& p) { return holds(p, "purchases") && p.reportsRight; }

std::int64_t amountOf(const ItemTotal& total, bool withGst) {
  return total.taxablePaise + (withGst ? total.taxPaise : 0);
}

// What one row shows: quantities in the row's unit, amounts and average rates in paise.
struct RowFigures {
  std::int64_t sold = 0;
  std::int64_t amount = 0;
  std::int64_t rate = 0;
  std::int64_t bought = 0;
  std::int64_t spent = 0;
  std::int64_t purchaseRate = 0;
};

// The rates are worked out from the converted quantities, so they are per unit shown. With a
// factor of 12000, a quantity of 24000 becomes 2000; an amount of 60000 paise then gives a rate of
// 30000, or ₹300 for each of the 2 units.
RowFigures figuresOf(const ItemSalesRow& r, bool withGst) {
  RowFigures f;
  f.sold = r.inBase(r.sales.qtyMilli);
  f.amount = amountOf(r.sales, withGst);
  f.rate = averageRate(f.amount, f.sold);
  f.bought = r.inBase(r.purchases.qtyMilli);
  f.spent = amountOf(r.purchases, withGst);
  f.purchaseRate = averageRate(f.spent, f.bought);
  return f;
}

// "01/04/2025" or "01/04/2025 To 30/04/2025".
std::string sheetPeriod(const DateRange& range) {
  const auto shown = [](const std::string& d) {
    // Rearranges a ten-character date by position, so "2025-04-01" becomes "01/04/2025"; text of
    // another length passes unchanged.
    return d.size() == 10 ? d.substr(8, 2) + "/" + d.substr(5, 2) + "/" + d.substr(0, 4) : d;
  };
  if (range.from == range.to) return shown(range.from);
  return shown(range.from) + " To " + shown(range.to);
}

XlsxCell text(std::string value, bool bold = false) { return XlsxText{std::move(value), bold}; }
XlsxCell rupees(std::int64_t paise, bool bold = false) { return XlsxNumber::paise(paise, bold); }
// Thousandths become a decimal number here, 1500 being written as 1.5.
XlsxCell units(std::int64_t milli) { return XlsxNumber{static_cast<double>(milli) / 1000.0}; }

// Wraps a text method so that it is called when the language is known, not when the options are
// listed.
ReportText label(std::string (AppLocalizations::*text)() const) {
  return [text](const AppLocalizations& t) { return (t.*text)(); };
}

// Builds the sheet with English headings whatever the app's language. Of the chosen keys it looks
// at "unit" and "gst_split"; the other columns are always written. Headings, rows and the total
// line each add the optional columns under the same conditions and in the same order, so a new
// column has to go into all three.
std::vector<XlsxSheet> itemSalesSheets(const ReportQueries& q, const ReportParams& p,
                                       const std::vector<std::string>& keys,
                                       const std::string& shop) {
  const auto chosen = [&](const char* key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  };
  const std::vector<ItemSalesRow> rows = itemSalesRows(q, p);
  const bool withGst = holds(p, "gst");
  const bool purchases = showsPurchases(p);
  const bool unit = chosen("unit");
  const bool split = chosen("gst_split");

  std::vector<std::string> headings = {"Sl.", "Item Description", "S.Qty"};
  if (unit) headings.push_back("Unit");
  headings.push_back("S.Rate");
  headings.push_back(withGst ? "S.Amount (with GST)" : "S.Amount");
  if (split) {
    headings.push_back("Value before GST");
    headings.push_back("GST");
  }
  if (purchases) {
    headings.push_back("P.Qty");
    headings.push_back("P.Rate");
    headings.push_back(withGst ? "P.Amount (with GST)" : "P.Amount");
  }

  XlsxSheet sheet;
  sheet.name = "Item Summary";
  sheet.rows.push_back({text(shop, true)});
  sheet.rows.push_back(
      {text(std::string(purchases ? "Purchase & Sales Item Summary" : "Sales Item Summary") +
                " - " + sheetPeriod(p.range),
            true)});
  if (!p.filterLabel.empty()) sheet.rows.push_back({text("Only: " + p.filterLabel)});
  sheet.rows.push_back({});
  std::vector<std::optional<XlsxCell>> heading;
  for (const auto& h : headings) heading.push_back(text(h, true));
  sheet.rows.push_back(std::move(heading));

  // The sums add up the whole paise of the rows before any conversion to rupees. The taxable and
  // tax sums are kept even when the split is not shown.
  std::int64_t amountSum = 0;
  std::int64_t taxableSum = 0;
  std::int64_t taxSum = 0;
  std::int64_t boughtSum = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ItemSalesRow& r = rows[i];
    const RowFigures f = figuresOf(r, withGst);
    amountSum += f.amount;
    taxableSum += r.sales.taxablePaise;
    taxSum += r.sales.taxPaise;
    boughtSum += f.spent;
    // The number is the place in the sorted list, counted from 1, and not something stored with
    // the item.
    std::vector<std::optional<XlsxCell>> cells = {XlsxNumber{static_cast<std::int64_t>(i + 1)},
                                                  text(r.name), units(f.sold)};
    if (unit) cells.push_back(text(r.unit));
    cells.push_back(rupees(f.rate));
    cells.push_back(rupees(f.amount));
    if (split) {
      cells.push_back(rupees(r.sales.taxablePaise));
      cells.push_back(rupees(r.sales.taxPaise));
    }
    if (purchases) {
      cells.push_back(units(f.bought));
      cells.push_back(rupees(f.purchaseRate));
      cells.push_back(rupees(f.spent));
    }
    sheet.rows.push_back(std::move(cells));
  }
  sheet.rows.push_back({});
  // Empty cells hold the places of quantity, unit and rate so that each sum lands under its own
  // column. Quantities get no total because rows may be in different units, and a sum of rates
  // would mean nothing.
  std::vector<std::optional<XlsxCell>> total = {std::nullopt, text("Total", true), std::nullopt};
  if (unit) total.push_back(std::nullopt);
  total.push_back(std::nullopt);
  total.push_back(rupees(amountSum, true));
  if (split) {
    total.push_back(rupees(taxableSum, true));
    total.push_back(rupees(taxSum, true));
  }
  if (purchases) {
    total.push_back(std::nullopt);
    total.push_back(std::nullopt);
    total.push_back(rupees(boughtSum, true));
  }
  sheet.rows.push_back(std::move(total));
  // Widths are keyed by column index from 0: a narrow serial number, a wide description and the
  // same width for the rest, however many there are.
  for (std::size_t c = 0; c < headings.size(); ++c)
    sheet.widths[static_cast<int>(c)] = c == 0 ? 6 : (c == 1 ? 34 : 14);
  return {sheet};
}

// What a row shows of its product and what picks it among the unsold.
struct ProductFacts {
  std::string name;
  std::string unit;
  std::string kind;
  std::optional<std::string> category;
  std::optional<std::string> brand;
  std::optional<std::string> baseUnit;
  std::optional<std::int64_t> baseSizeMilli;
  bool deleted = false;
};

// Every product by id, deleted ones included, with only what the rows use of it.
std::map<std::string, ProductFacts> productFacts(const ReportQueries& q) {
  std::map<std::string, ProductFacts> out;
  // The reader below takes columns by position, so a change in this list must be matched there.
  // Deleted products stay in because their past sales still need a name and a unit.
  q.database().forEachRow(
      "SELECT id, name, unit, kind, category, brand, base_unit, base_size_milli, deleted_at IS "
      "NOT NULL FROM items",
      {}, [&out](const RowCursor& r) {
        // Keeps a NULL column as no value, distinct from an empty text; the brand and category
        // filters compare against it.
        const auto text = [&r](int column) {
          const auto value = r.optText(column);
          return value ? std::optional<std::string>(*value) : std::nullopt;
        };
        out.emplace(
            std::string(r.text(0)),
            ProductFacts{std::string(r.text(1)), std::string(r.text(2)), std::string(r.text(3)),
                         text(4), text(5), text(6), r.optInteger(7), r.integer(8) != 0});
      });
  return out;
}

// The rows in the order of `sort`: by amount or quantity sold, largest first, else by name;
// equal ones by name, as the person reads them (case folded), then as they came. Each name
// is folded once.
std::vector<ItemSalesRow> inShownOrder(std::vector<ItemSalesRow> rows, const std::string& sort,
                                       bool withGst) {
  std::vector<std::string> folded;
  folded.reserve(rows.size());
  for (const auto& row : rows) folded.push_back(lower(row.name));
  // Sorts positions and leaves the rows where they are, so the figures and folded names, stored by
  // original position, stay valid during the sort and each row is moved just once.
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto figure = [&](std::size_t k) {
    const ItemSalesRow& r = rows[k];
    if (sort == "amount") return amountOf(r.sales, withGst);
    if (sort == "qty") return r.inBase(r.sales.qtyMilli);
    // For any other sort word all figures are equal, which leaves the order to the names.
    return std::int64_t{0};
  };
  std::vector<std::int64_t> figures;
  figures.reserve(rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) figures.push_back(figure(k));
  // Amounts 500, 900 and 500 for "nut", "bolt" and "Anchor" come out as bolt, Anchor, nut. Being
  // stable, the sort keeps rows equal in both figure and name in the order they arrived.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (figures[a] != figures[b]) return figures[a] > figures[b];
    return folded[a] < folded[b];
  });
  std::vector<ItemSalesRow> out;
  out.reserve(rows.size());
  for (const std::size_t k : order) out.push_back(std::move(rows[k]));
  return out;
}

}  // namespace

// Divides by the size of the base unit, itself in thousandths: 24000 with a factor of 12000 gives
// 2000. A factor of 1000 means one to one and skips the arithmetic. The factor must not be zero,
// which itemSalesRows ensures by taking over sizes of at least 1.
std::int64_t ItemSalesRow::inBase(std::int64_t qtyMilli) const {
  if (factorMilli == 1000) return qtyMilli;
  return mulDivRoundAway(qtyMilli, 1000, factorMilli);
}

// The factor of 1000 undoes the thousandths of the quantity: 5000 paise for 2500 gives 2000 paise
// a unit. No quantity gives a rate of 0 instead of a division by zero, even if there is an amount.
std::int64_t averageRate(std::int64_t amountPaise, std::int64_t qtyMilli) {
  if (qtyMilli == 0) return 0;
  return mulDivRoundAway(amountPaise, 1000, qtyMilli);
}

// Collects the keys first and builds the rows from them afterwards, so an item both sold and
// bought gets one row.
std::vector<ItemSalesRow> itemSalesRows(const ReportQueries& q, const ReportParams& p) {
  const std::vector<ItemTotal> sold =
      q.itemTotals(p.range, p.brand, p.category, p.saleFilter, false);
  std::vector<ItemTotal> bought;
  if (showsPurchases(p)) {
    // Purchases take over the firm, place, kind and sight of the sales filter and nothing else, so
    // any other narrowing of the sales leaves the purchase figures as they are.
    SaleFilter purchaseFilter;
    purchaseFilter.firm = p.saleFilter.firm;
    purchaseFilter.place = p.saleFilter.place;
    purchaseFilter.kind = p.saleFilter.kind;
    purchaseFilter.sight = p.saleFilter.sight;
    bought = q.itemTotals(p.range, p.brand, p.category, purchaseFilter, true);
  }
  const std::map<std::string, ProductFacts> items = productFacts(q);
  const bool unsold = holds(p, "unsold");

  std::vector<std::string> keys;
  std::unordered_set<std::string> listed;
  // Both maps point into sold and bought, which must not change or go away until the rows are
  // built.
  std::unordered_map<std::string, const ItemTotal*> salesOf;
  std::unordered_map<std::string, const ItemTotal*> purchasesOf;
  // Lists a key the first time it is met, so an item that was sold, bought and also found among
  // the products appears once.
  const auto add = [&](const std::string& key) {
    if (listed.insert(key).second) keys.push_back(key);
  };
  for (const auto& total : sold) {
    salesOf.emplace(keyOf(total), &total);
    add(keyOf(total));
  }
  for (const auto& total : bought) {
    purchasesOf.emplace(keyOf(total), &total);
    add(keyOf(total));
  }
  if (unsold)
    for (const auto& [id, item] : items) {
      // Deleted products and kinds other than products and services are not offered as unsold.
      // Items already listed through a sale pass through here too, and add() ignores them.
      if (item.deleted || (item.kind != "product" && item.kind != "service")) continue;
      if (p.category && item.category != p.category) continue;
      if (p.brand && item.brand != p.brand) continue;
      add(id);
    }

  std::vector<ItemSalesRow> rows;
  for (const auto& key : keys) {
    const auto s = salesOf.find(key);
    const ItemTotal* sales = s == salesOf.end() ? nullptr : s->second;
    // An item that was bought but not sold is shown when unsold items are asked for, and is
    // otherwise left out along with its purchase amount.
    if (!sales && !unsold) continue;
    const auto b = purchasesOf.find(key);
    const ItemTotal* purchase = b == purchasesOf.end() ? nullptr : b->second;
    const auto it = items.find(key);
    const ProductFacts* item = it == items.end() ? nullptr : &it->second;
    ItemSalesRow row;
    // The product's present name wins over the one in the totals. Each key comes from a sale, a
    // purchase or a product, so when the first and last are missing the purchase must be there.
    row.name = item ? item->name : (sales ? sales->name : purchase->name);
    if (!item) {
      row.unit = sales ? sales->unit : purchase->unit;
    } else if (item->baseUnit && item->baseSizeMilli && *item->baseSizeMilli >= 1 &&
               *item->baseSizeMilli != 1000) {
      // A base size other than one puts the row in the base unit, and the factor makes inBase
      // convert to it. With a missing size, one below 1 or one of exactly 1000, the product's own
      // unit stays.
      row.unit = *item->baseUnit;
      row.factorMilli = *item->baseSizeMilli;
    } else {
      row.unit = item->unit;
    }
    if (sales) row.sales = *sales;
    if (purchase) row.purchases = *purchase;
    rows.push_back(std::move(row));
  }
  // The GST tick matters to the order too: sorting by amount uses the amount that is displayed.
  return inShownOrder(std::move(rows), p.sort, holds(p, "gst"));
}

// The keys "unit" and "gst_split" must be spelled as itemSalesSheets looks them up, or choosing
// them would have no effect.
ExcelExport itemSalesExcel() {
  ExcelExport excel;
  excel.options = {
      {"sl", label(&AppLocalizations::colSl), true},
      {"item", label(&AppLocalizations::colItem), true},
      {"qty", label(&AppLocalizations::qtySold), true},
      {"rate", label(&AppLocalizations::avgRate), true},
      {"amount", label(&AppLocalizations::colAmount), true},
      {"unit", label(&AppLocalizations::unit), false},
      {"gst_split", label(&AppLocalizations::itemSalesGstSplit), false},
  };
  excel.build = itemSalesSheets;
  return excel;
}

// Shows the unit in every case, unlike the sheet, and adds the three purchase columns under the
// same condition as their headings.
ReportDoc buildItemSalesReport(const ReportQueries& q, const ReportParams& p,
                               const AppLocalizations& t) {
  const std::vector<ItemSalesRow> rows = itemSalesRows(q, p);
  const bool withGst = holds(p, "gst");
  const bool purchases = showsPurchases(p);
  // One text serves as column heading and as label of the total, so both say whether GST is
  // included.
  const std::string amountHeading = withGst ? t.colAmountWithGst() : t.salesExGst();

  ReportSection s;
  s.title = t.rItemSales();
  s.searchable = true;
  s.headers = {t.colSl(), t.colItem(), t.qtySold(), t.unit(), t.avgRate(), amountHeading};
  if (purchases) {
    s.headers.push_back(t.qtyBought());
    s.headers.push_back(t.avgPurchaseRate());
    s.headers.push_back(t.itemSalesBoughtAmount());
  }
  std::int64_t amountSum = 0;
  std::int64_t boughtSum = 0;
  std::int64_t productsSold = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ItemSalesRow& r = rows[i];
    const RowFigures f = figuresOf(r, withGst);
    amountSum += f.amount;
    boughtSum += f.spent;
    // Counts rows with a net quantity other than zero, so unsold items don't raise the number of
    // products sold.
    if (r.sales.qtyMilli != 0) ++productsSold;
    std::vector<Cell> cells = {TextCell{std::to_string(i + 1)},
                               TextCell{r.name},
                               QtyCell{f.sold},
                               TextCell{r.unit},
                               MoneyCell{f.rate},
                               MoneyCell{f.amount}};
    if (purchases) {
      cells.push_back(QtyCell{f.bought});
      cells.push_back(MoneyCell{f.purchaseRate});
      cells.push_back(MoneyCell{f.spent});
    }
    s.rows.push_back(std::move(cells));
  }
  std::vector<SummaryLine> lines;
  lines.push_back({amountHeading, MoneyCell{amountSum}, true, Tone::normal, "item-sales-total"});
  lines.push_back({t.itemSalesProducts(), TextCell{std::to_string(productsSold)}});
  if (purchases) lines.push_back({t.itemSalesBoughtAmount(), MoneyCell{boughtSum}});
  // Takes the title from the report's registered definition, so "item-sales" must exist there: the
  // result is dereferenced without a test.
  return ReportDoc(reportDef("item-sales")->title(t), p.periodLabel, std::move(lines),
                   {std::move(s)}, {t.itemSalesNote()});
}

}  // namespace morvane
