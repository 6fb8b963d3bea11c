// Saving the step bill screen: the batch and serial checks by kind, what the repository
// stores, a price that cannot be remembered after the bill is stored, and a template's
// schedule, save and maker run.
#include "features/step_bill/new_bill_model.h"

#include <gtest/gtest.h>

#include "app/live/live_family.h"
#include "data/repositories/queries/sql_rows.h"
#include "features/step_bill/repeat_tile_model.h"
#include "features/step_bill/step_bill_fixture.h"

namespace morvane::business_test {
namespace {

using NewBillSaveTest = StepBillTest;

// The first column of the first row, as a number.
std::int64_t count(ProviderContainer& c, const std::string& sql) {
  // The statement runs as a subquery, so any query for a single value fits, not only a count. The
  // -1 for no rows cannot be mistaken for a real count of 0.
  const auto rows = c.read(databaseProvider)->query("SELECT (" + sql + ") AS n");
  return rows.empty() ? -1 : sql::intOf(rows[0], "n");
}

// Oil has a single batch whose expiry changes from case to case. The same batch is proposed,
// questioned or ignored depending on the kind.
TEST_F(NewBillSaveTest, BatchesAreChosenOrConfirmedByKind) {
  // Counted back from the business's own today, so the batch has expired on whatever day the test
  // runs.
  const std::string yesterday = dayBefore(businessToday(c));
  struct Case {
    std::string kind;
    std::optional<std::string> expiry;
    std::string question;  // "" for none
    std::string message;
    bool saves;
  };
  // A return must name its batch and stops with a message. A sale and a delivery challan ask about
  // an expired batch, while a quotation takes it without asking. A repeat bill does not ask about
  // the expiry either: its first question is the schedule.
  const Case cases[] = {
      {"credit_note", std::nullopt, "", "Choose batch: Oil", false},
      {"sale", std::nullopt, "", "", true},
      {"sale", yesterday, "expired", "", false},
      {"delivery_challan", yesterday, "expired", "", false},
      {"quotation", yesterday, "", "", true},
      {"repeat", yesterday, "schedule", "", false},
  };
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO batches (id, item_id, number, expiry_on) VALUES ('b1', 'oil', 'L1', NULL)");
  for (const auto& k : cases) {
    // A case without an expiry stores NULL, which clears the date the case before it left.
    c.read(databaseProvider)
        ->execute("UPDATE batches SET expiry_on = ? WHERE id = 'b1'",
                  {k.expiry ? SqlValue(*k.expiry) : SqlValue()});
    asked.clear();
    messages.clear();
    wentTo.clear();
    // A new model for each case keeps quantities from adding up over the table.
    auto model = open({k.kind, std::string("c1")});
    // The batch as this case stored it, not as the previous one left it.
    ASSERT_TRUE(env.waitFor([&] {
      // A return is told to choose its batch, so there is no proposed one to wait for.
      if (k.kind == "credit_note") return true;
      const auto batch = model->batchOf(product(*model, "oil"));
      return batch && batch->expiryOn == k.expiry;
    })) << k.kind;
    model->bump("oil", 1000);
    const auto lines = model->lines();
    model->save(lines, model->preview(lines));
    if (k.saves) {
      ASSERT_TRUE(env.waitFor([&] { return !wentTo.empty(); })) << k.kind;
      // The bill's id is cut out of the route: the six characters of "/bill/" are skipped and the
      // text from the question mark on is dropped, so "/bill/x1?share=1" gives x1.
      EXPECT_EQ(
          count(c,
                "SELECT COUNT(*) FROM invoice_lines WHERE batch_id = 'b1' AND item_id = 'oil' "
                "AND invoice_id = '" +
                    wentTo[0].substr(6, wentTo[0].find('?') - 6) + "'"),
          1)
          << k.kind << " takes the proposed batch";
    } else {
      // Gives a save that should not happen the time to show itself before its absence is checked.
      env.settle();
      EXPECT_TRUE(wentTo.empty()) << k.kind;
    }
    // A recorded question may carry its text after a colon, and only the part before it is
    // compared. Without a colon find returns npos and the whole entry is kept.
    const std::string first = asked.empty() ? "" : asked[0].substr(0, asked[0].find(':'));
    EXPECT_EQ(first, k.question) << k.kind;
    // Whole lists are compared, so a second message or an unexpected one fails as well.
    EXPECT_EQ(messages,
              k.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.message})
        << k.kind;
  }
}

// The count is in pieces, not in units sold. One dozen needs 12 numbers, so eleven stop the save.
// A quantity of 2500 is two and a half pieces: the message names the whole 2, yet neither two nor
// three numbers let it pass. Having no numbers at all is only a question.
TEST_F(NewBillSaveTest, SerialNumbersMustFitThePiecesOrBeConfirmed) {
  struct Case {
    std::string id;
    std::int64_t qty;
    std::vector<std::string> numbers;
    std::string message;  // the save stops with it; "" asks the question
  };
  std::vector<std::string> eleven;
  for (int i = 1; i <= 11; ++i) eleven.push_back("E" + std::to_string(i));
  const Case cases[] = {
      {"egg", 1000, eleven, "Egg: enter one number per piece (12)"},
      {"fan", 2500, {"A1", "A2"}, "Fan: enter one number per piece (2)"},
      {"fan", 2500, {"A1", "A2", "A3"}, "Fan: enter one number per piece (2)"},
      {"fan", 1000, {}, ""},
  };
  for (const auto& k : cases) {
    messages.clear();
    asked.clear();
    auto model = open({"sale", std::string("c1")});
    // The larger unit has to be set before the lines are built, since it turns the quantity 1000
    // into 12 pieces.
    if (k.id == "egg") model->state().sizeOverrides["egg"] = 12000;  // sold by the dozen
    model->bump(k.id, k.qty);
    // The numbers go straight into the state, past the picker, which would otherwise set the
    // quantity to match them.
    if (!k.numbers.empty()) model->state().chosenSerials[k.id] = k.numbers;
    const auto lines = model->lines();
    model->save(lines, model->preview(lines));
    ASSERT_TRUE(env.waitFor([&] { return !messages.empty() || !asked.empty(); }))
        << k.id << " " << k.qty;
    env.settle();  // room for a second message or question
    if (!k.message.empty()) {
      EXPECT_EQ(messages, std::vector<std::string>{k.message}) << k.id << " " << k.qty;
      EXPECT_TRUE(asked.empty());
    } else {
      EXPECT_EQ(asked, std::vector<std::string>{"serials: Fan: Numbers not entered"});
    }
  }
  // The routes are not cleared between the cases, so this one check covers all four, including the
  // question that was dismissed.
  EXPECT_TRUE(wentTo.empty());

  // From here the fixture answers yes to questions, so the fan without numbers goes through.
  confirm = true;
  auto model = open({"sale", std::string("c1")});
  model->bump("fan", 1000);
  const auto lines = model->lines();
  model->save(lines, model->preview(lines));
  ASSERT_TRUE(env.waitFor([&] { return !wentTo.empty(); })) << "Save anyway saves";
  EXPECT_EQ(wentTo[0].rfind("/bill/", 0), 0u);
}

// The two calls follow each other at once, while the first still reads in the background. The
// model must count as saving from the first press on, not only when the bill is written, or two
// bills would be stored.
TEST_F(NewBillSaveTest, ASecondPressWhileTheSerialsAreReadStartsNoSecondSave) {
  confirm = true;
  auto model = open({"sale", std::string("c1")});
  model->bump("fan", 1000);
  const auto lines = model->lines();
  model->save(lines, model->preview(lines));
  model->save(lines, model->preview(lines));
  ASSERT_TRUE(env.waitFor([&] { return !wentTo.empty(); }));
  // A second save would end later than the first, so it gets extra time to appear.
  env.settle(300);
  EXPECT_EQ(wentTo.size(), 1u);
  EXPECT_EQ(count(c, "SELECT COUNT(*) FROM invoices"), 1);
  // The second press must not repeat the question either.
  EXPECT_EQ(asked.size(), 1u);
}

// The id given to the screen matches no stored party. It has to leave the state once the lookup
// has come back, or the bill would be stored with an id that leads nowhere.
TEST_F(NewBillSaveTest, ALinkedPartyThatIsNotHereIsDroppedAndTheBillStoresNone) {
  auto model = open({"sale", std::string("ghost")});
  ASSERT_TRUE(env.waitFor([&] { return !model->state().partyId.has_value(); }));
  EXPECT_FALSE(model->state().customerChosen);
  EXPECT_EQ(model->partyName(), std::nullopt);
  model->bump("tea", 1000);
  const auto lines = model->lines();
  model->save(lines, model->preview(lines));
  ASSERT_TRUE(env.waitFor([&] { return !wentTo.empty(); }));
  EXPECT_EQ(count(c, "SELECT COUNT(*) FROM invoices WHERE party_id IS NULL"), 1);

  // The counterpart: a party that does exist passes the same lookup and keeps its id.
  auto known = open({"sale", std::string("c1")});
  EXPECT_TRUE(env.waitFor([&] { return known->partyName() == "Asha"; }));
  EXPECT_EQ(known->state().partyId, "c1");
}

// The cost of 12000 lies above the selling price of 10000. Only kinds that show margins ask about
// it, and here the question is dismissed.
TEST_F(NewBillSaveTest, LinesBelowCostAreConfirmedWhereMarginsShow) {
  costs["tea"] = 12000;  // sold at 100
  for (const std::string kind : {"sale", "repeat", "credit_note"}) {
    asked.clear();
    auto model = open({kind, std::string("c1")});
    model->bump("tea", 1000);
    const auto lines = model->lines();
    model->save(lines, model->preview(lines));
    if (kind != "credit_note") {
      EXPECT_TRUE(env.waitFor([&] { return !asked.empty(); })) << kind;
    } else {
      // The return's save runs in the background and ends with the page that started it:
      // wait for it while the page is still there.
      ASSERT_TRUE(env.waitFor([&] { return !wentTo.empty(); }));
    }
    // For a repeat bill the schedule question would come next, so this leaves time to see that
    // dismissing the first question ends the save.
    env.settle();
    const auto expected =
        kind == "credit_note" ? std::vector<std::string>{} : std::vector<std::string>{"below cost"};
    EXPECT_EQ(asked, expected) << kind << ": dismissed, nothing further is asked";
  }
  // Routes add up over the three kinds, so a single entry means that neither the sale nor the
  // repeat bill was saved.
  ASSERT_EQ(wentTo.size(), 1u) << "only the return, which shows no margins, is saved";
  EXPECT_EQ(wentTo[0].rfind("/bill/", 0), 0u);
}

// There is no party to owe the money to, so the payment is stored without the paid-now tick being
// set: two teas at 10000 make 20000, paid back by the chosen mode.
TEST_F(NewBillSaveTest, AWalkInReturnGivesTheWholeTotalBackInTheChosenMode) {
  auto model = open({"credit_note"});
  model->bump("tea", 2000);
  model->state().payMode = "upi";
  const auto lines = model->lines();
  const auto taxes = model->preview(lines);
  model->save(lines, taxes);
  ASSERT_TRUE(env.waitFor([&] { return !wentTo.empty(); }));
  // The last eight characters are the length of "?share=1".
  EXPECT_EQ(wentTo[0].substr(wentTo[0].size() - 8), "?share=1");
  EXPECT_EQ(count(c, "SELECT COUNT(*) FROM payments WHERE mode = 'upi' AND amount_paise = " +
                         std::to_string(taxes.totalPaise)),
            1);
  EXPECT_EQ(taxes.totalPaise, 20000);
  EXPECT_FALSE(model->state().saving);
}

TEST_F(NewBillSaveTest, AFailedPriceUpdateStillOpensTheStoredBillOnce) {
  // Without the "items" right the product's price cannot be changed, the bill can.
  env.publish(sessionWith({person("u1", {kShopA}, {"billing"})}, "u1", shop(kShopA)));
  auto model = open({"sale", std::string("c1")});
  model->bump("tea", 1000);
  // The line is typed at 12000 and the product is marked to take that price over, which is the
  // step that fails after the bill has been stored.
  model->state().typedPrices["tea"] = 12000;
  model->state().priceUpdateIds.insert("tea");
  const auto lines = model->lines();
  model->save(lines, model->preview(lines));
  ASSERT_TRUE(env.waitFor([&] { return !wentTo.empty(); }));
  // One error is reported, the bill stays, and the product keeps its 10000. The saving mark must
  // also be cleared on this path, or the screen would stay locked.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(count(c, "SELECT COUNT(*) FROM invoices"), 1);
  EXPECT_EQ(count(c, "SELECT sale_price_paise FROM items WHERE id = 'tea'"), 10000);
  EXPECT_FALSE(model->state().saving);
}

TEST_F(NewBillSaveTest, ATemplateAsksItsScheduleSavesAndStartsOneMakerRun) {
  auto model = open({"repeat", std::string("c1")});
  model->bump("tea", 1000);
  const auto lines = model->lines();

  // No schedule has been set as the answer yet, so the dialog counts as dismissed. The save must
  // stop there and clear its saving mark, since the second save below runs on the same model.
  model->save(lines, model->preview(lines));
  ASSERT_TRUE(env.waitFor([&] { return !asked.empty(); }));
  env.settle();  // room for a save the dismissal must not start
  EXPECT_EQ(asked, std::vector<std::string>{"schedule"});
  EXPECT_EQ(count(c, "SELECT COUNT(*) FROM repeat_bills"), 0) << "dismissed: nothing saved";
  EXPECT_FALSE(model->state().saving);
  EXPECT_TRUE(wentTo.empty());

  // With a schedule as the answer, the same lines are saved again and the screen goes to the list
  // of repeat bills instead of to a bill.
  scheduleAnswer = RepeatSchedule::from({"weekly", 1, std::nullopt, businessToday(c)});
  model->save(lines, model->preview(lines));
  ASSERT_TRUE(env.waitFor([&] { return !wentTo.empty(); }));
  EXPECT_EQ(wentTo, std::vector<std::string>{"/repeat-bills"});
  EXPECT_EQ(
      count(c, "SELECT COUNT(*) FROM repeat_bills WHERE frequency = 'weekly' AND party_id = 'c1'"),
      1);
  // The maker starts in the background after the save. The first wait sees one run, and the
  // settling after it leaves room for a second one that must not come.
  EXPECT_TRUE(env.waitFor([&] { return makerRuns == 1; }));
  env.settle();
  EXPECT_EQ(makerRuns, 1);
}

}  // namespace
}  // namespace morvane::business_test
