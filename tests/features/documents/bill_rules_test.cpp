// The rules of the saved-bill view and the bill tile: which actions a document offers to
// whom, the number shown on screen, the tile's lines and status, the party lines and the
// rows under the lines table, and the reading of earlier versions' snapshots.
#include <gtest/gtest.h>

#include "features/documents/bill_actions.h"
#include "features/documents/bill_screen_model.h"
#include "features/documents/bill_snapshot.h"
#include "features/documents/bill_tile_model.h"
#include "features/invoices/cost_margin.h"

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

// The common starting point: a bill of 10000 paise for party p1, dated 2024-05-01, with nothing
// paid. Dates and amounts expected throughout the tests below rest on these values.
BillSummary billOf(const std::string& type, const std::string& status = "final") {
  BillSummary b;
  b.invoice.id = "b1";
  b.invoice.type = type;
  b.invoice.status = status;
  b.invoice.partyId = "p1";
  b.invoice.invoiceDate = "2024-05-01";
  b.invoice.totalPaise = 10000;
  b.number = "INV-0001";
  b.partyName = "Ram";
  return b;
}

// Grants the listed actions on one row of the grid. An action left out of the list counts as
// refused, which the case without share relies on.
UserGrid gridAllowing(const std::string& row, std::vector<std::string> actions) {
  return UserGrid(GridPermissions{{row, std::move(actions)}}, "all", std::nullopt, {});
}

// The expected values are written by position, so the order of these fields has to match both
// offered() and the rows of the table. The defaulted comparison covers every field, so one wrong
// action fails the case.
struct Offered {
  bool share, print, preview, edit, versions, payment, cancel, remove, restore;
  bool operator==(const Offered&) const = default;
};

Offered offered(const BillActions& a) {
  return {a.share(),   a.print(),  a.preview(), a.edit(),   a.versions(),
          a.payment(), a.cancel(), a.remove(),  a.restore()};
}

TEST(BillActions, OfferEachActionByStateRightsGridAndWriting) {
  const std::vector<std::string> owner{"billing", "owner"};
  const std::vector<std::string> clerk{"billing"};
  // These helpers take the summary by value and return the changed copy, so a case cannot affect
  // the next one.
  auto edited = [](BillSummary b) {
    b.invoice.version = 2;
    return b;
  };
  auto withDue = [](BillSummary b) {
    b.paidPaise = 0;
    return b;
  };
  auto returned = [](BillSummary b) {
    b.returnedPaise = 500;
    return b;
  };
  auto walkIn = [](BillSummary b) {
    b.invoice.partyId.reset();
    b.partyName.reset();
    return b;
  };
  // Share is missing here, so a grid that gives the clerk edit and delete takes share away,
  // although a clerk without a grid may share.
  auto noShareGrid = gridAllowing("sale_invoice", {"create", "edit", "delete", "cancel"});
  struct Case {
    const char* name;
    BillSummary bill;
    BillViewer viewer;
    Offered expected;
  } cases[] = {
      {"owner, open sale with money due",
       withDue(billOf("sale")),
       {owner, {}, true},
       {true, true, true, true, false, true, true, true, false}},
      {"cancelled, edited before",
       edited(billOf("sale", "cancelled")),
       {owner, {}, true},
       {true, true, true, false, true, false, false, false, false}},
      {"in the bin, edited before",
       edited(billOf("sale", "deleted")),
       {owner, {}, true},
       {false, false, true, false, true, false, false, false, true}},
      {"in the bin, no delete right",
       billOf("sale", "deleted"),
       {clerk, {}, true},
       {false, false, true, false, false, false, false, false, false}},
      {"no grid, not an owner",
       withDue(billOf("sale")),
       {clerk, {}, true},
       {true, true, true, false, false, true, true, false, false}},
      {"grid grants edit and delete but not share",
       billOf("sale"),
       {clerk, noShareGrid, true},
       {false, true, true, true, false, true, true, true, false}},
      {"a sale with a return",
       returned(billOf("sale")),
       {owner, {}, true},
       {true, true, true, false, false, true, true, true, false}},
      {"a walk-in sale never takes money in",
       walkIn(billOf("sale")),
       {owner, {}, true},
       {true, true, true, true, false, false, true, true, false}},
      {"this computer may not write",
       billOf("sale"),
       {owner, {}, false},
       {true, true, true, false, false, false, false, false, false}},
  };
  // The table shows how the conditions stack. A cancelled bill can still be shared and printed but
  // no longer changed; one in the bin keeps preview, and restore for those who may delete. A
  // return blocks the edit but not payment, cancel or delete. A computer that may not write is
  // left with share, print and preview, even for the owner.
  for (const auto& c : cases) {
    EXPECT_EQ(offered(BillActions(c.bill, c.viewer)), c.expected) << c.name;
  }
}

TEST(BillActions, ConversionsAndReturnsFollowKindAndWhatWasMadeFromIt) {
  // Built with all three rights, so that a refusal below comes from the document and not from the
  // viewer. The calls with a shorter list then test a single right.
  const BillViewer owner{{"billing", "purchases", "owner"}, {}, true};
  BillSummary quote = billOf("quotation");
  EXPECT_TRUE(BillActions(quote, owner).makeBill());
  EXPECT_TRUE(BillActions(quote, owner).makeSaleOrder());
  EXPECT_FALSE(BillActions(quote, owner).payment()) << "a quote carries no money";
  // Once something was made from the quote it can be neither converted again nor edited. The
  // number of a sale order is enough for that.
  quote.billedAs = "SO-0001";
  EXPECT_FALSE(BillActions(quote, owner).makeBill());
  EXPECT_FALSE(BillActions(quote, owner).makeSaleOrder());
  EXPECT_FALSE(BillActions(quote, owner).edit());

  EXPECT_TRUE(BillActions(billOf("purchase_order"), owner).makeBill());
  EXPECT_FALSE(BillActions(billOf("purchase_order"), {{"billing"}, {}, true}).makeBill())
      << "a supplier order converts with the purchases right";
  // The order button depends on the order's state: the same viewer loses it when the order is
  // cancelled.
  EXPECT_TRUE(BillActions(billOf("sale_order"), owner).orderButton());
  EXPECT_FALSE(BillActions(billOf("sale_order", "cancelled"), owner).orderButton());

  EXPECT_TRUE(BillActions(billOf("purchase"), owner).goodsReturn());
  // Being an owner does not stand in for the purchases right.
  EXPECT_FALSE(BillActions(billOf("purchase"), {{"billing", "owner"}, {}, true}).goodsReturn());
  BillSummary note = billOf("credit_note");
  // The link to the source bill needs a source id, and a return cannot be edited even by the
  // owner.
  EXPECT_FALSE(BillActions(note, owner).sourceBill());
  EXPECT_FALSE(BillActions(note, owner).edit());
  note.invoice.sourceDocumentId = "b0";
  note.invoice.status = "deleted";
  EXPECT_TRUE(BillActions(note, owner).sourceBill()) << "kept even in the bin";
  // The collection right is enough to take a payment, without billing.
  EXPECT_TRUE(BillActions(billOf("sale"), {{"collection"}, {}, true}).payment());
}

// A bill inside the closed books shows the lock where Edit would be, never both; the day
// after the closed-books date edits again, and a bill that could not be edited anyway
// (cancelled, no right) shows no lock either.
TEST(BillActions, TheClosedBooksLockTheEditOfABillDatedInThem) {
  struct Case {
    const char* name;
    BillSummary bill;
    std::optional<std::string> closedUntil;
    std::vector<std::string> rights;
    bool edit;
    bool locked;
  };
  BillSummary nextDay = billOf("sale");
  nextDay.invoice.invoiceDate = "2024-05-02";
  const std::vector<std::string> owner = {"billing", "owner"};
  // The closed date itself belongs to the closed books: a bill of 2024-05-01 is locked when they
  // are closed until that day, and one of 2024-05-02 is not. The last two cases expect both flags
  // false, as the lock stands for an edit that would otherwise be offered.
  const std::vector<Case> cases = {
      {"books open", billOf("sale"), std::nullopt, owner, true, false},
      {"dated on the closed date", billOf("sale"), "2024-05-01", owner, false, true},
      {"dated before it", billOf("sale"), "2025-03-31", owner, false, true},
      {"dated after it", nextDay, "2024-05-01", owner, true, false},
      {"cancelled", billOf("sale", "cancelled"), "2025-03-31", owner, false, false},
      {"no edit right", billOf("sale"), "2025-03-31", {"billing"}, false, false},
  };
  for (const Case& c : cases) {
    BillViewer viewer{c.rights, {}, true, c.closedUntil};
    const BillActions actions(c.bill, viewer);
    EXPECT_EQ(actions.edit(), c.edit) << c.name;
    EXPECT_EQ(actions.editLocked(), c.locked) << c.name;
  }
}

TEST(BillTile, ShowsNumberDueMarkAndStatus) {
  struct Case {
    const char* name;
    BillSummary bill;
    std::optional<std::string> settings;
    std::string line, mark, status;
    StatusColour colour;
  };
  // Sets just the due date; whether it is overdue depends on the day given to the tile, which is
  // 2024-05-10 for all cases.
  auto due = [](BillSummary b, const char* date) {
    b.invoice.dueDate = date;
    return b;
  };
  // Paid in full, so the status is the same in the three purchase cases and only the number line
  // differs.
  auto purchase = [](std::optional<std::string> supplierNumber) {
    BillSummary b = billOf("purchase");
    b.invoice.supplierBillNumber = std::move(supplierNumber);
    b.paidPaise = 10000;
    return b;
  };
  BillSummary paid = billOf("sale");
  paid.paidPaise = 10000;
  BillSummary cancelled = due(billOf("sale", "cancelled"), "2024-05-09");
  BillSummary againstBill = billOf("credit_note");
  againstBill.sourceNumber = "INV-0007";
  // With own numbers switched off the tile shows the supplier's number, and without one just the
  // date, with no dot in front. Without settings our own number is shown.
  const std::string own = R"({"own_purchase_number":false})";
  // An empty mark means that no mark is expected. A bill due on the day itself is not overdue yet;
  // paid and cancelled bills show no mark although their due date has passed. Returns and quotes
  // say what they are in place of an amount due.
  const Case cases[] = {
      {"overdue since yesterday",
       due(billOf("sale"), "2024-05-09"),
       {},
       "INV-0001 · 2024-05-01",
       "Overdue",
       "₹100.00 due",
       StatusColour::due},
      {"due today",
       due(billOf("sale"), "2024-05-10"),
       {},
       "INV-0001 · 2024-05-01",
       "Due by 10/05/2024",
       "₹100.00 due",
       StatusColour::due},
      {"no due date",
       billOf("sale"),
       {},
       "INV-0001 · 2024-05-01",
       "",
       "₹100.00 due",
       StatusColour::due},
      {"paid",
       due(paid, "2024-05-01"),
       {},
       "INV-0001 · 2024-05-01",
       "",
       "Paid",
       StatusColour::settled},
      {"cancelled", cancelled, {}, "INV-0001 · 2024-05-01", "", "Cancelled", StatusColour::outline},
      {"supplier's number", purchase("S/77"), own, "S/77 · 2024-05-01", "", "Paid",
       StatusColour::settled},
      {"no supplier's number", purchase(std::nullopt), own, "2024-05-01", "", "Paid",
       StatusColour::settled},
      {"own purchase numbers",
       purchase("S/77"),
       {},
       "INV-0001 · 2024-05-01",
       "",
       "Paid",
       StatusColour::settled},
      {"return without a bill",
       billOf("credit_note"),
       {},
       "INV-0001 · 2024-05-01",
       "",
       "Customer return",
       StatusColour::settled},
      {"return against a bill",
       againstBill,
       {},
       "INV-0001 · 2024-05-01",
       "",
       "Against INV-0007",
       StatusColour::settled},
      {"quote not billed",
       billOf("quotation"),
       {},
       "INV-0001 · 2024-05-01",
       "",
       "Not billed yet",
       StatusColour::settled},
  };
  for (const auto& c : cases) {
    const BillTileModel tile(c.bill, c.settings, "2024-05-10");
    EXPECT_EQ(tile.numberAndDate(), c.line) << c.name;
    const auto mark = tile.dueMark(en);
    // A missing mark is compared as empty text, so both a mark too many and a mark too few fail
    // here. The overdue flag can be checked only when there is a mark.
    EXPECT_EQ(mark ? mark->text : "", c.mark) << c.name;
    if (mark) {
      EXPECT_EQ(mark->overdue, c.mark == "Overdue") << c.name;
    }
    EXPECT_EQ(tile.status(en), c.status) << c.name;
    EXPECT_EQ(tile.statusColour(), c.colour) << c.name;
    EXPECT_EQ(tile.struckThrough(), c.bill.invoice.status == "cancelled") << c.name;
  }
}

TEST(BillTile, TitleFallsBackFromPartyToWalkInName) {
  BillSummary named = billOf("sale");
  named.invoice.partyId.reset();
  named.partyName.reset();
  // The blanks around the name are trimmed for the title. A name of blanks counts as none, and the
  // extra walk-in line is dropped because the title already says it.
  named.invoice.cashCustomerName = "  Asha ";
  BillSummary blank = named;
  blank.invoice.cashCustomerName = "  ";
  const BillTileModel withName(named, {}, "2024-05-10"), withBlank(blank, {}, "2024-05-10");
  EXPECT_EQ(withName.title(en), "Asha");
  EXPECT_TRUE(withName.walkInLine());
  EXPECT_EQ(withBlank.title(en), "Walk-in customer");
  EXPECT_FALSE(withBlank.walkInLine());
  EXPECT_EQ(BillTileModel(billOf("sale"), {}, "2024-05-10").title(en), "Ram");
}

// A GST-registered shop in state 04, so that a missing taxable row in a test comes from the bill's
// own amounts and not from the shop.
BillDetail detailOf(BillSummary summary) {
  BillDetail d;
  d.summary = std::move(summary);
  d.shop.gstMode = "regular";
  d.shop.stateCode = "04";
  return d;
}

TEST(BillScreenModel, TotalsNameTheStateTaxAndFollowWhatIsStillOwed) {
  BillSummary sale = billOf("sale");
  sale.invoice.placeOfSupply = "04";  // Chandigarh, a union territory
  // The amounts add up: 10000 + 900 + 900 − 800 = 11000. Of that, 1000 was returned and 4000 paid,
  // which leaves 6000 due.
  sale.invoice.subtotalPaise = 10000;
  sale.invoice.cgstPaise = 900;
  sale.invoice.sgstPaise = 900;
  sale.invoice.roundOffPaise = -800;
  sale.invoice.totalPaise = 11000;
  sale.returnedPaise = 1000;
  sale.paidPaise = 4000;
  // The rows are compared in order, and the third value marks the Total and Due rows. The return
  // is shown as a minus while the payment is not, though both lower what is due.
  const std::vector<TotalRow> expected{{"Taxable value", 10000}, {"CGST", 900},
                                       {"UTGST", 900},           {"Round off", -800},
                                       {"Total", 11000, true},   {"Customer returns", -1000},
                                       {"Paid", 4000},           {"Due", 6000, true}};
  EXPECT_EQ(BillScreenModel(detailOf(sale), {}).totals(en), expected);

  // Only the place of supply changes and the shop stays in 04, so the label follows the bill. Row
  // 2 is the state tax, after the taxable value and CGST.
  sale.invoice.placeOfSupply = "27";
  EXPECT_EQ(BillScreenModel(detailOf(sale), {}).totals(en)[2].label, "SGST");

  BillSummary plain = billOf("sale");
  plain.paidPaise = 10000;
  const std::vector<TotalRow> paidInFull{{"Total", 10000, true}, {"Paid", 10000}};
  EXPECT_EQ(BillScreenModel(detailOf(plain), {}).totals(en), paidInFull)
      << "no taxable value without GST, no due row once paid";
  // A cancelled bill owes nothing: it shows neither a paid nor a due row, although its 10000 was
  // never paid.
  const std::vector<TotalRow> cancelled{{"Total", 10000, true}};
  EXPECT_EQ(BillScreenModel(detailOf(billOf("sale", "cancelled")), {}).totals(en), cancelled);
}

TEST(BillScreenModel, PartyLinesKeepTheirOrderAndLeaveOutWhatIsMissing) {
  BillSummary b = billOf("credit_note");
  // Without a party id the title falls back to the typed name and there is no party to open, so it
  // cannot be tapped.
  b.invoice.partyId.reset();
  b.partyName.reset();
  b.invoice.cashCustomerName = "Asha";
  b.invoice.dueDate = "2024-06-15";
  b.invoice.sourceDocumentId = "b0";
  b.sourceNumber = "INV-0007";
  // On a return the notes are shown as its reason.
  b.invoice.notes = "Torn";
  b.invoice.referrerId = "p9";
  b.invoice.commissionPaise = 2500;
  b.invoice.createdByName = "Asha";
  b.invoice.version = 3;
  b.invoice.editedAt = DateTime(1714545000);  // 2024-05-01 12:00 in Kolkata
  // These values do not come from the bill itself. The shown number replaces the summary's
  // INV-0001, and seesCost is left off at first.
  BillLookups lookups;
  lookups.shownNumber = "CN-0002";
  lookups.referrerName = "Vijay";
  lookups.renumberedFrom = "CN-0001";
  const BillScreenModel hidden(detailOf(b), lookups);
  EXPECT_EQ(hidden.partyTitle(en), "Asha");
  EXPECT_FALSE(hidden.partyTappable());
  // The order is part of what is checked. The edited line has two blanks before the bracket
  // because no editor's name was set on the bill.
  const std::vector<std::string> expected{"Walk-in customer",
                                          "CN-0002 · 2024-05-01",
                                          "Due by 15/06/2024",
                                          "Against INV-0007",
                                          "Reason: Torn",
                                          "Referred by: Vijay",
                                          "By Asha",
                                          "Edited May 1, 2024 12:00 PM by  (version 3)",
                                          "Was CN-0001 (refused)"};
  EXPECT_EQ(hidden.partyLines(en), expected);
  // The commission of 2500 paise was on the bill before, but it is told only to a viewer who may
  // see costs. Index 5 is the referrer's line.
  lookups.seesCost = true;
  EXPECT_EQ(BillScreenModel(detailOf(b), lookups).partyLines(en)[5],
            "Referred by: Vijay · Commission ₹25.00");
}

TEST(BillScreenModel, ProfitLineSignsALossAndNeedsAKnownCost) {
  BillProfit profit;
  profit.salesPaise = 10000;
  profit.costPaise = 12500;
  // 10000 − 12500 = −2500, which is 25 % of the sales of 10000.
  const auto loss = BillScreenModel::profitLine(profit, en);
  ASSERT_TRUE(loss);
  EXPECT_EQ(loss->text, "Profit on this bill: \u2212₹25.00 (\u221225.0% of sales)");
  EXPECT_TRUE(loss->loss);
  profit.costPaise = 7500;
  EXPECT_EQ(BillScreenModel::profitLine(profit, en)->text,
            "Profit on this bill: ₹25.00 (25.0% of sales)");
  // An unknown cost gives no line at all; counting it as 0 would show the whole sale as profit.
  profit.costPaise.reset();
  EXPECT_FALSE(BillScreenModel::profitLine(profit, en));
}

// A bill bought for ₹100.00 and sold for ₹118.80: 18.8 % over its cost while it is typed,
// 15.8 % of its sales once saved, and each figure says which one it is.
TEST(BillScreenModel, TheSavedBillsShareOfSalesIsNamedApartFromTheMarkUpWhileTyping) {
  // The same 1880 of profit is divided by the cost here, 1880 / 10000 = 18.8 %, and by the sales
  // below, 1880 / 11880 = 15.8 %.
  EXPECT_EQ(billMarginView(en, BillMargin{10000, 1880, {}}).result,
            std::optional<std::string>("Profit on this bill: ₹18.80 (18.8% over cost)"));
  BillProfit profit;
  profit.salesPaise = 11880;
  profit.costPaise = 10000;
  EXPECT_EQ(BillScreenModel::profitLine(profit, en)->text,
            "Profit on this bill: ₹18.80 (15.8% of sales)");
}

TEST(BillSnapshot, ReadsBothKeyFormsAndZeroesWhatIsMissing) {
  // Snapshots are stored with either camelCase or snake_case keys, and both must give the same
  // structure.
  const auto camel = BillSnapshot::read(
      R"({"invoice":{"totalPaise":11800},"lines":[{"name":"Soap","unit":"pcs","qtyMilli":2000,)"
      R"("unitPricePaise":5000,"totalPaise":11800}]})");
  EXPECT_EQ(camel, (BillSnapshot{11800, {{"Soap", "pcs", 2000, 5000, 11800}}}));
  const auto snake =
      BillSnapshot::read(R"({"invoice":{"total_paise":500},"lines":[{"name":"Tea","qty_milli":500,)"
                         R"("unit_price_paise":1000,"total_paise":500},{"unit":"kg"}]})");
  // The second line has just a unit and is kept with an empty name and zeros, so the number of
  // lines stays that of the snapshot.
  EXPECT_EQ(snake, (BillSnapshot{500, {{"Tea", "", 500, 1000, 500}, {"", "kg", 0, 0, 0}}}));
  // Text that is not JSON gives an empty snapshot and no exception, so one unreadable version does
  // not stop the reader.
  EXPECT_EQ(BillSnapshot::read("not json"), BillSnapshot{});
}

}  // namespace
}  // namespace morvane
