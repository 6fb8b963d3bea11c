// What the bill facts read of one saved bill: the bill row with its number text and paid
// amount, its lines, the party, the shop (the business row with the bill firm's details
// already put in place of the business's own) and the few looked-up facts about items,
// payments and the salesman. A plain record, made from the bill detail query's answer by
// billFactsInputOf (or filled by a test); the facts never read the database themselves.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"
#include "data/repositories/queries/bill_records.h"

namespace morvane {

struct BillFactsInput {
  Invoice invoice;
  std::string numberText;          // "INV-0001"
  std::int64_t paidPaise = 0;      // capped at total - TDS + TCS
  std::int64_t returnedPaise = 0;  // credit or debit notes made against the bill
  std::optional<std::string> sourceNumber = std::nullopt;  // the document it was made from
  std::optional<std::string> sourceDate = std::nullopt;    // year-month-day
  // A supplier's return: the supplier's number and date of its bill.
  std::optional<std::string> sourceSupplierNumber = std::nullopt;
  std::optional<std::string> sourceSupplierDate = std::nullopt;
  std::vector<InvoiceLine> lines;  // in bill order
  std::optional<Party> party = std::nullopt;
  BusinessData shop;
  std::optional<std::int64_t> partyBalance = std::nullopt;  // debits minus credits
  std::vector<std::string> paymentModes;                    // distinct, sorted
  std::map<std::string, std::string> modelNumbers;          // by item id
  std::map<std::string, std::string> barcodes;
  std::map<std::string, std::string> brands;
  std::map<std::string, std::int64_t> caseSizes;  // larger unit in thousandths of the stock unit
  std::optional<std::string> salesmanName = std::nullopt;

  // For a final sale or purchase: total + TCS - TDS - paid - returned, never below 0.
  std::int64_t duePaise() const;
};

// What the bill facts read of a saved bill as the queries give it.
BillFactsInput billFactsInputOf(const BillDetail& detail);

}  // namespace morvane
