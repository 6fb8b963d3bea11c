// One bill as it is being typed on the bill page: its rows, payment rows and charge rows,
// with the texts of their boxes, and the arithmetic that turns it into the repository's
// bill lines and payment parts when it is saved. Nothing here is stored; the open-bill
// list (OpenBills) owns the drafts, and the page changes them in place on the UI thread.
// Money is in paise, quantities and unit sizes in thousandths, GST rates in basis points.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/local/tables.h"
#include "data/repositories/billing/bill_inputs.h"
#include "data/repositories/queries/item_records.h"
#include "domain/billing/transport.h"
#include "domain/medicines/prescription.h"
#include "domain/tax/line_discount.h"

namespace morvane {

class BillRow {
 public:
  explicit BillRow(std::optional<ItemStock> item = std::nullopt);

  std::optional<ItemStock> item;
  std::string text;
  std::optional<std::string> hsnSac;
  std::int64_t unitSizeMilli = 1000;
  std::optional<std::string> unit;
  std::optional<std::string> shownUnit;
  std::optional<std::int64_t> shownPer;
  std::int64_t qtyMilli = 1000;
  std::int64_t pricePaise = 0;
  bool priceSet = false;
  std::optional<LineDiscount> discount;
  bool discountSet = false;
  std::int64_t taxRateBp = 0;
  std::optional<nlohmann::ordered_json> details;
  std::optional<std::string> batchId;
  std::vector<std::string> serials;
  // The delivery challan line this row bills.
  std::optional<std::string> sourceLineId;
  // The sale order line this row delivers, which then counts as delivered.
  std::optional<std::string> orderLineId;
  std::optional<std::string> lineId;
  std::optional<std::int64_t> salePricePaise;

  // The texts of the row's boxes.
  std::string nameCell;
  std::string qtyCell = "1";
  std::string priceCell;
  std::string discountPctCell;
  std::string discountCell;
  std::string amountCell;

  bool isEmpty() const;
  // The unit picked on the row, else "pcs" without a product, else the product's unit
  // of the row's size.
  std::string unitName() const;
  // The quantity in thousandths of the product's main unit.
  std::int64_t stockQtyMilli() const;
  // The text of a further cell, made with `text` the first time the key is asked for.
  std::string& cell(const std::string& key, const std::string& text = {});
  const std::map<std::string, std::string>& cells() const { return cells_; }
  void resetCells() { cells_.clear(); }
  // Sets one line detail; a null or empty-text value removes it, and details that end
  // up empty become none.
  void setDetail(const std::string& key, const nlohmann::ordered_json& value);

 private:
  std::map<std::string, std::string> cells_;
};

struct BillPayment {
  std::string mode = "cash";  // "cash", "upi" or "bank"
  std::optional<std::string> accountId;
  std::string amount;  // the typed amount
  bool operator==(const BillPayment&) const = default;
};

struct DraftCharge {
  int slot = 0;
  std::string name;
  std::optional<std::string> sac;
  bool percent = false;
  std::int64_t taxRateBp = 0;
  std::int64_t value = 0;  // basis points when percent, else paise
  std::string amount;      // the typed value
  bool operator==(const DraftCharge&) const = default;
};

using BillRowPtr = std::shared_ptr<BillRow>;

// The amounts of the filled rows before the bill discount, and each one's share of it.
struct RowAmounts {
  std::vector<std::int64_t> amounts;
  std::vector<std::int64_t> shares;
};

class BillDraft {
 public:
  BillDraft(bool cash, std::string kind, int number);

  const std::uint64_t key;
  int number;
  std::string kind;
  bool cash;
  std::optional<std::string> partyId;
  std::string partyName;
  std::string phone;
  std::string billingAddress;
  std::optional<std::string> billingFilled;
  std::string shippingAddress;
  std::optional<std::string> shippingFilled;
  std::optional<std::string> placeOfSupply;
  std::optional<std::string> date;
  std::optional<std::int64_t> dueDays;
  // "No due date" was chosen: the business's default terms do not apply either.
  bool noDueDate = false;
  std::optional<std::string> dueDate;
  bool duePicked = false;
  std::optional<bool> pricesIncludeTax;
  std::vector<BillRowPtr> rows;
  std::optional<LineDiscount> billDiscount;
  // The texts of the bill discount's percent and amount boxes and of the shipping box:
  // each bill shows its own after a switch of tabs.
  std::string discountPctText;
  std::string discountText;
  std::string shippingText;
  std::int64_t shippingPaise = 0;
  std::int64_t shippingTaxBp = 0;
  bool roundOff = true;
  std::optional<std::string> notes;
  std::vector<BillPayment> payments{BillPayment{}};
  std::string receivedText;
  std::string supplierBillNumber;
  std::optional<std::string> supplierBillDate;
  std::optional<std::string> validUntil;
  std::optional<std::string> fromDocumentId;
  std::optional<Invoice> editing;
  std::optional<std::string> editingNumber;
  // What the saved bill holds of money paid on it, when it is being edited.
  std::int64_t editingPaidPaise = 0;
  // What becomes of money paid beyond the edited bill, as the person answered.
  MoneyBack moneyBack = MoneyBack::advance;
  // "Keep pending" was answered for this named customer's cash bill with nothing received.
  bool pendingKept = false;
  std::vector<DraftCharge> charges;
  std::optional<std::string> salesmanId;
  bool salesmanSet = false;
  std::optional<std::string> referrerId;
  std::optional<std::int64_t> commissionPaise;
  std::optional<std::string> godownId;
  bool godownSet = false;
  std::optional<std::string> firmId;
  bool firmSet = false;
  Transport transport;
  Prescription prescription;
  std::int64_t pointsRedeemed = 0;
  std::int64_t pointsPaise = 0;
  std::optional<std::string> tdsTcsRateId;
  std::int64_t tdsTcsMilliPct = 0;
  std::optional<std::int64_t> tdsTcsPaise;
  bool tdsTcsSet = false;
  // Custom bill field texts by slot ("1" to "6").
  std::map<std::string, std::string> fields;

  bool started() const;
  std::vector<BillRowPtr> filled() const;
  // Filled rows typed by name, whose products are made when the bill is saved.
  std::vector<BillRowPtr> typed() const;
  bool supplierSide() const;
  bool carriesMoney() const;
  bool split() const { return payments.size() > 1; }
  // The bill's tax inclusion; while unset, true on the sale side.
  bool includesTax() const;
  // Each payment row's typed amount; blank or unreadable text counts as 0.
  std::vector<std::int64_t> typedPayments() const;
  void keepEmptyRow();

  // The repository's lines: one per filled row with its share of the bill discount and
  // the redeemed points, then the shipping line and the additional-charge lines.
  // `added` gives the ids of the products made for typed rows.
  std::vector<BillLine> lines(const std::string& shippingName,
                              const std::map<const BillRow*, std::string>& added = {}) const;
  // The goods value before tax that percent charges are taken on.
  std::int64_t goods(const RowAmounts& figures) const;
  std::int64_t goodsNow() const { return goods(rowAmounts()); }
  // Steps 1 to 3 of the lines: the filled rows' amounts and discount shares.
  RowAmounts rowAmounts() const;
  // The rows' amounts after their own discounts and the bill discount, never below 0:
  // the most that redeemed points can take off.
  std::int64_t pointsRoom() const;
  // What is paid now over the payment rows, or none when the typed split does not add up.
  std::optional<std::vector<std::pair<BillPayment, std::int64_t>>> paymentParts(
      std::int64_t amountPaise) const;
  // The trimmed, non-blank values of the given slots.
  std::map<std::string, std::string> fieldValues(const std::vector<std::string>& slots) const;

 private:
  // The bill discount in paise on goods of `sum`.
  std::int64_t billDiscountOf(std::int64_t sum) const;
};

using BillDraftPtr = std::shared_ptr<BillDraft>;

}  // namespace morvane
