// The sample business adds up: a customer's balance, the cash in hand and every
// product's stock equal what its own bills, payments and expenses say. Also its state
// and parties by the business's state, its fixed shape, and the refusals that leave
// nothing behind.
#include "data/repositories/billing/sample_business.h"

#include "data/repositories/billing/item_errors.h"
#include "data/repositories/billing_repository.h"
#include "data/repositories/queries/queries.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/import/import_rules.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// The products' opening stock in thousandths, in the sample's order (0: keeps none).
const std::map<std::string, std::int64_t> kOpening = {
    {"Basmati Rice", 50000},     {"Wheat Atta 5 kg", 20000},       {"Sugar", 40000},
    {"Toor Dal", 25000},         {"Sunflower Oil 1 L", 30000},     {"Iodised Salt 1 kg", 40000},
    {"Tea 250 g", 24000},        {"Glucose Biscuits", 200000},     {"Bath Soap", 60000},
    {"Toothpaste 100 g", 36000}, {"Detergent Powder 1 kg", 20000}, {"Instant Noodles", 120000},
    {"Onion (loose)", 60000}};

class SampleBusiness : public RepositoryTest {
 protected:
  void prepare(const std::string& state, BillingRepository& repo) {
    repo.prepareNewBusiness({{"name", "Asha Stores"}, {"state_code", state}});
  }
  std::string partyId(const std::string& name) {
    return *text("SELECT id FROM parties WHERE name = ?", {name});
  }
  // What the party's own bills and receipts leave it owing, from the documents alone.
  std::int64_t owedPerDocuments(const std::string& party, std::int64_t opening) {
    const std::int64_t billed = count(
        "SELECT coalesce(sum(total_paise), 0) FROM invoices WHERE party_id = ? AND type = 'sale' "
        "AND cancelled_at IS NULL",
        {party});
    const std::int64_t paid = count(
        "SELECT coalesce(sum(amount_paise + discount_paise + tds_paise), 0) FROM payments WHERE "
        "party_id = ? AND direction = 'in' AND cancelled_at IS NULL",
        {party});
    return opening + billed - paid;
  }
};

TEST_F(SampleBusiness, BalancesCashAndStockAddUpFromTheSamplesOwnDocuments) {
  auto repo = make();
  prepare("27", *repo);
  DemoData::addTo(*repo);

  EXPECT_EQ(rows("items"), 14);
  EXPECT_EQ(rows("parties"), 6);
  EXPECT_EQ(rows("staff"), 3);
  EXPECT_EQ(rows("expenses"), 12);
  EXPECT_EQ(text("SELECT cancel_reason FROM invoices WHERE cancelled_at IS NOT NULL"),
            "Wrong quantity");
  EXPECT_EQ(text("SELECT state_code FROM parties WHERE name = 'Market Provision Store'"), "24");
  EXPECT_EQ(text("SELECT state_code FROM parties WHERE name LIKE '% Wholesale (supplier)'"), "29");
  EXPECT_EQ(rows("parties WHERE name = 'Bengaluru Wholesale (supplier)'"), 1);
  // P4's bills keep the list price although it has prices of its own.
  EXPECT_EQ(count("SELECT count(*) FROM party_prices"), 3);
  EXPECT_EQ(count("SELECT count(DISTINCT l.unit_price_paise) FROM invoice_lines l JOIN invoices i "
                  "ON i.id = l.invoice_id WHERE i.party_id = ? AND l.name = 'Basmati Rice'",
                  {partyId("Highway Hotel")}),
            1);
  EXPECT_EQ(count("SELECT max(l.unit_price_paise) FROM invoice_lines l JOIN invoices i ON i.id = "
                  "l.invoice_id WHERE i.party_id = ? AND l.name = 'Basmati Rice'",
                  {partyId("Highway Hotel")}),
            12000);

  const Queries queries(*db);
  std::map<std::string, std::int64_t> balances;
  for (const auto& p : queries.parties().now()) balances[p.party.name] = p.balancePaise;
  EXPECT_EQ(balances.at("Corner Traders"), owedPerDocuments(partyId("Corner Traders"), 150000));
  EXPECT_EQ(balances.at("Regular Customer"), owedPerDocuments(partyId("Regular Customer"), 0));
  EXPECT_GT(balances.at("Corner Traders"), 0);

  const std::int64_t cashIn = count(
      "SELECT coalesce(sum(amount_paise), 0) FROM payments WHERE mode = 'cash' AND direction = "
      "'in' AND cancelled_at IS NULL");
  const std::int64_t cashOut =
      count(
          "SELECT coalesce(sum(amount_paise), 0) FROM payments WHERE mode = 'cash' AND "
          "direction = 'out' AND cancelled_at IS NULL") +
      count("SELECT coalesce(sum(amount_paise), 0) FROM expenses WHERE mode = 'cash'") +
      count("SELECT coalesce(sum(amount_paise), 0) FROM staff_payments WHERE mode = 'cash'");
  EXPECT_GT(cashIn, 0);
  EXPECT_EQ(count("SELECT count(*) FROM staff_payments WHERE amount_paise = 300000"), 1);
  EXPECT_EQ(repo->moneyBalance("cash", std::nullopt), cashIn - cashOut);

  for (const auto& stock : queries.items().now()) {
    SCOPED_TRACE(stock.item.name);
    const auto moved = [&](const std::string& type) {
      return count(
          "SELECT coalesce(sum(l.qty_milli), 0) FROM invoice_lines l JOIN invoices i ON i.id = "
          "l.invoice_id WHERE l.item_id = ? AND i.type = ? AND i.cancelled_at IS NULL",
          {stock.item.id, type});
    };
    if (!stock.item.trackStock) {
      EXPECT_EQ(stock.item.name, "Toned Milk 500 ml");
      continue;
    }
    EXPECT_EQ(stock.stockMilli, kOpening.at(stock.item.name) + moved("purchase") - moved("sale"));
  }
}

// Opening stock typed without a cost of its own is worth the product's purchase price, so
// a product bought on a supplier bill keeps a value while its opening stock lasts; adding
// stock on a supplier bill raises the stock value by what it cost, and a product without a
// purchase price has no value until it is bought.
TEST_F(SampleBusiness, EveryProductWithAPurchasePriceHasAStockValueThatAddedStockRaises) {
  auto repo = make();
  prepare("27", *repo);
  DemoData::addTo(*repo);
  const std::string today = repo->today();
  struct Value {
    std::int64_t paise = 0;
    std::vector<std::string> unknown;
  };
  const auto stockValue = [&] {
    Value v;
    for (const StockRow& row : ReportQueries(*db).stock(today)) {
      if (const auto value = row.valuePaise()) {
        v.paise += *value;
      } else if (row.stockMilli > 0) {
        v.unknown.push_back(row.name);
      }
    }
    return v;
  };
  const Value sample = stockValue();
  EXPECT_TRUE(sample.unknown.empty()) << sample.unknown.front();
  EXPECT_GT(sample.paise, 0);

  ImportRow pen;
  pen.row = 2;
  pen.values = Payload{{"name", "Pen"},
                       {"unit", "pcs"},
                       {"sale_price_paise", 1000},
                       {"price_includes_tax", true},
                       {"tax_rate_id", nullptr},
                       {"barcode", nullptr},
                       {"opening_stock_milli", 10000}};
  repo->importRows(ImportKind::products, {pen}, {}, false);
  const Value imported = stockValue();
  EXPECT_EQ(imported.unknown, std::vector<std::string>{"Pen"}) << "never bought, no price";
  EXPECT_EQ(imported.paise, sample.paise);

  BillLine sugar;
  sugar.itemId = *text("SELECT id FROM items WHERE name = 'Sugar'");
  sugar.name = "Sugar";
  sugar.unit = "kg";
  sugar.qtyMilli = 5000;
  sugar.unitPricePaise = 3000;
  sugar.priceIncludesTax = false;
  sugar.taxRateBp = 500;
  BillOptions purchase;
  purchase.type = "purchase";
  purchase.partyId = *text("SELECT id FROM parties WHERE name LIKE '%(supplier)'");
  repo->createBill({sugar}, purchase);
  EXPECT_EQ(stockValue().paise, sample.paise + 15000) << "the supplier bill's taxable value";
}

// A new shop's first day over the sample: products imported with opening stock and no
// purchase price (a row with a price below nothing refused), a supplier bill of the
// sample's products, sales, a variant refused for a product with stock and a delivery
// slip made into a bill. Every product held keeps a unit cost and a value; what was
// neither bought nor sold keeps its value, what was bought gains what it cost, and what
// was sold loses what its oldest lot cost, once.
TEST_F(SampleBusiness, AShopsFirstDayKeepsEveryProductsCostAndMovesTheValueOnlyByWhatMoved) {
  auto repo = make();
  prepare("27", *repo);
  DemoData::addTo(*repo);
  const std::string today = repo->today();
  const auto report = [&] {
    std::map<std::string, StockRow> out;
    for (StockRow& row : ReportQueries(*db).stock(today)) out[row.name] = std::move(row);
    return out;
  };
  const auto before = report();
  const auto itemId = [&](const std::string& name) {
    return *text("SELECT id FROM items WHERE name = ?", {name});
  };
  const auto lineOf = [&](const std::string& name, std::int64_t qtyMilli, std::int64_t paise) {
    BillLine l;
    l.itemId = itemId(name);
    l.name = name;
    l.unit = *text("SELECT unit FROM items WHERE id = ?", {*l.itemId});
    l.qtyMilli = qtyMilli;
    l.unitPricePaise = paise;
    l.priceIncludesTax = false;
    l.taxRateBp = 500;
    return l;
  };
  // What the oldest held lot of a product costs per unit, checked to hold `qtyMilli`.
  const auto oldestUnitCost = [&](const std::string& name, std::int64_t qtyMilli) {
    const auto lots = ReportQueries(*db).productLots(itemId(name), today);
    EXPECT_FALSE(lots.empty()) << name;
    if (lots.empty()) return std::int64_t{0};
    EXPECT_GE(lots.front().qtyMilli, qtyMilli) << name;
    EXPECT_TRUE(lots.front().costPaise) << name;
    return lots.front().costPaise.value_or(0) * 1000 / lots.front().qtyMilli;
  };

  const auto checked = ImportRules::check(
      ImportKind::products,
      {{"Name", "Price", "Stock"}, {"Notebook", "40", "25"}, {"Marker", "-120", "10"}},
      {{0, "name"}, {1, "sale_price"}, {2, "stock"}}, repo->importContext(ImportKind::products));
  ASSERT_EQ(checked.size(), 2u);
  EXPECT_TRUE(checked[0].problems.empty());
  EXPECT_FALSE(checked[1].problems.empty()) << "a price below nothing is a row problem";
  repo->importRows(ImportKind::products, checked, {}, false);
  EXPECT_EQ(rows("items WHERE name = 'Marker'"), 0);

  BillOptions purchase;
  purchase.type = "purchase";
  purchase.partyId = *text("SELECT id FROM parties WHERE name LIKE '%(supplier)' LIMIT 1");
  repo->createBill({lineOf("Tea 250 g", 10000, 15000), lineOf("Sugar", 5000, 3000)}, purchase);

  const std::int64_t sugarCost = oldestUnitCost("Sugar", 2000);
  const std::int64_t dalCost = oldestUnitCost("Toor Dal", 3000);
  BillOptions sale;
  sale.receivedNowPaise = 1000000;
  repo->createBill({lineOf("Sugar", 2000, 4500), lineOf("Notebook", 5000, 4000)}, sale);

  EXPECT_THROW(repo->makeVariants("Size", "", itemId("Bath Soap"), {{"Large", std::nullopt}}),
               HasStockForVariants);

  BillOptions slip;
  slip.type = "delivery_challan";
  const std::string slipId = repo->createBill({lineOf("Toor Dal", 3000, 14000)}, slip);
  BillLine fromSlip = lineOf("Toor Dal", 3000, 14000);
  fromSlip.sourceLineId = *text("SELECT id FROM invoice_lines WHERE invoice_id = ?", {slipId});
  BillOptions billed;
  billed.sourceDocumentId = slipId;
  billed.receivedNowPaise = 1000000;
  repo->createBill({fromSlip}, billed);

  const auto after = report();
  for (const auto& [name, row] : after) {
    if (row.stockMilli <= 0 || name == "Notebook") continue;
    EXPECT_TRUE(row.unitCostPaise) << name << " has a unit cost";
    EXPECT_TRUE(row.valuePaise()) << name << " has a value";
  }
  EXPECT_EQ(after.at("Notebook").stockMilli, 20000);
  EXPECT_EQ(after.at("Toor Dal").stockMilli, before.at("Toor Dal").stockMilli - 3000)
      << "the slip and its bill take the goods out once";
  const auto value = [](const StockRow& row) { return row.valuePaise().value_or(-1); };
  for (const auto& [name, row] : before) {
    if (name == "Tea 250 g" || name == "Sugar" || name == "Toor Dal") continue;
    EXPECT_EQ(value(after.at(name)), value(row)) << name;
  }
  EXPECT_EQ(value(after.at("Tea 250 g")), value(before.at("Tea 250 g")) + 150000);
  EXPECT_EQ(value(after.at("Sugar")), value(before.at("Sugar")) + 15000 - 2 * sugarCost);
  EXPECT_EQ(value(after.at("Toor Dal")), value(before.at("Toor Dal")) - 3 * dalCost);
}

TEST_F(SampleBusiness, StateDecidesTheAddressAndTheOtherPartiesAndTheShapeIsFixed) {
  struct Case {
    std::string stored;
    std::string state;
    std::string address;
    std::string supplier;
  };
  const std::vector<Case> cases = {
      {"97", "27", "Shop 4, Station Road, Pune", "29 Bengaluru Wholesale (supplier)"},
      {"29", "29", "Shop 4, Station Road, Bengaluru", "33 Chennai Wholesale (supplier)"},
  };
  std::vector<std::string> shapes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    db = openInMemoryDatabase();
    SetUp();
    auto repo = make();
    prepare(c.stored, *repo);
    DemoData::addTo(*repo);
    EXPECT_EQ(text("SELECT state_code FROM business"), c.state);
    EXPECT_EQ(text("SELECT address FROM business"), c.address);
    EXPECT_EQ(text("SELECT state_code || ' ' || name FROM parties WHERE name LIKE '%(supplier)'"),
              c.supplier);
    EXPECT_EQ(text("SELECT gst_mode FROM business"), "regular");
    std::string shape;
    for (const auto& row :
         db->query("SELECT i.type || ' ' || CASE i.type WHEN 'purchase' THEN 'supplier' ELSE "
                   "coalesce(p.name, '-') END || ' ' || i.total_paise AS t FROM "
                   "invoices i LEFT JOIN parties p ON p.id = i.party_id ORDER BY i.invoice_date, "
                   "i.number"))
      shape += std::get<std::string>(row.at("t")) + ";";
    shapes.push_back(shape);
  }
  // Both runs drew the same baskets: every party outside the state either way.
  EXPECT_EQ(shapes.at(0), shapes.at(1));
}

TEST_F(SampleBusiness, RefusalsLeaveNothingBehind) {
  auto repo = make();
  prepare("27", *repo);
  const std::int64_t before = rows("outbox");

  auto withoutPurchases = options();
  withoutPurchases.rights = {"billing",    "stock",      "parties",  "items",
                             "collection", "attendance", "expenses", "settings"};
  EXPECT_THROW(DemoData::addTo(*make(withoutPurchases)), NotAllowed);
  EXPECT_EQ(rows("outbox"), before);
  EXPECT_EQ(rows("items") + rows("parties"), 0);

  repo->createBill({saleLine()});
  const std::int64_t withBill = rows("outbox");
  try {
    DemoData::addTo(*repo);
    ADD_FAILURE() << "the sample was added to a business with a bill";
  } catch (const SampleDataRefused& e) {
    EXPECT_STREQ(e.what(), "Sample data can only be added to a business without bills.");
  }
  EXPECT_EQ(rows("outbox"), withBill);
}

}  // namespace
}  // namespace morvane::repo_test
