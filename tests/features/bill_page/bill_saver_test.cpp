// Saving a bill of the bill page over an open business: the stops before anything is
// stored, the checks before saving as a list of questions, and what make stores for typed
// suppliers, customers and products, with the preview leaving nothing behind.
#include "features/bill_page/bill_saver.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <filesystem>

#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "data/repositories/billing/points_check.h"
#include "features/bill_page/bill_screen_test_base.h"
#include "features/bill_page/payment_block_model.h"
#include "features/bill_page/prescription_dialog.h"
#include "features/bill_page/save_questions.h"
#include "features/bill_page/totals_model.h"
#include "features/parties/party_page_model.h"
#include "features/staff/month_labels.h"
#include "support/sqlite_tool.h"

namespace morvane::business_test {
namespace {

// Runs the real model, saver and database, with the saver's dialogs replaced by seams that record
// what was asked and answer at once. Results are read back from the database file, not from the
// saver. The members are public because StopCase fills work on the fixture from outside.
class BillSaverTest : public BillScreenTestBase {
 public:
  using BillScreenTestBase::bill;
  std::unique_ptr<BillSaver> saver;
  std::vector<std::string> messages;
  std::vector<CheckStep> asked;
  std::vector<std::string> errors;
  // The one reply given to both the check questions and the sale price question. Who owes and
  // money back have replies of their own, so a test can refuse one of those alone.
  bool answer = true;

  // Opens a bill of the given kind over three products that differ in tracking: tea by stock
  // alone, syrup by batch and under schedule X, phone by serial number. Asha has no credit limit
  // stored, and Acme is the one supplier.
  void open(const std::string& kind) {
    openBill(kind);
    auto db = c.read(databaseProvider);
    db->execute(
        "INSERT INTO items (id, name, unit, sale_price_paise, price_includes_tax, track_stock, "
        "track_batches, track_serials, drug_schedule) VALUES "
        "('tea', 'Tea', 'pcs', 10000, 1, 1, 0, 0, NULL), "
        "('syrup', 'Syrup', 'pcs', 5000, 1, 1, 1, 0, 'X'), "
        "('phone', 'Phone', 'pcs', 900000, 1, 1, 0, 1, NULL)");
    db->execute(
        "INSERT INTO parties (id, name, type, credit_limit_paise) VALUES "
        "('p1', 'Asha', 'customer', NULL), ('s1', 'Acme', 'supplier', NULL)");
    makeSaver();
  }
  // The page and its saver again, over the saved bill opened for editing by the owner, whom
  // the repository lets edit a saved bill.
  void edit(const std::string& id) {
    env.publish(sessionWith({person("u1", {kShopA}, {"billing", "parties", "items", "owner"})},
                            "u1", shop(kShopA)));
    // The published session reaches the rights provider with a delay, so the bill is opened for
    // editing after the owner right has arrived.
    ASSERT_TRUE(env.waitFor([&] {
      const auto rights = c.read(rightsProvider);
      return std::find(rights.begin(), rights.end(), "owner") != rights.end();
    }));
    // The saver was built over *model, so it goes before the model is replaced.
    saver.reset();
    model = std::make_unique<BillPageModel>(c, BillRoute{.id = id});
    model->open();
    // A draft can be there before its stored rows are. Waiting for filled rows as well lets the
    // tests index filled()[0] straight after edit.
    ASSERT_TRUE(env.waitFor([&] {
      auto d = model->draft();
      return d && d->editing && d->editing->id == id && !d->filled().empty();
    }));
    // The new model has a draft of its own. Without this the test would go on changing the draft
    // of the page that was just dropped.
    bill = model->draft();
    makeSaver();
  }
  // Gives the new saver the default seams. Since edit calls this too, a test that replaces a seam
  // for the edited save has to do so after edit.
  void makeSaver() {
    saver = std::make_unique<BillSaver>(
        c, *model, [this]() -> const AppLocalizations& { return TextScope::of(&page); });
    auto& s = saver->seams();
    s.message = [this](const std::string& text) { messages.push_back(text); };
    s.error = [this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& x) {
        errors.push_back(x.what());
      }
    };
    // Keeps the whole step, then answers before returning, so several questions in one save are
    // answered in a row without an event loop for dialogs.
    s.check = [this](const CheckStep& step, SaverSeams::Answer done) {
      asked.push_back(step);
      done(answer);
    };
    s.salePrices = [this](const std::vector<BillRowPtr>&, SaverSeams::Answer done) {
      done(answer);
    };
    // Answers without touching the draft: true with nothing else changed means the save goes on
    // with the payments as they were typed.
    s.whoOwes = [this](const BillDraftPtr&, std::int64_t owed, SaverSeams::Answer done) {
      whoOwesAsked.push_back(owed);
      done(whoOwesAnswer);
    };
    s.moneyBack = [this](std::int64_t beyond, SaverSeams::Answer done) {
      moneyBackAsked.push_back(beyond);
      done(givenBack);
    };
  }
  std::vector<std::int64_t> whoOwesAsked;
  bool whoOwesAnswer = true;
  std::vector<std::int64_t> moneyBackAsked;
  bool givenBack = true;
  // Finds a product in the current item list. An unknown id fails the test but returns an empty
  // product, so the caller still runs on.
  ItemStock product(const std::string& id) {
    for (const auto& i : c.read(queriesProvider)->items().now())
      if (i.item.id == id) return i;
    ADD_FAILURE() << "no product " << id;
    return {};
  }
  // Quantities are in thousandths and prices in paise, so the defaults are one piece at 100.00.
  // The id must be one that open stored.
  BillRowPtr row(const std::string& id, std::int64_t qtyMilli = 1000, std::int64_t price = 10000) {
    auto r = std::make_shared<BillRow>(product(id));
    r->qtyMilli = qtyMilli;
    r->pricePaise = price;
    // Goes in before the draft's last row, which stays last. The draft must therefore hold at
    // least one row, and added rows keep their order: the first is rows[0], the second rows[1].
    bill->rows.insert(bill->rows.end() - 1, r);
    return r;
  }
  // A row with text but no product chosen, as when a name is typed and nothing is picked. The
  // saver has to find or make the product.
  BillRowPtr typed(const std::string& text, std::int64_t price = 2000) {
    auto r = std::make_shared<BillRow>();
    r->text = text;
    r->pricePaise = price;
    bill->rows.insert(bill->rows.end() - 1, r);
    return r;
  }
  // Starts the save and waits until the saver is idle again, which covers saves that stop early
  // too. A timeout fails the test but returns just from this helper.
  void save() {
    saver->save();
    ASSERT_TRUE(env.waitFor([&] { return !saver->saving(); }));
  }
  // The sqlite3 tool's answer from the business's database file.
  std::string tool(const std::string& sql) {
    std::filesystem::path file;
    // Searches the business folder at every depth. If several .sqlite files were there, the last
    // one visited would be used, so the test expects a single business.
    for (const auto& e : std::filesystem::recursive_directory_iterator(env.folder()))
      if (e.path().extension() == ".sqlite") file = e.path();
    return sqliteTool(file, sql);
  }
};

// One stop: the kind of bill to open, what to put on it, and the exact message the save must then
// show.
struct StopCase {
  const char* message;
  const char* kind;
  std::function<void(BillSaverTest&)> fill;
};

class BillSaverStops : public BillSaverTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(BillSaverStops, ShowTheirMessageAndStoreNothing) {
  open(GetParam().kind);
  GetParam().fill(*this);
  save();
  // Comparing the whole list also proves that the save stops at the first problem and shows a
  // single message.
  EXPECT_EQ(messages, std::vector<std::string>{GetParam().message});
  // No check question was asked, so the stops come before the checks.
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(tool("SELECT COUNT(*) FROM invoices"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    InOrder, BillSaverStops,
    ::testing::Values(
        StopCase{"Add a product to the bill first", "sale", [](BillSaverTest&) {}},
        StopCase{"Choose the customer: a bill on credit needs one", "sale_order",
                 [](BillSaverTest& t) { t.row("tea"); }},
        StopCase{"The payment types do not add up to the bill. Check the amounts.", "sale",
                 [](BillSaverTest& t) {
                   // A bill on credit split over two types: 20.00 in cash and an empty UPI amount
                   // make 20.00 against a bill of 100.00.
                   t.bill->cash = false;
                   t.bill->partyId = "p1";
                   t.row("tea");
                   t.bill->payments = {BillPayment{"cash", {}, "20"}, BillPayment{"upi", {}, ""}};
                 }},
        StopCase{"Choose batch: Syrup", "purchase",
                 [](BillSaverTest& t) {
                   t.bill->partyId = "s1";
                   // Tea needs no batch and passes, so the message must name the syrup row after
                   // it.
                   t.row("tea");
                   t.row("syrup");
                 }},
        StopCase{"Phone: enter one number per piece (2)", "sale", [](BillSaverTest& t) {
                   t.bill->partyId = "p1";
                   t.bill->cash = false;
                   // 2500 is 2.5 pieces. Two numbers do not satisfy it, and the message counts the
                   // whole pieces, 2.
                   t.row("phone", 2500)->serials = {"A1", "B2"};
                 }}));

// The checks as questions, over facts set by the test.
class BillChecksTest : public BillSaverTest {
 protected:
  CheckFacts facts;
  InvoiceResult result;
  // Builds the bill's lines afresh on each call, so a test can change a row or a fact and ask
  // again.
  std::vector<CheckStep> steps(std::int64_t paidNow = 0) {
    return checkSteps(TextScope::of(&page), *bill, bill->lines("Shipping"), result, paidNow, facts);
  }
  static std::vector<CheckStep::Kind> kinds(const std::vector<CheckStep>& list) {
    std::vector<CheckStep::Kind> out;
    for (const auto& s : list) out.push_back(s.kind);
    return out;
  }
};

// The limit is 100000 and Asha already owes 40000, so 60000 more is allowed. The total comes from
// result, not from the row's price.
TEST_F(BillChecksTest, TheCreditLimitAsksOnlyOnceTheBillPassesIt) {
  open("sale");
  bill->partyId = "p1";
  row("tea", 1000, 60000);
  Party asha;
  asha.id = "p1";
  asha.name = "Asha";
  asha.creditLimitPaise = 100000;
  facts.parties = std::vector<PartyBalance>{{asha, 40000}};
  struct Case {
    std::int64_t total;
    std::int64_t paidNow;
    std::optional<std::int64_t> over;
  };
  // 40000 + 60000 meets the limit exactly and asks nothing, while 60001 is over by 1. Money paid
  // now comes off first: 70000 - 10000 again adds 60000, and a bill paid in full adds nothing.
  for (const Case& k : {Case{60000, 0, std::nullopt}, Case{60001, 0, 1},
                        Case{70000, 10000, std::nullopt}, Case{60000, 60000, std::nullopt}}) {
    SCOPED_TRACE(k.total);
    result.totalPaise = k.total;
    const auto got = steps(k.paidNow);
    if (!k.over) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, CheckStep::Kind::creditLimit);
    EXPECT_EQ(got[0].overPaise, *k.over);
    EXPECT_EQ(got[0].afterPaise, 100001);
  }
  // With no party list the balance is unknown, so even a total far beyond the limit raises no
  // question.
  facts.parties.reset();
  result.totalPaise = 900000;
  EXPECT_TRUE(steps().empty()) << "a party list still loading asks nothing";
}

TEST_F(BillChecksTest, RowsOfOneProductAddUpForThePlaceAndStoredLinesAreNotReservedAgain) {
  open("sale");
  row("tea", 2000);
  // A row with a line id is already stored, so its quantity is already in the reserved figure.
  row("tea", 2000)->lineId = "stored-line";
  facts.placeCheck = true;
  facts.placeName = "Main Godown";
  // The two rows need 4 together, more than the 3 in this place though each alone would fit. Free
  // to sell is 5 - 2 = 3, and just the unstored row's 2 count against it, so there is no reserved
  // question yet.
  auto& tea = facts.stock["tea"];
  tea.all = 5000;
  tea.here = 3000;
  tea.reserved = 2000;
  auto got = steps();
  ASSERT_EQ(kinds(got), (std::vector{CheckStep::Kind::lowInPlace}));
  EXPECT_EQ(got[0].lines, std::vector<std::string>{"Only 3 in Main Godown (5 in all): Tea"});

  // As a new line the second row counts as well: 4 wanted against 3 free adds the reserved
  // question after the one about the place.
  bill->rows[1]->lineId.reset();
  got = steps();
  ASSERT_EQ(kinds(got), (std::vector{CheckStep::Kind::lowInPlace, CheckStep::Kind::reserved}));
  EXPECT_EQ(got[1].lines, std::vector<std::string>{"Tea: 3 free to sell (2 reserved)"});
}

TEST_F(BillChecksTest, ExpiredBatchesAndSerialNumbersAskAfterTheStockQuestions) {
  open("delivery_challan");
  facts.today = "2026-12-19";
  auto syrup = row("syrup");
  syrup->batchId = "b1";
  row("phone");
  BatchStock batch;
  batch.id = "b1";
  batch.number = "B-7";
  // Before today's 2026-12-19, so the batch has expired. The question shows the date as month and
  // year, 11/26.
  batch.expiryOn = "2026-11-30";
  facts.stock["syrup"].batches = {batch};
  const auto got = steps();
  ASSERT_EQ(kinds(got), (std::vector{CheckStep::Kind::expired, CheckStep::Kind::serials}));
  EXPECT_EQ(got[0].lines,
            std::vector<std::string>{"Syrup, batch B-7, expired 11/26. Sell it anyway?"});
  EXPECT_EQ(got[1].lines, std::vector<std::string>{"Phone: Numbers not entered"});
  // The expiry day itself still counts as good, so the comparison must be strictly before today.
  facts.stock["syrup"].batches[0].expiryOn = "2026-12-19";
  EXPECT_EQ(kinds(steps()), (std::vector{CheckStep::Kind::serials}))
      << "expiring today still sells";
}

// Goes through readChecks, which gathers the facts from the stored documents, unlike the tests
// above that set them by hand.
TEST_F(BillChecksTest, TheSourceOrdersOwnReservationDoesNotCountAgainstItsBill) {
  open("sale");
  auto repo = c.read(repositoryProvider);
  BillLine in = soap();
  in.itemId = "tea";
  in.name = "Tea";
  in.qtyMilli = 5000;
  BillOptions purchase;
  purchase.type = "purchase";
  purchase.partyId = "s1";
  // Five pieces come in and the sale order below reserves all five, which leaves none free for
  // another bill.
  repo->createBill({in}, purchase);
  BillOptions ordered;
  ordered.type = "sale_order";
  ordered.partyId = "p1";
  const std::string order = repo->createBill({in}, ordered);
  row("tea", 5000);
  const auto read = [&] {
    // An empty optional means no answer yet, while an empty list means an answer with no
    // questions. Without the difference the wait could not tell them apart.
    std::optional<std::vector<CheckStep>> out;
    const auto lines = bill->lines("Shipping");
    saver->readChecks(bill, lines, InvoiceResult{}, 0, [&](std::vector<CheckStep> s) { out = s; });
    EXPECT_TRUE(env.waitFor([&] { return out.has_value(); }));
    return out.value_or(std::vector<CheckStep>{});
  };
  EXPECT_EQ(kinds(read()), (std::vector{CheckStep::Kind::reserved}));
  // Once the bill is made from that order, the order's own 5 no longer count as reserved for
  // someone else, so all 5 can be sold.
  bill->fromDocumentId = order;
  EXPECT_TRUE(read().empty());
}

// The texts go by position: doctor, registration, patient, then two that may stay empty here. One
// X or N among the schedules is enough to require the registration.
TEST(PrescriptionFields, OnlyScheduleXOrNNeedTheRegistration) {
  PrescriptionFields f;
  f.texts = {"Dr Rao", "", "Meena", "", ""};
  using Missing = std::array<bool, PrescriptionFields::kCount>;
  EXPECT_EQ(f.missing({"H", "H1"}), (Missing{false, false, false, false, false}));
  EXPECT_EQ(f.missing({"H", "X"}), (Missing{false, true, false, false, false}));
  EXPECT_EQ(f.missing({"N"}), (Missing{false, true, false, false, false}));
  // Spaces alone count as missing, yet a name with spaces around it is handed on below exactly as
  // typed.
  f.texts[0] = "   ";
  EXPECT_EQ(f.missing({"H"}), (Missing{true, false, false, false, false}));
  f.texts = {" Dr Rao ", "", "Meena", "", ""};
  EXPECT_EQ(f.prescription().doctor, std::optional<std::string>(" Dr Rao "));
}

TEST_F(BillSaverTest, ThePrescriptionDialogKeepsItsTextsAndStaysOpenForABlankName) {
  open("sale");
  page.show();
  Prescription current;
  current.patient = "Meena";
  // The outer optional says whether the dialog has answered at all, the inner one whether it gave
  // a prescription. A closed dialog without details is an answer holding nothing.
  std::optional<std::optional<Prescription>> given;
  auto* dialog = showPrescriptionDialog(&page, current, {"Syrup", "Syrup"}, {"X"},
                                        [&](std::optional<Prescription> p) { given = p; });
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>("rx-for")->text(), "Needed for: Syrup, Syrup");
  EXPECT_EQ(dialog->findChild<QLineEdit*>("rx-patient")->text(), "Meena");
  // A blank doctor keeps the dialog open. The registration is needed because of schedule X, but it
  // is filled in, so the doctor's error must show alone.
  dialog->findChild<QLineEdit*>("rx-doctor")->setText("   ");
  dialog->findChild<QLineEdit*>("rx-doctor-reg")->setText(" R-1 ");
  dialog->findChild<QPushButton*>("rx-done")->click();
  EXPECT_FALSE(given.has_value()) << "stays open";
  EXPECT_TRUE(dialog->findChild<QLabel*>("rx-doctor-error")->isVisibleTo(dialog));
  EXPECT_FALSE(dialog->findChild<QLabel*>("rx-doctor-reg-error")->isVisibleTo(dialog));
  dialog->findChild<QLineEdit*>("rx-doctor")->setText("Dr Rao");
  dialog->findChild<QPushButton*>("rx-done")->click();
  ASSERT_TRUE(given.has_value() && given->has_value());
  EXPECT_EQ((*given)->doctorReg, std::optional<std::string>(" R-1 "));
  EXPECT_EQ((*given)->patient, std::optional<std::string>("Meena"));

  given.reset();
  dialog = showPrescriptionDialog(&page, current, {"Syrup"}, {"H"},
                                  [&](std::optional<Prescription> p) { given = p; });
  dialog->findChild<QPushButton*>("rx-keep-editing")->click();
  ASSERT_TRUE(given.has_value());
  EXPECT_FALSE(given->has_value()) << "Keep editing gives nothing";
}

// What make stores.
TEST_F(BillSaverTest, ATypedSupplierIsFoundByNameAndTypedRowsOfOneNameMakeOneProduct) {
  open("purchase");
  // No party id is set. The name has to match Acme after trimming and without regard to case.
  bill->partyName = "  acme ";
  typed("Oil ", 12000);
  typed(" oil", 13000);
  typed("Tea", 9000);
  save();
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(tool("SELECT party_id FROM invoices"), "s1");
  // Still Asha and Acme, so the typed name did not make a second supplier.
  EXPECT_EQ(tool("SELECT COUNT(*) FROM parties"), "2");
  EXPECT_EQ(tool("SELECT COUNT(*) FROM items WHERE lower(name) = 'oil'"), "1");
  EXPECT_EQ(tool("SELECT COUNT(DISTINCT item_id) FROM invoice_lines WHERE lower(trim(name)) = "
                 "'oil'"),
            "1");
  EXPECT_EQ(tool("SELECT COUNT(*) FROM invoice_lines l JOIN items i ON i.id = l.item_id WHERE "
                 "i.name = 'Tea' AND i.id = 'tea'"),
            "1")
      << "a typed name of a known product uses it";
  // A stored bill leaves the list of open bills. The refused saves further down check the
  // opposite.
  EXPECT_FALSE(c.notifier(openBillsProvider).isOpen(*bill));
}

TEST_F(BillSaverTest, TheSalePricesTypedForNewProductsAreStoredWithThem) {
  open("purchase");
  page.show();
  bill->partyId = "s1";
  typed("Ghee", 40000);
  typed("Jam", 9050);
  typed("tea ", 9000);
  // Runs the real price dialog in place of the recorded answer. Its fields start from the rows'
  // own prices, 40000 as 400 and 9050 as 90.5, and clicking OK calls done so that the save
  // continues.
  saver->seams().salePrices = [this](const std::vector<BillRowPtr>& rows, SaverSeams::Answer done) {
    ASSERT_EQ(rows.size(), 2u) << "a typed name of a known product asks no price";
    auto* dialog = askSalePrices(&page, rows, std::move(done));
    EXPECT_EQ(dialog->findChild<QLineEdit*>("bp-new-price-0")->text(), "400");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("bp-new-price-1")->text(), "90.5");
    dialog->findChild<QLineEdit*>("bp-new-price-0")->setText("450.50");
    dialog->findChild<QLineEdit*>("bp-new-price-1")->setText("abc");
    dialog->findChild<QPushButton*>("bp-new-prices-ok")->click();
  };
  save();
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(tool("SELECT name || '=' || sale_price_paise FROM items WHERE name IN ('Ghee', "
                 "'Jam') ORDER BY name"),
            "Ghee=45050\nJam=9050")
      << "an unreadable price leaves the row's own";
}

TEST_F(BillSaverTest, AListQuestionShowsItsLinesAndSavesOnlyWhenAskedTo) {
  open("sale");
  page.show();
  CheckStep step;
  step.kind = CheckStep::Kind::lowInPlace;
  step.lines = {"Only 1 in Main Godown (3 in all): Tea"};
  std::vector<bool> answers;
  auto* dialog = askCheck(&page, step, [&](bool yes) { answers.push_back(yes); });
  ASSERT_NE(dialog, nullptr);
  bool listed = false;
  for (auto* label : dialog->findChildren<QLabel*>())
    listed = listed || label->text() == "• Only 1 in Main Godown (3 in all): Tea";
  EXPECT_TRUE(listed);
  dialog->findChild<QPushButton*>("godown-save-anyway")->click();
  dialog = askCheck(&page, step, [&](bool yes) { answers.push_back(yes); });
  // Closing the dialog without a button counts as no, and each dialog answers once.
  dialog->reject();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(BillSaverTest, TheFiledMonthQuestionNamesTheMonthsInThePersonsLanguage) {
  page.show();
  for (const char* language : {"en", "mr"}) {
    scope.setLanguage(language);
    auto* dialog = askEditMonth(&page, {"2026-11", "2026-10"}, [](bool) {});
    ASSERT_NE(dialog, nullptr);
    QString body;
    for (auto* label : dialog->findChildren<QLabel*>()) body += label->text() + "\n";
    const std::string months =
        monthLabel(language, "2026-11") + ", " + monthLabel(language, "2026-10");
    EXPECT_TRUE(body.contains(QString::fromStdString(months))) << body.toStdString();
    EXPECT_FALSE(body.contains("2026-11")) << body.toStdString();
    dialog->reject();
  }
  // The loop compares the dialog with monthLabel itself. This fixed text makes sure the label is
  // right too.
  EXPECT_EQ(monthLabel("en", "2026-11"), "November 2026");
}

// Nothing is typed as received, so the whole 100.00 is open and the saver asks who owes it.
TEST_F(BillSaverTest, ACashBillToANamedCustomerWithNothingReceivedAsksBeforeItGoesOnCredit) {
  open("sale");
  bill->partyId = "p1";
  row("tea");
  whoOwesAnswer = false;
  save();
  EXPECT_EQ(whoOwesAsked, std::vector<std::int64_t>{10000});
  EXPECT_EQ(tool("SELECT COUNT(*) FROM invoices"), "0") << "a closed question saves nothing";

  whoOwesAnswer = true;  // "Keep pending"
  save();
  // The refusal is not remembered: the second save asks again, then stores the bill with no
  // payment.
  EXPECT_EQ(whoOwesAsked.size(), 2u);
  EXPECT_EQ(tool("SELECT COUNT(*) FROM invoices"), "1");
  EXPECT_EQ(tool("SELECT COUNT(*) FROM payments"), "0");
}

TEST_F(BillSaverTest, AnEditedWalkInBillIsAskedAboutWhatItGrewByAndNeverLeavesADue) {
  open("sale");
  bill->receivedText = "100";
  row("tea");
  save();
  ASSERT_TRUE(errors.empty()) << errors[0];
  const std::string id = tool("SELECT id FROM invoices");
  // What active payments put towards bills. Payments with another status are left out.
  const std::string paid =
      "SELECT sum(a.amount_paise) FROM payment_allocations a JOIN payments p ON p.id = "
      "a.payment_id AND p.status = 'active'";
  // What is owed with no customer to collect it from. It has to be 0 after every save of a walk-in
  // bill, and coalesce gives 0 when there are no entries.
  const std::string walkIn =
      "SELECT coalesce(sum(debit_paise - credit_paise), 0) FROM ledger_entries WHERE account = "
      "'receivables' AND party_id IS NULL";

  edit(id);
  bill->filled()[0]->qtyMilli = 2000;
  save();
  // The first save asked nothing, as 100.00 covered it. The question now carries the bill's full
  // new amount, 20000, not the 10000 added.
  EXPECT_EQ(whoOwesAsked, std::vector<std::int64_t>{20000});
  ASSERT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(tool(paid), "20000");
  EXPECT_EQ(tool(walkIn), "0");

  // Edited down again: nothing to ask, the money is paid back.
  edit(id);
  // Half a piece comes to 5000, so 5000 of the 20000 paid must go back.
  bill->filled()[0]->qtyMilli = 500;
  save();
  EXPECT_EQ(whoOwesAsked.size(), 1u);
  EXPECT_TRUE(moneyBackAsked.empty()) << "a walk-in's money is paid back without a question";
  EXPECT_EQ(tool(paid), "5000");
  EXPECT_EQ(tool(walkIn), "0");
}

// A walk-in bill to a typed name, edited to more than was paid: asked as a new bill is,
// the rest is either paid now or stays pending on the customer, who then owes only the
// rest, with the money paid on the bill on her own ledger.
struct NamedEditCase {
  const char* mode;
  // True leaves the unpaid rest on the customer, false pays it during the edit.
  bool keepPending;
  const char* owed;    // the customer's balance after the edit
  const char* paid;    // what the bill holds of money paid
  const char* walkIn;  // payments left with no party
};
class NamedWalkInEdit : public BillSaverTest,
                        public ::testing::WithParamInterface<NamedEditCase> {};

TEST_P(NamedWalkInEdit, AsksAndTheMoneyPaidMovesWithTheCustomer) {
  const NamedEditCase& k = GetParam();
  open("sale");
  bill->partyName = "Anita Desai";
  bill->payments.front().mode = k.mode;
  bill->receivedText = "100";
  row("tea");
  save();
  ASSERT_TRUE(errors.empty()) << errors[0];
  // A walk-in bill that is fully paid keeps the typed name without making a customer of it.
  ASSERT_EQ(tool("SELECT COUNT(*) FROM parties WHERE name = 'Anita Desai'"), "0");
  const std::string id = tool("SELECT id FROM invoices");

  edit(id);
  bill->filled()[0]->qtyMilli = 2000;
  // Set after edit, which built a new saver with the default seams. It does to the draft what the
  // person's choice would do, then lets the save go on.
  saver->seams().whoOwes = [&](const BillDraftPtr& b, std::int64_t owed, SaverSeams::Answer done) {
    whoOwesAsked.push_back(owed);
    if (k.keepPending) {
      b->pendingKept = true;
    } else {
      PaymentBlockModel::payInFull(*b, owed);
    }
    done(true);
  };
  save();
  ASSERT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(whoOwesAsked, std::vector<std::int64_t>{20000});
  // An empty text means the customer has no ledger entries at all, which is different from a
  // balance of 0.
  EXPECT_EQ(tool("SELECT coalesce(sum(e.debit_paise - e.credit_paise), '') FROM ledger_entries "
                 "e JOIN parties p ON p.id = e.party_id WHERE p.name = 'Anita Desai'"),
            k.owed);
  EXPECT_EQ(tool("SELECT sum(a.amount_paise) FROM payment_allocations a JOIN payments p ON "
                 "p.id = a.payment_id AND p.status = 'active'"),
            k.paid);
  EXPECT_EQ(tool("SELECT COUNT(*) FROM payments WHERE party_id IS NULL"), k.walkIn);
  EXPECT_EQ(tool("SELECT coalesce(sum(debit_paise - credit_paise), 0) FROM ledger_entries "
                 "WHERE account = 'receivables' AND party_id IS NULL"),
            "0");
}

// The bill grows from 10000 to 20000 with 10000 paid. Kept pending, the customer owes 10000 and
// the old payment moves to her. Paid in full, no customer is made and both payments stay without a
// party.
INSTANTIATE_TEST_SUITE_P(BillSaver, NamedWalkInEdit,
                         ::testing::Values(NamedEditCase{"upi", true, "10000", "10000", "0"},
                                           NamedEditCase{"cash", true, "10000", "10000", "0"},
                                           NamedEditCase{"cash", false, "", "20000", "2"}));

TEST_F(BillSaverTest, AnEditedPartyBillPaidBeyondItsNewAmountAsksWhetherTheMoneyWentBack) {
  open("sale");
  bill->partyId = "p1";
  bill->receivedText = "100";
  row("tea");
  save();
  const std::string id = tool("SELECT id FROM invoices");

  edit(id);
  // 0.4 pieces come to 4000 against 10000 paid, so 6000 is beyond the bill.
  bill->filled()[0]->qtyMilli = 400;
  givenBack = true;
  save();
  ASSERT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(moneyBackAsked, std::vector<std::int64_t>{6000});
  EXPECT_EQ(tool("SELECT amount_paise || ' ' || mode FROM payments WHERE direction = 'out'"),
            "6000 cash");
  // Her statement reads the money given back as such, not as one more payment.
  const auto lines = c.read(queriesProvider)->statement("p1").now();
  // On the statement a payment received is negative and money given back is positive, so the sign
  // picks out the right row.
  const auto back = std::find_if(lines.begin(), lines.end(), [](const StatementRow& r) {
    return r.sourceType == "payment" && r.amountPaise > 0;
  });
  ASSERT_NE(back, lines.end());
  EXPECT_EQ(PartyPageModel::statementTitle(lookupAppLocalizations("en"), *back),
            "Money back (Cash)");
  EXPECT_EQ(back->amountPaise, 6000);

  edit(id);
  // After the 6000 went back the customer has paid 4000. The bill is now 3000, so 1000 is beyond
  // it.
  bill->filled()[0]->qtyMilli = 300;
  givenBack = false;  // stays as an advance
  save();
  EXPECT_EQ(moneyBackAsked, (std::vector<std::int64_t>{6000, 1000}));
  EXPECT_EQ(tool("SELECT COUNT(*) FROM payments WHERE direction = 'out'"), "1");
  // 3000 billed - 10000 paid + 6000 given back leaves -1000, her advance.
  EXPECT_EQ(tool("SELECT sum(debit_paise - credit_paise) FROM ledger_entries WHERE party_id = "
                 "'p1'"),
            "-1000");
}

TEST_F(BillSaverTest, APartyMadeBeforeARefusedBillStaysAndTheNextSaveUsesIt) {
  open("purchase");
  bill->partyName = "Bharat Mills";
  bill->date = "2026-12-10";
  bill->dueDate = "2026-12-01";
  bill->duePicked = true;
  row("tea");
  save();
  ASSERT_EQ(errors.size(), 1u) << "a due date before the bill date is refused";
  // The supplier is stored before the bill is tried and is not undone when the bill is refused.
  EXPECT_EQ(tool("SELECT COUNT(*) FROM parties WHERE name = 'Bharat Mills'"), "1");
  EXPECT_TRUE(c.notifier(openBillsProvider).isOpen(*bill));

  bill->dueDate.reset();
  bill->duePicked = false;
  errors.clear();
  save();
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
  // The second save must use the supplier left by the first instead of making another of the same
  // name.
  EXPECT_EQ(tool("SELECT COUNT(*) FROM parties WHERE name = 'Bharat Mills'"), "1");
  EXPECT_EQ(tool("SELECT p.name FROM invoices i JOIN parties p ON p.id = i.party_id"),
            "Bharat Mills");
}

TEST_F(BillSaverTest, PointsAnotherTabSpentMeanwhileStopTheSaveAndNothingIsStored) {
  open("sale");
  const std::string loyalty = R"({"on":true})";  // a point per 100.00, worth 1.00
  c.read(databaseProvider)->execute("UPDATE business SET loyalty_settings = ?", {loyalty});
  BillLine line;
  line.name = "Rice";
  line.unit = "kg";
  line.qtyMilli = 1000;
  line.unitPricePaise = 80000;
  BillOptions earning;
  earning.partyId = "p1";
  c.read(repositoryProvider)->createBill({line}, earning);  // 8 points

  bill->cash = false;
  bill->partyId = "p1";
  row("tea");
  // Asks for 6 of the 8 points, which is still possible at this moment. The settings are the same
  // text as stored, so both sides value a point alike.
  TotalsModel::usePoints(*bill, 6, LoyaltySettings::parse(loyalty));
  // The customer's other tab is saved first with 5 of the 8 points.
  line.unitPricePaise = 1000;
  // At 10.00 this bill is too small to earn a point, so spending 5 leaves exactly 8 - 5 = 3.
  BillOptions other = earning;
  other.pointsRedeemed = 5;
  c.read(repositoryProvider)->createBill({line}, other);

  save();
  ASSERT_EQ(errors.size(), 1u) << "the same points were spent twice";
  // Just the other tab's 5 points are spent, and the two invoices are those made through the
  // repository.
  EXPECT_EQ(tool("SELECT sum(points_redeemed) FROM invoices"), "5");
  EXPECT_EQ(tool("SELECT COUNT(*) FROM invoices"), "2");
  EXPECT_TRUE(c.notifier(openBillsProvider).isOpen(*bill)) << "the bill stays to be mended";
  // The error carries the points left and their worth in paise: 300 reads as 3.00.
  EXPECT_EQ(friendlyError(TextScope::of(&page), PointsNotAvailable(3, 300)).toStdString(),
            "These points are no longer there: 3 points are left, worth \u20B93.00");

  // The 3 that are left can be spent, which brings the total to 5 + 3 = 8.
  TotalsModel::usePoints(*bill, 3, LoyaltySettings::parse(loyalty));
  errors.clear();
  save();
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(tool("SELECT sum(points_redeemed) FROM invoices"), "8");
}

TEST_F(BillSaverTest, APreviewWithATypedSupplierAndProductsLeavesNoRowBehind) {
  open("purchase");
  bill->partyName = "New Traders";
  typed("Ghee", 50000);
  // Counts the four tables a save would write to in one text, so a row left in one of them shows
  // as a difference.
  const std::string counts =
      "SELECT (SELECT COUNT(*) FROM parties) || ',' || (SELECT COUNT(*) FROM items) || ',' || "
      "(SELECT COUNT(*) FROM invoices) || ',' || (SELECT COUNT(*) FROM invoice_lines)";
  const std::string before = tool(counts);
  std::optional<BillDetail> shown;
  saver->seams().preview = [&](const BillDetail& detail,
                               std::function<void(std::optional<BillAction>)> done) {
    shown = detail;
    // Closes the preview with no action chosen, so nothing asks for the bill to be saved.
    done(std::nullopt);
  };
  saver->previewBill();
  ASSERT_TRUE(env.waitFor([&] { return shown.has_value() && !saver->saving(); }));
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
  ASSERT_EQ(shown->lines.size(), 1u);
  EXPECT_EQ(shown->lines[0].name, "Ghee");
  // The preview shows the typed supplier and product as a stored bill would, although the counts
  // below have not moved.
  ASSERT_TRUE(shown->party.has_value());
  EXPECT_EQ(shown->party->name, "New Traders");
  EXPECT_EQ(tool(counts), before);
  EXPECT_TRUE(c.notifier(openBillsProvider).isOpen(*bill));
}

}  // namespace
}  // namespace morvane::business_test
