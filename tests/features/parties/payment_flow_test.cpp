// The payment flow on an open business with its dialogs replaced by scripted answers:
// the picker, the add row, the dialog and what the repository records.
#include "features/parties/payment_flow.h"

#include <gtest/gtest.h>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "features/parties/party_picker_model.h"

namespace morvane::business_test {
namespace {

class PaymentFlowTest : public ::testing::Test {
 protected:
  BusinessEnv env{
      sessionWith({person("u1", {kShopA}, {"billing", "parties"})}, "u1", shop(kShopA))};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};

  std::vector<bool> pickerAsked;            // isIn of each picker shown
  std::optional<std::string> pickerAnswer;  // what the picker gives
  std::vector<std::string> formsOpened;     // locations of the new-party form
  std::optional<std::string> formAnswer;    // what the form gives back
  std::vector<std::string> dialogFor;       // parties the payment dialog opened for
  std::optional<PaymentDialogResult> dialogAnswer;
  bool finished = false;

  // The functions stand in the order picker, payment dialog, new-party form. Each calls done
  // before it returns, so the flow must cope with an answer that arrives while it is still asking.
  // The flow comes after the fields its dialogs use.
  PaymentFlow flow{
      c, PaymentFlowDialogs{[this](QWidget*, bool isIn, auto done) {
                              pickerAsked.push_back(isIn);
                              done(pickerAnswer);
                            },
                            [this](QWidget*, const std::string& party, bool, auto, auto done) {
                              dialogFor.push_back(party);
                              done(dialogAnswer);
                            },
                            [this](QWidget*, const std::string& location, auto done) {
                              formsOpened.push_back(location);
                              done(formAnswer);
                            }}};

  void SetUp() override {
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                  {std::string(kShopA)});
  }
  void bill(const std::string& id, int number, const std::string& date, std::int64_t total,
            const std::string& party, const std::string& type = "sale") {
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO invoices (id, series_id, number, invoice_date, subtotal_paise, "
            "cgst_paise, sgst_paise, igst_paise, round_off_paise, total_paise, party_id, type, "
            "status, finalized_at) VALUES (?, 's1', ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, 'final', 0)",
            {id, std::int64_t{number}, date, total, total, party, type});
  }
  // The flag is cleared first because a test may run the flow twice. The callback is expected on
  // every ending, also after a cancel or a refusal; without it the wait fails.
  void run(bool isIn, std::optional<std::string> party = std::nullopt) {
    finished = false;
    flow.recordPayment(&page, isIn, std::move(party), std::nullopt, [this] { finished = true; });
    ASSERT_TRUE(env.waitFor([&] { return finished; }));
  }
  // Sorted by sequence, so an index tells the order of writing: a party added in the test comes
  // before its payment.
  std::vector<OutboxData> outbox() {
    return c.read(databaseProvider)->select(c.read(databaseProvider)->outbox(), "ORDER BY seq");
  }
};

TEST_F(PaymentFlowTest, WithoutAPartyThePickerAsksAndCancellingRecordsNothing) {
  run(true);
  EXPECT_EQ(pickerAsked, std::vector<bool>{true});
  EXPECT_TRUE(dialogFor.empty());
  EXPECT_TRUE(outbox().empty());
}

TEST_F(PaymentFlowTest, TheAddRowOpensTheNewPartyFormAndGoesOnWithTheNewParty) {
  // The picker's answer is a request to add a party, not an id. The trailing space is dropped and
  // the inner one becomes a plus in the location.
  pickerAnswer = addPartyRequest("Ram Lal ");
  formAnswer = "p-new";
  run(true);
  EXPECT_EQ(formsOpened, std::vector<std::string>{"/party/new?name=Ram+Lal"});
  EXPECT_EQ(dialogFor, std::vector<std::string>{"p-new"});

  // The picker's answer is kept, so the second run opens the form again; only the missing id stops
  // it before the payment dialog.
  formAnswer.reset();
  dialogFor.clear();
  run(true);
  EXPECT_TRUE(dialogFor.empty()) << "the form closed without saving";
}

TEST_F(PaymentFlowTest, ASaveRecordsOnePaymentSettlingTheOldestBillFirst) {
  PartyInput in;
  in.name = "Ram";
  const std::string party = c.read(repositoryProvider)->addParty(in);
  bill("b-new", 2, "2026-02-01", 70000, party);
  bill("b-old", 1, "2026-01-01", 60000, party);
  PaymentDialogResult r;
  r.amountPaise = 100000;
  r.mode = "cash";
  r.date = "2026-03-01";
  dialogAnswer = r;
  run(true, party);
  EXPECT_TRUE(pickerAsked.empty()) << "a given party skips the picker";
  const auto ops = outbox();
  // One entry is from adding the party and one from the payment. Its two allocations travel inside
  // that single payload, not as entries of their own.
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[1].entity, "payment");
  const auto payload = nlohmann::json::parse(ops[1].payload);
  EXPECT_EQ(payload.at("with_bill"), false);
  EXPECT_EQ(payload.at("direction"), "in");
  const auto& allocations = payload.at("allocations");
  ASSERT_EQ(allocations.size(), 2u);
  EXPECT_EQ(allocations[0].at("invoice_id"), "b-old");
  // The 100000 paise pay the January bill's 60000 in full, and the 40000 left goes to the February
  // bill of 70000.
  EXPECT_EQ(allocations[0].at("amount_paise"), 60000);
  EXPECT_EQ(allocations[1].at("invoice_id"), "b-new");
  EXPECT_EQ(allocations[1].at("amount_paise"), 40000);
}

TEST_F(PaymentFlowTest, MoneyOutWithoutPurchasesIsRefusedAndRecordsNothing) {
  PaymentDialogResult r;
  r.amountPaise = 1000;
  r.mode = "cash";
  r.date = "2026-03-01";
  // With a complete answer ready, the empty outbox can't be put down to a cancelled dialog. The
  // person holds billing and parties but not purchases, which is what stops money going out.
  dialogAnswer = r;
  page.show();
  run(false, std::string("p1"));
  EXPECT_TRUE(outbox().empty());
  EXPECT_EQ(MessageBar::of(&page)->currentText(), "You don't have access to this. Ask the owner.");
}

TEST(PaymentOptions, TheWithheldTaxGoesToTdsOnMoneyInAndTcsOnMoneyOut) {
  PaymentDialogResult r;
  // The result has one withheld amount without a direction; the second argument of paymentOptions
  // decides which of the two taxes gets it, and the other stays 0.
  r.withheldPaise = 500;
  r.reference = "";
  r.receiptNumber = "R-1";
  const auto in = paymentOptions(r, true);
  EXPECT_EQ(in.tdsPaise, 500);
  EXPECT_EQ(in.tcsPaise, 0);
  // An empty reference becomes no value at all, while the receipt number is passed on as typed.
  EXPECT_EQ(in.reference, std::nullopt);
  EXPECT_EQ(in.receiptNumber, "R-1");
  const auto out = paymentOptions(r, false);
  EXPECT_EQ(out.tdsPaise, 0);
  EXPECT_EQ(out.tcsPaise, 500);
}

}  // namespace
}  // namespace morvane::business_test
