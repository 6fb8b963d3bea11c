// The records of the register reports: sales and purchase registers, ageing and party
// history, goods, stock, staff and expense registers. Plain values filled by
// ReportQueries; money in paise, quantities in thousandths, integers read as 0 from null.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/errors/morvane_error.h"
#include "data/repositories/reports/costing_records.h"
#include "domain/gst/gstr2b.h"
#include "domain/payroll/salary_calculator.h"

namespace morvane {

// Expense categories with their totals, in the order the report gives them.
using CategoryTotals = std::vector<std::pair<std::string, std::int64_t>>;

// One bill or return of the sales or purchase register. Returns carry positive amounts;
// totals over the register weigh each row by sign().
struct SaleTransaction {
  std::string id;
  std::string date;
  std::optional<std::string> customFields;
  std::string type;
  std::string number;
  std::string party;
  bool walkIn = false;
  std::optional<std::string> phone;
  std::optional<std::string> gstin;
  std::optional<std::string> billingAddress;
  std::optional<std::string> shippingAddress;
  std::optional<std::string> gstAddress;
  std::optional<std::string> notes;
  std::int64_t owedPaise = 0;  // total - TDS + TCS
  std::int64_t totalPaise = 0;
  std::int64_t paidPaise = 0;  // at most owedPaise
  std::optional<std::string> fromNumber;
  std::optional<std::string> fromType;
  std::map<std::string, std::int64_t> paidByMode;  // not capped
  std::optional<std::string> supplierBillNumber;

  bool isReturn() const { return type == "credit_note" || type == "debit_note"; }
  int sign() const { return isReturn() ? -1 : 1; }
  bool operator==(const SaleTransaction&) const = default;
};

// A bill's place in the register's order: its date, when it was finalized, its rowid.
struct RegisterKey {
  std::string date;
  std::int64_t finalizedAt = 0;
  std::int64_t rowid = 0;
  bool operator==(const RegisterKey&) const = default;
};

// The bills of one page of the register: from `first` to `last` in its order, both in.
struct RegisterPage {
  RegisterKey first;
  RegisterKey last;
  std::size_t bills = 0;
  bool operator==(const RegisterPage&) const = default;
};

// The register's bills cut into pages in register order, to read a page of them at a time,
// and what its columns and totals need of all of them, read in one pass without holding them.
struct SaleTransactionIndex {
  std::size_t billCount = 0;
  std::vector<RegisterPage> pages;
  // Summed over the bills, each weighed by its sign.
  std::int64_t totalPaise = 0;
  std::int64_t paidPaise = 0;
  std::int64_t duePaise = 0;  // owed less paid
  // Every mode that money on a bill came in, with its amount summed likewise.
  std::map<std::string, std::int64_t> byModePaise;
  // A purchase whose own number is not the supplier's.
  bool supplierNumbersDiffer = false;
};

struct SaleTransactionLine {
  std::string name;
  std::optional<std::string> barcode;
  std::optional<std::string> hsnSac;
  std::optional<std::string> category;
  std::string unit;
  std::int64_t qtyMilli = 0;  // in the line's own unit
  std::int64_t unitPricePaise = 0;
  std::int64_t discountPaise = 0;
  std::int64_t taxRateBp = 0;
  std::int64_t taxablePaise = 0;
  std::int64_t taxPaise = 0;
  std::int64_t totalPaise = 0;
  bool operator==(const SaleTransactionLine&) const = default;
};

// One side's summary of a period: final bills, cancelled bills and final returns, with
// the bills grouped by day, product, party, person and counter.
struct SalesReport {
  std::int64_t billCount = 0;
  std::int64_t taxablePaise = 0;
  std::int64_t taxPaise = 0;
  std::int64_t totalPaise = 0;
  std::int64_t cancelledCount = 0;
  std::int64_t cancelledPaise = 0;
  std::vector<Total> byDay;
  std::vector<Total> byProduct;
  std::vector<Total> byParty;
  std::vector<Total> byPerson;
  std::vector<Total> byCounter;
  std::int64_t returnsCount = 0;
  std::int64_t returnsTaxablePaise = 0;
  std::int64_t returnsTaxPaise = 0;
  std::int64_t returnsTotalPaise = 0;

  std::int64_t netTaxablePaise() const { return taxablePaise - returnsTaxablePaise; }
  std::int64_t netTaxPaise() const { return taxPaise - returnsTaxPaise; }
  std::int64_t netTotalPaise() const { return totalPaise - returnsTotalPaise; }
  bool operator==(const SalesReport&) const = default;
};

// One product, or one typed line name, on one side; returns count negative.
struct ItemTotal {
  std::optional<std::string> itemId;
  std::string name;
  std::string unit;
  std::int64_t qtyMilli = 0;
  std::int64_t taxablePaise = 0;
  std::int64_t taxPaise = 0;
  bool operator==(const ItemTotal&) const = default;
};

struct DueBill {
  std::string number;
  std::string date;
  std::int64_t amountPaise = 0;
  std::optional<std::string> dueDate;
  bool operator==(const DueBill&) const = default;
};

// One party with a balance, spread over its open bills by age. The buckets hold positive
// amounts whatever the sign of the balance: 0-30 days, 31-60, 61-90, over 90 (and what no
// open bill carries).
struct AgeingRow {
  std::string partyId;
  std::string name;
  std::optional<std::string> phone;
  std::int64_t balancePaise = 0;  // positive: to get; negative: to give
  std::array<std::int64_t, 4> buckets{};
  std::int64_t overduePaise = 0;
  std::vector<DueBill> dueBills;  // newest first
  bool operator==(const AgeingRow&) const = default;
};

struct PartyHistoryBill {
  std::string date;
  std::string id;
  std::int64_t itemCount = 0;
  std::string number;
  std::int64_t paidPaise = 0;  // active allocations, not capped
  std::string status;
  std::int64_t totalPaise = 0;
  std::string type;
  bool operator==(const PartyHistoryBill&) const = default;
};

struct PartyHistoryPayment {
  std::int64_t amountPaise = 0;
  std::string date;
  std::string direction;  // "in" or "out"
  std::string id;
  std::string mode;
  bool operator==(const PartyHistoryPayment&) const = default;
};

// One party over a period. Cancelled bills are listed but count in no total.
struct PartyHistory {
  std::int64_t openingPaise = 0;
  std::int64_t closingPaise = 0;
  std::vector<PartyHistoryBill> bills;
  std::vector<Total> products;  // label = line name, count = quantity, amount = line totals
  std::vector<PartyHistoryPayment> payments;
  // Asked for with profit: by bill id, what each final sale bill listed sold net of its
  // credit notes and what that cost.
  std::unordered_map<std::string, BillCostFigures> billFigures;

  // The totals of the final bills of one kind.
  std::int64_t total(std::string_view type) const;
  std::int64_t soldPaise() const { return total("sale"); }
  std::int64_t boughtPaise() const { return total("purchase"); }
  std::int64_t customerReturnsPaise() const { return total("credit_note"); }
  std::int64_t supplierReturnsPaise() const { return total("debit_note"); }
  std::int64_t receivedPaise() const;
  std::int64_t paidOutPaise() const;
  bool operator==(const PartyHistory&) const = default;
};

// A date given to or read by a report that is not a year-month-day text.
class ReportDateError : public MorvaneError {
 public:
  explicit ReportDateError(const std::string& message) : MorvaneError("format_error", message) {}
};

struct FieldGoods {
  std::string value;
  std::string name;
  std::string unit;
  std::int64_t qtyMilli = 0;
  std::int64_t taxablePaise = 0;
  bool operator==(const FieldGoods&) const = default;
};

struct PendingOrderRow {
  std::string number;
  std::string date;
  std::optional<std::string> validUntil;
  std::string party;
  std::string name;
  std::string unit;
  std::int64_t pendingMilli = 0;  // thousandths of the line's unit
  std::int64_t orderedMilli = 0;
  bool operator==(const PendingOrderRow&) const = default;
};

struct SerialRow {
  std::string name;
  std::optional<std::string> modelNo;
  std::string serial;
  std::int64_t inStock = 0;
  std::optional<std::string> since;
  bool operator==(const SerialRow&) const = default;
};

struct ExpiringRow {
  std::string name;
  std::string unit;
  std::string batch;
  std::string expiryOn;
  std::int64_t stockMilli = 0;
  std::optional<std::int64_t> unitCostPaise;

  // stockMilli x unitCostPaise / 1000, half away from zero; none without a cost.
  std::optional<std::int64_t> valuePaise() const;
  bool operator==(const ExpiringRow&) const = default;
};

struct StaffMonthRow {
  std::string name;
  SalaryResult salary;
  std::int64_t paidPaise = 0;  // salary paid for the month, advance deductions included
  std::int64_t advanceDuePaise = 0;
  bool operator==(const StaffMonthRow&) const = default;
};

}  // namespace morvane
