// The home figures over a small shop of two firms: each gives what the shop's own bills
// add up to, follows saved bills, and keeps to the home firm; a bill's profit is read
// over the whole business.
#include <gtest/gtest.h>

#include <tuple>
#include <type_traits>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/firm_providers.h"
#include "app/business/repository_provider.h"
#include "app/live/dashboard_providers.h"
#include "core/time/business_date.h"
#include "core/time/date_time.h"

namespace morvane::business_test {
namespace {

// Checks the home figures against a shop with two purchases and two sales, split between the first
// firm and a branch. The fixture writes the shop, firms, items and parties as plain rows and the
// bills through the repository; the tests then read the providers with valueOf inside env.waitFor,
// because a figure may arrive or be made again some time after the change behind it. Expected sums
// are worked out from the shared price and quantity constants, so the bills and the expectations
// move together. homeOn narrows the figures to one firm, and no test widens them again.
constexpr const char* kBranch = "0f2f2f2f-0000-4000-8000-000000000002";

// Prices and quantities of the fixture, whole pieces.
constexpr std::int64_t kSoapCost = 3000, kSoapPrice = 5000, kSoapBought = 10, kSoapSold = 2;
// Sales come to 2 * 5000 = 10000 for soap and 1 * 6000 = 6000 for oil, 16000 together. The three
// sums must stay different, since the first test knows that a new home firm has taken effect by
// its sales figure.
constexpr std::int64_t kOilCost = 4000, kOilPrice = 6000, kOilBought = 5, kOilSold = 1;
constexpr std::int64_t kReceived = 4000;

BillLine line(const std::string& itemId, const std::string& name, std::int64_t pieces,
              std::int64_t pricePaise) {
  BillLine l;
  l.itemId = itemId;
  l.name = name;
  l.unit = "pcs";
  // Quantities are in thousandths of a unit, so 2 pieces become 2000, while the price stays that
  // of one whole piece.
  l.qtyMilli = pieces * 1000;
  l.unitPricePaise = pricePaise;
  return l;
}

template <class T>
std::int64_t sumOf(const std::vector<T>& rows, std::int64_t T::*field) {
  // No rows give 0, so a way of paying that has no row compares equal to an expected 0.
  std::int64_t total = 0;
  for (const auto& r : rows) total += r.*field;
  return total;
}

class DashboardFigures : public ::testing::Test {
 protected:
  Session base = sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA));
  BusinessEnv env{base};
  // Refers into env, so env must be declared first, and base before env, as members are built in
  // declaration order.
  ProviderContainer& c = env.container();
  std::string first = firstFirmId(kShopA);
  std::string today;
  std::string soapSale, oilSale, soapPurchase;

  void SetUp() override {
    // The day is read from the environment's scheduler, not the machine's clock, so a period of
    // today to today covers the bills saved below.
    today = BusinessDate::of(DateTime::fromUnixMillis(env.scheduler().now()));
    auto db = c.read(databaseProvider);
    db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
    db->execute("INSERT INTO firms (id, name, is_active) VALUES (?, 'Main', 1), (?, 'Branch', 1)",
                {first, std::string(kBranch)});
    db->execute(
        "INSERT INTO items (id, name, track_stock, category) VALUES "
        "('soap', 'Soap', 1, 'Bath'), ('oil', 'Oil', 1, 'Kitchen')");
    db->execute("INSERT INTO parties (id, name) VALUES ('p1', 'Supplier'), ('c1', 'Customer')");

    auto repository = c.read(repositoryProvider);
    BillOptions purchase;
    purchase.type = "purchase";
    purchase.partyId = "p1";
    // Saved before firmId is set, so the soap purchase carries no firm and counts for the first
    // one. The same options then take kBranch for the oil; swapping the two steps would move the
    // soap's stock to the branch.
    soapPurchase = repository->createBill({line("soap", "Soap", kSoapBought, kSoapCost)}, purchase);
    purchase.firmId = kBranch;
    repository->createBill({line("oil", "Oil", kOilBought, kOilCost)}, purchase);

    // A customer's bill, so that what is not received stays due.
    BillOptions paid;
    paid.partyId = "c1";
    paid.receivedNowPaise = kReceived;
    soapSale = repository->createBill({line("soap", "Soap", kSoapSold, kSoapPrice)}, paid);
    BillOptions branch;
    branch.partyId = "c1";
    branch.firmId = kBranch;
    oilSale = repository->createBill({line("oil", "Oil", kOilSold, kOilPrice)}, branch);
  }

  template <class P>
  auto valueOf(const P& provider) {
    // The local keeps the value alive while data points into it. A provider without data gives
    // nullopt, which equals no expected figure, so a wait goes on instead of passing early. For a
    // provider whose data is itself optional the result has two levels: the outer says whether it
    // has loaded, the inner whether there is anything.
    const auto value = c.read(provider);
    const auto* data = value.valueOrNull();
    using T = std::decay_t<decltype(*data)>;
    return data ? std::optional<T>(*data) : std::nullopt;
  }

  // Limits the home figures to the firm (the business becomes multi-firm).
  void homeOn(const std::string& firm) {
    c.read(databaseProvider)
        ->execute("UPDATE business SET multi_firm = 1 WHERE id = ?", {std::string(kShopA)});
    c.notifier(counterFirmProvider).set(firm);
    // The first firm has a prefix of its own, firm1:, because its figures also take in bills
    // without a firm; any other firm matches on its id alone.
    const std::string expected = (firm == first ? "firm1:" : "firm:") + firm;
    ASSERT_TRUE(env.waitFor([&] { return c.read(homeFirmProvider) == expected; }));
  }
};

TEST_F(DashboardFigures, EachFigureAddsUpTheBillsOfTheHomeFirm) {
  const std::int64_t soapSales = kSoapSold * kSoapPrice, oilSales = kOilSold * kOilPrice;
  const std::int64_t soapBuys = kSoapBought * kSoapCost, oilBuys = kOilBought * kOilCost;
  // Stock is valued at what it cost, not at its selling price: (10 - 2) * 3000 = 24000 for soap
  // and (5 - 1) * 4000 = 16000 for oil, 40000 in all.
  const std::int64_t soapHeld = (kSoapBought - kSoapSold) * kSoapCost;
  const std::int64_t oilHeld = (kOilBought - kOilSold) * kOilCost;
  struct Case {
    std::optional<std::string> firm;  // none: every firm
    std::int64_t sales, bills, cash, unpaid, purchases, stock;
    std::vector<SalesByRow> products, categories;
  };
  // The case for every firm has to come first, as it relies on homeOn not having been called yet.
  // Products and categories are compared as whole vectors, so their order counts too: soap with
  // 10000 stands before oil with 6000.
  const std::vector<Case> cases{
      {std::nullopt,
       soapSales + oilSales,
       2,
       kReceived,
       soapSales - kReceived + oilSales,
       soapBuys + oilBuys,
       soapHeld + oilHeld,
       {{"Soap", soapSales}, {"Oil", oilSales}},
       {{"Bath", soapSales}, {"Kitchen", oilSales}}},
      {kBranch,
       oilSales,
       1,
       0,
       oilSales,
       oilBuys,
       oilHeld,
       {{"Oil", oilSales}},
       {{"Kitchen", oilSales}}},
      // The first firm also owns the bills saved without a firm.
      {first,
       soapSales,
       1,
       kReceived,
       soapSales - kReceived,
       soapBuys,
       soapHeld,
       {{"Soap", soapSales}},
       {{"Bath", soapSales}}},
  };
  const DateRange period{today, today};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.firm.value_or("every firm"));
    if (k.firm) homeOn(*k.firm);
    // Waits for this case's own sales, as the previous case's figures may still be there. It is an
    // assertion because the line after it dereferences the value.
    ASSERT_TRUE(env.waitFor([&] {
      const auto d = valueOf(dashboardProvider);
      return d && d->todaySalesPaise == k.sales;
    }));
    const Dashboard d = *valueOf(dashboardProvider);
    EXPECT_EQ(d.todayBills, k.bills);
    EXPECT_EQ(d.weekSalesPaise, k.sales);
    EXPECT_EQ(d.monthSalesPaise, k.sales);

    EXPECT_TRUE(env.waitFor([&] { return valueOf(stockValueProvider) == k.stock; }))
        << valueOf(stockValueProvider).value_or(-1);
    EXPECT_TRUE(env.waitFor([&] { return valueOf(bestProductsProvider(period)) == k.products; }));
    EXPECT_TRUE(
        env.waitFor([&] { return valueOf(salesByCategoryProvider(period)) == k.categories; }));
    EXPECT_TRUE(env.waitFor([&] {
      return valueOf(dailyTradeProvider(period)) ==
             std::vector<DailyTradeRow>{{today, k.sales, k.purchases}};
    }));
    // The unpaid part for every firm is 10000 - 4000 + 6000 = 12000. Once it matches, the rows
    // belong to this case and their other columns can be checked without waiting.
    ASSERT_TRUE(env.waitFor([&] {
      const auto rows = valueOf(howPaidProvider(period));
      return rows && sumOf(*rows, &HowPaidRow::unpaid) == k.unpaid;
    }));
    const auto paid = *valueOf(howPaidProvider(period));
    EXPECT_EQ(sumOf(paid, &HowPaidRow::cash), k.cash);
    EXPECT_EQ(sumOf(paid, &HowPaidRow::upi) + sumOf(paid, &HowPaidRow::bank), 0);
  }
  // Outside the period nothing is counted.
  const DateRange before{"2000-01-01", "2000-01-31"};
  // Waiting for a value first tells a loaded, empty result from one that has not arrived; both
  // would otherwise look like no rows.
  EXPECT_TRUE(env.waitFor([&] { return valueOf(dailyTradeProvider(before)).has_value(); }));
  EXPECT_TRUE(valueOf(dailyTradeProvider(before))->empty());
}

TEST_F(DashboardFigures, FiguresAreMadeAgainAfterABillIsSaved) {
  const DateRange period{today, today};
  const std::int64_t sales = kSoapSold * kSoapPrice + kOilSold * kOilPrice;
  const std::int64_t held =
      (kSoapBought - kSoapSold) * kSoapCost + (kOilBought - kOilSold) * kOilCost;
  // Each figure is brought to a loaded state before the new bill is saved, so the checks after the
  // save are about replacing an existing value, not about a first load.
  ASSERT_TRUE(env.waitFor([&] {
    const auto d = valueOf(dashboardProvider);
    return d && d->todaySalesPaise == sales;
  }));
  ASSERT_TRUE(env.waitFor([&] { return valueOf(stockValueProvider) == held; }));
  ASSERT_TRUE(env.waitFor([&] { return valueOf(dailyTradeProvider(period)).has_value(); }));
  ASSERT_TRUE(env.waitFor([&] { return valueOf(bestProductsProvider(period)).has_value(); }));
  ASSERT_TRUE(env.waitFor([&] { return valueOf(howPaidProvider(period)).has_value(); }));

  BillOptions credit;
  credit.partyId = "c1";
  c.read(repositoryProvider)->createBill({line("soap", "Soap", 1, kSoapPrice)}, credit);
  EXPECT_TRUE(env.waitFor([&] {
    const auto d = valueOf(dashboardProvider);
    return d && d->todaySalesPaise == sales + kSoapPrice && d->todayBills == 3;
  }));
  // One more soap sold takes its cost off the stock, not its price: 40000 - 3000 = 37000.
  EXPECT_TRUE(env.waitFor([&] { return valueOf(stockValueProvider) == held - kSoapCost; }));
  EXPECT_TRUE(env.waitFor([&] {
    const auto rows = valueOf(dailyTradeProvider(period));
    return rows && rows->size() == 1 && rows->front().salesPaise == sales + kSoapPrice;
  }));
  EXPECT_TRUE(env.waitFor([&] {
    const auto rows = valueOf(bestProductsProvider(period));
    return rows && !rows->empty() &&
           rows->front() == SalesByRow{"Soap", (kSoapSold + 1) * kSoapPrice};
  }));
  // Nothing is received on the new bill, so its full 5000 adds to the 12000 already due, giving
  // 17000.
  EXPECT_TRUE(env.waitFor([&] {
    const auto rows = valueOf(howPaidProvider(period));
    return rows && sumOf(*rows, &HowPaidRow::unpaid) ==
                       kSoapSold * kSoapPrice - kReceived + kOilSold * kOilPrice + kSoapPrice;
  }));
}

TEST_F(DashboardFigures, ABillsProfitIsReadOverTheWholeBusinessAndFollowsTheBill) {
  // The soap sale belongs to the first firm, so it would have no profit here if the home firm
  // limited the lookup.
  homeOn(kBranch);  // the profit takes no home firm
  for (const auto& [bill, sales, cost] :
       {std::tuple{soapSale, kSoapSold * kSoapPrice, kSoapSold * kSoapCost},
        std::tuple{oilSale, kOilSold * kOilPrice, kOilSold * kOilCost}}) {
    SCOPED_TRACE(bill);
    ASSERT_TRUE(env.waitFor([&] { return valueOf(billProfitProvider(bill)).has_value(); }));
    const auto profit = *valueOf(billProfitProvider(bill));
    // The wait above only shows that the lookup has finished; this checks that it found a profit,
    // before the pointer accesses below.
    ASSERT_TRUE(profit.has_value());
    EXPECT_EQ(profit->billId, bill);
    EXPECT_EQ(profit->salesPaise, sales);
    EXPECT_EQ(profit->costPaise, std::optional(cost));
  }

  ASSERT_TRUE(env.waitFor([&] { return valueOf(billProfitProvider(soapPurchase)).has_value(); }));
  EXPECT_EQ(*valueOf(billProfitProvider(soapPurchase)), std::nullopt) << "not a sale";

  c.read(repositoryProvider)->cancelBill(soapSale, "wrong");
  // The outer value must be present and the inner one empty, so a lookup still under way does not
  // pass for a bill without profit.
  EXPECT_TRUE(env.waitFor([&] {
    const auto profit = valueOf(billProfitProvider(soapSale));
    return profit && !profit->has_value();
  })) << "a cancelled bill has no profit";
}

}  // namespace
}  // namespace morvane::business_test
