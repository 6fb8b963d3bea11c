// The inputs of bill creation: a bill line, one part of what is paid now, the TDS or
// TCS chosen on a bill, and the named values of createBill gathered in one record.
// The bill page, returns, repeat bills and the sample business build them; they are
// plain values and check nothing themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/local/tables.h"
#include "domain/billing/transport.h"
#include "domain/medicines/prescription.h"
#include "domain/tax/tax_calculator.h"

namespace morvane {

struct BillLine {
  std::optional<std::string> itemId;
  std::optional<std::string> id;
  std::optional<std::string> sourceLineId;
  std::string name;
  std::optional<std::string> unit;
  std::optional<std::string> hsnSac;
  std::int64_t qtyMilli = 0;
  std::int64_t unitPricePaise = 0;
  std::int64_t discountPaise = 0;
  std::int64_t taxRateBp = 0;
  bool priceIncludesTax = false;
  std::int64_t unitSizeMilli = 1000;
  // A JSON object of line extras, or none.
  std::optional<nlohmann::ordered_json> details;
  std::optional<std::string> batchId;
  std::vector<std::string> serials;

  // A copy whose details are these (none counts as empty) with `extra` added; the
  // extra entries win.
  BillLine withDetails(const nlohmann::ordered_json& extra) const;
  // What the tax calculator needs; the unit size takes no part in the tax.
  LineInput input() const;

  bool operator==(const BillLine&) const = default;
};

struct PaymentPart {
  std::string mode;  // "cash", "upi" or "bank"
  std::int64_t amountPaise = 0;
  std::optional<std::string> accountId;
  bool operator==(const PaymentPart&) const = default;
};

struct TdsTcsChoice {
  std::optional<std::string> rateId;
  std::int64_t milliPct = 0;
  std::int64_t paise = 0;
  bool operator==(const TdsTcsChoice&) const = default;
};

// The named values of createBill, with their defaults.
// What becomes of money paid on a bill beyond what the bill now asks, once it is cancelled
// or edited down: paid back from the account it came into, or kept by the party as an
// advance. A walk-in customer's money is always paid back: no one could hold it.
enum class MoneyBack { refund, advance };

struct BillOptions {
  std::string type = "sale";
  std::optional<Invoice> editing;
  std::optional<std::string> id;
  std::optional<std::string> partyId;
  std::optional<std::string> date;
  std::optional<std::string> dueDate;
  std::optional<std::string> validUntil;
  std::optional<std::string> sourceDocumentId;
  std::optional<std::string> repeatBillId;
  std::optional<std::string> supplierBillNumber;
  std::optional<std::string> supplierBillDate;
  std::optional<std::string> cashCustomerName;
  std::optional<std::string> cashCustomerPhone;
  std::optional<std::string> billingAddress;
  std::optional<std::string> shippingAddress;
  std::optional<std::string> placeOfSupply;
  bool roundOff = true;
  // Field name to value, in the order given.
  std::vector<std::pair<std::string, std::string>> customFields;
  std::optional<std::string> notes;
  std::optional<std::string> salesmanId;
  std::optional<std::string> referrerId;
  std::int64_t commissionPaise = 0;
  std::optional<std::string> godownId;
  std::optional<std::string> firmId;
  Transport transport;
  Prescription prescription;
  std::optional<TdsTcsChoice> tdsTcs;
  std::int64_t pointsRedeemed = 0;
  std::int64_t receivedNowPaise = 0;
  std::string receivedMode = "cash";
  std::optional<std::string> receivedAccountId;
  std::vector<PaymentPart> receivedParts;
  // An edit that leaves less to pay than was paid.
  MoneyBack moneyBack = MoneyBack::advance;
};

}  // namespace morvane
