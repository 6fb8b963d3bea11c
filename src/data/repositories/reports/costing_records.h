// The records of the costing, profit, position, stock and day-book reports, and `Total`,
// the grouped-total row that every register shares. Plain values: money in paise,
// quantities in thousandths; a cost that cannot be told is none, never 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/repositories/queries/setup_records.h"

namespace morvane {

// One row of a grouped total: a label, the item it stands for (if any), a number of
// bills or a quantity in thousandths, an amount and its tax.
struct Total {
  std::string label;
  std::optional<std::string> itemId = std::nullopt;
  std::int64_t count = 0;
  std::int64_t amountPaise = 0;
  std::int64_t taxPaise = 0;
  bool operator==(const Total&) const = default;
};

// The cost of one sold or returned line; typed when it came from the product's typed
// purchase price.
struct LineCost {
  std::optional<std::int64_t> costPaise;
  bool typed = false;
  bool operator==(const LineCost&) const = default;
};

struct ProfitReport {
  std::int64_t netSalesPaise = 0;
  std::int64_t costOfGoodsPaise = 0;
  std::vector<Total> unknownCostLines;  // largest amount first
  std::vector<Total> typedCostLines;    // amount = the typed cost
  std::int64_t salariesPaise = 0;
  // Category and total, in the order the expense totals give them.
  std::vector<std::pair<std::string, std::int64_t>> expensesByCategory;
  std::int64_t discountsGivenPaise = 0;
  std::int64_t discountsReceivedPaise = 0;  // the credit balance made positive
  std::int64_t commissionPaise = 0;

  std::int64_t expensesPaise() const;
  std::int64_t netProfitPaise() const;
  bool operator==(const ProfitReport&) const = default;
};

// What one sale bill sold, net of the credit notes made from it, and what that cost; the
// cost is none when a line's cost is not known.
struct BillCostFigures {
  std::int64_t salesPaise = 0;
  std::optional<std::int64_t> costPaise = 0;
  bool operator==(const BillCostFigures&) const = default;
};

struct BillProfit {
  std::string billId;
  std::string number;
  std::string date;
  std::string party;            // empty when the bill has none
  std::int64_t salesPaise = 0;  // net of the credit notes made from the bill
  std::optional<std::int64_t> costPaise;

  // (sales - cost) x 10000 / sales rounded; none without a cost or with sales 0.
  std::optional<std::int64_t> marginBp() const;
  bool operator==(const BillProfit&) const = default;
};

struct BusinessPosition {
  std::int64_t tdsTcsToClaimPaise = 0;
  std::vector<MoneyAccountBalance> moneyPlaces;
  std::int64_t toGetPaise = 0;
  std::int64_t toGivePaise = 0;
  std::int64_t staffAdvancePaise = 0;
  std::int64_t gstBalancePaise = 0;  // debit positive
  std::int64_t stockValuePaise = 0;
  std::int64_t unknownCostItems = 0;
  std::int64_t ownersOpeningPaise = 0;
  std::int64_t profitSoFarPaise = 0;
  std::int64_t restPaise = 0;

  std::int64_t moneyPaise() const;
  std::int64_t hasPaise() const;
  std::int64_t ownersMoneyPaise() const;
  bool operator==(const BusinessPosition&) const = default;
};

struct StockRow {
  std::string itemId;
  std::string name;
  std::string unit;
  std::int64_t stockMilli = 0;  // may be negative
  std::optional<std::string> category;
  std::optional<std::string> brand;
  std::optional<std::string> parentItemId;  // set for a variant
  std::optional<std::int64_t> lowStockMilli;
  std::optional<std::int64_t> unitCostPaise;   // per whole unit
  std::optional<std::int64_t> fifoValuePaise;  // the FIFO value of the held lots

  // None when nothing is held; else the FIFO value, else stock x unit cost, else none.
  std::optional<std::int64_t> valuePaise() const;
  bool operator==(const StockRow&) const = default;
};

struct LotRow {
  std::string kind;  // "purchase", "opening", "adjustment" or "return"
  std::string date;
  std::optional<std::string> billNumber;
  std::optional<std::string> partyName;
  std::optional<std::string> billDate;
  std::optional<std::string> batchNumber;
  std::int64_t qtyMilli = 0;
  std::optional<std::int64_t> costPaise;
  bool operator==(const LotRow&) const = default;
};

// A sale bill's profit figures without its texts, by the bill's row in the bills table: what
// a year's list keeps of each bill while its texts are read a page at a time.
struct BillProfitFigures {
  std::int64_t billRow = 0;
  std::int64_t salesPaise = 0;
  std::optional<std::int64_t> costPaise;
  bool operator==(const BillProfitFigures&) const = default;
};

struct DayBookRow {
  std::string date;
  std::string kind;            // the journal's source type
  std::string label;           // empty when unknown
  std::int64_t cashPaise = 0;  // money in positive
  std::int64_t bankPaise = 0;
  bool operator==(const DayBookRow&) const = default;
};

struct DayBookBill {
  std::string date;
  std::string number;
  std::string party;
  std::string status;
  std::int64_t totalPaise = 0;
  std::string type;
  bool operator==(const DayBookBill&) const = default;
};

// One day of a day book: how many rows it shows (journals that moved cash or bank, or
// bills) and, for the journals, what they moved.
struct DayBookDay {
  std::string date;
  std::size_t rows = 0;
  std::int64_t cashPaise = 0;
  std::int64_t bankPaise = 0;
  bool operator==(const DayBookDay&) const = default;
};

// What a day book's summary and its pages need, read without its rows: the openings, the
// period's days that have journal rows and those that have bills, in date order.
struct DayBookIndex {
  std::int64_t openingCashPaise = 0;
  std::int64_t openingBankPaise = 0;
  std::vector<DayBookDay> moneyDays;
  std::vector<DayBookDay> billDays;
  bool operator==(const DayBookIndex&) const = default;
};

struct DayBook {
  std::int64_t openingCashPaise = 0;
  std::int64_t openingBankPaise = 0;
  std::vector<DayBookRow> rows;
  std::vector<DayBookBill> bills;

  std::int64_t closingCashPaise() const;
  std::int64_t closingBankPaise() const;
  bool operator==(const DayBook&) const = default;
};

}  // namespace morvane
