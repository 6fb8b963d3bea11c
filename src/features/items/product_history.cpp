/*
 * Turns a product's stock moves into the texts of its history list and into a CSV report. For the
 * screen, shown filters the moves, grouped gathers the lines of one document and lines writes one
 * HistoryLine per group from the label functions. The CSV takes the moves ungrouped and uses the
 * same labels with the English texts. Quantities are in thousandths of a unit and carry a sign for
 * the direction; the labels drop that sign, so the direction has to be told separately.
 */
#include "features/items/product_history.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "core/money/int_math.h"
#include "core/money/money.h"
#include "data/repositories/queries/product_line.h"
#include "domain/units/quantity.h"
#include "domain/units/unicode_text.h"
#include "domain/units/unit_conversion.h"
#include "features/sharing/documents/shop_text.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

std::string withoutDashes(std::string text) {
  std::erase(text, '-');
  return text;
}

// Empty parts are skipped together with their glue, so "a", "" and "b" joined by " · " give "a ·
// b".
std::string joined(const std::vector<std::string>& parts, const std::string& glue) {
  std::string out;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += glue;
    out += part;
  }
  return out;
}

std::int64_t magnitude(std::int64_t milli) { return milli < 0 ? -milli : milli; }

// The quantity of a move in its own unit, with its price when it has one.
std::string moveLine(const ProductMove& move, const std::string& unit) {
  std::string line = ProductHistory::qtyLabel(move, unit);
  if (move.pricePaise) line += " · @ " + Money(*move.pricePaise).format();
  return line;
}

}  // namespace

std::vector<std::vector<ProductMove>> ProductHistory::grouped(
    const std::vector<ProductMove>& moves) {
  std::vector<std::vector<ProductMove>> groups;
  std::map<std::string, std::size_t> byDocument;
  for (const auto& move : moves) {
    if (move.isDocument && move.documentId) {
      // The index stored is the one the push_back below is about to fill, so a new document must
      // fall through to it. For moves A, x, A, where x has no document, A gets index 0, x forms
      // group 1 and the second A joins group 0.
      const auto [at, added] = byDocument.try_emplace(*move.documentId, groups.size());
      if (!added) {
        groups[at->second].push_back(move);
        continue;
      }
    }
    groups.push_back({move});
  }
  return groups;
}

std::vector<ProductMove> ProductHistory::shown(const std::vector<ProductMove>& moves,
                                               const std::string& search) {
  const std::string query = text::lowerUnicode(text::trim(search));
  if (query.empty()) return moves;
  // Dashes are dropped from the search and from the number, so "inv12" finds "INV-12". Party names
  // are compared with their dashes kept.
  const std::string bare = withoutDashes(query);
  std::vector<ProductMove> out;
  for (const auto& move : moves) {
    const bool byNumber =
        withoutDashes(text::lowerUnicode(move.number.value_or(""))).find(bare) != std::string::npos;
    const bool byParty =
        text::lowerUnicode(move.party.value_or("")).find(query) != std::string::npos;
    if (byNumber || byParty) out.push_back(move);
  }
  return out;
}

std::string ProductHistory::typeLabel(const AppLocalizations& t, const ProductMove& move) {
  const std::string& type = move.type;
  if (type == "sale") return t.saleBill();
  if (type == "purchase") return t.purchaseBill();
  if (type == "quotation") return t.quotation();
  if (type == "delivery_challan") return t.deliveryChallan();
  if (type == "purchase_order") return t.supplierOrderLabel();
  if (type == "proforma") return t.advanceBillLabel();
  if (type == "sale_order") return t.saleOrderLabel();
  if (type == "credit_note") return t.customerReturn();
  if (type == "debit_note") return t.returnToSupplier();
  if (type == "opening") return t.openingStockRow();
  if (type == "adjustment") return t.stockAdjusted();
  // An unknown type is named by its direction alone; a quantity of zero counts as goods in.
  return move.qtyMilli < 0 ? t.goodsOutRow() : t.goodsInRow();
}

std::string ProductHistory::statusLabel(const AppLocalizations& t, const ProductMove& move) {
  // Cancelled is tested first, so a cancelled bill never shows an amount due.
  if (move.cancelled()) return t.cancelled();
  const std::int64_t due = move.duePaise();
  // Only sales and purchases are called paid when nothing is due. Other types get an empty label,
  // because "paid" would say something about a document that may never have been payable.
  if (due < 1) return move.type == "sale" || move.type == "purchase" ? t.paid() : std::string();
  return t.due() + " " + Money(due).format();
}

std::string ProductHistory::qtyLabel(const ProductMove& move, const std::string& unit) {
  const std::int64_t qty = magnitude(move.qtyMilli);
  std::string text = Quantity::format(qty) + " " + move.unit.value_or(unit);
  // 1000 is a size of exactly one stock unit, where the bracket would only repeat the quantity.
  // Two boxes of 12 are 2000 with a unit size of 12000, which gives 24000, or 24 in the stock
  // unit.
  if (move.unitSizeMilli != 1000) {
    text += " (" + Quantity::format(UnitConversion::stockQty(qty, move.unitSizeMilli)) + " " +
            unit + ")";
  }
  return text;
}

std::vector<HistoryLine> ProductHistory::lines(
    const AppLocalizations& t, const Item& item,
    const std::vector<std::vector<ProductMove>>& groups) {
  const ProductLine product(item);
  std::vector<HistoryLine> out;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto& group = groups[i];
    // Each group must hold at least one move, as those from grouped do; front() on an empty group
    // is undefined.
    const ProductMove& first = group.front();
    HistoryLine line;
    line.key = "move-" + std::to_string(i);
    // Number and party may be missing, and joined then leaves them out. The title, status,
    // direction and document all come from the first move alone.
    line.title =
        joined({typeLabel(t, first), first.number.value_or(""), first.party.value_or("")}, " · ");
    const std::string day = ShopText::date(first.day);
    if (group.size() == 1) {
      line.subtitle = day + " · " + moveLine(first, item.unit);
    } else {
      // The moves of a group can be in different units, so each is converted to the stock unit
      // before adding. Two boxes of 12 and 3 loose pieces make 24000 + 3000 = 27000. The sum uses
      // unsigned quantities, like the labels below it.
      std::int64_t total = 0;
      for (const auto& move : group) {
        total = IntMath::add(
            total, UnitConversion::stockQty(magnitude(move.qtyMilli), move.unitSizeMilli));
      }
      line.subtitle = day + " · " + product.stockText(total);
      for (const auto& move : group) line.subtitle += "\n" + moveLine(move, item.unit);
    }
    line.trailing = statusLabel(t, first);
    line.out = first.qtyMilli < 0;
    line.cancelled = first.cancelled();
    if (first.isDocument && first.documentId) line.documentId = first.documentId;
    out.push_back(std::move(line));
  }
  return out;
}

ReportDoc ProductHistory::csvDoc(const Item& item, const std::vector<ProductMove>& moves,
                                 const std::string& today) {
  const AppLocalizations en = lookupAppLocalizations("en");
  ReportSection section;
  section.title = item.name;
  // The headers fix the column order; the cells of each row below must be added in the same order.
  section.headers = {en.colType(), en.colNumber(),    en.colName(),  en.date(),
                     en.colQty(),  en.sectionPrice(), en.colStatus()};
  for (const auto& move : moves) {
    std::vector<Cell> row;
    row.emplace_back(TextCell{typeLabel(en, move)});
    row.emplace_back(TextCell{move.number.value_or("")});
    row.emplace_back(TextCell{move.party.value_or("")});
    row.emplace_back(DateCell{move.day});
    // qtyLabel has no sign, so goods going out get their minus here.
    row.emplace_back(TextCell{(move.qtyMilli < 0 ? "-" : "") + qtyLabel(move, item.unit)});
    if (move.pricePaise) {
      row.emplace_back(MoneyCell{*move.pricePaise});
    } else {
      // A missing price still takes up a cell, otherwise the status would slide into the price
      // column.
      row.emplace_back(TextCell{""});
    }
    row.emplace_back(TextCell{statusLabel(en, move)});
    section.rows.push_back(std::move(row));
  }
  return ReportDoc(en.productHistoryCsvTitle(item.name), ShopText::date(today), {},
                   {std::move(section)}, {});
}

QByteArray ProductHistory::csv(const Item& item, const std::vector<ProductMove>& moves,
                               const std::string& today) {
  return csvDoc(item, moves, today).toCsv();
}

std::string ProductHistory::csvFileName(const std::string& productName) {
  std::string slug;
  bool inRun = false;
  // Reading the bytes as unsigned char keeps isalnum and tolower defined for bytes above 0x7F. The
  // bytes of a non-ASCII letter count as other characters and share one dash. "Tea & Milk" gives
  // "product-tea-milk.csv" and "(A)" gives "product--a-.csv", as dashes at the ends are kept.
  for (const unsigned char c : productName) {
    if (c < 0x80 && std::isalnum(c)) {
      slug += static_cast<char>(std::tolower(c));
      inRun = false;
    } else if (!inRun) {
      slug += '-';
      inRun = true;
    }
  }
  return "product-" + slug + ".csv";
}

std::vector<SerialMove> ProductHistory::serialMovesOf(const std::vector<SerialMove>& moves,
                                                      const std::string& serial) {
  std::vector<SerialMove> out;
  std::copy_if(moves.begin(), moves.end(), std::back_inserter(out),
               [&](const SerialMove& m) { return m.serial == serial; });
  return out;
}

std::string ProductHistory::reservationKind(const AppLocalizations& t, const std::string& type) {
  if (type == "quotation") return t.quotation();
  if (type == "sale_order") return t.resvSaleOrder();
  if (type == "proforma") return t.advanceBillLabel();
  // Every type not named above is taken for a delivery challan.
  return t.resvChallan();
}

}  // namespace morvane
