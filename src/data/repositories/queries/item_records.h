// Items with their stock, transfers, serial numbers, reservations, expiring batches,
// services due and product history, as the product, stock, bill and service screens read
// them. Plain values; quantities in thousandths, money in paise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/local/tables.h"
#include "domain/batches/batch_stock.h"

namespace morvane {

struct ItemStock {
  Item item;
  std::int64_t stockMilli = 0;  // a variant parent adds its live variants' stock
  std::int64_t rateBp = 0;

  bool runningLow() const;
  // Compares the whole item along with the two figures, so equal stock alone does not make two
  // rows equal.
  bool operator==(const ItemStock&) const = default;
};

struct TransferSummary {
  StockTransfer transfer;
  // Only the count travels with the transfer, not its lines; it stays 0 until a reader fills it.
  std::int64_t lineCount = 0;
  bool operator==(const TransferSummary&) const = default;
};

struct SerialProblem {
  std::string itemId;
  std::string serial;
  std::int64_t balance = 0;
  bool operator==(const SerialProblem&) const = default;
};

struct SerialMove {
  std::string serial;
  std::string itemId;
  std::string itemName;
  std::int64_t direction = 0;
  std::string occurredOn;
  std::string kind;
  // This and the optionals below keep "no value" apart from an empty string or a 0, in equality
  // too, so test them before reading.
  std::optional<std::string> invoiceId;
  std::optional<std::string> docType;
  std::optional<std::string> number;
  std::optional<std::string> party;
  std::optional<std::int64_t> warrantyMonths;
  bool operator==(const SerialMove&) const = default;
};

struct Reservation {
  std::string documentId;
  std::string type;
  std::string number;
  std::string party;
  std::string date;
  std::string itemId;
  // In thousandths: 2500 stands for 2.5.
  std::int64_t qtyMilli = 0;
  bool operator==(const Reservation&) const = default;
};

struct ExpiringBatch {
  BatchStock batch;
  std::string itemName;
  bool operator==(const ExpiringBatch&) const = default;
};

struct ServiceDue {
  std::string lineId;
  std::string billId;
  std::string number;
  std::string billDate;
  std::string lineName;
  std::string customer;
  std::optional<std::string> phone;
  std::string dueOn;
  bool operator==(const ServiceDue&) const = default;
};

struct ProductMove {
  bool isDocument = false;
  std::optional<std::string> documentId;
  std::string type;
  std::optional<std::string> status;
  std::optional<std::string> number;
  std::optional<std::string> party;
  std::string day;
  std::int64_t qtyMilli = 0;
  std::optional<std::string> unit;
  // A size in thousandths like the quantities, so the default 1000 means exactly one, and 12000
  // would mean twelve.
  std::int64_t unitSizeMilli = 1000;
  std::optional<std::int64_t> pricePaise;
  // Empty differs from 0 here and in the amounts beside it: a row may have no payable at all, or
  // one of nothing.
  std::optional<std::int64_t> payablePaise;
  std::optional<std::int64_t> paidPaise;

  std::int64_t duePaise() const;
  // The status is tested for presence before it is read, so a row without one counts as not
  // cancelled. The match is exact, letter case included.
  bool cancelled() const { return status && *status == "cancelled"; }
  bool operator==(const ProductMove&) const = default;
};

}  // namespace morvane
