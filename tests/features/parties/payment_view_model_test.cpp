// The rules of the payment view and the money lists: who may cancel, delete and restore,
// the lines shown, the preview's title, the rows, the search and the add button.
#include <gtest/gtest.h>

#include "features/parties/money_list_model.h"
#include "features/parties/payment_view_model.h"

namespace morvane {
namespace {

// Builds payment views and money lists from hand-made values and compares what they offer and show
// with expected answers. The small builders below fill in a payment, and each test then changes
// only the fields it is about. The two table tests run their cases through one loop and put the
// case's name or search text in the failure message, so a broken rule points at its row. All texts
// are checked in the one English localization held here, so a changed wording shows up as a
// failure.
const AppLocalizations en = lookupAppLocalizations("en");

// The party, receipt number, creator, discount and bills stay unset, and the walk-in checks rely
// on that. The amount of 150000 paise is shown as ₹1,500.00.
PaymentDetail paymentOf(const std::string& status, const std::string& direction = "in") {
  PaymentDetail d;
  d.payment.id = "pay1";
  d.payment.status = status;
  d.payment.direction = direction;
  d.payment.mode = "cash";
  d.payment.amountPaise = 150000;
  d.payment.paidOn = "2024-05-01";
  return d;
}

// The grid names one row with one permitted action, so a case with "edit" shows that another right
// on the same row is not enough for deleting.
UserGrid gridAllowing(const std::string& row, const std::string& action) {
  return UserGrid(GridPermissions{{row, {action}}}, "all", std::nullopt, {});
}

// Taken together, the cases say that cancelling needs an active payment and a user who may write.
// Deleting needs these too, and also an owner or a grid that allows "delete" on sale_invoice.
// Restoring is offered to the owner on a "deleted" payment, but not on a cancelled one. Without
// writing, nothing is offered even to an owner.
TEST(PaymentViewModel, OffersCancelDeleteAndRestoreByStatusRightsGridAndWriting) {
  const std::vector<std::string> money{"billing"};
  const std::vector<std::string> owner{"billing", "owner"};
  struct Case {
    const char* name;
    std::string status;
    // Filled by position, so the order of the four values matters. The view-only case differs from
    // the first one just in its empty second list, and that alone takes the delete offer away
    // while cancel stays.
    PaymentViewer viewer;
    bool cancel, remove, restore;
  } cases[] = {
      {"owner, active", "active", {owner, money, {}, true}, true, true, false},
      {"owner, cancelled", "cancelled", {owner, money, {}, true}, false, false, false},
      {"owner, binned", "deleted", {owner, money, {}, true}, false, false, true},
      {"no grid, not owner", "active", {money, money, {}, true}, true, false, false},
      {"no grid, binned", "deleted", {money, money, {}, true}, false, false, false},
      {"grid deletes bills",
       "active",
       {money, money, gridAllowing("sale_invoice", "delete"), true},
       true,
       true,
       false},
      {"grid only edits",
       "active",
       {money, money, gridAllowing("sale_invoice", "edit"), true},
       true,
       false,
       false},
      {"view-only money right", "active", {owner, {}, {}, true}, true, false, false},
      {"may not write", "active", {owner, money, {}, false}, false, false, false},
      {"may not write, binned", "deleted", {owner, money, {}, false}, false, false, false},
  };
  for (const auto& c : cases) {
    const PaymentViewModel m(paymentOf(c.status), c.viewer);
    EXPECT_EQ(m.offersCancel(), c.cancel) << c.name;
    EXPECT_EQ(m.offersDelete(), c.remove) << c.name;
    EXPECT_EQ(m.offersRestore(), c.restore) << c.name;
  }
}

TEST(PaymentViewModel, TheLinesShowWhatThePaymentHolds) {
  PaymentDetail d = paymentOf("active");
  d.payment.receiptNumber = "R-0007";
  d.payment.createdByName = "Asha";
  d.payment.mode = "upi";
  d.payment.reference = "UTR 99";
  d.payment.discountPaise = 5000;
  // The bills add up to 155000 paise, which is the 150000 received plus the 5000 of discount.
  d.bills = {{"S-0001", 100000}, {"S-0002", 55000}};
  Party ram;
  ram.name = "Ram";
  d.party = ram;
  // An empty viewer is enough here, as none of the texts checked depends on rights.
  const PaymentViewModel m(d, {});
  EXPECT_EQ(m.heading(en), "Ram");
  EXPECT_EQ(m.subheading(en), "Receipt no. R-0007 · 2024-05-01 · By Asha");
  EXPECT_EQ(m.amountLine(en), "Received: ₹1,500.00");
  EXPECT_EQ(m.discountLine(en), "Discount: ₹50.00");
  EXPECT_EQ(m.modeLine(en), "UPI · UTR 99");
  EXPECT_EQ(m.billLines(), (std::vector<std::pair<std::string, std::string>>{
                               {"S-0001", "₹1,000.00"}, {"S-0002", "₹550.00"}}));
  EXPECT_EQ(m.previewTitle(en), "Receipt no. R-0007");
  // The shared file is named after the payment's date, not after its receipt number.
  EXPECT_EQ(m.shareFileName(), "receipt-2024-05-01.pdf");

  // With no receipt number or creator, the subheading shrinks to the date and leaves no stray
  // separators. The direction "out" turns "Received" into "Paid" and "Receipt no." into "Voucher
  // no.".
  const PaymentViewModel walkIn(paymentOf("active", "out"), {});
  EXPECT_EQ(walkIn.heading(en), "Walk-in customer");
  EXPECT_EQ(walkIn.subheading(en), "2024-05-01");
  EXPECT_EQ(walkIn.amountLine(en), "Paid: ₹1,500.00");
  EXPECT_EQ(walkIn.discountLine(en), std::nullopt) << "a discount of 0 has no line";
  EXPECT_EQ(walkIn.modeLine(en), "Cash");
  EXPECT_EQ(walkIn.previewTitle(en), "Voucher no.") << "no number: the bare label";
}

// The party and the receipt may be left out, so a row can be made that has nothing but a date, a
// mode and an amount.
PaymentSummary summaryOf(const std::string& id, std::int64_t paise,
                         std::optional<std::string> party, std::optional<std::string> receipt,
                         const std::string& status = "active") {
  PaymentSummary s;
  s.payment.id = id;
  s.payment.amountPaise = paise;
  s.payment.paidOn = "2024-05-01";
  s.payment.mode = "bank";
  s.payment.status = status;
  s.payment.receiptNumber = std::move(receipt);
  s.partyName = std::move(party);
  return s;
}

// The search ignores case and surrounding spaces and looks at what the row shows. "  WALK-IN "
// therefore finds payment b, which stores no name, and "1,500" finds a while "1500" does not. "99"
// finds c through its ₹99.00.
TEST(MoneyListModel, SearchesTheNameShownTheReceiptAndTheFormattedAmount) {
  const std::vector<PaymentSummary> payments{
      summaryOf("a", 150000, "Ram Lal", "RCPT-0007"),
      summaryOf("b", 2500, std::nullopt, std::nullopt),
      summaryOf("c", 9900, "Shyam", std::nullopt, "cancelled"),
  };
  struct Case {
    std::string search;
    std::vector<std::string> ids;
  } cases[] = {
      {"", {"a", "b", "c"}}, {"1,500", {"a"}}, {"1500", {}},  {"  WALK-IN ", {"b"}},
      {"rcpt-0007", {"a"}},  {"ram", {"a"}},   {"99", {"c"}}, {"zzz", {}},
  };
  MoneyListModel model("in");
  for (const auto& c : cases) {
    model.search = c.search;
    std::vector<std::string> ids;
    for (const auto& row : model.rows(en, payments)) ids.push_back(row.id);
    EXPECT_EQ(ids, c.ids) << "search \"" << c.search << "\"";
  }
  // The last case leaves "zzz" in the model, which matches no row, so the search must be emptied
  // before rows are read by index.
  model.search.clear();
  const auto rows = model.rows(en, payments);
  EXPECT_EQ(rows[0].details, "RCPT-0007 · 2024-05-01 · Bank");
  EXPECT_EQ(rows[1].name, "Walk-in customer");
  // Without a receipt number the details begin with the date, and a cancelled payment gets its
  // status as the last part. An active one, like the first row, names no status.
  EXPECT_EQ(rows[2].details, "2024-05-01 · Bank · Cancelled");
  EXPECT_TRUE(rows[2].cancelled);
  EXPECT_EQ(rows[2].amount, "₹99.00");
}

// Either "billing" or "collection" is enough to add money in, while money out needs "purchases"
// and is refused to "billing" alone. Without writing, neither right helps.
TEST(MoneyListModel, TheTitleAndAddButtonFollowTheDirectionRightsAndWriting) {
  const std::vector<std::string> billing{"billing"};
  const MoneyListModel in("in"), out("out"), other("sideways");
  EXPECT_EQ(in.title(en), "Money In");
  EXPECT_EQ(out.title(en), "Money Out");
  EXPECT_EQ(other.title(en), "Money Out") << "anything but in is money out";
  EXPECT_TRUE(in.offersAdd(billing, true));
  EXPECT_TRUE(in.offersAdd({"collection"}, true));
  EXPECT_FALSE(out.offersAdd(billing, true));
  EXPECT_TRUE(out.offersAdd({"purchases"}, true));
  EXPECT_FALSE(in.offersAdd(billing, false));
  EXPECT_FALSE(out.offersAdd({"purchases"}, false));
}

}  // namespace
}  // namespace morvane
