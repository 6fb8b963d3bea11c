// Renumbering documents the server refused for their shared number: what can be
// renumbered, the rewritten bill or receipt, the remembered old number and the
// operations to send again.
#include "data/repositories/billing_repository.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Puts bills and receipts into the state they have after the server refuses them, then gives them
// a new shared number and checks every place where the number is kept. A document is first created
// normally, refuse moves its queued operation from the outbox to the refusals, and a repository
// with another fixed shared number renumbers it by operation id. The refusal row is still there
// afterwards with a rewritten payload, and the result names the operations to send again.
class Renumbering : public RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    item("i1");
    party("p1");
  }
  // The answer is captured by value because the callback lives on in the repository after this
  // call returns. It ignores the prefix and number asked for, so a test fixes the outcome
  // beforehand.
  std::unique_ptr<BillingRepository> sharedRepo(SharedNumber answer) {
    auto o = options();
    o.sharedNumbers = [answer](const std::string&, const std::string&,
                               std::optional<std::int64_t>) { return answer; };
    return make(o);
  }
  // Moves the outbox row of the entity's operation into the refusals.
  std::string refuse(const std::string& entityId, const std::string& reason,
                     std::int64_t at = 1744263000) {
    const std::string opId =
        *text("SELECT op_id FROM outbox WHERE entity_id = ? AND entity IN ('invoice', 'payment')",
              {entityId});
    // The copy must come before the delete, since it reads the row from the outbox. The operation
    // id and payload are kept, and renumbering later works on that payload.
    db->execute(
        "INSERT INTO sync_rejections (op_id, entity, entity_id, op_type, reason, at, payload) "
        "SELECT op_id, entity, entity_id, op_type, ?, ?, payload FROM outbox WHERE op_id = ?",
        {reason, at, opId});
    db->execute("DELETE FROM outbox WHERE op_id = ?", {opId});
    return opId;
  }
  SyncRejection rejection(const std::string& opId) {
    return db->select(db->syncRejections(), "WHERE op_id = ?", {opId}).at(0);
  }
};

TEST_F(Renumbering, ARefusedBillTakesANewNumberAndSendsItsPaymentAgain) {
  const std::string billId =
      sharedRepo({42, "INV-A", "sA"})->createBill({saleLine("i1")}, bill([](BillOptions& o) {
                                                    o.partyId = "p1";
                                                    o.receivedNowPaise = 500;
                                                  }));
  const std::string paymentId =
      *text("SELECT payment_id FROM payment_allocations WHERE invoice_id = ?", {billId});
  // The bill is refused at 100 and its payment at 200, and the list to resend has the bill first.
  // The payment was refused for another reason and cannot be renumbered itself, but it goes out
  // again along with its bill.
  const std::string billOp = refuse(billId, "number_out_of_sequence", 100);
  const std::string paymentOp = refuse(paymentId, "party_unknown", 200);

  auto repo = sharedRepo({57, "INV-B", "sB"});
  ASSERT_TRUE(repo->canRenumber(rejection(billOp)));
  EXPECT_FALSE(repo->canRenumber(rejection(paymentOp)));
  EXPECT_FALSE(make()->canRenumber(rejection(billOp)));  // own numbering
  const Renumbered r = repo->renumberRefused(billOp);
  EXPECT_EQ(r.from, "INV-A-0042");
  EXPECT_EQ(r.to, "INV-B-0057");
  EXPECT_EQ(r.resend, (std::vector<std::string>{billOp, paymentOp}));
  EXPECT_EQ(count("SELECT number FROM invoices WHERE id = ?", {billId}), 57);
  EXPECT_EQ(text("SELECT series_id FROM invoices WHERE id = ?", {billId}), "sB");
  const Payload p = Payload::parse(*rejection(billOp).payload);
  EXPECT_EQ(p["number"], 57);
  EXPECT_EQ(p["series_id"], "sB");
  EXPECT_EQ(repo->renumberedFrom(billId), "INV-A-0042");
  EXPECT_EQ(repo->renumberedFrom(paymentId), std::nullopt);
  EXPECT_THROW(repo->renumberRefused(paymentOp), RepositoryArgumentError);
}

TEST_F(Renumbering, ARefusedReceiptTakesANewReceiptNumber) {
  make()->receivePayment(100, std::nullopt, "cash", "p1");
  const std::string paymentId = *text("SELECT id FROM payments");
  const std::string opId = refuse(paymentId, "number_not_given");
  const Renumbered r = sharedRepo({9, "RCPT", "sR"})->renumberRefused(opId);
  // The receipt never had a number, so the old one is empty text. The new one is written both to
  // the payment and to the payload to be sent.
  EXPECT_EQ(r.from, "");
  EXPECT_EQ(r.to, "RCPT-0009");
  EXPECT_EQ(text("SELECT receipt_number FROM payments"), "RCPT-0009");
  EXPECT_EQ(Payload::parse(*rejection(opId).payload)["receipt_number"], "RCPT-0009");

  auto offline = options();
  // The return type has to be spelled out: a body that only throws would be deduced as void and
  // would not fit the callback. The failure surfaces as NeedsInternetToNumber, and the number
  // given earlier stays.
  offline.sharedNumbers = [](const std::string&, const std::string&,
                             std::optional<std::int64_t>) -> SharedNumber {
    throw std::runtime_error("offline");
  };
  EXPECT_THROW(make(offline)->renumberRefused(opId), NeedsInternetToNumber);
  EXPECT_EQ(text("SELECT receipt_number FROM payments"), "RCPT-0009");
}

}  // namespace
}  // namespace morvane::repo_test
