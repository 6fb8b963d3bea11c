// The sales and purchase registers: numbers, parties and money of the bill register, its
// lines, the period summary, totals per product and the purchase bills for GSTR-2B.
#include <gtest/gtest.h>

#include "data/repositories/queries/query_errors.h"
#include "registers_fixture.h"

namespace morvane::query_test {
namespace {

using SalesRegister = RegisterTest;

const DateRange kApril{"2025-04-01", "2025-04-30"};

TEST_F(SalesRegister, PurchasesShowTheSupplierNumberOnlyWhileOwnNumberingIsOff) {
  struct Case {
    std::optional<std::string> settings;
    std::vector<std::string> numbers;  // purchase with number, without, supplier return
  };
  // With own numbering off a purchase shows the supplier's number, or nothing where none was
  // entered, and never falls back to its own. The debit note keeps INV-0003 although it holds
  // SUP-78. Absent settings act as if own numbering were on.
  const std::vector<Case> cases = {
      {R"({"own_purchase_number":false})", {"SUP-77", "", "INV-0003"}},
      {R"({"own_purchase_number":true})", {"INV-0001", "INV-0002", "INV-0003"}},
      {std::nullopt, {"INV-0001", "INV-0002", "INV-0003"}},
  };
  put(db->invoiceSeries(), seriesRow("s-inv", "INV"));
  Invoice numbered = invoiceRow("p1", "purchase", 1, "2025-04-02", 1000, "sup");
  numbered.supplierBillNumber = "SUP-77";
  put(db->invoices(), numbered);
  put(db->invoices(), invoiceRow("p2", "purchase", 2, "2025-04-03", 1000, "sup"));
  Invoice back = invoiceRow("d1", "debit_note", 3, "2025-04-04", 500, "sup");
  back.supplierBillNumber = "SUP-78";
  put(db->invoices(), back);
  for (const Case& c : cases) {
    BusinessData b = businessRow();
    b.transactionSettings = c.settings;
    // The bills stay as stored and only the business row is replaced, so the setting takes effect
    // on reading. The last case also clears the setting left by the one before it.
    db->upsert(db->business(), b);
    std::vector<std::string> numbers;
    for (const auto& t : reports.saleTransactions(kApril, {}, true)) numbers.push_back(t.number);
    EXPECT_EQ(numbers, c.numbers) << c.settings.value_or("none");
  }
}

TEST_F(SalesRegister, WalkInNamesAreTrimmedAndTdsBillsOweLessButModesAreNotCapped) {
  standardShop();
  put(db->parties(), partyRow("asha", "Asha"));
  Invoice walkIn = invoiceRow("w1", "sale", 1, "2025-04-02", 5000);
  walkIn.cashCustomerName = "  Ravi  ";
  walkIn.cashCustomerPhone = "98";
  put(db->invoices(), walkIn);
  // No party and no typed name: still a walk-in, with an empty name.
  put(db->invoices(), invoiceRow("w2", "sale", 2, "2025-04-02", 5000));
  // The buyer holds back 1000 as TDS, so 100000 - 1000 = 99000 is owed. The two payments allocate
  // 60000 + 40000 = 100000; the paid figure is capped at the 99000 owed, while the amounts by mode
  // still add up to 100000.
  Invoice tds = invoiceRow("t1", "sale", 3, "2025-04-03", 100000, "asha");
  tds.tdsPaise = 1000;
  put(db->invoices(), tds);
  put(db->payments(), paymentRow("pay1", "asha", 60000, "2025-04-03", "in", "cash"));
  put(db->payments(), paymentRow("pay2", "asha", 40000, "2025-04-03", "in", "upi"));
  put(db->paymentAllocations(), allocationRow("a1", "pay1", "t1", 60000));
  put(db->paymentAllocations(), allocationRow("a2", "pay2", "t1", 40000));

  const auto rows = reports.saleTransactions(kApril, {});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].party, "Ravi");
  EXPECT_TRUE(rows[0].walkIn);
  EXPECT_EQ(rows[0].phone, "98");
  EXPECT_EQ(rows[1].party, "");
  EXPECT_TRUE(rows[1].walkIn);
  EXPECT_TRUE(rows[1].paidByMode.empty());
  const SaleTransaction& t = rows[2];
  EXPECT_EQ(t.party, "Asha");
  EXPECT_FALSE(t.walkIn);
  EXPECT_EQ(t.owedPaise, 99000);
  EXPECT_EQ(t.paidPaise, 99000);
  EXPECT_EQ(t.paidByMode, (std::map<std::string, std::int64_t>{{"cash", 60000}, {"upi", 40000}}));
  EXPECT_EQ(t.sign(), 1);
}

TEST_F(SalesRegister, AReturnsFilterListsOnlyReturnsAndEmptiesEveryBillsFigure) {
  standardShop();
  put(db->invoices(), invoiceRow("b1", "sale", 1, "2025-04-02", 10000));
  Invoice note = invoiceRow("c1", "credit_note", 2, "2025-04-05", 3000);
  note.sourceDocumentId = "b1";
  note.subtotalPaise = 2500;
  note.cgstPaise = 250;
  note.sgstPaise = 250;
  put(db->invoices(), note);
  put(db->invoiceLines(), lineRow("l1", "b1", 1, std::nullopt, 1000));
  put(db->invoiceLines(), lineRow("l2", "c1", 1, std::nullopt, 1000));

  // The same filter is put to three reads: the list and the lines keep only the credit note, and
  // the summary keeps its returns figures but drops everything that comes from bills.
  SaleFilter returnsOnly;
  returnsOnly.kind = "returns";
  const auto rows = reports.saleTransactions(kApril, returnsOnly);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].isReturn());
  EXPECT_EQ(rows[0].sign(), -1);
  // The number and type of the original bill are found through sourceDocumentId, even though that
  // bill is itself filtered out.
  EXPECT_EQ(rows[0].fromNumber, "INV-0001");
  EXPECT_EQ(rows[0].fromType, "sale");

  const SalesReport r = reports.sales(kApril, returnsOnly);
  EXPECT_EQ(r.billCount, 0);
  EXPECT_EQ(r.totalPaise, 0);
  EXPECT_TRUE(r.byDay.empty() && r.byProduct.empty() && r.byParty.empty() && r.byPerson.empty() &&
              r.byCounter.empty());
  EXPECT_EQ(r.returnsCount, 1);
  EXPECT_EQ(r.returnsTaxablePaise, 2500);
  // CGST and SGST together, 250 + 250; with the taxable 2500 that makes the 3000 total.
  EXPECT_EQ(r.returnsTaxPaise, 500);
  EXPECT_EQ(r.returnsTotalPaise, 3000);
  // Bills less returns, and as the filter leaves no bills this is 0 - 3000.
  EXPECT_EQ(r.netTotalPaise(), -3000);

  const auto lines = reports.saleTransactionLines(kApril, returnsOnly, false);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines.begin()->first, "c1");
}

TEST_F(SalesRegister, SummaryGroupsFinalBillsByDayPartyPersonAndCounter) {
  standardShop();
  put(db->invoiceSeries(), seriesRow("s-b", "INV-B"));
  put(db->parties(), partyRow("asha", "Asha"));
  Invoice a = invoiceRow("b1", "sale", 1, "2025-04-03", 12000, "asha");
  a.createdBy = "u1";
  a.createdByName = "Meena";
  put(db->invoices(), a);
  Invoice b = invoiceRow("b2", "sale", 2, "2025-04-02", 4000);
  b.seriesId = "s-b";
  // The spaces and the small letter differ from b3's "Ravi", yet both bills must fall under one
  // party.
  b.cashCustomerName = " ravi ";
  put(db->invoices(), b);
  Invoice c = invoiceRow("b3", "sale", 3, "2025-04-03", 6000);
  c.cashCustomerName = "Ravi";
  put(db->invoices(), c);
  Invoice cancelled = invoiceRow("b4", "sale", 4, "2025-04-03", 900);
  cancelled.status = "cancelled";
  put(db->invoices(), cancelled);
  // The only document on 9 April. Its 500 goes to the returns total, and the day gets no row in
  // byDay.
  put(db->invoices(), invoiceRow("c1", "credit_note", 5, "2025-04-09", 500));  // returns-only day
  InvoiceLine tea = lineRow("l1", "b1", 1, "tea", 2000);
  tea.totalPaise = 12000;
  put(db->invoiceLines(), tea);

  const SalesReport r = reports.sales(kApril, {});
  EXPECT_EQ(r.billCount, 3);
  // 12000 + 4000 + 6000. The cancelled 900 is counted apart and takes no part in the groups below.
  EXPECT_EQ(r.totalPaise, 22000);
  EXPECT_EQ(r.cancelledCount, 1);
  EXPECT_EQ(r.cancelledPaise, 900);
  EXPECT_EQ(r.returnsTotalPaise, 500);
  EXPECT_EQ(r.byDay, (std::vector<Total>{{"2025-04-02", std::nullopt, 1, 4000, 0},
                                         {"2025-04-03", std::nullopt, 2, 18000, 0}}));
  // The two walk-in bills fold into one "Ravi", 4000 + 6000 = 10000. The larger total comes first
  // here, while byDay above runs by date.
  EXPECT_EQ(r.byParty, (std::vector<Total>{{"Asha", std::nullopt, 1, 12000, 0},
                                           {"Ravi", std::nullopt, 2, 10000, 0}}));
  ASSERT_EQ(r.byCounter.size(), 2u);
  // b2's series "INV-B" is labelled by its ending, B. The other two bills make up INV, which leads
  // with 18000 against 4000.
  EXPECT_EQ(r.byCounter[0].label, "INV");
  EXPECT_EQ(r.byCounter[1].label, "B");
  ASSERT_EQ(r.byProduct.size(), 1u);
  // Products are read from the lines, so b2 and b3, which have none, add nothing here though they
  // count in every other group.
  EXPECT_EQ(r.byProduct[0], (Total{"Line l1", std::string("tea"), 2000, 12000, 0}));
  // Bills with no creator share one row with an empty label.
  EXPECT_EQ(r.byPerson, (std::vector<Total>{{"Meena", std::nullopt, 1, 12000, 0},
                                            {"", std::nullopt, 2, 10000, 0}}));
}

TEST_F(SalesRegister, ItemTotalsNetReturnsDropChargesAndFoldTypedNamesByCase) {
  standardShop();
  put(db->items(), itemRow("soap", "Soap"));
  put(db->invoices(), invoiceRow("b1", "sale", 1, "2025-04-02", 10000));
  put(db->invoices(), invoiceRow("c1", "credit_note", 2, "2025-04-03", 1000));
  InvoiceLine sold = lineRow("l1", "b1", 1, "soap", 5000);
  sold.taxablePaise = 5000;
  put(db->invoiceLines(), sold);
  InvoiceLine back = lineRow("l2", "c1", 1, "soap", 2000);
  back.taxablePaise = 2000;
  put(db->invoiceLines(), back);
  InvoiceLine charge = lineRow("l3", "b1", 2, std::nullopt, 1000);
  charge.name = "Delivery";
  // The "charge" key in the details marks this line as a charge and not goods, which keeps
  // "Delivery" out of the totals.
  charge.details = R"({"charge":"delivery"})";
  put(db->invoiceLines(), charge);
  // This line and the next name no product, so they can only be grouped by the typed name; "Tea"
  // and "TEA" make one row of 1000 + 1000.
  InvoiceLine tea = lineRow("l4", "b1", 3, std::nullopt, 1000);
  tea.name = "Tea";
  put(db->invoiceLines(), tea);
  InvoiceLine teaCaps = lineRow("l5", "b1", 4, std::nullopt, 1000);
  teaCaps.name = "TEA";
  put(db->invoiceLines(), teaCaps);

  auto totals = reports.itemTotals(kApril, std::nullopt, std::nullopt, {});
  // Sorted by name because the order in which the totals come back is not part of what is checked.
  std::sort(totals.begin(), totals.end(),
            [](const ItemTotal& a, const ItemTotal& b) { return a.name < b.name; });
  ASSERT_EQ(totals.size(), 2u);
  // Sold 5000 less returned 2000, for the quantity and for the taxable value alike.
  EXPECT_EQ(totals[0], (ItemTotal{std::string("soap"), "Soap", "pcs", 3000, 3000, 0}));
  EXPECT_EQ(totals[1].itemId, std::nullopt);
  EXPECT_EQ(totals[1].name, "Tea");  // the greater of "TEA" and "Tea"
  EXPECT_EQ(totals[1].qtyMilli, 2000);
  // A category drops typed lines; a kind that is neither bills nor returns reads nothing.
  EXPECT_EQ(reports.itemTotals(kApril, std::nullopt, std::string("none"), {}).size(), 0u);
  SaleFilter neither;
  neither.kind = "other";
  EXPECT_TRUE(reports.itemTotals(kApril, std::nullopt, std::nullopt, neither).empty());
  EXPECT_TRUE(reports.itemNames({}).empty());
  // An id with no product behind it is left out of the map, not given an empty name.
  EXPECT_EQ(reports.itemNames({"soap", "gone"}),
            (std::map<std::string, std::string>{{"soap", "Soap"}}));
}

TEST_F(SalesRegister, LinesKeepTheirPositionPerBill) {
  standardShop();
  put(db->invoices(), invoiceRow("b1", "sale", 1, "2025-04-02", 10000));
  put(db->invoices(), invoiceRow("b2", "sale", 2, "2025-05-02", 10000));  // outside the period
  put(db->invoiceLines(), lineRow("l2", "b1", 2, std::nullopt, 1000));
  put(db->invoiceLines(), lineRow("l1", "b1", 1, std::nullopt, 2500, 1000, 700));
  put(db->invoiceLines(), lineRow("l9", "b2", 1, std::nullopt, 1000));
  const auto lines = reports.saleTransactionLines(kApril, {}, false);
  ASSERT_EQ(lines.size(), 1u);
  // A bill outside the period has no key at all, so reading one through at() would throw.
  const auto& b1 = lines.at("b1");
  ASSERT_EQ(b1.size(), 2u);
  EXPECT_EQ(b1[0].name, "Line l1");
  EXPECT_EQ(b1[0].qtyMilli, 2500);
  EXPECT_EQ(b1[0].unitPricePaise, 700);
  EXPECT_EQ(b1[1].name, "Line l2");
}

TEST_F(SalesRegister, PurchaseInvoicesNeedASupplierGstinAndFallBackToTheBillDate) {
  standardShop();
  Party registered = partyRow("reg", "Kiran Traders");
  registered.gstin = "27BBBBB0000B1Z5";
  put(db->parties(), registered);
  put(db->parties(), partyRow("plain", "No Gstin"));
  Invoice a = invoiceRow("p1", "purchase", 1, "2025-04-10", 11800, "reg");
  a.supplierBillNumber = "K-9";
  // The supplier's date lies in March, yet the bill is reported for April: the period goes by the
  // bill's own date, 10 April, and the supplier's date is only what is shown.
  a.supplierBillDate = "2025-03-30";
  a.cgstPaise = 900;
  a.sgstPaise = 900;
  a.subtotalPaise = 10000;
  put(db->invoices(), a);
  // Has no supplier number or date, so its own INV-0002 and 5 April stand in for them. p3 has the
  // same gaps but is dropped altogether, as its party has no GSTIN.
  put(db->invoices(), invoiceRow("p2", "purchase", 2, "2025-04-05", 5000, "reg"));
  put(db->invoices(), invoiceRow("p3", "purchase", 3, "2025-04-05", 5000, "plain"));
  put(db->invoices(), invoiceRow("d1", "debit_note", 4, "2025-04-06", 700, "reg"));

  const auto bills = reports.purchaseInvoices(kApril);
  ASSERT_EQ(bills.size(), 2u);
  EXPECT_EQ(bills[0], (PurchaseInvoice{"27BBBBB0000B1Z5", "K-9", "2025-03-30", 10000, 0, 900, 900,
                                       std::string("Kiran Traders")}));
  EXPECT_EQ(bills[1].number, "INV-0002");
  EXPECT_EQ(bills[1].date, "2025-04-05");
  // The flag switches to debit notes in place of purchases; it does not add them to the list.
  const auto notes = reports.purchaseInvoices(kApril, true);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].number, "INV-0004");
}

// The register read a page at a time gives the bills and lines the whole read gives, in its
// order, and its index sums them as the register's totals do: returns with a minus, money by
// mode uncapped. Three bills stand on each day, two of them finalized in the same second, so
// pages of five cut days and ties. A firm's scope narrows the index and the pages alike.
TEST_F(SalesRegister, TheIndexAndItsPagesGiveTheWholeRegisterForTheShopAndForAFirm) {
  standardShop();
  put(db->parties(), partyRow("asha", "Asha"));
  for (int n = 1; n <= 12; ++n) {
    // Every fourth bill is a return. The date works out as day (n + 2) / 3 in whole numbers, so
    // bills 1 to 3 fall on 1 April and bills 10 to 12 on 4 April.
    Invoice bill = invoiceRow("b" + std::to_string(n), n % 4 == 0 ? "credit_note" : "sale", n,
                              "2025-04-0" + std::to_string((n + 2) / 3), 1000 * n,
                              n % 2 == 0 ? std::optional<std::string>("asha") : std::nullopt);
    bill.finalizedAt = DateTime(1'700'000'000 + (n % 3 == 0 ? 60 : 0));
    bill.tdsPaise = n % 3 == 0 ? 100 : 0;
    // Firm A gets bills 1, 4, 7 and 10, the last of which is the only one of its bills with a
    // line; the other eight go to firm B.
    bill.firmId = n % 3 == 1 ? kFirmA : kFirmB;
    put(db->invoices(), bill);
    const std::string pay = "m" + std::to_string(n);
    // A mode's text that holds the marks its reading is parted by stays whole.
    const std::string mode = n == 7 ? "card, 1:2=3" : n % 2 ? "upi" : "cash";
    put(db->payments(), paymentRow(pay, "asha", 700 * n, "2025-04-10", "in", mode));
    // Each bill is paid in part, 700 of every 1000, so the due figure is never trivially 0. Bill 3
    // owes 3000 - 100 TDS and has 2100 paid, which leaves 800.
    put(db->paymentAllocations(), allocationRow("a" + pay, pay, bill.id, 700 * n));
  }
  put(db->invoiceLines(), lineRow("l1", "b5", 1, std::nullopt, 1000));
  put(db->invoiceLines(), lineRow("l2", "b5", 2, std::nullopt, 500));
  put(db->invoiceLines(), lineRow("l3", "b6", 1, std::nullopt, 700));
  put(db->invoiceLines(), lineRow("l4", "b10", 1, std::nullopt, 900));
  const ReportQueries firmA = scopedTo("firm:" + kFirmA);
  // The same checks run with no scope and under firm A, each against its own whole read.
  for (const ReportQueries* scope : std::vector<const ReportQueries*>{&reports, &firmA}) {
    const ReportQueries& q = *scope;
    const auto whole = q.saleTransactions(kApril, {});
    // The last argument is the number of bills to a page.
    const SaleTransactionIndex index = q.saleTransactionIndex(kApril, {}, false, 5);
    ASSERT_EQ(index.billCount, whole.size());
    // The division rounds up: 12 bills need 16 / 5 = 3 pages, and firm A's 4 need 8 / 5 = 1.
    ASSERT_EQ(index.pages.size(), (whole.size() + 4) / 5);
    std::vector<SaleTransaction> paged;
    std::map<std::string, std::vector<SaleTransactionLine>> pagedLines;
    for (const RegisterPage& page : index.pages) {
      for (auto& bill : q.saleTransactionPage(kApril, {}, false, page))
        paged.push_back(std::move(bill));
      // Lines arrive one by one along with their bill. Gathering them by bill id rebuilds the map
      // that saleTransactionLines returns, and keeping the order of arrival also checks the order
      // of the lines.
      q.eachSaleTransactionLine(kApril, {}, false, page,
                                [&](const SaleTransaction& bill, const SaleTransactionLine& line) {
                                  pagedLines[bill.id].push_back(line);
                                });
    }
    EXPECT_EQ(paged, whole);
    // Added up from the whole read, not written out as constants, so the index is held to the
    // register's own figures. For the shop the bills come to 54000 and the returns to 24000, a
    // total of 30000; for firm A it is 1000 - 4000 + 7000 + 10000 = 14000.
    std::int64_t total = 0, paid = 0, due = 0;
    std::map<std::string, std::int64_t> byMode;
    for (const auto& bill : whole) {
      total += bill.sign() * bill.totalPaise;
      paid += bill.sign() * bill.paidPaise;
      // Due starts from what is owed after TDS, not from the bill's total.
      due += bill.sign() * (bill.owedPaise - bill.paidPaise);
      for (const auto& [mode, amount] : bill.paidByMode) byMode[mode] += bill.sign() * amount;
    }
    EXPECT_EQ(index.totalPaise, total);
    EXPECT_EQ(index.paidPaise, paid);
    EXPECT_EQ(index.duePaise, due);
    EXPECT_EQ(index.byModePaise, byMode);
    // A firm's scope leaves out payments of no firm.
    if (scope == &reports) {
      // Bill 7's payment, 700 * 7. Under firm A the mode has no entry, and at() would throw.
      EXPECT_EQ(index.byModePaise.at("card, 1:2=3"), 4900);
    }
    EXPECT_EQ(pagedLines, q.saleTransactionLines(kApril, {}, false));
  }
  EXPECT_EQ(firmA.saleTransactionIndex(kApril, {}, false, 5).billCount, 4u);
}

TEST_F(SalesRegister, AGodownScopeIsRefusedWhereAStatementReadsPaymentsOrTheJournal) {
  standardShop();
  Invoice inGodown = invoiceRow("b1", "sale", 1, "2025-04-02", 10000);
  inGodown.godownId = kGodown;
  put(db->invoices(), inGodown);
  put(db->invoices(), invoiceRow("b2", "sale", 2, "2025-04-02", 10000));
  put(db->invoiceLines(), lineRow("l1", "b1", 1, std::nullopt, 1000));
  put(db->invoiceLines(), lineRow("l2", "b2", 1, std::nullopt, 1000));
  const ReportQueries godown = scopedTo(kGodown);
  // Invoices and their lines carry a godown, so these narrow.
  EXPECT_EQ(godown.saleTransactionLines(kApril, {}, false).size(), 1u);
  // Only b1 is kept in the godown; b2 has none and drops out of both reads.
  EXPECT_EQ(godown.sales(kApril, {}).billCount, 1);
  // The same summary that has just been narrowed is refused once it filters by mode, because that
  // brings the payments in.
  SaleFilter byMode;
  byMode.mode = "cash";
  // The refusal must be an exception: an empty or unnarrowed result would look like a true figure
  // for the godown.
  EXPECT_THROW(godown.saleTransactions(kApril, {}), QueryArgumentError);
  EXPECT_THROW(godown.saleTransactionIndex(kApril, {}, false, 5), QueryArgumentError);
  EXPECT_THROW(godown.sales(kApril, byMode), QueryArgumentError);
  EXPECT_THROW(godown.ageing("2025-04-30"), QueryArgumentError);
  EXPECT_THROW(godown.partyHistory("asha", kApril), QueryArgumentError);
  EXPECT_THROW(godown.saleFilterChoices(false), QueryArgumentError);
  // A firm scope reads them all.
  EXPECT_TRUE(scopedTo("firm:" + kFirmA).saleTransactions(kApril, {}).empty());
  EXPECT_TRUE(scopedTo("firm:" + kFirmA).ageing("2025-04-30").empty());
}

}  // namespace
}  // namespace morvane::query_test
