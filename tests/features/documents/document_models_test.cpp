// The rules of the documents list (titles, new-document button, the due-only cut and the
// summary while filtered) and of the return screen (what is left, the steps, the serial
// choice, the preview, the late warning and the save's arguments).
#include <gtest/gtest.h>

#include "features/documents/documents_model.h"
#include "features/documents/return_model.h"

namespace morvane {
namespace {

// Checks the list and return rules by calling their models directly, with bills built by hand
// instead of read from a database. The list tests hand summaries and filters to DocumentsModel and
// compare the text, query or button that comes back. The return tests build a ReturnModel from a
// bill and a map of line id to sold and already returned quantities, step the quantities, then
// read the preview, problem or request that follows. Money is in paise and quantities are in
// thousandths of a unit. Expected texts are the English ones.
const AppLocalizations en = lookupAppLocalizations("en");

BillSummary saleOf(std::int64_t total, std::int64_t paid, const std::string& status = "final") {
  BillSummary b;
  b.invoice.type = "sale";
  b.invoice.status = status;
  b.invoice.totalPaise = total;
  b.paidPaise = paid;
  return b;
}

// Live bills give 10000 + 5000 paise, so ₹150.00, with 0 + 3000 due. The cancelled 7000 enters
// neither sum and shows up only in the closing count.
TEST(DocumentsModel, SummarySumsLiveBillsAndCountsCancelledOnes) {
  const std::vector<BillSummary> docs{saleOf(10000, 10000), saleOf(5000, 2000),
                                      saleOf(7000, 0, "cancelled")};
  EXPECT_EQ(DocumentsModel::summary(docs, en),
            "2 bills · ₹150.00 · ₹30.00 due · Cancelled bills: 1");
  DocumentFilters dueOnly;
  dueOnly.dueOnly = true;
  // The cancelled bill has 7000 unpaid and still drops out, so the cut goes by status as well as
  // by what is owed.
  const auto kept = DocumentsModel::kept(docs, dueOnly);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].invoice.totalPaise, 5000);
  EXPECT_EQ(DocumentsModel::summary(kept, en), "1 bill · ₹50.00 · ₹30.00 due");
  EXPECT_EQ(DocumentsModel::summary({}, en), "None · ₹0.00");
}

TEST(DocumentsModel, AnyFilterSwitchesToTheFilteredQuery) {
  const DocumentsModel model("sale");
  DocumentFilters f;
  EXPECT_FALSE(DocumentsModel::filtered(f));
  f.search = "   ";
  EXPECT_FALSE(DocumentsModel::filtered(f)) << "blank search is no filter";
  f.dueOnly = true;
  EXPECT_TRUE(DocumentsModel::filtered(f));
  // The query trims the search but keeps its comma. The due-only switch leaves no mark on the
  // expected query; kept() makes that cut on a list of bills.
  f.search = " 1,200 ";
  f.partyId = "p1";
  f.from = "2024-04-01";
  f.to = "2024-04-30";
  const DocumentFilter q = model.query(f);
  EXPECT_EQ(q, (DocumentFilter{"sale", "p1", "2024-04-01", "2024-04-30", "1,200"}));
  EXPECT_EQ(DocumentsModel::datesChip(f, en), "01/04/2024 to 30/04/2024");
  EXPECT_EQ(model.partyChip(f, en), "All customers") << "a chosen party not found by name";
  EXPECT_EQ(DocumentsModel("debit_note").partyChip({}, en), "All suppliers");
}

// An empty path means no button. The table varies one condition at a time: the right that goes
// with the type, the permission to write, and for credit notes the GST mode.
TEST(DocumentsModel, NewDocumentButtonByTypeRightAndGstMode) {
  const std::vector<std::string> billing{"billing"};
  struct Case {
    const char* type;
    std::vector<std::string> rights;
    std::string gstMode;
    bool canWrite;
    std::optional<std::string> path;
  } cases[] = {
      {"sale", billing, "none", true, "/bill/new"},
      {"sale", billing, "none", false, std::nullopt},
      {"sale", {"orders"}, "none", true, std::nullopt},
      {"quotation", {"orders"}, "none", true, "/quotation/new"},
      {"purchase_order", {"purchases"}, "none", true, "/order/new"},
      {"credit_note", billing, "regular", true, std::nullopt},
      {"credit_note", billing, "composition", true, "/return/new"},
      {"debit_note", {"purchases"}, "none", true, std::nullopt},
      {"cancelled", billing, "none", true, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto button = DocumentsModel(c.type).newDocument(en, c.rights, c.canWrite, c.gstMode);
    EXPECT_EQ(button ? std::optional<std::string>(button->path) : std::nullopt, c.path)
        << c.type << " " << c.gstMode;
  }
  EXPECT_EQ(DocumentsModel("credit_note").newDocument(en, billing, true, "none")->label,
            "Return without bill");
  EXPECT_EQ(DocumentsModel("cancelled").title(en), "Cancelled bills");
  EXPECT_EQ(DocumentsModel("other").title(en), "Recent bills");
}

// The financial year runs from April to March, so one day's difference at the end of March moves
// the deadline by a whole year, while April 2024 and February 2025 share one.
TEST(CreditNoteDeadline, IsTheNovemberAfterTheFinancialYear) {
  EXPECT_EQ(creditNoteDeadline("2024-03-31"), "2024-11-30");
  EXPECT_EQ(creditNoteDeadline("2024-04-01"), "2025-11-30");
  EXPECT_EQ(creditNoteDeadline("2025-02-15"), "2025-11-30");
}

InvoiceLine lineOf(const std::string& id, std::int64_t qty, std::int64_t price = 1000) {
  InvoiceLine l;
  l.id = id;
  l.name = "Line " + id;
  l.unit = "pcs";
  l.qtyMilli = qty;
  l.unitSizeMilli = 1000;
  l.unitPricePaise = price;
  return l;
}

// The date puts the return deadline at 2025-11-30. Without a party the bill counts as a walk-in
// sale.
BillDetail billWith(std::vector<InvoiceLine> lines, bool party = true) {
  BillDetail d;
  d.summary.invoice.id = "b1";
  d.summary.invoice.type = "sale";
  d.summary.invoice.invoiceDate = "2024-05-15";
  d.lines = std::move(lines);
  if (party) d.party = Party{};
  return d;
}

TEST(ReturnModel, StepsStayBetweenNothingAndWhatIsLeft) {
  const InvoiceLine line = lineOf("l1", 3000);
  // 3000 sold less 500 already returned leaves 2500. From 1000, three steps up give 2000, 2500 and
  // 2500; four steps down then give 2000, 1000, 0 and 0.
  ReturnModel m(billWith({line}), {{"l1", {3000, 500}}});
  EXPECT_EQ(m.left(line), 2500);
  m.all(line);
  EXPECT_EQ(m.quantity(line), 2500);
  m.less(line);
  EXPECT_EQ(m.quantity(line), 2000) << "a fraction drops to the whole unit below";
  m.less(line);
  EXPECT_EQ(m.quantity(line), 1000);
  m.more(line);
  m.more(line);
  m.more(line);
  EXPECT_EQ(m.quantity(line), 2500) << "plus stops at what is left";
  m.less(line);
  m.less(line);
  m.less(line);
  m.less(line);
  EXPECT_EQ(m.quantity(line), 0);

  const InvoiceLine gone = lineOf("l2", 1000);
  ReturnModel none(billWith({gone}), {{"l2", {1000, 1000}}});
  EXPECT_TRUE(none.nothingLeft());
  none.more(gone);
  EXPECT_EQ(none.quantity(gone), 0);
  EXPECT_FALSE(none.canSave(false));
  EXPECT_EQ(ReturnModel(billWith({gone}), {}).left(gone), 0) << "a line missing from the map";
}

TEST(ReturnModel, SerialChoiceSetsTheQuantityOnlyForWholeThousandths) {
  InvoiceLine dozen = lineOf("l1", 2000);
  dozen.unitSizeMilli = 12000;
  ReturnModel m(billWith({dozen}), {{"l1", {2000, 0}}});
  m.pickSerials(dozen, std::vector<std::string>(6, "s"));
  EXPECT_EQ(m.quantity(dozen), 500);
  m.pickSerials(dozen, std::vector<std::string>(5, "s"));
  EXPECT_EQ(m.quantity(dozen), 500) << "5 of a dozen is no whole thousandth";
  m.pickSerials(dozen, {});
  EXPECT_EQ(m.quantity(dozen), 0);
}

// The line's discount of 100 covers three pieces. One piece carries 33.33, rounded to 33, and two
// carry 66.67, rounded to 67, so the share is rounded to the nearest paisa.
TEST(ReturnModel, PreviewSharesTheDiscountByQuantity) {
  InvoiceLine line = lineOf("l1", 3000, 1000);
  line.discountPaise = 100;
  struct Case {
    int more;
    std::int64_t total;
  } cases[] = {{1, 1000 - 33}, {2, 2000 - 67}};
  for (const auto& c : cases) {
    ReturnModel m(billWith({line}), {{"l1", {3000, 0}}});
    for (int i = 0; i < c.more; ++i) m.more(line);
    ASSERT_TRUE(m.preview());
    EXPECT_EQ(m.preview()->subtotalPaise, c.total) << c.more;
  }
  EXPECT_EQ(ReturnModel(billWith({line}), {{"l1", {3000, 0}}}).total(), 0);
}

TEST(ReturnModel, ASerialMismatchStopsTheSave) {
  InvoiceLine line = lineOf("l1", 3000);
  line.serials = R"(["A1","A2","A3"])";
  ReturnModel m(billWith({line}), {{"l1", {3000, 0}}});
  m.more(line);
  m.more(line);
  m.pickSerials(line, {"A1"});  // sets the quantity to 1
  // The step raises the quantity to 2 but leaves the one picked serial alone, which is the
  // mismatch that problem() reports.
  m.more(line);
  EXPECT_EQ(m.problem(en), "Line l1: enter one number per piece (2)");
  m.pickSerials(line, {"A1", "A2"});
  EXPECT_EQ(m.problem(en), std::nullopt);
}

TEST(ReturnModel, RequestCarriesTheRefundOnlyWhenMoneyChangesHands) {
  const InvoiceLine a = lineOf("l1", 2000), b = lineOf("l2", 1000);
  const std::map<std::string, Returnable> left{{"l1", {2000, 0}}, {"l2", {1000, 0}}};
  ReturnModel walkIn(billWith({a, b}, false), left);
  walkIn.more(a);
  const ReturnRequest cash = walkIn.request("  torn  ", false, "cash", std::nullopt);
  EXPECT_EQ(cash.billId, "b1");
  // Line l2 was not stepped, so it is left out of the request rather than sent as zero.
  EXPECT_EQ(cash.quantities, (std::map<std::string, std::int64_t>{{"l1", 1000}}));
  EXPECT_EQ(cash.notes, "torn");
  EXPECT_EQ(cash.mode, "cash") << "a walk-in return always refunds";

  ReturnModel party(billWith({a, b}), left);
  party.all(b);
  // Mode and account are passed in but dropped, because a party's return without a refund stays on
  // the balance. An empty reason becomes no note at all.
  const ReturnRequest balance = party.request("", false, "upi", "acc1");
  EXPECT_EQ(balance.notes, std::nullopt);
  EXPECT_EQ(balance.mode, std::nullopt);
  EXPECT_EQ(balance.accountId, std::nullopt);
  const ReturnRequest back = party.request("", true, "upi", "acc1");
  EXPECT_EQ(back.mode, "upi");
  EXPECT_EQ(back.accountId, "acc1");
}

// The deadline day itself is still in time; the warning starts the day after.
TEST(ReturnModel, WarnsLateAfterTheDeadline) {
  ReturnModel may(billWith({}), {});
  EXPECT_FALSE(may.late("2025-11-30"));
  EXPECT_TRUE(may.late("2025-12-01"));
}

}  // namespace
}  // namespace morvane
