// A fresh in-memory business database with small row builders for the query tests: each
// builder fills the columns a row must have with plain defaults, the test changes what
// it checks and inserts the row through the typed layer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/local/open_database.h"
#include "data/repositories/queries/queries.h"
#include "data/repositories/queries/query_errors.h"
#include "data/repositories/queries/sql_rows.h"

namespace morvane::query_test {

// Gives each test its own database, since GoogleTest builds a new fixture object for each test.
// The static builders only return values, and nothing is stored until put is called, so a test can
// alter a row in between. Rows refer to each other by plain ids: bills from invoiceRow name the
// series s-inv, which standardShop stores, so a test that expects printed bill numbers calls
// standardShop first.
class QueryTest : public ::testing::Test {
 protected:
  // Members are initialised in order of declaration, so db has to stay above q, which is built
  // from it.
  std::unique_ptr<AppDatabase> db = openInMemoryDatabase();
  Queries q{*db};

  static BusinessData businessRow() {
    BusinessData b;
    b.id = "biz";
    b.name = "Asha Stores";
    b.gstMode = "regular";
    b.gstin = "27AAAAA0000A1Z5";
    b.stateCode = "27";
    b.fieldHlcs = "{}";
    return b;
  }
  static InvoiceSery seriesRow(std::string id, std::string prefix) {
    // Filled by position: swapping fields of the same type in InvoiceSery would still compile but
    // mix up the values.
    return InvoiceSery{std::move(id), std::move(prefix), "device-1"};
  }
  // A final bill with no tax; finalized in number order.
  static Invoice invoiceRow(std::string id, std::string type, std::int64_t number, std::string date,
                            std::int64_t totalPaise,
                            std::optional<std::string> partyId = std::nullopt) {
    Invoice i;
    i.id = std::move(id);
    i.type = std::move(type);
    i.seriesId = "s-inv";
    i.number = number;
    i.status = "final";
    i.version = 1;
    i.partyId = std::move(partyId);
    i.invoiceDate = std::move(date);
    // Subtotal and total are equal because there is no tax; a test that must tell the two apart
    // sets the subtotal itself.
    i.subtotalPaise = totalPaise;
    i.totalPaise = totalPaise;
    // One minute per number, so bill 2 is finalized 60 seconds after bill 1 whatever their dates.
    i.finalizedAt = DateTime(1'700'000'000 + number * 60);
    return i;
  }
  // By default a line counts single pieces (1000 thousandths) at 100.00 each. No line total is
  // filled in, so a test that depends on one has to set it.
  static InvoiceLine lineRow(std::string id, std::string invoiceId, std::int64_t position,
                             std::optional<std::string> itemId, std::int64_t qtyMilli,
                             std::int64_t unitSizeMilli = 1000, std::int64_t pricePaise = 10000) {
    InvoiceLine l;
    l.id = std::move(id);
    l.invoiceId = std::move(invoiceId);
    l.position = position;
    l.itemId = std::move(itemId);
    // Reads l.id and not the parameter, whose text has already been moved away.
    l.name = "Line " + l.id;
    l.unit = "pcs";
    l.qtyMilli = qtyMilli;
    l.unitSizeMilli = unitSizeMilli;
    l.unitPricePaise = pricePaise;
    return l;
  }
  static Party partyRow(std::string id, std::string name) {
    Party p;
    p.id = std::move(id);
    p.name = std::move(name);
    p.type = "customer";
    p.fieldHlcs = "{}";
    return p;
  }
  static Item itemRow(std::string id, std::string name) {
    Item it;
    it.id = std::move(id);
    it.name = std::move(name);
    it.unit = "pcs";
    it.kind = "product";
    it.trackStock = true;
    it.fieldHlcs = "{}";
    return it;
  }
  // Money received in cash unless the test says otherwise; an empty party is allowed.
  static Payment paymentRow(std::string id, std::optional<std::string> partyId,
                            std::int64_t amountPaise, std::string paidOn,
                            std::string direction = "in", std::string mode = "cash") {
    Payment p;
    p.id = std::move(id);
    p.partyId = std::move(partyId);
    p.direction = std::move(direction);
    p.mode = std::move(mode);
    p.amountPaise = amountPaise;
    p.paidOn = std::move(paidOn);
    p.status = "active";
    p.version = 1;
    p.withBill = false;
    return p;
  }
  static PaymentAllocation allocationRow(std::string id, std::string paymentId,
                                         std::string invoiceId, std::int64_t amountPaise) {
    return PaymentAllocation{std::move(id), std::move(paymentId), std::move(invoiceId),
                             amountPaise};
  }
  static StockMovement movementRow(std::string id, std::string itemId, std::int64_t qtyMilli,
                                   std::optional<std::string> godownId = std::nullopt,
                                   std::optional<std::string> firmId = std::nullopt) {
    StockMovement m;
    m.id = std::move(id);
    m.itemId = std::move(itemId);
    // The quantity is a signed change, so stock going out is passed as a negative number.
    m.qtyDeltaMilli = qtyMilli;
    m.kind = "adjustment";
    m.occurredOn = "2025-04-01";
    m.godownId = std::move(godownId);
    m.firmId = std::move(firmId);
    return m;
  }

  template <class Table, class Row>
  void put(const Table& table, const Row& row) {
    db->insert(table, row);
  }
  // Not run by the fixture itself: a derived fixture or a test has to call it.
  void standardShop() {
    put(db->business(), businessRow());
    put(db->invoiceSeries(), seriesRow("s-inv", "INV"));
  }
};

}  // namespace morvane::query_test
