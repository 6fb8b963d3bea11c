// Cancelling, the recycle bin and restoring: the payments that move with a bill, the
// follow-up documents that block, rights and grid, status and closed books.
#include "data/repositories/billing_repository.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Bills are made, cancelled, binned and restored through one repository with owner rights, and the
// outcome is read from the status column: final, cancelled or deleted for bills, active or deleted
// for payments. Tests about refusals build a second repository with narrower rights, a grid or
// closed books over the same data. Order matters throughout, since a follow-up document has to be
// out of the way before the bill it hangs on can move.
class CancelAndBin : public RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    item("i1");
    party("p1");
    auto o = options();
    // Adds to the default rights, so this repository can do ordinary billing as well as use the
    // bin.
    o.rights.push_back("owner");
    owner = make(o);
  }
  // The table name is joined into the SQL because a bound value cannot stand for a table; the id
  // is bound. The row must exist, as the result is dereferenced.
  std::string status(const std::string& table, const std::string& id) {
    return *text("SELECT status FROM " + table + " WHERE id = ?", {id});
  }
  // LIMIT 1 has no order, so the answer is certain only while the bill has a single payment. Call
  // it before further receipts are linked to the bill.
  std::string paymentOf(const std::string& billId) {
    return *text("SELECT payment_id FROM payment_allocations WHERE invoice_id = ? LIMIT 1",
                 {billId});
  }
  std::string partySale(std::int64_t paidNow) {
    return owner->createBill({saleLine("i1")}, bill([&](BillOptions& o) {
                               o.partyId = "p1";
                               o.receivedNowPaise = paidNow;
                             }));
  }
  std::unique_ptr<BillingRepository> owner;
};

TEST_F(CancelAndBin, BinningABillMovesItsWithBillPaymentAndRestoreBringsItBack) {
  const std::string sale = partySale(5000);
  const std::string withBill = paymentOf(sale);
  const std::string other = partySale(0);
  // A later receipt for this bill alone, and one shared with another bill.
  owner->receivePayment(1000, std::nullopt, "cash", "p1", [&] {
    PaymentOptions o;
    // Links the full 1000 to this sale, so the receipt belongs to one bill even though p1 has two
    // open.
    o.linked = {{{sale, 1000}}};
    return o;
  }());
  // The sale now has two payments; leaving out the one made with the bill finds the later receipt.
  const std::string later =
      *text("SELECT payment_id FROM payment_allocations WHERE invoice_id = ? AND payment_id <> ?",
            {sale, withBill});
  // Without links the amount is spread over the party's open bills, and this becomes the one
  // payment with two allocations, which is how the next query finds it.
  owner->receivePayment(20000, std::nullopt, "upi", "p1");
  const std::string shared =
      *text("SELECT payment_id FROM payment_allocations GROUP BY payment_id HAVING count(*) = 2");

  // Binning takes along the payment recorded with the bill and no other. Later receipts stay
  // active, even the one that paid for this bill alone, because that money came in separately.
  owner->deleteBill(sale);
  EXPECT_EQ(status("invoices", sale), "deleted");
  EXPECT_EQ(status("payments", withBill), "deleted");
  EXPECT_EQ(status("payments", later), "active");
  EXPECT_EQ(status("payments", shared), "active");
  // The payment gets its own delete operation, and with_bill_id ties it to the bill it went with.
  const Payload binned = Payload::parse(
      *text("SELECT payload FROM outbox WHERE entity = 'payment' AND op_type = 'delete'"));
  EXPECT_EQ(binned.dump(), R"({"base_version":1,"with_bill_id":")" + sale + R"("})");

  owner->restoreBill(sale);
  EXPECT_EQ(status("invoices", sale), "final");
  EXPECT_EQ(status("payments", withBill), "active");
  (void)other;
}

TEST_F(CancelAndBin, FollowUpDocumentsBlockUntilTheyAreGone) {
  const std::string sale = partySale(0);
  const std::string line = *text("SELECT id FROM invoice_lines WHERE invoice_id = ?", {sale});
  const std::string note =
      owner->createReturn(sale, {{line, 1000}}, std::nullopt, std::nullopt, std::nullopt);
  // The same exception serves both refusals, so forDelete() is checked to tell cancelling from
  // binning; the details repeat it as text for the delete case.
  try {
    owner->cancelBill(sale, "");
    ADD_FAILURE();
  } catch (const BillHasReturns& e) {
    EXPECT_FALSE(e.forDelete());
  }
  try {
    owner->deleteBill(sale);
    ADD_FAILURE();
  } catch (const BillHasReturns& e) {
    EXPECT_TRUE(e.forDelete());
    EXPECT_EQ(e.details().at("delete"), "true");
  }
  // Cancelling the note is enough to free the sale; the note does not have to be binned as well.
  owner->cancelBill(note, "wrong note");
  owner->deleteBill(sale);
  EXPECT_EQ(status("invoices", sale), "deleted");

  const std::string slip = owner->createBill(
      {saleLine("i1")}, bill([](BillOptions& o) { o.type = "delivery_challan"; }));
  // Billing the slip through sourceDocumentId is what blocks it. Once that bill is in the bin, the
  // slip can follow.
  const std::string billed =
      owner->createBill({saleLine("i1")}, bill([&](BillOptions& o) { o.sourceDocumentId = slip; }));
  EXPECT_THROW(owner->deleteBill(slip), SlipBilled);
  owner->deleteBill(billed);
  EXPECT_NO_THROW(owner->deleteBill(slip));
}

TEST_F(CancelAndBin, AReturnComesBackFromTheBinOnlyWhileItsBillHasRoomForIt) {
  const std::string sale = partySale(0);
  const std::string line = *text("SELECT id FROM invoice_lines WHERE invoice_id = ?", {sale});
  const auto returnAll = [&] {
    return owner->createReturn(sale, {{line, 2000}}, std::nullopt, std::nullopt, std::nullopt);
  };
  // Turns the outcome into text, so a restore that wrongly succeeds shows up as "restored" in the
  // comparison.
  const auto refusal = [&](const std::string& id) -> std::string {
    try {
      owner->restoreBill(id);
    } catch (const RepositoryArgumentError& e) {
      return e.what();
    }
    return "restored";
  };
  const std::string binned = returnAll();
  owner->deleteBill(binned);
  const std::string again = returnAll();  // the goods the binned one took back
  // Both notes took back 2000 milli of the same line. Restoring the first beside the second would
  // make 4000, more than was sold, so restoring must repeat the quantity check made when a return
  // is created.
  EXPECT_EQ(refusal(binned), "More than is left to return.");
  EXPECT_EQ(status("invoices", binned), "deleted");
  // The second note is cancelled first because a live return blocks cancelling the sale. The goods
  // are then free again, but the sale is no longer final, so the refusal changes its reason.
  owner->cancelBill(again, "");
  owner->cancelBill(sale, "");
  EXPECT_EQ(refusal(binned), "Only a final sale or supplier bill takes returns.");
  EXPECT_EQ(status("invoices", binned), "deleted");
}

TEST_F(CancelAndBin, CancelIsForGoodAndCarriesItsReason) {
  const std::string sale = partySale(0);
  auto noCancel = options();
  // The grid grants create and delete on sale invoices but not cancel, which shows that cancelling
  // is a permission of its own.
  noCancel.grid =
      UserGrid(GridPermissions{{"sale_invoice", {"create", "delete"}}}, "all", std::nullopt, {});
  EXPECT_THROW(make(noCancel)->cancelBill(sale, ""), NotAllowed);

  owner->cancelBill(sale, "Typed twice");
  const Payload p = Payload::parse(*text("SELECT payload FROM outbox ORDER BY seq DESC LIMIT 1"));
  EXPECT_EQ(p.dump(), R"({"type":"sale","cancelled_at":"2025-04-10T05:30:00.000Z",)"
                      R"("cancel_reason":"Typed twice"})");
  EXPECT_EQ(status("invoices", sale), "cancelled");
  // A cancelled bill can be neither cancelled again nor binned, and a binned one must be restored
  // before anything else is done to it. A second restore fails because the bill is no longer in
  // the bin.
  EXPECT_THROW(owner->cancelBill(sale, ""), RepositoryArgumentError);
  EXPECT_THROW(owner->deleteBill(sale), RepositoryArgumentError);

  const std::string binned = partySale(0);
  owner->deleteBill(binned);
  EXPECT_THROW(owner->cancelBill(binned, ""), RepositoryArgumentError);
  EXPECT_THROW(owner->deleteBill(binned), RepositoryArgumentError);
  owner->restoreBill(binned);
  EXPECT_THROW(owner->restoreBill(binned), RepositoryArgumentError);
}

TEST_F(CancelAndBin, TheBinNeedsOwnerOrGridDeleteAndOpenBooks) {
  const std::string quote =
      owner->createBill({saleLine("i1")}, bill([](BillOptions& o) { o.type = "quotation"; }));
  auto plain = options();
  // The orders right alone does not open the bin for a quotation; the same right with a grid that
  // allows delete on sale_docs does.
  plain.rights = {"orders"};
  EXPECT_THROW(make(plain)->deleteBill(quote), NotAllowed);  // no grid at all
  auto withGrid = plain;
  withGrid.grid = UserGrid(GridPermissions{{"sale_docs", {"delete"}}}, "all", std::nullopt, {});
  make(withGrid)->deleteBill(quote);
  EXPECT_EQ(status("invoices", quote), "deleted");

  const std::string sale =
      owner->createBill({saleLine("i1")}, bill([](BillOptions& o) { o.date = "2025-03-31"; }));
  auto closed = options();
  closed.rights.push_back("owner");
  // The closing date equals the bill's date, which shows that the closing day itself counts as
  // closed.
  closed.booksClosedUntil = "2025-03-31";
  try {
    make(closed)->deleteBill(sale);
    ADD_FAILURE();
  } catch (const PeriodClosed& e) {
    EXPECT_EQ(e.closedUntil(), "2025-03-31");
  }
  EXPECT_NO_THROW(make(closed)->cancelBill(sale, ""));  // cancels are not dated
}

TEST_F(CancelAndBin, RestoringMastersMapsKindsToRights) {
  master("party", "gone", {{"name", "Gone"}});
  owner->restore("party", "gone");
  // A restore needs no fields, so its payload is empty; the operation type and the entity id carry
  // the meaning.
  EXPECT_EQ(text("SELECT entity || '/' || op_type || ' ' || payload FROM outbox"),
            "party/restore {}");
  try {
    owner->restore("firm", "f1");
    ADD_FAILURE();
  } catch (const RepositoryArgumentError& e) {
    EXPECT_STREQ(e.what(), "Nothing to restore: firm");
  }
  auto o = options();
  // The right depends on the kind of record: items is enough to restore a product but not a staff
  // member.
  o.rights = {"items"};
  EXPECT_THROW(make(o)->restore("staff", "s1"), NotAllowed);
  EXPECT_NO_THROW(make(o)->restore("item", "i1"));
}

}  // namespace
}  // namespace morvane::repo_test
