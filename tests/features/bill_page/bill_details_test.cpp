// The details block's dates and terms, the tab titles, the transport form and the
// custom bill field inputs.
#include <gtest/gtest.h>

#include "features/bill_page/bill_field_input.h"
#include "features/bill_page/details_model.h"
#include "features/bill_page/tab_titles.h"
#include "features/bill_page/transport_form.h"

namespace morvane {
namespace {

using Line = DetailsModel::Line;

// The texts are looked up once and kept for the whole run, so the returned reference stays valid.
// The titles and error texts expected below are the English ones.
const AppLocalizations& en() {
  static const AppLocalizations texts = lookupAppLocalizations("en");
  return texts;
}

// Today is handed in as text, so no expected date depends on the clock. Without the second
// argument the business has no default terms.
DetailsFacts on(std::string today, std::optional<std::int64_t> terms = std::nullopt) {
  DetailsFacts facts;
  facts.today = std::move(today);
  facts.defaultTermsDays = terms;
  return facts;
}

// This tells only whether a line is present. The order of the lines is checked in
// LinesByKindAndBusiness, which compares whole lists.
bool has(const std::vector<Line>& lines, Line line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(DetailsModel, TheDueDateFollowsTheBillDateUnlessItWasPicked) {
  BillDraft bill(false, "sale", 1);
  DetailsModel::chooseTerms(bill, 30);
  DetailsModel::pickBillDate(bill, "2026-03-10");
  // The model is built once and the bill changes afterwards. The later expectations hold only if
  // the model reads the bill at each call and keeps no date worked out at construction.
  const DetailsModel model(bill, on("2026-03-01"));
  // 10 March and 30 days: 21 days reach 31 March and the other 9 give 9 April. Moving the bill
  // date by two days below moves the due date by the same two.
  EXPECT_EQ(model.dueDate(), "2026-04-09");
  DetailsModel::pickBillDate(bill, "2026-03-12");
  EXPECT_EQ(model.dueDate(), "2026-04-11");
  EXPECT_EQ(model.dueDateToSave(), "2026-04-11");

  DetailsModel::pickDueDate(bill, "2026-04-20");
  DetailsModel::pickBillDate(bill, "2026-03-15");
  EXPECT_EQ(model.dueDate(), "2026-04-20") << "a picked due date stays";

  // The bill date is now 15 March, so 7 days give 22 March. duePicked has to be cleared as well,
  // or the picked 20 April would keep winning over the terms.
  DetailsModel::chooseTerms(bill, 7);
  EXPECT_FALSE(bill.duePicked);
  EXPECT_EQ(model.dueDate(), "2026-03-22") << "choosing terms drops the picked date";
}

// A new bill dated in a month whose GST return is filed warns where its date is chosen,
// as an edit is warned at Save; a date inside the closed books says Save will refuse it.
// An edit is asked at Save and shows neither.
TEST(DetailsModel, ANewBillsDateWarnsOfAFiledMonthAndTheClosedBooks) {
  using W = DetailsModel::DateWarning;
  DetailsFacts facts = on("2025-06-10");
  facts.filedMonths = {"2025-05"};
  facts.booksClosedUntil = "2025-03-31";
  struct Case {
    const char* date;
    W expected;
  };
  // The cases sit on the borders. The first and last day of May both count as filed, 30 April lies
  // between the closed books and the filed month, and 31 March, the closing day itself, is still
  // closed.
  for (const Case& c : {Case{"2025-06-10", W::none}, Case{"2025-05-31", W::filedMonth},
                        Case{"2025-05-01", W::filedMonth}, Case{"2025-04-30", W::none},
                        Case{"2025-03-31", W::closedBooks}, Case{"2024-05-02", W::closedBooks}}) {
    BillDraft bill(false, "sale", 1);
    DetailsModel::pickBillDate(bill, c.date);
    EXPECT_EQ(DetailsModel(bill, facts).dateWarning(), c.expected) << c.date;
  }
  // No date is picked on this bill, so the warning has to fall back to today, 10 June, which lies
  // in the month that is now filed.
  BillDraft today(false, "sale", 1);
  facts.filedMonths = {"2025-06"};
  EXPECT_EQ(DetailsModel(today, facts).dateWarning(), W::filedMonth) << "dated today";

  // June is still the filed month in these facts, so a new bill with this date would warn. Only
  // the invoice being edited makes the difference.
  BillDraft edit(false, "sale", 1);
  edit.editing = Invoice{};
  DetailsModel::pickBillDate(edit, "2025-06-01");
  EXPECT_EQ(DetailsModel(edit, facts).dateWarning(), W::none);
}

TEST(DetailsModel, DefaultTermsApplyUntilNoDueDateIsChosen) {
  // Nothing was chosen on this bill, so the 15 days come from the business: 10 March becomes 25
  // March.
  BillDraft bill(false, "sale", 1);
  const DetailsModel model(bill, on("2026-03-10", 15));
  EXPECT_EQ(model.terms(), 15);
  EXPECT_EQ(model.dueDateToSave(), "2026-03-25");
  EXPECT_TRUE(has(model.lines(), Line::dueDate));

  // Choosing no due date differs from never having chosen. The bill must remember the choice, or
  // the default of 15 days would come back at the next call. The terms line stays so that the
  // choice can be changed.
  DetailsModel::chooseTerms(bill, std::nullopt);
  EXPECT_EQ(model.terms(), std::nullopt);
  EXPECT_EQ(model.dueDateToSave(), std::nullopt);
  EXPECT_TRUE(has(model.lines(), Line::terms));
  EXPECT_FALSE(has(model.lines(), Line::dueDate));
  EXPECT_EQ(model.termChoices().back(), std::nullopt) << "the dropdown still shows No due date";
}

TEST(DetailsModel, CashBillsAndMoneylessKindsShowNoTermsAndSaveNoDueDate) {
  // Each bill has 30 days of its own and the business has 15 by default. Neither may lead to a due
  // date to save, so hiding the lines alone is not enough.
  for (const auto& [cash, kind] : std::vector<std::pair<bool, std::string>>{
           {true, "sale"}, {false, "quotation"}, {false, "sale_order"}}) {
    BillDraft bill(cash, kind, 1);
    bill.dueDays = 30;
    const DetailsModel model(bill, on("2026-03-10", 15));
    EXPECT_FALSE(has(model.lines(), Line::terms)) << kind;
    EXPECT_FALSE(has(model.lines(), Line::dueDate)) << kind;
    EXPECT_EQ(model.dueDateToSave(), std::nullopt) << kind;
  }
}

TEST(DetailsModel, TheTermChoicesHoldTheBillsOwnTermsOnce) {
  BillDraft bill(false, "purchase", 1);
  using Choices = std::vector<std::optional<std::int64_t>>;
  // A default of 30 is already among the fixed choices and is not added again. 21 is not, and it
  // goes after 60 rather than into number order, with no due date still last.
  EXPECT_EQ(DetailsModel(bill, on("2026-03-10", 30)).termChoices(),
            (Choices{0, 7, 15, 30, 45, 60, std::nullopt}));
  EXPECT_EQ(DetailsModel(bill, on("2026-03-10", 21)).termChoices(),
            (Choices{0, 7, 15, 30, 45, 60, 21, std::nullopt}));
}

TEST(DetailsModel, ValidityOfQuotationsAndSaleOrders) {
  BillDraft quote(false, "quotation", 1);
  const DetailsModel quoteModel(quote, on("2026-12-20"));
  // Unless a date is picked, a quotation is valid for 15 days from its date: 20 December leads
  // over the year's end to 4 January.
  EXPECT_EQ(quoteModel.validity(), "2027-01-04");
  quote.validUntil = "2027-02-01";
  EXPECT_EQ(quoteModel.validity(), "2027-02-01");

  // A sale order gets no such date filled in. The same value appears under its own line, deliver
  // by, and never together with valid until.
  BillDraft order(false, "sale_order", 1);
  const DetailsModel orderModel(order, on("2026-12-20"));
  EXPECT_EQ(orderModel.validity(), std::nullopt) << "deliver by stays empty until picked";
  EXPECT_TRUE(has(orderModel.lines(), Line::deliverBy));
  EXPECT_FALSE(has(orderModel.lines(), Line::validUntil));
}

TEST(DetailsModel, LinesByKindAndBusiness) {
  DetailsFacts all = on("2026-03-10");
  // Every optional line is switched on, so a line missing from a list below is left out because of
  // the bill's kind. The purchase, for example, has neither salesman nor referrer.
  all.placeOfSupply = all.activeStaff = all.multiFirm = all.godowns = all.referrers = true;
  // The sale still shows its number with this off; the switch concerns the purchase's own number,
  // and the supplier's number and date are shown in any case.
  all.ownPurchaseNumber = false;

  const BillDraft sale(false, "sale", 1);
  EXPECT_EQ(
      DetailsModel(sale, all).lines(),
      (std::vector<Line>{Line::number, Line::billDate, Line::terms, Line::state, Line::salesman,
                         Line::firm, Line::godown, Line::transport, Line::referrer}));
  const BillDraft purchase(false, "purchase", 1);
  EXPECT_EQ(
      DetailsModel(purchase, all).lines(),
      (std::vector<Line>{Line::supplierNumber, Line::supplierDate, Line::billDate, Line::terms,
                         Line::state, Line::firm, Line::godown, Line::transport}))
      << "own purchase numbering off hides the number";
  const BillDraft order(false, "purchase_order", 1);
  EXPECT_EQ(DetailsModel(order, on("2026-03-10")).lines(),
            (std::vector<Line>{Line::number, Line::billDate}));
}

// The title is chosen by rank, and the bill gains one thing at a time to show it: an edit's number
// wins over the party's name, that over a typed name, and that over the kind with the tab's
// number.
TEST(TabTitles, ChipsByPartyTypedNameKindAndEdit) {
  BillDraft second(true, "sale", 2);
  EXPECT_EQ(TabTitles::chip(en(), second, std::nullopt), "Sale 2");
  BillDraft order(false, "sale_order", 2);
  EXPECT_EQ(TabTitles::chip(en(), order, std::nullopt), "New sale order 2");
  second.partyName = "  Walk-in Ravi ";
  EXPECT_EQ(TabTitles::chip(en(), second, std::nullopt), "Walk-in Ravi");
  // The typed name is still on the bill here. Once a party is set, the name passed in for it takes
  // its place.
  second.partyId = "p1";
  EXPECT_EQ(TabTitles::chip(en(), second, "Ravi Traders"), "Ravi Traders");
  second.editing = Invoice{};
  second.editingNumber = "INV-7";
  EXPECT_EQ(TabTitles::chip(en(), second, "Ravi Traders"), "Edit INV-7");
  EXPECT_EQ(TabTitles::pageTitle(en(), second), "Edit INV-7");
  EXPECT_EQ(TabTitles::pageTitle(en(), BillDraft(false, "purchase", 1)), "New supplier bill");
}

TEST(TransportForm, VehicleNumbersAreTrimmedInCapitalsAndCheckedForCharacters) {
  TransportForm form;
  // Only the outer spaces are removed. Those inside the number are kept, and the letters become
  // capitals.
  form.vehicle = " mh12 ab 1234 ";
  auto result = form.done(en());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->vehicleNo, "MH12 AB 1234");

  for (const std::string bad : {"MH/12", "MH.12"}) {
    // A refused value gives no result at all and leaves its reason in vehicleError, where the form
    // can show it beside the box.
    form.vehicle = bad;
    EXPECT_FALSE(form.done(en())) << bad;
    EXPECT_EQ(form.vehicleError, "Letters, numbers and spaces only") << bad;
  }
}

TEST(TransportForm, DistanceIsAWholeNumberUpTo4000) {
  TransportForm form;
  form.km = "4000";
  auto result = form.done(en());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->distanceKm, 4000);
  // The last text is too large for a 64-bit integer. It must be refused like 4001 and not wrap
  // round to some number within the range.
  for (const std::string bad : {"4001", "-5", "12.5", "99999999999999999999"}) {
    form.km = bad;
    EXPECT_FALSE(form.done(en())) << bad;
    EXPECT_EQ(form.kmError, "0 to 4000 km") << bad;
  }
  // The form still carries the error of the last bad value. Calling done again has to clear it,
  // and a box holding only spaces means no distance rather than 0.
  form.km = " ";
  result = form.done(en());
  ASSERT_TRUE(result);
  EXPECT_FALSE(form.kmError);
  EXPECT_EQ(result->distanceKm, std::nullopt);
}

TEST(TransportForm, BlankFormGivesAnEmptyTransportAndTheAddText) {
  Transport current;
  current.lrDate = "2026-03-05";
  current.transporter = "Swift";
  TransportForm form(current);
  EXPECT_EQ(form.lrDateText(en()), "05/03/2026");
  EXPECT_EQ(TransportForm::summary(en(), current), "Swift");
  // Spaces alone count as blank. With the date removed too, nothing is left, so the result is
  // empty and the summary goes back to its invitation.
  form.transporter = "  ";
  form.lrDate.reset();
  const auto result = form.done(en());
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->isEmpty());
  EXPECT_EQ(TransportForm::summary(en(), *result), "Add transport details");
  EXPECT_EQ(form.lrDateText(en()), "LR date");
}

TEST(BillFieldInput, NumbersAndAmountsAcceptOnlyTheirPattern) {
  struct Case {
    BillFieldType type;
    std::string text;
    bool accepted;
  };
  // An amount takes two decimals and a number three. Thirteen whole digits are too many for an
  // amount, and the empty text is accepted so that a box can be cleared while typing.
  for (const auto& [type, text, accepted] : std::vector<Case>{
           {BillFieldType::amount, "12.34", true},
           {BillFieldType::amount, "12.345", false},
           {BillFieldType::number, "12.345", true},
           {BillFieldType::number, "12.3456", false},
           {BillFieldType::number, "12a", false},
           {BillFieldType::amount, "1234567890123", false},
           {BillFieldType::amount, "", true},
           {BillFieldType::text, "anything 1.2345", true},
       }) {
    EXPECT_EQ(BillFieldInput::accepts(type, text), accepted) << text;
  }
}

TEST(BillFieldInput, DatesAndChoices) {
  EXPECT_EQ(BillFieldInput::dateText("2024-03-05"), "05/03/2024");
  EXPECT_EQ(BillFieldInput::dateText(""), "");

  BillField field;
  field.type = BillFieldType::choice;
  field.options = {"Road", "Rail"};
  // Air is no longer an option but is the bill's value, so it is added at the end and selected.
  // Without this, opening the field would show another choice than the one stored.
  auto stale = BillFieldInput::choices(field, "Air");
  EXPECT_EQ(stale.values, (std::vector<std::string>{"", "Road", "Rail", "Air"}));
  EXPECT_EQ(stale.selected, 3u);
  EXPECT_EQ(BillFieldInput::choices(field, "Rail").selected, 2u);
  // Index 0 is the blank entry, which stands for no choice. An empty value selects it and adds no
  // further entry, so the three values are the blank and the two options.
  const auto none = BillFieldInput::choices(field, "");
  EXPECT_EQ(none.values.size(), 3u);
  EXPECT_EQ(none.selected, 0u);
}

TEST(BillFieldInput, SuggestionsLeaveOutTheTypedValue) {
  const std::vector<std::string> past{"Gate 2", "gate 2B", "Back door"};
  // Case is ignored both ways: gate 2 equals Gate 2, which is therefore left out, and still
  // matches gate 2B. Back door does not contain the text.
  EXPECT_EQ(BillFieldInput::suggestions(past, "gate 2"), (std::vector<std::string>{"gate 2B"}));
  EXPECT_EQ(BillFieldInput::suggestions(past, ""), past);
  std::vector<std::string> many;
  for (int i = 0; i < 12; ++i) many.push_back("Dock " + std::to_string(i));
  // All twelve docks match, and the list is cut to eight.
  EXPECT_EQ(BillFieldInput::suggestions(many, "dock").size(), 8u);
}

}  // namespace
}  // namespace morvane
