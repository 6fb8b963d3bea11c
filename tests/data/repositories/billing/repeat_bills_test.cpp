// Repeat-bill templates and the maker: the template line form, the payloads of a save, the
// due dates the maker bills (weekly, month ends, end dates, payment terms), that a second run
// makes nothing, and that a refused template neither stops the others nor is reported twice.
#include "data/repositories/billing_repository.h"
#include "domain/ids/deterministic_id.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// "Today" in the fixture is 2025-04-10, a Thursday.
class RepeatBillMaker : public RepositoryTest {
 protected:
  // save() puts "i1" on its line and uses "p1" unless told otherwise, so both must exist before a
  // template is made.
  void SetUp() override {
    RepositoryTest::SetUp();
    item("i1");
    party("p1");
  }
  // No template id is passed, so a call makes a new template and returns its id.
  std::string save(const RepeatScheduleFields& fields, const std::string& partyId = "p1") {
    return make()->saveRepeatBill(std::nullopt, {saleLine("i1")}, std::string("Monthly milk"),
                                  partyId, RepeatSchedule::from(fields));
  }
  std::vector<std::string> datesOf(const std::string& templateId) {
    std::vector<std::string> out;
    // The dates are stored as year-month-day text, so sorting them as text puts them in calendar
    // order. The query selects one column, which is why the first entry of the row is the date.
    for (const auto& row : db->query(
             "SELECT invoice_date FROM invoices WHERE repeat_bill_id = ? ORDER BY invoice_date",
             {templateId})) {
      out.push_back(std::get<std::string>(row.begin()->second));
    }
    return out;
  }
  // Refusals pile up here over several runs; a test that wants those of one run alone must clear
  // the list first.
  std::vector<RepeatBillRefusal> refusals;
  std::vector<std::string> run(RepositoryOptions o) {
    return make(std::move(o))->makeDueRepeatBills([this](const RepeatBillRefusal& r) {
      refusals.push_back(r);
    });
  }
  std::vector<std::string> run() { return run(options()); }
};

TEST(RepeatBillTemplateLines, TemplateLineKeepsOnlyTheKeysItNeedsAndReadsBack) {
  BillLine plain = saleLine("i1");
  EXPECT_EQ(BillingRepository::templateLineJson(plain).dump(),
            R"({"item_id":"i1","name":"Soap","hsn_sac":"3401","unit":"pcs","qty_milli":2000,)"
            R"("unit_price_paise":5000,"discount_paise":0,"tax_rate_bp":1800,)"
            R"("price_includes_tax":false})");

  BillLine full = plain;
  // The id and serials belong to one particular bill line, so the template drops them; the unit
  // size, details and batch are kept. A unit size is written only when it differs from 1000, and
  // reading fills that value in again.
  full.id = "line-1";
  full.serials = {"S1"};
  full.unitSizeMilli = 12000;
  full.details = nlohmann::ordered_json{{"colour", "red"}};
  full.batchId = "b1";
  // This line has neither an item nor an HSN code, to show that absent values are still absent
  // after reading back.
  BillLine freeText = saleLine();
  freeText.hsnSac.reset();
  const Payload list = {BillingRepository::templateLineJson(full),
                        BillingRepository::templateLineJson(plain),
                        BillingRepository::templateLineJson(freeText)};
  EXPECT_EQ(list[0].dump(),
            R"({"item_id":"i1","name":"Soap","hsn_sac":"3401","unit":"pcs","qty_milli":2000,)"
            R"("unit_price_paise":5000,"discount_paise":0,"tax_rate_bp":1800,)"
            R"("price_includes_tax":false,"unit_size_milli":12000,"details":{"colour":"red"},)"
            R"("batch_id":"b1"})");

  const auto back = BillingRepository::templateLines(list.dump());
  BillLine expected = full;
  // The line read back equals the full one except for the two fields that the template form leaves
  // out.
  expected.id.reset();
  expected.serials.clear();
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0], expected);
  EXPECT_EQ(back[1], plain);
  EXPECT_EQ(back[1].unitSizeMilli, 1000);
  EXPECT_EQ(back[2], freeText);
}

TEST_F(RepeatBillMaker, SaveWritesTheTemplateAndItsSwitches) {
  const std::string id = save({"weekly", 1, std::nullopt, "2025-04-02"});
  // A new template is switched on and tied to the device that saved it. The edit that follows
  // sends neither of those two keys, so changing the lines or the schedule does not touch the
  // switches.
  EXPECT_EQ(outboxPayload(0).dump(),
            R"({"party_id":"p1","lines":[)" +
                BillingRepository::templateLineJson(saleLine("i1")).dump() +
                R"(],"notes":"Monthly milk","frequency":"weekly","weekday":1,"month_day":null,)"
                R"("start_on":"2025-04-02","end_on":null,"active":true,)"
                R"("maker_device_id":"device-1"})");
  // Going from weekly to monthly sends the weekday as an explicit null, which clears the old
  // value. A month day of 0 stands for the last day of the month.
  make()->saveRepeatBill(
      id, {saleLine("i1")}, std::nullopt, "p1",
      RepeatSchedule::from({"monthly", std::nullopt, 0, "2025-01-10", std::string("2025-12-31")}));
  EXPECT_EQ(outboxPayload(1).dump(),
            R"({"party_id":"p1","lines":[)" +
                BillingRepository::templateLineJson(saleLine("i1")).dump() +
                R"(],"notes":null,"frequency":"monthly","weekday":null,"month_day":0,)"
                R"("start_on":"2025-01-10","end_on":"2025-12-31"})");
  make()->setRepeatBillActive(id, false);
  make()->moveRepeatBill(id, "device-2");
  EXPECT_EQ(outboxPayload(2).dump(), R"({"active":false})");
  EXPECT_EQ(outboxPayload(3).dump(), R"({"maker_device_id":"device-2"})");
  // Deletion sends an empty payload, and the row stays in the table with deleted_at set.
  make()->deleteRepeatBill(id);
  EXPECT_EQ(outboxPayload(4).dump(), "{}");
  EXPECT_EQ(count("SELECT count(*) FROM repeat_bills WHERE deleted_at IS NOT NULL"), 1);

  const auto schedule = RepeatSchedule::from({"weekly", 1, std::nullopt, "2025-04-02"});
  try {
    make()->saveRepeatBill(std::nullopt, {}, std::nullopt, "p1", schedule);
    FAIL() << "saved without lines";
  } catch (const RepositoryArgumentError& e) {
    EXPECT_STREQ(e.what(), "A repeat bill needs at least one line.");
  }
  // The template is already deleted by now, but the errors are still about the read-only device
  // here and the missing right below.
  EXPECT_THROW(make(options(), false)->setRepeatBillActive(id, true), ReadOnlyDevice);
  RepositoryOptions noBilling = options();
  noBilling.rights = {"stock"};
  EXPECT_THROW(make(noBilling)->deleteRepeatBill(id), NotAllowed);
}

TEST_F(RepeatBillMaker, MakesEachDueDateOnceWithItsOwnId) {
  // Weekday 1 is Monday, so the first due date after the start is 7 April; the next, 14 April,
  // lies after the fixture's today of 10 April.
  const std::string weekly = save({"weekly", 1, std::nullopt, "2025-04-02"});  // a Wednesday
  const std::string monthEnd = save({"monthly", std::nullopt, 0, "2025-01-10"});
  // The end date of 15 March falls before that month's end, so January and February are the last
  // bills. The total is 1 weekly + 3 month ends + 2 here = 6.
  const std::string ended =
      save({"monthly", std::nullopt, 0, "2025-01-10", std::string("2025-03-15")});
  const auto made = run();
  EXPECT_EQ(made.size(), 6u);
  EXPECT_EQ(datesOf(weekly), std::vector<std::string>{"2025-04-07"});
  EXPECT_EQ(datesOf(monthEnd),
            (std::vector<std::string>{"2025-01-31", "2025-02-28", "2025-03-31"}));
  EXPECT_EQ(datesOf(ended), (std::vector<std::string>{"2025-01-31", "2025-02-28"}));
  // The id is derived from the template and the date, so working out the same due date again gives
  // the same id.
  EXPECT_EQ(*text("SELECT id FROM invoices WHERE repeat_bill_id = ? AND invoice_date = ?",
                  {weekly, std::string("2025-04-07")}),
            DeterministicId::repeat(weekly, "2025-04-07"));
  EXPECT_EQ(*text("SELECT party_id || '|' || notes || '|' || type || '|' || status FROM "
                  "invoices WHERE repeat_bill_id = ? LIMIT 1",
                  {weekly}),
            "p1|Monthly milk|sale|final");

  // The second run has the same due dates before it, so an unchanged outbox shows that it neither
  // bills them again nor records any other change.
  const std::int64_t outbox = rows("outbox");
  EXPECT_TRUE(run().empty());
  EXPECT_EQ(rows("outbox"), outbox);
  EXPECT_TRUE(refusals.empty());
}

TEST_F(RepeatBillMaker, PaymentTermsSetTheDueDate) {
  db->execute("UPDATE business SET payment_terms_days = 15");
  // The only due date up to today is 20 March, and 15 days later is 4 April. The April bill is not
  // due yet, so the query finds a single row.
  const std::string id = save({"monthly", std::nullopt, 20, "2025-03-01"});
  run();
  EXPECT_EQ(*text("SELECT due_date FROM invoices WHERE repeat_bill_id = ?", {id}), "2025-04-04");
}

TEST_F(RepeatBillMaker, MakesNothingWhereItMustNot) {
  const std::string mine = save({"monthly", std::nullopt, 0, "2025-01-10"});
  party("gone");
  const std::string ofDeletedParty = save({"monthly", std::nullopt, 0, "2025-01-10"}, "gone");
  db->execute("UPDATE parties SET deleted_at = 1 WHERE id = 'gone'");
  // Templates are saved for device-1, the device these runs use, so moving this one to device-2
  // takes it out of their reach.
  const std::string moved = save({"monthly", std::nullopt, 0, "2025-01-10"});
  make()->moveRepeatBill(moved, "device-2");
  const std::string off = save({"monthly", std::nullopt, 0, "2025-01-10"});
  make()->setRepeatBillActive(off, false);

  EXPECT_TRUE(run(options()).size() == 3u);
  EXPECT_EQ(datesOf(mine).size(), 3u);
  for (const auto& id : {ofDeletedParty, moved, off}) EXPECT_TRUE(datesOf(id).empty());

  // Not for a user without billing, a read-only computer, or before the first sync after a
  // restore; none of them fails.
  const std::string later = save({"weekly", 1, std::nullopt, "2025-04-02"});
  // `later` has been due since 7 April and was saved after the run above, so these runs do have a
  // bill to make and an empty result means they held back.
  RepositoryOptions noBilling = options();
  noBilling.rights = {"stock"};
  EXPECT_TRUE(run(noBilling).empty());
  EXPECT_TRUE(make(options(), false)->makeDueRepeatBills().empty());
  // This state stays in the database, so it is set last; set earlier, it could by itself explain
  // why the other two runs made nothing.
  db->setState("restored_from_backup", "1");
  EXPECT_TRUE(run().empty());
  EXPECT_TRUE(datesOf(later).empty());
}

TEST_F(RepeatBillMaker, ARefusalSkipsClosedDatesGoesOnAndIsReportedOnce) {
  // Books closed up to 28 February: the January and February month ends can never be made.
  const std::string monthEnd = save({"monthly", std::nullopt, 0, "2025-01-10"});
  // A line whose amount overflows is refused by bill creation at every date.
  BillLine broken = saleLine();
  // The quantity itself still fits in 64 bits, but multiplied by the unit price it does not.
  // Saving the template accepts it, so the refusal comes only when a bill is made.
  broken.qtyMilli = 4'000'000'000'000'000'000;
  const std::string refused =
      make()->saveRepeatBill(std::nullopt, {broken}, std::nullopt, "p1",
                             RepeatSchedule::from({"weekly", 1, std::nullopt, "2025-03-01"}));
  const std::string weekly = save({"weekly", 1, std::nullopt, "2025-04-02"});

  RepositoryOptions closed = options();
  // The closing date is included, so 28 February is refused as well and 31 March is the first
  // month end that can be billed.
  closed.booksClosedUntil = "2025-02-28";
  run(closed);
  EXPECT_EQ(datesOf(monthEnd), std::vector<std::string>{"2025-03-31"});
  EXPECT_TRUE(datesOf(refused).empty());
  EXPECT_EQ(datesOf(weekly), std::vector<std::string>{"2025-04-07"});
  // Two refusals come from the closed month ends, which are skipped one by one, and one from the
  // broken template, which stops at its first date. That date is 3 March, the first Monday after
  // its start on Saturday 1 March.
  ASSERT_EQ(refusals.size(), 3u);
  EXPECT_EQ(refusals[0].templateId, monthEnd);
  EXPECT_EQ(refusals[0].date, "2025-01-31");
  EXPECT_EQ(refusals[0].code, "period_closed");
  EXPECT_EQ(refusals[1].date, "2025-02-28");
  // Only the first refused date of the broken template: its later dates wait for it.
  EXPECT_EQ(refusals[2].templateId, refused);
  EXPECT_EQ(refusals[2].date, "2025-03-03");

  // The next hourly run, on a repository built afresh, makes nothing and reports nothing new.
  refusals.clear();
  // The broken template is still due, but its refusal was reported before. As the repository is a
  // new object, what was already reported cannot be remembered in the old one.
  EXPECT_TRUE(run(closed).empty());
  EXPECT_TRUE(refusals.empty());
}

}  // namespace
}  // namespace morvane::repo_test
