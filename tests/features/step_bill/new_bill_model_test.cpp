// The step bill screen's rules over an open business: what each kind offers, where a
// line's price comes from, taps and scans with their pickers, the line edits, the due
// date and the template fill.
#include "features/step_bill/new_bill_model.h"

#include <gtest/gtest.h>

#include "app/live/live_family.h"
#include "features/step_bill/step_bill_fixture.h"
#include "l10n/app_localizations.h"

namespace morvane::business_test {
namespace {

using NewBillModelTest = StepBillTest;

// Each row pairs the arguments of one screen with all that must follow from them. The kind alone
// settles the save label and the four flags, while the title also looks at the repeat bill id:
// "repeat" without one is new, and with "r1" it is a change.
TEST(StepKind, TitlesButtonsAndChoicesFollowTheKind) {
  const auto texts = lookupAppLocalizations("en");
  struct Case {
    StepBillArgs args;
    std::string title;
    std::string save;
    bool incoming, carriesMoney, fallsDue, marginKind;
  };
  const Case cases[] = {
      {{"credit_note"}, "Return without bill", "Save return", true, true, false, false},
      {{"repeat"}, "New repeat bill", "Choose when", false, false, false, true},
      {{"repeat", std::nullopt, "r1"},
       "Change repeat bill",
       "Choose when",
       false,
       false,
       false,
       true},
      {{"purchase"}, "New supplier bill", "Save supplier bill", true, true, true, false},
      {{"purchase_order"}, "New supplier order", "Save order", true, false, false, false},
      {{"sale"}, "New bill", "Save & Share", false, true, true, true},
      {{"quotation"}, "New price quote", "Save & Share", false, false, false, true},
  };
  // The flags vary separately, so none can stand in for another: a purchase order is incoming but
  // carries no money, and a return carries money but never falls due.
  for (const auto& k : cases) {
    const StepKind kind{k.args.kind};
    EXPECT_EQ(stepBillTitle(texts, k.args), k.title);
    EXPECT_EQ(stepBillSaveLabel(texts, k.args.kind), k.save) << k.args.kind;
    EXPECT_EQ(kind.incoming(), k.incoming) << k.args.kind;
    EXPECT_EQ(kind.carriesMoney(), k.carriesMoney) << k.args.kind;
    EXPECT_EQ(kind.fallsDue(), k.fallsDue) << k.args.kind;
    EXPECT_EQ(kind.marginKind(), k.marginKind) << k.args.kind;
  }
}

// The bill is open for supplier s1. Tea has a bill from s1 and rice only one from s2, so the four
// products each reach a different step of the price fallback.
TEST_F(NewBillModelTest, APurchaseTapFallsBackThroughItsPricesAndOpensTheLineDialog) {
  auto repo = c.read(repositoryProvider);
  // Stores a purchase bill of one piece; quantities count thousandths, so 1000 is one. The item id
  // serves as the line's name too.
  auto bought = [&](const std::string& party, const std::string& item, std::int64_t price) {
    BillLine line;
    line.itemId = item;
    line.name = item;
    line.unit = "pcs";
    line.qtyMilli = 1000;
    line.unitPricePaise = price;
    BillOptions options;
    options.type = "purchase";
    options.partyId = party;
    repo->createBill({line}, options);
  };
  bought("s1", "tea", 9000);   // the party's own last price
  bought("s2", "rice", 4000);  // only another supplier's bill
  auto model = open({"purchase", std::string("s1")});
  // The party's last prices arrive after the model opens. A tap before that could miss tea's 9000
  // and fall through to a later price source.
  ASSERT_TRUE(env.waitFor([&] { return model->lastFor("tea", 1000).has_value(); }));

  struct Case {
    std::string id;
    std::int64_t price;
  };
  // tea: last price; soap: its purchase price; rice: the latest purchase bill; soapbar: 0.
  for (const Case& k : {Case{"tea", 9000}, {"soap", 2000}, {"rice", 4000}, {"soapbar", 0}}) {
    // Emptied for each product, so the comparison below proves that one tap opens exactly one
    // dialog.
    asked.clear();
    ASSERT_TRUE(finish([&](auto done) { model->tapItem(product(*model, k.id), 1000, done); }));
    // The price found is stored as a typed price, even when it is 0: at() would throw for soapbar
    // if the tap had left the entry out.
    EXPECT_EQ(model->state().typedPrices.at(k.id), k.price) << k.id;
    EXPECT_EQ(model->state().quantities.at(k.id), 1000) << k.id;
    EXPECT_EQ(asked, std::vector<std::string>{"line " + k.id});
    // The dialog has to open on the same price that the tap stored.
    EXPECT_EQ(lineAsked->pricePaise, k.price) << k.id;
  }
}

// The sale stored here differs from the product in both price and tax flag: 2500 without tax
// against the product's 3000 with tax. Either source can thus be told from the other in the
// checks.
TEST_F(NewBillModelTest, CustomerPricesGiveTheLastSalePriceAndItsTaxFlagWithoutTheDiscount) {
  BillLine sold;
  sold.itemId = "soap";
  sold.name = "Soap";
  sold.unit = "pcs";
  sold.qtyMilli = 1000;
  sold.unitPricePaise = 2500;
  sold.priceIncludesTax = false;
  BillOptions options;
  options.partyId = "c1";
  c.read(repositoryProvider)->createBill({sold}, options);

  // The sale to c1 is already stored, yet with the setting off the product's own price, discount
  // and tax flag hold. The discount reads as a percentage in hundredths, so 1000 is 10 %.
  auto off = open({"sale", std::string("c1")});
  const ItemStock soap = product(*off, "soap");
  EXPECT_EQ(off->priceOf(soap), 3000) << "customer_prices off";
  EXPECT_EQ(off->discountOf(soap), (LineDiscount{true, 1000}));
  EXPECT_TRUE(off->includesTax(soap));

  // The setting is written straight into the business row, and a new model is opened to see it.
  c.read(databaseProvider)
      ->execute(R"(UPDATE business SET item_settings = '{"customer_prices":true}')");
  auto on = open({"sale", std::string("c1")});
  // The last price is looked up in the background, so priceOf may still give 3000 at first.
  ASSERT_TRUE(env.waitFor([&] { return on->priceOf(soap) == 2500; }));
  // Once the last price applies, the product's 10 % is not taken off it as well, and the tax flag
  // comes from the sold line.
  EXPECT_EQ(on->discountOf(soap), std::nullopt);
  EXPECT_FALSE(on->includesTax(soap));

  // The setting is still on here and the party is the same, so only the kind can explain the
  // return to 3000.
  auto credit = open({"credit_note", std::string("c1")});
  EXPECT_EQ(credit->priceOf(soap), 3000) << "a return uses no last price";
}

// Quantities and unit sizes both count thousandths. With a unit of 12 pieces, 6 pieces are half a
// unit, or 500. 5 pieces would be 416.67 thousandths, which is no whole number, so there is no
// quantity. Tea is sold by the single piece, so 3 pieces give 3000.
TEST_F(NewBillModelTest, PiecesBecomeAQuantityOnlyWhenTheyFillTheUnit) {
  auto model = open({"sale"});
  const ItemStock egg = product(*model, "egg");
  const ItemStock tea = product(*model, "tea");
  model->state().sizeOverrides["egg"] = 12000;  // the dozen
  EXPECT_EQ(model->unitSize(egg), 12000);
  EXPECT_EQ(model->qtyFor(egg, 6), 500);
  EXPECT_EQ(model->qtyFor(egg, 5), std::nullopt);
  EXPECT_EQ(model->qtyFor(tea, 3), 3000);
  // The way back: one whole unit of 12000 is 12 pieces.
  EXPECT_EQ(model->pieces(egg, 1000), 12);
}

// The number before the star is the quantity, and what follows is looked up as a barcode or part
// of a name. Without a star one unit is added.
TEST_F(NewBillModelTest, AScanAddsItsQuantityOnceToTheOneProductItNames) {
  auto model = open({"sale"});
  const auto products = model->products();
  struct Case {
    std::string text;
    std::string id;
    std::int64_t qty;  // after the scan
  };
  // The cases share one model, so their order counts: tea has 3000 from the first scan and the
  // last one brings it to 4000.
  const Case cases[] = {
      {"3*0123", "tea", 3000},    // the barcode
      {"0.5*rice", "rice", 500},  // the one name that holds it
      {"0123", "tea", 4000},      // a further unit
  };
  for (const auto& k : cases) {
    ASSERT_TRUE(finish([&](auto done) { model->onScan(k.text, products, done); })) << k.text;
    EXPECT_EQ(model->qtyOf(k.id), k.qty) << k.text;
    EXPECT_EQ(model->state().notFoundText, std::nullopt) << k.text;
  }

  // A name that fits two products adds neither, even though "soap" is the whole name of one of
  // them. The text kept for the message has lost its "2*".
  ASSERT_TRUE(finish([&](auto done) { model->onScan("2*soap", products, done); }));
  EXPECT_EQ(model->state().notFoundText, std::optional<std::string>("soap"))
      << "Soap and Soap bar both hold it";
  EXPECT_EQ(model->qtyOf("soap"), 0);
  EXPECT_EQ(model->qtyOf("soapbar"), 0);
}

// The typed "f 9" finds the stock number F9, so case and spaces make no difference to the match.
// The second pass scans the same number again, and both the quantity and the list of numbers must
// stay as they were.
TEST_F(NewBillModelTest, AScannedSerialInStockAddsOneUnitWithItAndOnlyOnce) {
  auto model = open({"sale"});
  const auto products = model->products();
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(finish([&](auto done) { model->onScan("f 9", products, done); }));
    EXPECT_EQ(model->qtyOf("fan"), 1000) << pass;
    EXPECT_EQ(model->state().chosenSerials.at("fan"), std::vector<std::string>{"F9"}) << pass;
  }
  EXPECT_TRUE(asked.empty()) << "no picker for a scanned number";
}

// The fixture's pickers answer as cancelled until a test sets an answer. A return asks for the
// batch of oil on a tap and on a scan alike, and neither may leave a quantity behind.
TEST_F(NewBillModelTest, ACancelledPickerAddsNothingAndChosenSerialsSetTheQuantity) {
  auto credit = open({"credit_note", std::string("c1")});
  const auto products = credit->products();
  const ItemStock oil = product(*credit, "oil");
  ASSERT_TRUE(finish([&](auto done) { credit->tapItem(oil, 1000, done); }));
  ASSERT_TRUE(finish([&](auto done) { credit->onScan("3*oil", products, done); }));
  EXPECT_EQ(credit->qtyOf("oil"), 0);
  EXPECT_EQ(asked, (std::vector<std::string>{"batch oil", "batch oil"}));

  // The record of questions is not cleared from here on, so the count at the end covers both
  // serial pickers of this sale: the cancelled one and the answered one.
  auto sale = open({"sale"});
  const ItemStock fan = product(*sale, "fan");
  ASSERT_TRUE(finish([&](auto done) { sale->onScan("3*fan", products, done); }));
  EXPECT_EQ(sale->qtyOf("fan"), 0) << "the serial picker was cancelled";

  // From now on the picker returns two numbers. The scan asked for 3, but the quantity follows the
  // numbers and becomes 2000.
  serialAnswer = std::vector<std::string>{"A1", "A2"};
  ASSERT_TRUE(finish([&](auto done) { sale->onScan("3*fan", products, done); }));
  EXPECT_EQ(sale->qtyOf("fan"), 2000) << "two numbers stand over the scanned 3";
  // With numbers already chosen, a tap just adds its 1000 without opening the picker again.
  ASSERT_TRUE(finish([&](auto done) { sale->tapItem(fan, 1000, done); }));
  EXPECT_EQ(sale->qtyOf("fan"), 3000);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "serials fan"), 2) << "not on a further tap";
}

// In the edits below the first field asks for the product's price to be updated too, the second is
// the quantity, and then come the price, the discount and the unit size.
TEST_F(NewBillModelTest, AnUnchangedSaleLineKeepsFollowingTheRulesAPurchaseLineIsTyped) {
  auto sale = open({"sale"});
  const ItemStock soap = product(*sale, "soap");
  sale->bump("soap", 1000);
  // Price and discount are read back from the model, so this edit changes nothing but the
  // quantity, from 1000 to 2000.
  LineEdit same{false, 2000, sale->priceOf(soap), sale->discountOf(soap), 1000, std::nullopt};
  sale->applyEdit(soap, same);
  EXPECT_EQ(sale->qtyOf("soap"), 2000);
  // Values equal to the rules leave no override behind; a stored copy would pin the line to
  // today's price and discount.
  EXPECT_FALSE(sale->state().typedPrices.count("soap"));
  EXPECT_FALSE(sale->state().discountOverrides.count("soap"));

  // An empty discount is a choice of its own. It is stored as an entry without a value, which
  // differs from having no entry, where the product's 10 % would apply.
  same.discount = std::nullopt;
  same.pricePaise = 2900;
  same.sizeMilli = 12000;
  sale->applyEdit(soap, same);
  EXPECT_EQ(sale->state().typedPrices.at("soap"), 2900);
  EXPECT_EQ(sale->state().discountOverrides.at("soap"), std::nullopt) << "no discount wins";
  EXPECT_EQ(sale->state().sizeOverrides.at("soap"), 12000);

  auto purchase = open({"purchase", std::string("s1")});
  const ItemStock bought = product(*purchase, "soap");
  // The price equals what the model proposes, yet a purchase records it as typed, unlike the sale
  // above. The leading true also marks the product for a price update.
  purchase->applyEdit(
      bought, LineEdit{true, 1000, purchase->priceOf(bought), std::nullopt, 1000, std::nullopt});
  EXPECT_EQ(purchase->state().typedPrices.at("soap"), 2000);
  EXPECT_TRUE(purchase->state().priceUpdateIds.count("soap"));

  // A quantity of 0 takes the line off, and as it was the only one the bill has no lines left.
  purchase->applyEdit(bought, LineEdit{false, 0, 2000, std::nullopt, 1000, std::nullopt});
  EXPECT_EQ(purchase->qtyOf("soap"), 0) << "removed";
  EXPECT_FALSE(purchase->hasLines());
}

// Dates are held as year-month-day text, so comparing the strings compares the days.
TEST_F(NewBillModelTest, TheDueDateFollowsTermsUntilOneIsChosen) {
  const std::string today = businessToday(c);
  auto model = open({"sale", std::string("c1")});
  // The party's payment terms are read in the background; without them there is no due date to
  // compare with.
  ASSERT_TRUE(env.waitFor([&] { return model->paymentTermsDays().has_value(); }));
  const auto inThirty = model->effectiveDue();
  ASSERT_TRUE(inThirty);
  EXPECT_GT(*inThirty, today);

  // Choosing no date must be told apart from not having chosen, which is what dueChosen records.
  // Without it the empty value would fall back to the terms.
  model->chooseDue(std::nullopt);
  EXPECT_EQ(model->effectiveDue(), std::nullopt) << "No due date wins over the terms";
  EXPECT_TRUE(model->state().dueChosen);
  model->chooseDue(7);
  EXPECT_LT(*model->effectiveDue(), *inThirty);
  // Paid now wins even over the 7 days just chosen.
  model->state().paidNow = true;
  EXPECT_EQ(model->effectiveDue(), std::nullopt);

  // A sale without a party has no terms to follow, and a return never falls due although c1 has
  // terms.
  auto walkIn = open({"sale"});
  EXPECT_EQ(walkIn->effectiveDue(), std::nullopt);
  auto credit = open({"credit_note", std::string("c1")});
  EXPECT_EQ(credit->effectiveDue(), std::nullopt);
}

TEST_F(NewBillModelTest, ATemplateFillsThePartyNoteScheduleAndLines) {
  BillLine line = soap();
  // A unit size other than the usual 1000 shows whether it survives being stored and loaded.
  line.unitSizeMilli = 12000;
  const std::string id =
      c.read(repositoryProvider)
          ->saveRepeatBill(std::nullopt, {line}, std::string("Monthly soap"), "c1",
                           RepeatSchedule::from({"monthly", {}, 5, "2025-01-05"}));
  auto model = open({"repeat", std::nullopt, id});
  model->loadTemplate();
  // Waiting for the end of loading, not for success, lets a failed load show up as the wrong state
  // in the next check instead of as a timeout.
  ASSERT_TRUE(
      env.waitFor([&] { return model->templateLoad() != NewBillModel::TemplateLoad::loading; }));
  ASSERT_EQ(model->templateLoad(), NewBillModel::TemplateLoad::done);
  EXPECT_EQ(model->state().partyId, std::optional<std::string>("c1"));
  EXPECT_TRUE(model->state().customerChosen);
  EXPECT_EQ(model->state().billNote, std::optional<std::string>("Monthly soap"));
  ASSERT_TRUE(model->state().schedule);
  EXPECT_EQ(model->state().schedule->monthDay(), 5);
  // The stored line comes back among the extra lines with its unit size, and it counts as a line
  // of the bill.
  ASSERT_EQ(model->state().extraLines.size(), 1u);
  EXPECT_EQ(model->state().extraLines[0].unitSizeMilli, 12000);
  EXPECT_TRUE(model->hasLines());

  // An id with no stored template must end the load as failed, with an error to show and no
  // customer marked as chosen.
  auto missing = open({"repeat", std::nullopt, std::string("gone")});
  missing->loadTemplate();
  ASSERT_TRUE(
      env.waitFor([&] { return missing->templateLoad() != NewBillModel::TemplateLoad::loading; }));
  EXPECT_EQ(missing->templateLoad(), NewBillModel::TemplateLoad::failed);
  EXPECT_TRUE(missing->templateError());
  EXPECT_FALSE(missing->state().customerChosen);
}

TEST_F(NewBillModelTest, TheLinesCarryTheRulesAndThePreviewTaxesThem) {
  auto model = open({"sale"});
  model->bump("soap", 2000);
  BillLine extra = soap();
  extra.name = "Delivery";
  model->addExtraLine(extra);
  const auto lines = model->lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].itemId, std::optional<std::string>("soap"));
  EXPECT_EQ(lines[0].unitPricePaise, 3000);
  // The discount is worked out on the whole line: 2 x 3000 is 6000, and 10 % of that is 600.
  EXPECT_EQ(lines[0].discountPaise, 600) << "10 % of 2 x 30";
  EXPECT_TRUE(lines[0].priceIncludesTax);
  EXPECT_EQ(lines[1].name, "Delivery");
  // Soap comes to 6000 - 600 = 5400 and the extra line adds 5000. The soap price already includes
  // its tax, so nothing is added on top.
  EXPECT_EQ(model->preview(lines).totalPaise, 5400 + 5000);
}

}  // namespace
}  // namespace morvane::business_test
